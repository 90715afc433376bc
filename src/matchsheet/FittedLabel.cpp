/*
 * Makes a label's text fit its rectangle by shrinking the font first and shortening the text
 * second. The static Fit does the search, and paintEvent repeats it on each paint, so there is no
 * stored result to go stale when the text, font or size changes.
 */
#include "matchsheet/FittedLabel.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <algorithm>

namespace {

// Depending on the alignment, text that is too large can stick out on any side, so all four edges
// are compared.
bool fitsIn(const QFont& font, const QRect& room, int flags, const QString& text) {
    const QRect r = QFontMetrics(font).boundingRect(room, flags, text);
    return r.left() >= room.left() && r.right() <= room.right() && r.top() >= room.top() && r.bottom() <= room.bottom();
}

QFont sized(const QFont& given, qreal size) {
    QFont f = given;
    if (given.pixelSize() > 0)
        f.setPixelSize(std::max(1, int(size)));
    else
        f.setPointSizeF(size);
    return f;
}

} // namespace

CFittedLabel::CFittedLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
}

int CFittedLabel::DrawFlags() const {
    return int(alignment()) | (wordWrap() ? Qt::TextWordWrap : 0);
}

CFittedLabel::Fitted CFittedLabel::Fit() const {
    return Fit(text(), font(), contentsRect(), DrawFlags());
}

CFittedLabel::Fitted CFittedLabel::Fit(const QString& text, const QFont& font, const QRect& room, int flags) {
    Fitted f{text, font, false, false};
    if (text.isEmpty() || fitsIn(font, room, flags, text)) return f;

    // Sizes in the font's own unit; six points in pixels at the screen's resolution otherwise.
    const bool pixels = font.pixelSize() > 0;
    const qreal size = pixels ? font.pixelSize() : font.pointSizeF();
    const qreal sixPoints = pixels ? 6.0 * QFontMetrics(font).fontDpi() / 72.0 : 6.0;
    // A 20-point font may go down to 14 and a 7-point font to 6, while a 5-point font stays at 5
    // because the limit never exceeds the given size.
    const qreal smallest = std::min(size, std::max(size * 0.7, sixPoints));
    const qreal step = pixels ? 1.0 : 0.5;
    f.smaller = true;
    for (qreal s = size - step; s >= smallest - 1e-9; s -= step) {
        f.font = sized(font, s);
        if (fitsIn(f.font, room, flags, text)) return f;
    }
    // The steps can miss the limit: from 9 points they end at 6.5, while the limit is 6.3.
    f.font = sized(font, smallest);
    // The longest beginning that fits with the ellipsis.
    f.cut = true;
    const QString ellipsis(QChar(0x2026));
    int lo = 0, hi = int(text.size()) - 1;
    while (lo < hi) {
        // Rounding up is needed for the search to end: with lo = 3 and hi = 4, rounding down would
        // give 3 again and again.
        const int mid = (lo + hi + 1) / 2;
        if (fitsIn(f.font, room, flags, text.left(mid).trimmed() + ellipsis))
            lo = mid;
        else
            hi = mid - 1;
    }
    // With lo at 0 the ellipsis stands alone, or nothing is drawn if even that is too wide.
    f.text = lo > 0 || fitsIn(f.font, room, flags, ellipsis) ? text.left(lo).trimmed() + ellipsis : QString();
    return f;
}

void CFittedLabel::paintEvent(QPaintEvent* event) {
    const Fitted f = Fit();
    if (!f.smaller) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    painter.setFont(f.font);
    style()->drawItemText(&painter, contentsRect(), DrawFlags(), palette(), isEnabled(), f.text, foregroundRole());
}
