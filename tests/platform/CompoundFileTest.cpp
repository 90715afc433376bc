/*
 * Builds trees of storages and streams in memory, writes them to bytes, reads them back and
 * compares the two trees. A second test feeds the reader bytes that are no usable file and checks
 * which kind of failure it reports.
 */
#include "platform/CompoundFile.h"

#include <gtest/gtest.h>

namespace {

CompoundFile::Entry stream(const char* name, const QByteArray& data) {
    CompoundFile::Entry e;
    e.name = QString::fromUtf8(name);
    e.data = data;
    return e;
}

// The class id is one byte repeated, so storages given different bytes would reveal ids that were
// swapped or lost.
CompoundFile::Entry storage(const char* name, std::uint8_t idByte,
                            std::vector<CompoundFile::Entry> children) {
    CompoundFile::Entry e;
    e.name = QString::fromUtf8(name);
    e.isStorage = true;
    e.classId.fill(idByte);
    e.children = std::move(children);
    return e;
}

// Children are matched by name, not position, because the order may change on the way through the
// file. The equal counts checked first rule out extra children in b.
void expectSame(const CompoundFile::Entry& a, const CompoundFile::Entry& b) {
    EXPECT_EQ(a.isStorage, b.isStorage) << a.name.toStdString();
    EXPECT_EQ(a.data, b.data) << a.name.toStdString();
    EXPECT_EQ(a.classId, b.classId) << a.name.toStdString();
    ASSERT_EQ(a.children.size(), b.children.size()) << a.name.toStdString();
    for (const CompoundFile::Entry& c : a.children) {
        const CompoundFile::Entry* other = b.Find(c.name);
        ASSERT_TRUE(other) << c.name.toStdString();
        // Find ignores case, so the exact spelling needs its own check.
        EXPECT_EQ(other->name, c.name);
        expectSame(c, *other);
    }
}

} // namespace

TEST(CompoundFile, TreeSurvivesAWriteAndARead) {
    QByteArray big(10000, '\0'); // beyond the small-block limit of 4096 bytes
    for (int i = 0; i < big.size(); ++i)
        big[i] = char(i * 7);
    // Covers an empty stream, an empty storage, a control character in a name, streams on both
    // sides of the small-block limit, and two names differing only in case that live in different
    // storages.
    CompoundFile::Entry root = storage("", 0x5A,
                                       {stream("Contents", "abc"), stream("Empty", QByteArray()),
                                        storage("Embedding 1", 0x11,
                                                {stream("\x01Ole", QByteArray(20, '\x01')),
                                                 stream("CONTENTS", big), storage("Inner", 0x00, {})})});
    QByteArray bytes;
    ASSERT_TRUE(CompoundFile::Write(root, bytes));
    EXPECT_EQ(bytes.left(8), QByteArray::fromHex("D0CF11E0A1B11AE1"));
    CompoundFile::Entry read;
    ASSERT_EQ(CompoundFile::Read(bytes, read), CompoundFile::ReadResult::ok);
    expectSame(root, read);
    ASSERT_TRUE(read.Find(QStringLiteral("contents")));
    EXPECT_FALSE(read.Find(QStringLiteral("Content")));
}

TEST(CompoundFile, OtherBytesAreNotACompoundFile) {
    const QByteArray signature = QByteArray::fromHex("D0CF11E0A1B11AE1");
    // Seven of the eight signature bytes are not enough to count as a compound file; all eight
    // with nothing behind them already count as a damaged one.
    const struct {
        QByteArray bytes;
        CompoundFile::ReadResult expected;
    } cases[] = {
        {QByteArray(), CompoundFile::ReadResult::notCompound},
        {QByteArray("\x05\x00\x00\x00", 4), CompoundFile::ReadResult::notCompound},
        {signature.left(7) + QByteArray(600, '\0'), CompoundFile::ReadResult::notCompound},
        // The signature makes a compound file; one whose header does not open is a damaged one.
        {signature, CompoundFile::ReadResult::corrupt},
        {signature + QByteArray(600, '\xFF'), CompoundFile::ReadResult::corrupt},
        {signature + QByteArray(100000, '\0'), CompoundFile::ReadResult::corrupt},
    };
    for (const auto& c : cases) {
        CompoundFile::Entry root;
        EXPECT_EQ(CompoundFile::Read(c.bytes, root), c.expected) << c.bytes.size();
        EXPECT_TRUE(root.children.empty());
    }
}
