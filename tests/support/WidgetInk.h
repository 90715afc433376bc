#pragma once

// Where a widget's dark pixels stand in a picture of it: a text cut at the widget's edge leaves ink
// in its first or last column or row.

#include <QImage>
#include <QRect>
#include <QWidget>
#include <algorithm>

namespace testsupport {

// The bounding box of the pixels darker than mid grey; null when there are none.
inline QRect InkOf(const QImage& image) {
    int l = image.width(), t = image.height(), r = -1, b = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                l = std::min(l, x);
                r = std::max(r, x);
                t = std::min(t, y);
                b = std::max(b, y);
            }
    return r < 0 ? QRect() : QRect(QPoint(l, t), QPoint(r, b));
}

// The widget shows ink, and none of it on its right or bottom edge, where a text too long for its
// room is cut (a text aligned left or top may well start on the first column or row).
inline bool InkStandsInside(QWidget& w) {
    const QImage picture = w.grab().toImage();
    const QRect ink = InkOf(picture);
    return !ink.isNull() && ink.right() < picture.width() - 1 && ink.bottom() < picture.height() - 1;
}

} // namespace testsupport
