// libgsf and its GObject stack are opened by the first compound file read or written, libjpeg by
// the first JPEG written, not at start.
#include "platform/CImage.h"
#include "platform/CompoundFile.h"
#include "platform/CompoundFileLibrary.h"
#include "platform/JpegLibrary.h"

#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

namespace {

bool mapped(const char* name) {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(name);
}

// Taken before any test runs, so that the whole program in one process says the same.
const bool gsfAtStart = mapped("libgsf-1.so");
const bool gobjectAtStart = mapped("libgobject-2.0.so");
const bool jpegAtStart = mapped("libjpeg.so");

} // namespace

#ifdef QUOR_LAZY_LIBRARIES
TEST(FileLibraries, JpegOpensOnFirstUse) {
    EXPECT_FALSE(jpegAtStart);
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(QColor(200, 30, 40));
    QString error;
    const QByteArray jpeg = CImage::EncodeJpeg(picture, 90, &error);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_TRUE(mapped("libjpeg.so"));
    EXPECT_TRUE(JpegLibraryError().isEmpty());
    ASSERT_GT(jpeg.size(), 4);
    EXPECT_TRUE(jpeg.startsWith("\xFF\xD8") && jpeg.endsWith("\xFF\xD9"));
    // Read back by Qt's own reader.
    const QImage back = QImage::fromData(jpeg, "JPEG");
    ASSERT_EQ(back.size(), picture.size());
    EXPECT_NEAR(QColor(back.pixel(32, 24)).red(), 200, 8);
}

// With libjpeg missing, saving a picture as JPEG says that the library could not be loaded and why.
// A child of this test program runs with an empty file bound over the library, in a mount namespace
// of its own, so that nothing else on the machine loses it.
TEST(FileLibraries, AMissingJpegLibraryIsNamedWhenAPictureIsSaved) {
    const QByteArray hideWith = qgetenv("QUOR_TEST_HIDE_JPEG_WITH");
    if (!hideWith.isEmpty()) { // the child
        ASSERT_FALSE(mapped("libjpeg.so"));
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount(hideWith.constData(), QUOR_JPEG_FILE, nullptr, MS_BIND, nullptr) != 0) {
            std::printf("cannot hide the library: %s\n", std::strerror(errno));
            return;
        }
        QImage picture(64, 48, QImage::Format_RGB32);
        picture.fill(QColor(200, 30, 40));
        const QString path = testsupport::tempDir() + QStringLiteral("/schot.jpg");
        QString reason;
        EXPECT_EQ(CImage(picture).Save(path, &reason), CImage::WriteFailed);
        EXPECT_FALSE(QFile::exists(path));
        std::printf("reason: %s\n", reason.toUtf8().constData());
        return;
    }
    if (::geteuid() != 0) GTEST_SKIP() << "needs the right to mount";
    const QString empty = testsupport::tempDir() + QStringLiteral("/empty.so");
    ASSERT_TRUE(QFile(empty).open(QIODevice::WriteOnly));
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QUOR_TEST_HIDE_JPEG_WITH"), empty);
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=FileLibraries.AMissingJpegLibraryIsNamedWhenAPictureIsSaved")});
    ASSERT_TRUE(child.waitForFinished(60000));
    const QString out = QString::fromUtf8(child.readAllStandardOutput());
    EXPECT_EQ(child.exitCode(), 0) << out.toStdString();
    if (out.contains(QStringLiteral("cannot hide the library"))) GTEST_SKIP() << out.toStdString();
    const qsizetype at = out.indexOf(QStringLiteral("reason: "));
    ASSERT_GE(at, 0) << out.toStdString();
    const QString reason = out.mid(at + 8, out.indexOf(QLatin1Char('\n'), at) - at - 8);
    EXPECT_TRUE(reason.startsWith(QStringLiteral("De bibliotheek libjpeg.so"))) << reason.toStdString();
    EXPECT_TRUE(reason.contains(QStringLiteral(" kan niet worden geladen: "))) << reason.toStdString();
    EXPECT_TRUE(reason.contains(QStringLiteral("too short"))) << reason.toStdString(); // the loader's reason
}

TEST(FileLibraries, CompoundFilesOpenOnFirstUse) {
    EXPECT_FALSE(gsfAtStart);
    EXPECT_FALSE(gobjectAtStart);
    // A tree through the forwarding functions and back: storages with class identifiers, streams
    // with names outside ASCII.
    CompoundFile::Entry root;
    root.isStorage = true;
    root.classId = {0xEF, 0x31, 0x91, 0x3C, 0xD7, 0x1C, 0xA2, 0x4A, 0xA6, 0x57, 0x91, 0x93, 0x03, 0x5F, 0xB7, 0x7A};
    CompoundFile::Entry contents;
    contents.name = QStringLiteral("Contents");
    contents.data = QByteArray(5000, 'x');
    CompoundFile::Entry storage;
    storage.name = QStringLiteral("Łódź İzmir");
    storage.isStorage = true;
    storage.classId[0] = 7;
    CompoundFile::Entry stream;
    stream.name = QStringLiteral("Gdańsk");
    stream.data = QByteArrayLiteral("ŻÓŁW ğüşiöç");
    storage.children.push_back(stream);
    root.children.push_back(contents);
    root.children.push_back(storage);
    QByteArray bytes;
    ASSERT_TRUE(CompoundFile::Write(root, bytes));
    EXPECT_TRUE(mapped("libgsf-1.so"));
    EXPECT_TRUE(mapped("libgobject-2.0.so"));
    EXPECT_TRUE(CompoundFileLibraryError().isEmpty());

    CompoundFile::Entry read;
    ASSERT_EQ(CompoundFile::Read(bytes, read), CompoundFile::ReadResult::ok);
    EXPECT_EQ(read.classId, root.classId);
    ASSERT_NE(read.Find(QStringLiteral("Contents")), nullptr);
    EXPECT_EQ(read.Find(QStringLiteral("Contents"))->data, contents.data);
    const CompoundFile::Entry* s = read.Find(QStringLiteral("łódź İzmir"));
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->isStorage);
    EXPECT_EQ(s->classId, storage.classId);
    ASSERT_NE(s->Find(QStringLiteral("Gdańsk")), nullptr);
    EXPECT_EQ(s->Find(QStringLiteral("Gdańsk"))->data, stream.data);
    // Bytes that are no compound file still read as such, through the library's answer.
    EXPECT_EQ(CompoundFile::Read(QByteArrayLiteral("no compound file"), read), CompoundFile::ReadResult::notCompound);
}
#endif
