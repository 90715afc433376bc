// A write that meets a full disk, a file-size limit or a read-only file fails, says why and leaves
// the old file as it was; a write that succeeds keeps the file's mode and owner: the platform's
// whole-file writer and the image writers built on it.
#include "fixtures/FixtureFiles.h"
#include "platform/CImage.h"
#include "platform/SaveWhole.h"
#include "support/FullDisk.h"

#include <QFileInfo>
#include <QImage>
#include <gtest/gtest.h>
#include <iterator>
#include <sys/stat.h>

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
    std::function<bool(const QString& path, QString* reason)> write;
};

bool saveImage(const QString& path, QString* reason) {
    return CImage(picture()).Save(path, reason) == CImage::Saved;
}

std::vector<Writer> writers() {
    return {
        {"old.txt", [](const QString& p, QString* r) { return SaveBytesWhole(p, QByteArray(744, 'x'), r); }},
        {"old.jpg", saveImage},
        {"old.png", saveImage},
        {"old.bmp", saveImage},
        {"old.ppm", saveImage},
    };
}

// The permission bits of a file, and its owner and group.
struct Mode {
    mode_t bits = 0;
    uid_t owner = 0;
    gid_t group = 0;
    bool operator==(const Mode& o) const { return bits == o.bits && owner == o.owner && group == o.group; }
};

Mode modeOf(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return {};
    return {mode_t(st.st_mode & 07777), st.st_uid, st.st_gid};
}

void PrintTo(const Mode& m, std::ostream* os) {
    *os << std::oct << "0" << m.bits << std::dec << " " << m.owner << ":" << m.group;
}

void writeOld(const QString& path, const QByteArray& bytes, mode_t bits) {
    ASSERT_TRUE(fixtures::writeFile(path, bytes));
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), bits), 0);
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
        EXPECT_FALSE(w.write(disk.path(name), nullptr)) << w.name;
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
        EXPECT_EQ(testsupport::RunUnderFileSizeLimit(100, [&] { return w.write(path, nullptr) ? 1 : 0; }), 0) << w.name;
        ASSERT_TRUE(old.open(QIODevice::ReadOnly));
        EXPECT_EQ(old.readAll(), kOld) << w.name;
    }
    EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden).size(), writers().size());
}

// Read-only is what the permission bits say, also for an administrator, whom the system would let
// write: such a file is refused before anything is written, by every writer and by the step that
// puts a finished file in place (the PDF printout's).
TEST(SaveWhole, AReadOnlyFileIsRefusedAndStaysAsItWas) {
    const QString dir = testsupport::tempDir();
    std::vector<Writer> all = writers();
    all.push_back({"old.pdf", [&](const QString& p, QString* r) {
                       const QString finished = dir + QStringLiteral("/finished.pdf");
                       writeOld(finished, "%PDF-1.4 new", 0644);
                       const bool ok = ReplaceFileWith(finished, p, r);
                       QFile::remove(finished);
                       return ok;
                   }});
    for (const mode_t bits : {mode_t(0444), mode_t(0400), mode_t(0555)}) {
        for (const Writer& w : all) {
            const QString path = dir + QLatin1Char('/') + QString::fromLatin1(w.name);
            writeOld(path, kOld, bits);
            const Mode before = modeOf(path);
            QString reason;
            EXPECT_FALSE(w.write(path, &reason)) << w.name << " " << std::oct << bits;
            EXPECT_EQ(reason.toStdString(), "Het bestand is alleen-lezen.") << w.name;
            EXPECT_EQ(fixtures::readFile(path), kOld) << w.name;
            EXPECT_EQ(modeOf(path), before) << w.name;
            EXPECT_TRUE(IsReadOnlyFile(path)) << w.name;
        }
        EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden).size(), all.size()); // nothing beside them
    }
    // A file with any write bit, or one that is not there, is no read-only file.
    writeOld(dir + QStringLiteral("/free.txt"), kOld, 0604);
    EXPECT_FALSE(IsReadOnlyFile(dir + QStringLiteral("/free.txt")));
    EXPECT_FALSE(IsReadOnlyFile(dir + QStringLiteral("/absent.txt")));
}

// A file written over keeps its mode, and its owner and group where the process may give them (as
// the administrator the tests run as); a new file gets the mode new files get.
TEST(SaveWhole, AReplacedFileKeepsItsModeAndOwner) {
    const QString dir = testsupport::tempDir();
    const bool administrator = ::geteuid() == 0;
    for (const mode_t bits : {mode_t(0600), mode_t(0640), mode_t(0604), mode_t(0666), mode_t(0200), mode_t(0620)}) {
        for (const Writer& w : writers()) {
            const QString path = dir + QLatin1Char('/') + QString::fromLatin1(w.name);
            writeOld(path, kOld, bits);
            // Another user's file, which only an administrator can write over as theirs.
            if (administrator) {
                ASSERT_EQ(::chown(QFile::encodeName(path).constData(), 65534, 65534), 0);
            }
            const Mode before = modeOf(path);
            QString reason;
            EXPECT_TRUE(w.write(path, &reason)) << w.name << " " << reason.toStdString();
            EXPECT_NE(fixtures::readFile(path), kOld) << w.name;
            EXPECT_EQ(modeOf(path).bits, before.bits) << w.name;
            if (administrator) {
                EXPECT_EQ(modeOf(path), before) << w.name;
            }
        }
    }
    // The finished printout takes the mode of the one it replaces.
    const QString pdf = dir + QStringLiteral("/Avond.pdf");
    const QString finished = dir + QStringLiteral("/.Avond.pdf.new");
    writeOld(pdf, "%PDF-1.4 old", 0640);
    writeOld(finished, "%PDF-1.4 new", 0600);
    ASSERT_TRUE(ReplaceFileWith(finished, pdf));
    EXPECT_EQ(fixtures::readFile(pdf), QByteArray("%PDF-1.4 new"));
    EXPECT_EQ(modeOf(pdf).bits, mode_t(0640));

    const mode_t mask = ::umask(0);
    ::umask(mask);
    const QString fresh = dir + QStringLiteral("/new.txt");
    ASSERT_TRUE(SaveBytesWhole(fresh, "new"));
    EXPECT_EQ(modeOf(fresh).bits, mode_t(0666 & ~mask));
    EXPECT_EQ(modeOf(fresh).owner, ::geteuid());

    // Through a link: the file it points at is replaced, the link stays.
    const QString link = dir + QStringLiteral("/link.txt");
    ASSERT_TRUE(QFile::link(fresh, link));
    ASSERT_TRUE(SaveBytesWhole(link, "through the link"));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(fixtures::readFile(fresh), QByteArray("through the link"));
}

// The file written first beside the target has a name that fits however long the target's is: a
// name of 255 bytes (the most a folder entry may have), also one of letters of two bytes each.
TEST(SaveWhole, ATargetWithANameOfFullLengthIsWrittenAndReplaced) {
    const QString dir = testsupport::tempDir();
    const QString names[] = {QString(251, QLatin1Char('a')) + QStringLiteral(".qor"),
                             QStringLiteral("Uitslag  ") + QString(121, QChar(0x142)) + QStringLiteral(".qor")};
    for (const QString& name : names) {
        ASSERT_EQ(QFile::encodeName(name).size(), 255) << name.toStdString();
        const QString path = dir + QLatin1Char('/') + name;
        for (const char* content : {"first", "second"}) {
            QString reason;
            EXPECT_TRUE(SaveBytesWhole(path, content, &reason)) << reason.toStdString();
            EXPECT_EQ(fixtures::readFile(path), QByteArray(content));
        }
    }
    const QString picturePath = dir + QLatin1Char('/') + QString(251, QLatin1Char('b')) + QStringLiteral(".bmp");
    EXPECT_EQ(CImage(picture()).Save(picturePath), CImage::Saved);
    EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden).size(), std::size(names) + 1); // nothing beside them
}

} // namespace
