#pragma once

#include <QImage>
#include <QRect>
#include <QString>

class QPainter;

// The picture of the splash window and the about box: bitmap 145 with right-aligned lines, and
// on the splash the logo 148 in the upper right corner.
struct SplashPicture {
    static constexpr int kTextRight = 430;
    static constexpr int kVersionTop = 110;
    static constexpr int kNoticeTops[2] = {195, 215};

    // "<word> Version <g_szVersion>"
    static QString VersionLine(const QString& word);
    // Bitmap 145; null when it cannot be loaded.
    static QImage Bitmap();
    static void Draw(QPainter& p, const QRect& target, const QImage& bitmap, bool withLogo,
                     const QString& word);
};
