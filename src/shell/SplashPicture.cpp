/*
 * Paints the picture and three right-aligned lines of text over it. Text and logo positions count
 * from the painter's origin, not from the target's corner, so they match the picture for a target
 * at (0, 0).
 */
#include "shell/SplashPicture.h"

#include "resources/Bitmaps.h"
#include "platform/AppSettings.h"
#include "platform/ProgramVersion.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

// "Arial" bold with a cell height of 16 pixels.
QFont lineFont() {
    QFont f(QStringLiteral("Arial"));
    f.setBold(true);
    f.setPixelSize(16);
    const int cell = QFontMetrics(f).height();
    // A cell of 18 pixels gives 16 * 16 / 18 = 14; qMax keeps the size above zero, which Qt
    // requires.
    if (cell > 16) f.setPixelSize(qMax(1, 16 * 16 / cell));
    return f;
}

// Right-aligned at x with the top of the character cell at y.
void rightText(QPainter& p, int x, int y, const QString& text) {
    const QFontMetrics fm(p.font());
    // drawText takes the baseline, so the ascent is added to y.
    p.drawText(x - fm.horizontalAdvance(text), y + fm.ascent(), text);
}

} // namespace

QString SplashPicture::VersionLine(const QString& word) {
    return word + QStringLiteral(" Version ") + g_szVersion;
}

QImage SplashPicture::Bitmap() {
    return LoadBitmap(IDB_SPLASH);
}

void SplashPicture::Draw(QPainter& p, const QRect& target, const QImage& bitmap, bool withLogo,
                         const QString& word) {
    p.save();
    // The source has the target's size, so the picture is cropped, not scaled.
    p.drawImage(target.topLeft(), bitmap, QRect(QPoint(0, 0), target.size()));
    if (withLogo) p.drawImage(bitmap.width() - 69, 3, LoadBitmap(IDB_LOGO));
    p.setFont(lineFont());
    p.setPen(Qt::black);
    p.setClipRect(QRect(0, 0, 500, 300));
    rightText(p, kTextRight, kVersionTop, VersionLine(word));
    rightText(p, kTextRight, kNoticeTops[0], QString::fromUtf8(kNoticeLine1));
    rightText(p, kTextRight, kNoticeTops[1], QString::fromUtf8(kNoticeLine2));
    p.restore();
}
