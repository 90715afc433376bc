/*
 * Builds fonts sized in pixels from a signed height. The default font passes through GdiFont as
 * well: at 96 pixels per inch, 8 * 96 / 72 is cut to 10 pixels.
 */
#include "matchsheet/GdiFont.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <cstdlib>

QFont GdiFont(const QString& face, int height, int weight) {
    QFont f(face);
    f.setStyleStrategy(QFont::PreferDefault);
    // There are only two weights, so 600 still gives a normal font.
    f.setWeight(weight >= 700 ? QFont::Bold : QFont::Normal);
    if (height < 0) {
        f.setPixelSize(-height);
    } else if (height > 0) {
        // Largest em size whose cell still fits the height asked for.
        int size = height;
        f.setPixelSize(size);
        while (size > 1 && QFontMetrics(f).height() > height)
            f.setPixelSize(--size);
    } else {
        // Height 0 gives the same size as DefaultGuiFont.
        f.setPixelSize(std::abs(-(8 * ScreenLogPixelsY()) / 72));
    }
    return f;
}

QFont DefaultGuiFont() {
    return GdiFont(QStringLiteral("MS Sans Serif"), -(8 * ScreenLogPixelsY()) / 72);
}

int ScreenLogPixelsY() {
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? qRound(s->logicalDotsPerInchY()) : 96;
}
