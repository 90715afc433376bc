// libgsf and its GObject stack are opened by the first compound file read or written, libjpeg by
// the first JPEG written, not at start.
#include "platform/CImage.h"
#include "platform/CompoundFile.h"
#include "platform/CompoundFileLibrary.h"
#include "platform/JpegLibrary.h"

#include <QFile>
#include <gtest/gtest.h>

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
