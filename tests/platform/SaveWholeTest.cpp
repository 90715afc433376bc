// A write that meets a full disk or a file-size limit fails, says why and leaves the old file as
// it was: the platform's whole-file writer and the image writers built on it.
#include "platform/CImage.h"
#include "platform/SaveWhole.h"
#include "support/FullDisk.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

QImage picture() {
    // Pixels that do not compress to nothing: every format takes some kilobytes.
    QImage image(40, 30, QImage::Format_RGB888);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb((x * 37 + y * 11) % 256, (x * y * 7) % 256, (x + y * 53) % 256));
    return image;
}

// Each writer over an existing file, with bytes well under the size a buffered write would hold
// back (so that only the end of the write could have seen the failure).
struct Writer {
    const char* name;
    std::function<bool(const QString& path)> write;
};

std::vector<Writer> writers() {
    return {
        {"old.txt", [](const QString& p) { return SaveBytesWhole(p, QByteArray(744, 'x')); }},
        {"old.jpg", [](const QString& p) { return CImage(picture()).Save(p) == CImage::Saved; }},
        {"old.png", [](const QString& p) { return CImage(picture()).Save(p) == CImage::Saved; }},
        {"old.bmp", [](const QString& p) { return CImage(picture()).Save(p) == CImage::Saved; }},
        {"old.ppm", [](const QString& p) { return CImage(picture()).Save(p) == CImage::Saved; }},
    };
}

const QByteArray kOld = QByteArrayLiteral("the old file, whole");

TEST(SaveWhole, OnAFullDiskTheOldFileStaysAndTheWriteFails) {
    testsupport::FullDisk disk;
    if (!disk.mounted()) GTEST_SKIP() << "cannot mount a tmpfs here";
    for (const Writer& w : writers())
        disk.put(QString::fromLatin1(w.name), kOld);
    disk.fill();
    for (const Writer& w : writers()) {
        const QString name = QString::fromLatin1(w.name);
        EXPECT_FALSE(w.write(disk.path(name))) << w.name;
        EXPECT_EQ(disk.read(name), kOld) << w.name;
    }
    EXPECT_EQ(disk.entries().size(), writers().size()) << disk.entries().join(' ').toStdString(); // no leftovers

    QString reason;
    EXPECT_FALSE(SaveBytesWhole(disk.path(QStringLiteral("old.txt")), "new", &reason));
    EXPECT_EQ(reason, QStringLiteral("No space left on device"));
}

TEST(SaveWhole, UnderAFileSizeLimitTheOldFileStaysAndTheWriteFails) {
    const QString dir = testsupport::tempDir();
    for (const Writer& w : writers()) {
        const QString path = dir + QLatin1Char('/') + QString::fromLatin1(w.name);
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(kOld);
        old.close();
        // 100 bytes may be written: the old file fits, none of the new ones does.
        EXPECT_EQ(testsupport::RunUnderFileSizeLimit(100, [&] { return w.write(path) ? 1 : 0; }), 0) << w.name;
        ASSERT_TRUE(old.open(QIODevice::ReadOnly));
        EXPECT_EQ(old.readAll(), kOld) << w.name;
    }
    EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden).size(), writers().size());
}

TEST(SaveWhole, AWholeWriteReplacesTheFileAndKeepsItsPermissions) {
    const QString path = testsupport::tempDir() + QStringLiteral("/kept.txt");
    ASSERT_TRUE(SaveBytesWhole(path, "first"));
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    ASSERT_TRUE(SaveBytesWhole(path, "second"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("second"));
    const int notUser = 0x7077; // the owner's, the group's and the others' bits
    EXPECT_EQ(int(f.permissions()) & notUser, int(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
}

} // namespace
