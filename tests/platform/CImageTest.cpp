// The image-file kit: every format read back by an independent reader, the extension chooses the
// writer without regard to case, refusals and failures leave no file.
#include "fixtures/ScriptedDialogs.h"
#include "platform/CImage.h"
#include "support/PilReader.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// An odd width, so bitmap rows need padding, and colours in every channel.
QImage Sample() {
    QImage image(37, 23, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb(x * 7, y * 11, (x + y) * 4));
    QPainter p(&image);
    p.fillRect(QRect(4, 4, 12, 8), QColor(255, 0, 0));
    p.fillRect(QRect(20, 10, 10, 10), QColor(0, 0, 255));
    return image;
}

QString TempPath(const QString& name) {
    return QDir(testsupport::tempDir()).filePath(name);
}

} // namespace

TEST(CImage, EachFormatReadsBackWithThePicturesPixels) {
    const QImage picture = Sample();
    const QByteArray expected = testsupport::RgbOf(picture);
    struct Case { const char* name; const char* format; bool lossy; };
    const Case cases[] = {
        {"shot.bmp", "BMP", false},
        {"shot.PNG", "PNG", false}, // the extension in any case
        {"shot.ppm", "PPM", false},
        {"shot.Jpg", "JPEG", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CImage image(picture);
        image.SetQuality(70);
        const QString path = TempPath(QString::fromLatin1(c.name));
        ASSERT_EQ(image.Save(path), CImage::Saved);
        const testsupport::PilImage read = testsupport::ReadWithPil(path);
        ASSERT_TRUE(read.ok) << read.error.toStdString();
        EXPECT_EQ(read.format, QString::fromLatin1(c.format));
        EXPECT_EQ(read.width, 37);
        EXPECT_EQ(read.height, 23);
        if (!c.lossy) {
            EXPECT_EQ(read.rgb, expected);
            continue;
        }
        // JPEG: within its loss, and the solid blocks keep their colour
        long total = 0;
        for (int i = 0; i < expected.size(); ++i)
            total += std::abs(int(uchar(read.rgb[i])) - int(uchar(expected[i])));
        EXPECT_LT(double(total) / expected.size(), 14.0);
        const int at = (8 * 37 + 9) * 3; // inside the red block
        EXPECT_GT(uchar(read.rgb[at]), 200);
        EXPECT_LT(uchar(read.rgb[at + 2]), 60);
    }
}

TEST(CImage, JpegQualityReachesTheEncoder) {
    const QImage picture = Sample();
    EXPECT_GT(CImage::EncodeJpeg(picture, 95).size(), CImage::EncodeJpeg(picture, 70).size());
    EXPECT_GT(CImage::EncodeJpeg(picture, 70).size(), CImage::EncodeJpeg(picture, 20).size());
}

TEST(CImage, UnknownTypesGifAndUnwritablePlacesWriteNothing) {
    fixtures::ScriptedDialogs dialogs;
    CImage image(Sample());
    EXPECT_EQ(image.Save(TempPath(QStringLiteral("shot.jpeg"))), CImage::UnknownType);
    EXPECT_EQ(image.Save(TempPath(QStringLiteral("shot"))), CImage::UnknownType);
    EXPECT_TRUE(dialogs.boxes.empty());
    EXPECT_EQ(image.Save(TempPath(QStringLiteral("shot.GIF"))), CImage::GifRefused);
    EXPECT_TRUE(dialogs.boxes.empty()); // the picture window tells the user
    EXPECT_EQ(image.Save(TempPath(QStringLiteral("no/such/folder/shot.png"))), CImage::WriteFailed);
    EXPECT_TRUE(QDir(testsupport::tempDir()).entryList({QStringLiteral("shot*")}, QDir::Files).isEmpty());

    // a failed write leaves the old file as it was
    const QString path = TempPath(QStringLiteral("kept.png"));
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    CImage empty{QImage()};
    EXPECT_EQ(empty.Save(path), CImage::WriteFailed);
    QFile kept(path);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("old"));
}
