/*
 * Checks the registry wrapper from two sides: through its own calls, and through a plain QSettings
 * on the same company and application names that plants raw values or shows the stored text. The
 * wrapper keeps the error, type and size of its latest call, so those getters are checked straight
 * after the call they belong to. The tests expect the maker key to be absent until they create it
 * or plant a value under it.
 */
#include "platform/CRegistry.h"
#include "platform/Profile.h"

#include <QFile>
#include <QSettings>
#include <gtest/gtest.h>

namespace {

const QString kKey = QString::fromLatin1(kMakerKeyPath);

// Returning a QSettings by value works only because the object is built directly in the caller;
// the class cannot be copied or moved, so a named local could not be returned here.
QSettings makerStore() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, kCompanyName, kMakerKeyAppName);
}

// Planting a value is enough to make the key exist: the parameterised test opens the key
// afterwards without calling CreateKey. The sync() writes the value out before that happens.
void setRaw(const QString& name, const QVariant& value) {
    QSettings s(QSettings::NativeFormat, QSettings::UserScope, kCompanyName, kMakerKeyAppName);
    s.setValue(name, value);
    s.sync();
}

} // namespace

// A failed Open still records the path but leaves no open key. Later reads and writes therefore
// report ERROR_INVALID_HANDLE, unlike a missing value in an open key, which gives
// ERROR_FILE_NOT_FOUND.
TEST(CRegistry, MissingKeyFailsAndLeavesDefaults) {
    CRegistry reg(RegRoot::CurrentUser);
    EXPECT_FALSE(reg.KeyExists(RegRoot::CurrentUser, kKey, KEY_ALL_ACCESS));
    EXPECT_EQ(reg.GetLastError(), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(reg.GetLastType(), 0u);
    EXPECT_EQ(reg.GetLastSize(), 0u);
    EXPECT_FALSE(reg.Open(RegRoot::CurrentUser, kKey, KEY_ALL_ACCESS));
    EXPECT_EQ(reg.GetPath(), kKey);
    std::uint32_t v = 17;
    EXPECT_FALSE(reg.ReadDWORD(QStringLiteral("AWGPortEx"), v));
    EXPECT_EQ(reg.GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_EQ(v, 17u);
    EXPECT_FALSE(reg.WriteDWORD(QStringLiteral("AWGPortEx"), 3));
    // Looking does not create anything.
    EXPECT_FALSE(QFile::exists(makerStore().fileName()));
}

// A DWORD written to the INI store reads back, in a fresh wrapper, as a 4-byte REG_DWORD.
TEST(CRegistry, DwordRoundTripKeepsItsType) {
    {
        CRegistry reg;
        ASSERT_TRUE(reg.CreateKey(RegRoot::CurrentUser, kKey));
        EXPECT_EQ(reg.GetLastType(), 0u);
        // The top bit is set, so a detour through a signed or narrower number would show in the
        // value or in the stored text.
        ASSERT_TRUE(reg.WriteDWORD(QStringLiteral("AWGPortEx"), 0xFFFFFFFEu));
        EXPECT_EQ(reg.GetLastType(), std::uint32_t(REG_DWORD));
        EXPECT_EQ(reg.GetLastSize(), 4u);
        ASSERT_TRUE(reg.WriteDWORD(QStringLiteral("RIKAAwg"), 0));
    }
    // A second object, created after the first is gone, has to take the values from the store and
    // cannot answer from what the writer remembered.
    CRegistry reg;
    EXPECT_TRUE(reg.KeyExists(RegRoot::CurrentUser, kKey, KEY_READ));
    ASSERT_TRUE(reg.Open(RegRoot::CurrentUser, kKey, KEY_ALL_ACCESS));
    EXPECT_EQ(reg.GetLastType(), 0u);
    std::uint32_t v = 0;
    ASSERT_TRUE(reg.ReadDWORD(QStringLiteral("AWGPortEx"), v));
    EXPECT_EQ(v, 0xFFFFFFFEu);
    EXPECT_EQ(reg.GetLastType(), std::uint32_t(REG_DWORD));
    EXPECT_EQ(reg.GetLastSize(), 4u);
    // Starting from 9 shows that a stored zero is really delivered and not mistaken for a missing
    // value.
    v = 9;
    ASSERT_TRUE(reg.ReadDWORD(QStringLiteral("RIKAAwg"), v));
    EXPECT_EQ(v, 0u);
    // A missing value leaves the caller's default.
    v = 5;
    EXPECT_FALSE(reg.ReadDWORD(QStringLiteral("RotScheibe"), v));
    EXPECT_EQ(reg.GetLastError(), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(v, 5u);
    // The stored form is the type prefix and eight lowercase hex digits. The prefix is what tells
    // a REG_DWORD from text, so changing it would change the type of values already on disk.
    EXPECT_EQ(makerStore().value(QStringLiteral("AWGPortEx")).toString(), QStringLiteral("dword:fffffffe"));
}

// One stored value and what both kinds of read make of it. When a read is expected to fail, the
// matching dword or text is not compared; the caller's default is expected instead.
struct ReadCase {
    const char* name;
    QVariant stored;
    bool dwordOk;
    std::uint32_t dword; // when dwordOk
    bool stringOk;
    QString text; // when stringOk
    // Size is in bytes and includes the terminating zero of a text: "A7" counts 3, while a DWORD
    // counts 4.
    std::uint32_t type, size;
};

// GoogleTest finds this overload by the argument's type and prints the case name in failure
// messages instead of a dump of the object's bytes.
void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.name;
}

class CRegistryReadTest : public ::testing::TestWithParam<ReadCase> {};

// Reads hand out a value's bytes whatever its type; strings fail above 200 bytes, DWORD reads above 4.
TEST_P(CRegistryReadTest, ReadsAsTheRegistryWould) {
    const ReadCase& c = GetParam();
    setRaw(QStringLiteral("V"), c.stored);
    CRegistry reg;
    ASSERT_TRUE(reg.Open(RegRoot::CurrentUser, kKey, KEY_READ));
    std::uint32_t v = 0xABCD;
    EXPECT_EQ(reg.ReadDWORD(QStringLiteral("V"), v), c.dwordOk);
    // A refused read must leave the caller's variable alone, so the marker 0xABCD has to survive.
    EXPECT_EQ(v, c.dwordOk ? c.dword : 0xABCDu);
    QString text = QStringLiteral("default");
    EXPECT_EQ(reg.ReadString(QStringLiteral("V"), text), c.stringOk);
    EXPECT_EQ(text, c.stringOk ? c.text : QStringLiteral("default"));
    // These getters now describe the string read, which came last; a DWORD read that failed just
    // before no longer shows. For a text that is too long the type and full size are still
    // reported, 201 in the last case.
    EXPECT_EQ(reg.GetLastError(), c.stringOk ? ERROR_SUCCESS : ERROR_MORE_DATA);
    EXPECT_EQ(reg.GetLastType(), c.type);
    EXPECT_EQ(reg.GetLastSize(), c.size);
}

// "A7" is stored as the bytes 41 37 00, which read as a little-endian number give 0x3741; the
// DWORD 0x3741 gives the same text the other way round. Decimal text is the exception: "7" yields
// 7, not its character code 0x37. 4294967296 is one more than 32 bits hold and fails as a number.
// The last two cases sit on either side of the string limit, 199 and 200 letters plus the
// terminating zero.
INSTANTIATE_TEST_SUITE_P(Values, CRegistryReadTest,
                         ::testing::Values(ReadCase{"Dword", QStringLiteral("dword:00003741"), true, 0x3741,
                                                    true, QStringLiteral("A7"), REG_DWORD, 4},
                                           // A number typed by hand reads as that number.
                                           ReadCase{"Decimal", QStringLiteral("7"), true, 7, true,
                                                    QStringLiteral("7"), REG_SZ, 2},
                                           ReadCase{"DecimalLargest", QStringLiteral("4294967295"), true,
                                                    0xFFFFFFFFu, true, QStringLiteral("4294967295"), REG_SZ, 11},
                                           ReadCase{"DecimalTooLarge", QStringLiteral("4294967296"), false, 0,
                                                    true, QStringLiteral("4294967296"), REG_SZ, 11},
                                           ReadCase{"ShortText", QStringLiteral("A7"), true, 0x3741, true,
                                                    QStringLiteral("A7"), REG_SZ, 3},
                                           ReadCase{"DevicePath", QStringLiteral("/dev/pts/3"), false, 0,
                                                    true, QStringLiteral("/dev/pts/3"), REG_SZ, 11},
                                           ReadCase{"Text200Bytes", QString(199, QLatin1Char('x')), false, 0,
                                                    true, QString(199, QLatin1Char('x')), REG_SZ, 200},
                                           ReadCase{"Text201Bytes", QString(200, QLatin1Char('x')), false, 0,
                                                    false, QString(), REG_SZ, 201}),
                         [](const ::testing::TestParamInfo<ReadCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, and each must be unique within the suite.
                             return std::string(info.param.name);
                         });

TEST(CRegistry, ReadOnlyKeyRefusesWrites) {
    CRegistry writer;
    ASSERT_TRUE(writer.CreateKey(RegRoot::CurrentUser, kKey));
    ASSERT_TRUE(writer.WriteDWORD(QStringLiteral("SConnection"), 1));
    CRegistry reader;
    ASSERT_TRUE(reader.Open(RegRoot::CurrentUser, kKey, KEY_READ));
    // The refusal depends on the access this object was opened with; the writer, still open on the
    // same key, has full use of it. The read below confirms that the stored 1 was not touched.
    EXPECT_FALSE(reader.WriteDWORD(QStringLiteral("SConnection"), 2));
    EXPECT_EQ(reader.GetLastError(), ERROR_ACCESS_DENIED);
    std::uint32_t v = 0;
    ASSERT_TRUE(reader.ReadDWORD(QStringLiteral("SConnection"), v));
    EXPECT_EQ(v, 1u);
    reader.Close();
    EXPECT_FALSE(reader.IsOpen());
    EXPECT_FALSE(reader.ReadDWORD(QStringLiteral("SConnection"), v));
}

TEST(CRegistry, SubKeysAndForeignPaths) {
    CRegistry reg;
    const QString sub = kKey + QStringLiteral("\\Extra");
    EXPECT_FALSE(reg.KeyExists(RegRoot::CurrentUser, sub));
    ASSERT_TRUE(reg.CreateKey(RegRoot::CurrentUser, sub));
    EXPECT_TRUE(reg.KeyExists(RegRoot::CurrentUser, sub));
    // Creating the sub key also makes its parent exist, although nothing was created there
    // directly.
    EXPECT_TRUE(reg.KeyExists(RegRoot::CurrentUser, kKey));
    ASSERT_TRUE(reg.WriteDWORD(QStringLiteral("N"), 8));
    // Opening again moves the same object from the sub key to the parent, so the next read looks
    // in the parent.
    ASSERT_TRUE(reg.Open(RegRoot::CurrentUser, kKey));
    std::uint32_t v = 0;
    EXPECT_FALSE(reg.ReadDWORD(QStringLiteral("N"), v)); // the value lives in the sub key only

    EXPECT_FALSE(reg.KeyExists(RegRoot::CurrentUser, QStringLiteral("SYSTEM\\Telvaris\\Config")));
    // For a foreign path even CreateKey returns false, so callers must check its result before
    // writing.
    EXPECT_FALSE(reg.CreateKey(RegRoot::CurrentUser, QStringLiteral("Software\\Telvaris")));
}
