/*
 * Checks that a competition survives being saved to a compound file and loaded back, and that
 * damaged input or a failed save leaves record and file as they were. A typical test writes a file
 * under the temporary directory, loads or saves it, then compares the result code, the record, the
 * OleItems and the bytes on disk. Input comes from WriteCompetitionStream, often wrapped by
 * compoundFile so that a test can cut, patch or add entries. An independent reader, olefile run
 * under Python, confirms the layout, so a mistake shared by our own writer and reader still shows.
 */
#include "competition/CompetitionFile.h"
#include "CompetitionSamples.h"
#include "fixtures/FixtureFiles.h"
#include "resources/StringTable.h"
#include "support/FullDisk.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {

QString path(const char* name) {
    return testsupport::tempDir() + QLatin1Char('/') + QLatin1String(name);
}

// Every stream (as hex) and storage class identifier of a compound file, as Debian's olefile sees it.
QJsonObject readWithOlefile(const QString& file) {
    // Streams and storages are keyed by their path joined with slashes, such as "Embedding
    // 1/CONTENTS", and the bytes travel as hex because JSON cannot carry raw binary.
    static const char* script = R"(
import json, sys, olefile
ole = olefile.OleFileIO(sys.argv[1])
out = {"root": ole.root.clsid, "streams": {}, "storages": {}}
for e in ole.listdir(streams=True, storages=True):
    name = "/".join(e)
    if ole.get_type(e) == olefile.STGTY_STREAM:
        out["streams"][name] = ole.openstream(e).read().hex()
    else:
        out["storages"][name] = ole.getclsid(e)
print(json.dumps(out))
)";
    QProcess p;
    // With -c the script text takes the place of a script file, so the path given after it arrives
    // as sys.argv[1].
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromLatin1(script), file});
    EXPECT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    // If the script failed, its output does not parse and an empty object comes back, so the
    // caller's comparisons fail as well. The checks above are EXPECT because ASSERT cannot be used
    // in a function that returns a value.
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

QString hexOf(const QByteArray& b) {
    return QString::fromLatin1(b.toHex());
}

// A compound file of our own making, as another writer might leave it.
QByteArray compoundFile(std::vector<CompoundFile::Entry> children) {
    CompoundFile::Entry root;
    root.isStorage = true;
    root.classId.fill(0x42);
    root.children = std::move(children);
    QByteArray bytes;
    EXPECT_TRUE(CompoundFile::Write(root, bytes));
    return bytes;
}

CompoundFile::Entry entry(const char* name, const QByteArray& data, bool isStorage = false) {
    CompoundFile::Entry e;
    e.name = QString::fromUtf8(name);
    e.data = data;
    e.isStorage = isStorage;
    return e;
}

// The directory entry of name in a compound file: its 128 bytes start with the UTF-16 name.
qsizetype directoryEntry(const QByteArray& file, const char* name) {
    // The name is widened by hand to little-endian UTF-16, which works for ASCII names only.
    QByteArray utf16;
    for (const char* c = name; *c; ++c)
        utf16 += QByteArray(1, *c) + QByteArray(1, '\0');
    // The header takes 512 bytes and sectors follow it, so each directory entry lies at 512 plus a
    // multiple of 128. Comparing the two zero bytes after the name as well keeps "Contents" from
    // matching a longer name that begins with it.
    for (qsizetype at = 512; at + 128 <= file.size(); at += 128)
        if (file.mid(at, utf16.size() + 2) == utf16 + QByteArray(2, '\0')) return at;
    ADD_FAILURE() << "no directory entry " << name;
    return 0;
}

// An embedded object's sub-storage as the framework lays it out, with made-up content.
CompoundFile::Entry embedding() {
    CompoundFile::Entry e = entry("Embedding 1", QByteArray(), true);
    for (int i = 0; i < 16; ++i)
        e.classId[i] = std::uint8_t(0xA0 + i);
    e.children.push_back(entry("\x01Ole", QByteArray::fromHex("0100000200000000")));
    e.children.push_back(entry("\x01CompObj", QByteArray(90, 'c')));
    // 9000 bytes is above the format's usual 4096-byte limit for the mini stream, so this stream
    // gets ordinary sectors (17 full ones of 512 bytes and 296 bytes in the last), while the short
    // streams around it go into the mini stream.
    QByteArray big(9000, '\0');
    for (int i = 0; i < big.size(); ++i)
        big[i] = char(i * 31 + 7);
    e.children.push_back(entry("CONTENTS", big));
    CompoundFile::Entry inner = entry("ObjectPool", QByteArray(), true);
    inner.children.push_back(entry("Data", "inner"));
    e.children.push_back(inner);
    return e;
}

} // namespace

TEST(CompetitionFile, OlefileReadsWhatWeWrite) {
    const auto d = samples::filledCompetition();
    const QString file = path("full.qor");
    ASSERT_EQ(SaveCompetition(file, *d, OleItems()), kFileOk);

    const QJsonObject ole = readWithOlefile(file);
    QString id = QString::fromLatin1(kQuorClassIdText);
    id = id.mid(1, id.size() - 2); // olefile drops the braces
    EXPECT_EQ(ole[QStringLiteral("root")].toString(), id);
    const QJsonObject streams = ole[QStringLiteral("streams")].toObject();
    EXPECT_EQ(streams.keys(), QStringList{QStringLiteral("Contents")});
    EXPECT_EQ(streams[QStringLiteral("Contents")].toString(),
              hexOf(WriteCompetitionStream(*d, QByteArray())));
    EXPECT_TRUE(ole[QStringLiteral("storages")].toObject().isEmpty());

    auto back = std::make_unique<CZudData>();
    OleItems items;
    ASSERT_EQ(LoadCompetition(file, *back, items), kFileOk);
    EXPECT_TRUE(*back == *d);
    // The load leaves "Contents" out of entries: that stream is represented by the record and
    // itemList, and entries holds only what else the file contained.
    EXPECT_EQ(items.Count(), 0u);
    EXPECT_TRUE(items.entries.empty());
}

TEST(CompetitionFile, FlatFileAndContentsStreamReadAlike) {
    const auto d = samples::filledCompetition();
    const QByteArray stream = WriteCompetitionStream(*d, QByteArray());
    ASSERT_TRUE(fixtures::writeFile(path("flat.qor"), stream));
    ASSERT_TRUE(fixtures::writeFile(path("foreign.qor"), compoundFile({entry("Contents", stream)})));
    for (const char* name : {"flat.qor", "foreign.qor"}) {
        auto back = std::make_unique<CZudData>();
        OleItems items;
        ASSERT_EQ(LoadCompetition(path(name), *back, items), kFileOk) << name;
        EXPECT_TRUE(*back == *d) << name;
        // Equality of two records leaves out fields such as Anzahl, so the loaded record is also
        // written again and compared byte for byte.
        EXPECT_EQ(WriteCompetitionStream(*back, items.itemList), stream) << name;
    }
}

TEST(CompetitionFile, EmptyOrMissingContentsKeepsTheDefaults) {
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"empty-contents.qor", compoundFile({entry("Contents", QByteArray())})},
        {"no-contents.qor", compoundFile({entry("Other", "x")})},
        {"empty-flat.qor", QByteArray()},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(fixtures::writeFile(path(c.name), c.bytes));
        auto d = std::make_unique<CZudData>();
        // A value that no fresh record has, so a load that reset the record to its defaults would
        // show up as a change.
        d->Poule = QStringLiteral("profile default");
        const auto before = std::make_unique<CZudData>(*d);
        OleItems items;
        EXPECT_EQ(LoadCompetition(path(c.name), *d, items), kFileOk) << c.name;
        EXPECT_TRUE(*d == *before) << c.name;
        // Checked apart because the record comparison above does not look at Anzahl.
        EXPECT_EQ(d->Anzahl, before->Anzahl);
    }
}

// A read-only file without "Contents" has no competition to show: saving it would write one.
TEST(CompetitionFile, MissingContentsOpensOnlyWhenTheFileCanBeWritten) {
    const QByteArray file = compoundFile({entry("Other", "x")});
    auto d = std::make_unique<CZudData>();
    d->Poule = QStringLiteral("untouched");
    OleItems items;
    // The last argument tells whether the file can be written. With false the load is refused
    // before the record or the items are touched; with true the same bytes give an empty
    // competition.
    EXPECT_EQ(LoadCompetitionFromBytes(file, *d, items, false), kFileOpenFailed);
    EXPECT_EQ(d->Poule, QStringLiteral("untouched"));
    EXPECT_TRUE(items.entries.empty());
    EXPECT_EQ(LoadCompetitionFromBytes(file, *d, items, true), kFileOk);
    // The unrelated "Other" stream is kept in entries, from where a later save can put it back.
    ASSERT_EQ(items.entries.size(), 1u);
    // Read-only files with a "Contents" stream open as ever.
    const QByteArray withContents = compoundFile({entry("Contents", QByteArray())});
    EXPECT_EQ(LoadCompetitionFromBytes(withContents, *d, items, false), kFileOk);
}

// A file whose directory lists "Contents" never reads as one without it, however the entry is
// damaged: it fails as a damaged file, and the file stays as it was.
TEST(CompetitionFile, ADamagedContentsEntryIsADamagedFile) {
    auto sample = samples::filledCompetition();
    const QByteArray good = compoundFile({entry("Contents", WriteCompetitionStream(*sample, QByteArray())),
                                          entry("Other", "x")});
    // The patches below are made relative to this offset, using the fixed layout of a directory
    // entry: type at 0x42, left sibling at 0x44, child at 0x4C and stream size at 0x78.
    const qsizetype contents = directoryEntry(good, "Contents");
    QByteArray tooLarge = good; // a size no stream of this file can have
    // Little-endian FFFFFF7F is 0x7FFFFFFF, a claimed size of 2147483647 bytes in a file far
    // smaller than that.
    tooLarge.replace(contents + 0x78, 8, QByteArray::fromHex("FFFFFF7F00000000"));
    QByteArray badType = good; // neither stream nor storage
    badType[contents + 0x42] = '\x07';
    QByteArray loop = good; // the entry's sibling link leads back to the root's first child
    // The root is the first directory entry, and here the directory fills the first sector after
    // the header, so the root's child link is at 512 + 0x4C. If that child is "Contents" itself,
    // the patched entry links to itself; if it is "Other", the two lead to each other.
    const auto* root = reinterpret_cast<const unsigned char*>(good.constData()) + 512 + 0x4C;
    loop.replace(contents + 0x44, 4, QByteArray(reinterpret_cast<const char*>(root), 4));
    // The last two cases are properly built files with an unusable "Contents": one is a storage,
    // the other has two names differing only in case, which the format treats as the same name.
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"too-large", tooLarge},
        {"bad-type", badType},
        {"loop", loop},
        {"contents-storage", compoundFile({entry("Contents", QByteArray(), true)})},
        {"two-contents", compoundFile({entry("Contents", QByteArray()), entry("CONTENTS", QByteArray())})},
    };
    for (const auto& c : cases) {
        const QString file = path(c.name);
        ASSERT_TRUE(fixtures::writeFile(file, c.bytes));
        auto d = std::make_unique<CZudData>();
        d->Poule = QStringLiteral("untouched");
        OleItems items;
        EXPECT_EQ(LoadCompetition(file, *d, items), kFileOpenFailed) << c.name;
        EXPECT_EQ(d->Poule, QStringLiteral("untouched")) << c.name;
        // A load must not write to the file, not even to repair it.
        EXPECT_EQ(fixtures::readFile(file), c.bytes) << c.name;
    }
    // The same file undamaged opens.
    ASSERT_TRUE(fixtures::writeFile(path("good"), good));
    auto d = std::make_unique<CZudData>();
    OleItems items;
    ASSERT_EQ(LoadCompetition(path("good"), *d, items), kFileOk);
    EXPECT_EQ(d->Poule, sample->Poule);
}

TEST(CompetitionFile, FailuresLeaveTheRecordAndGiveTheirMessage) {
    const QByteArray stream = WriteCompetitionStream(CZudData(), QByteArray());
    // The stream ends in a four-byte object count, so this is where the record stops and the
    // object list starts. A cut before this point gives kFileInvalidFormat, a cut after it
    // kFileOpenFailed.
    const qsizetype record = stream.size() - 4;
    QByteArray longText = stream; // Poule claims 4 GB
    // Poule's length byte follows four 32-bit header values, hence offset 16. FF says that a
    // 16-bit length follows, FFFF there that a 32-bit one follows, and F0FFFFFF reads as
    // 4294967280.
    longText.replace(16, 1, QByteArray::fromHex("FF FFFF F0FFFFFF"));
    QByteArray text64 = stream; // Poule with a 64-bit length of 2^31
    // Here the 32-bit length is FFFFFFFF too, which announces a 64-bit length, 0x80000000. This
    // form has its own outcome, kFileOpenFailed instead of kFileInvalidFormat.
    text64.replace(16, 1, QByteArray::fromHex("FF FFFF FFFFFFFF 0000008000000000"));
    QByteArray manyShots = stream; // the last result claims 2^31 - 1 shots
    // The results are the last part of the record and a default result has 20 shots, so the last
    // entry, and with it its count, starts 4 + 35 * 28 = 984 bytes before the record's end.
    manyShots.replace(record - samples::resultEntrySize(20), 4, QByteArray::fromHex("FFFFFF7F"));
    const struct {
        const char* name;
        QByteArray bytes;
        unsigned expected;
    } cases[] = {
        {"one-byte", stream.left(1), kFileInvalidFormat},
        {"in-header-text", stream.left(17), kFileInvalidFormat},
        {"in-first-slot", stream.left(70), kFileInvalidFormat},
        {"in-results", stream.left(record / 2), kFileInvalidFormat},
        {"record-less-one", stream.left(record - 1), kFileInvalidFormat},
        {"text-past-end", longText, kFileInvalidFormat},
        {"shots-past-end", manyShots, kFileInvalidFormat},
        {"text-64-bit", text64, kFileOpenFailed},
        {"in-object-list", stream.left(record + 2), kFileOpenFailed},
        {"plain-text", "This is not a competition file at all.", kFileInvalidFormat},
        {"contents-cut", compoundFile({entry("Contents", stream.left(record - 1))}), kFileInvalidFormat},
        // A file with the compound-file signature that does not open is a damaged compound file, never
        // a bare stream (read as one, the last would even open, its header bytes taken as settings).
        {"broken-compound", QByteArray::fromHex("D0CF11E0A1B11AE1") + QByteArray(600, '\xFF'),
         kFileOpenFailed},
        {"broken-header", QByteArray::fromHex("D0CF11E0A1B11AE1") + QByteArray(600, '\0'), kFileOpenFailed},
        {"broken-big", QByteArray::fromHex("D0CF11E0A1B11AE1") + QByteArray(100000, '\0'), kFileOpenFailed},
    };
    for (const auto& c : cases) {
        const QString file = path(c.name);
        ASSERT_TRUE(fixtures::writeFile(file, c.bytes));
        auto d = std::make_unique<CZudData>();
        d->Poule = QStringLiteral("untouched");
        OleItems items;
        items.itemList = "keep";
        EXPECT_EQ(LoadCompetition(file, *d, items), c.expected) << c.name;
        EXPECT_EQ(d->Poule, QStringLiteral("untouched")) << c.name;
        // The header is read first, so a load that filled the caller's record directly would leave
        // traces here: "This" at the start of the plain text would give Anzahl the value of its
        // low byte, 'T', which is 84.
        EXPECT_EQ(d->Anzahl, 5) << c.name;
        EXPECT_EQ(items.itemList, QByteArray("keep")) << c.name;
    }
    CZudData d;
    OleItems items;
    EXPECT_EQ(LoadCompetition(path("does-not-exist.qor"), d, items), kFileOpenFailed);
    EXPECT_EQ(LoadCompetition(testsupport::tempDir(), d, items), kFileOpenFailed);
    EXPECT_EQ(SaveCompetition(path("no-such-dir/x.qor"), d, items), kFileSaveFailed);

    // The result codes double as string table identifiers, so changing their numbers also changes
    // which message the operator sees.
    EXPECT_EQ(LoadResString(kFileInvalidFormat), QStringLiteral("Unerwartetes Dateiformat."));
    EXPECT_EQ(LoadResString(kFileOpenFailed), QStringLiteral("Fout bij openen document."));
    EXPECT_EQ(LoadResString(kFileSaveFailed), QStringLiteral("Fout bij opslaan document."));
}

TEST(CompetitionFile, EmbeddedObjectsSurviveALoadAndASave) {
    // One object in the list; its bytes are the framework's, opaque here.
    const QByteArray itemList =
        QByteArray::fromHex("01000000 FFFF0000 0C00") + "CZudCntrItem" + QByteArray(37, '\x5A');
    const auto d = samples::filledCompetition();
    const QByteArray stream = WriteCompetitionStream(*d, itemList);
    ASSERT_TRUE(
        fixtures::writeFile(path("objects.qor"), compoundFile({entry("Contents", stream), embedding()})));

    auto back = std::make_unique<CZudData>();
    OleItems items;
    ASSERT_EQ(LoadCompetition(path("objects.qor"), *back, items), kFileOk);
    EXPECT_EQ(items.Count(), 1u);
    EXPECT_EQ(items.itemList, itemList);
    // Changing the record makes the save produce a new "Contents", which shows that the objects
    // are carried along with an edited competition.
    back->Poule = QStringLiteral("changed");
    ASSERT_EQ(SaveCompetition(path("saved.qor"), *back, items), kFileOk);

    const QJsonObject ole = readWithOlefile(path("saved.qor"));
    const QJsonObject streams = ole[QStringLiteral("streams")].toObject();
    EXPECT_TRUE(streams[QStringLiteral("Contents")].toString().endsWith(hexOf(itemList)));
    const CompoundFile::Entry original = embedding();
    for (const CompoundFile::Entry& c : original.children) {
        if (c.isStorage) continue;
        EXPECT_EQ(streams[QStringLiteral("Embedding 1/") + c.name].toString(), hexOf(c.data))
            << c.name.toStdString();
    }
    EXPECT_EQ(streams[QStringLiteral("Embedding 1/ObjectPool/Data")].toString(), hexOf("inner"));
    // A class identifier's first three groups are stored little-endian, so bytes A0 A1 A2 A3 print
    // as A3A2A1A0, while the last eight bytes print in stored order.
    EXPECT_EQ(ole[QStringLiteral("storages")].toObject()[QStringLiteral("Embedding 1")].toString(),
              QStringLiteral("A3A2A1A0-A5A4-A7A6-A8A9-AAABACADAEAF"));
    // "Contents", three streams directly in the embedding and one in its ObjectPool: nothing lost
    // and nothing added.
    EXPECT_EQ(streams.size(), 5);
}

TEST(CompetitionFile, FailedSaveLeavesTheOldFileWhole) {
    const auto d = samples::filledCompetition();
    const QString dir = path("failed-save");
    ASSERT_TRUE(QDir().mkpath(dir));
    const QString file = dir + QStringLiteral("/keep.qor");
    ASSERT_EQ(SaveCompetition(file, *d, OleItems()), kFileOk);
    const QByteArray old = fixtures::readFile(file);
    // The file must be well above the 64 KB limit set below, or the second save would fit and
    // succeed.
    ASSERT_GT(old.size(), 100000);

    // Let the process write no more than 64 KB to any file, so the new file breaks off halfway.
    std::signal(SIGXFSZ, SIG_IGN);
    // With SIGXFSZ ignored, a write past the limit returns an error; by default the signal would
    // end the test process.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    // Only the soft limit is lowered, as an unprivileged process may raise it again up to the
    // unchanged hard limit.
    small.rlim_cur = 64 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    d->Poule = QStringLiteral("new");
    const unsigned result = SaveCompetition(file, *d, OleItems());
    // Restored before any check, because the limit holds for the whole process and would otherwise
    // reach later tests.
    setrlimit(RLIMIT_FSIZE, &saved);

    EXPECT_EQ(result, kFileSaveFailed);
    EXPECT_EQ(fixtures::readFile(file), old);
    // Nothing is left beside it.
    EXPECT_EQ(QDir(dir).entryList(QDir::Files).join(QLatin1Char(' ')).toStdString(), "keep.qor");
}

TEST(CompetitionFile, OnAFullDiskTheSaveFailsAndTheOldFileStays) {
    testsupport::FullDisk disk;
    if (!disk.mounted()) GTEST_SKIP() << "cannot mount a tmpfs here";
    // The old file has to be written before fill() takes up the remaining space.
    disk.put(QStringLiteral("old.qor"), "the old competition");
    disk.fill();
    EXPECT_EQ(SaveCompetition(disk.path(QStringLiteral("old.qor")), *samples::filledCompetition(), OleItems()),
              kFileSaveFailed);
    EXPECT_EQ(disk.read(QStringLiteral("old.qor")), QByteArray("the old competition"));
    // No partly written file may stay behind next to the old one.
    EXPECT_EQ(disk.entries(), QStringList{QStringLiteral("old.qor")});
}
