#include "platform/Archive.h"
#include "platform/AnsiCodePage.h"

#include <gtest/gtest.h>

namespace {

QByteArray hex(const char* text) {
    return QByteArray::fromHex(text);
}

QByteArray stored(const QString& text) {
    CArchive ar;
    ar << text;
    return ar.GetBuffer();
}

} // namespace

TEST(Archive, NumbersAreLittleEndianWithoutPadding) {
    CArchive ar;
    ar << std::uint8_t(0xAB) << std::uint16_t(0x1234) << std::uint32_t(0xDEADBEEF) << std::int32_t(-35)
       << 40179.0 << std::uint64_t(0x0102030405060708ull);
    EXPECT_EQ(
        ar.GetBuffer().toHex(' '),
        hex("AB 34 12 EF BE AD DE DD FF FF FF 00 00 00 00 60 9E E3 40 08 07 06 05 04 03 02 01").toHex(' '));

    CArchive in(ar.GetBuffer());
    std::uint8_t b;
    std::uint16_t w;
    std::uint32_t d;
    std::int32_t i;
    double f;
    std::uint64_t q;
    in >> b >> w >> d >> i >> f >> q;
    EXPECT_TRUE(in.IsOk());
    EXPECT_EQ(b, 0xAB);
    EXPECT_EQ(w, 0x1234);
    EXPECT_EQ(d, 0xDEADBEEFu);
    EXPECT_EQ(i, -35);
    EXPECT_EQ(f, 40179.0);
    EXPECT_EQ(q, 0x0102030405060708ull);
    EXPECT_EQ(in.Remaining(), 0);
}

TEST(Archive, DateTimeIsStatusThenDayCount) {
    CArchive ar;
    ar << COleDateTime(2010, 1, 1, 0, 0, 0) << COleDateTime(1.5, COleDateTime::null);
    EXPECT_EQ(ar.GetBuffer(), hex("00000000 0000000060 9EE340"
                                  "02000000 000000000000F83F"));
    // A status the type does not know is kept with its day count, and counts as not valid.
    CArchive in(ar.GetBuffer() + hex("07000000 0000000000000040"));
    COleDateTime a, b, c;
    in >> a >> b >> c;
    ASSERT_TRUE(in.IsOk());
    EXPECT_EQ(a.GetStatus(), COleDateTime::valid);
    EXPECT_EQ(a.GetValue(), 40179.0);
    EXPECT_EQ(b.GetStatus(), COleDateTime::null);
    EXPECT_EQ(b.GetValue(), 1.5);
    EXPECT_EQ(static_cast<std::uint32_t>(c.GetStatus()), 7u);
    EXPECT_EQ(c.GetValue(), 2.0);
    EXPECT_EQ(c.GetYear(), -1);
    EXPECT_FALSE(c == c);
    EXPECT_FALSE(c == COleDateTime(2.0));
    EXPECT_EQ(c.Format(), QStringLiteral("Invalid DateTime"));
    CArchive back;
    back << c;
    EXPECT_EQ(back.GetBuffer(), hex("07000000 0000000000000040"));
}

TEST(Archive, TextLengthPrefixBoundaries) {
    const struct {
        int length;
        const char* prefix;
    } cases[] = {
        {0, "00"},
        {254, "FE"},
        {255, "FF FF00"},
        {65533, "FF FDFF"},
        {65534, "FF FFFF FEFF0000"},
        {70000, "FF FFFF 70110100"},
    };
    for (const auto& c : cases) {
        const QString text(c.length, QLatin1Char('a'));
        const QByteArray bytes = stored(text);
        const QByteArray prefix = hex(c.prefix);
        EXPECT_EQ(bytes.left(prefix.size()).toHex(' '), prefix.toHex(' ')) << c.length;
        EXPECT_EQ(bytes.size(), prefix.size() + c.length) << c.length;
        CArchive in(bytes);
        EXPECT_EQ(in.ReadString(), text) << c.length;
        EXPECT_TRUE(in.IsOk());
        EXPECT_EQ(in.Remaining(), 0);
    }
    // The 64-bit form is read too (the writer only needs it beyond 4 GB).
    CArchive in(hex("FF FFFF FFFFFFFF 0300000000000000") + "abc");
    EXPECT_EQ(in.ReadString(), QStringLiteral("abc"));
    EXPECT_TRUE(in.IsOk());
}

TEST(Archive, TextsInWindows1252AndSixteenBitWhenTheyDoNotFit) {
    // Euro sign, e acute and the German sharp s all have a byte in the code page.
    EXPECT_EQ(stored(QString::fromUtf8("€é ß")), hex("04 80 E9 20 DF"));
    // A Polish L with stroke has none: the whole text goes in the 16-bit form.
    const QString polish = QString::fromUtf8("Łódź");
    EXPECT_EQ(stored(polish), hex("FF FEFF 04 4101 F300 6400 7A01"));
    const QString tokyo = QString::fromUtf8("東京 ☃ 🎯");
    for (const QString& text : {polish, tokyo}) {
        CArchive in(stored(text));
        EXPECT_EQ(in.ReadString(), text);
        EXPECT_EQ(in.Remaining(), 0);
    }
    // 16-bit form from another writer, with a 16-bit length after the marker.
    QByteArray wide = hex("FF FEFF FF 0001");
    for (int i = 0; i < 256; ++i)
        wide += hex("E900");
    CArchive in(wide);
    EXPECT_EQ(in.ReadString(), QString(256, QChar(0xE9)));
    EXPECT_TRUE(in.IsOk());
}

TEST(Archive, EveryByteSurvivesAReadAndAWrite) {
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all += char(b);
    const QString text = AnsiCodePage::Decode(all);
    EXPECT_TRUE(AnsiCodePage::CanEncode(text));
    EXPECT_EQ(AnsiCodePage::Encode(text), all);
    EXPECT_EQ(text.at(0x80), QChar(0x20AC));
    EXPECT_EQ(text.at(0x9F), QChar(0x0178));
    EXPECT_EQ(text.at(0x81), QChar(0x81)); // undefined in the code page, kept as a control character
    EXPECT_FALSE(AnsiCodePage::CanEncode(QString(QChar(0x80))));
}

TEST(Archive, HostileLengthsAndShortStreams) {
    const struct {
        const char* bytes;
        CArchive::Error error;
    } cases[] = {
        {"", CArchive::endOfFile},
        {"05 6162", CArchive::endOfFile},                           // text runs past the end
        {"FF", CArchive::endOfFile},                                // prefix cut short
        {"FF FFFF F0FFFFFF", CArchive::endOfFile},                  // 4 GB claimed, nothing there
        {"FF FEFF 02 4100", CArchive::endOfFile},                   // 16-bit text counts characters
        {"FF FFFF FFFFFFFF 0000008000000000", CArchive::badFormat}, // 64-bit length of 2^31
        {"FF FFFF FFFFFFFF FFFFFFFFFFFFFFFF", CArchive::badFormat},
        {"FF FFFF FFFFFFFF FFFFFF7F00000000", CArchive::endOfFile}, // just below: beyond the end
    };
    for (const auto& c : cases) {
        CArchive in(hex(c.bytes));
        EXPECT_EQ(in.ReadString(), QString()) << c.bytes;
        EXPECT_EQ(in.GetError(), c.error) << c.bytes;
        // The first failure stays, and later reads give nothing.
        std::uint32_t v = 1;
        in >> v;
        EXPECT_EQ(v, 0u);
        EXPECT_EQ(in.GetError(), c.error) << c.bytes;
    }
}

// TakeBytes hands out the buffer's next bytes only when all of them are there, and otherwise
// leaves the archive as it was, so that the caller's value-by-value reads fail as they would.
TEST(Archive, TakeBytesOnlyWholeAndWithoutFailing) {
    CArchive in(hex("0102030405"));
    const char* p = in.TakeBytes(3);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(QByteArray(p, 3), hex("010203"));
    EXPECT_EQ(in.GetPosition(), 3);
    for (qsizetype size : {qsizetype(3), qsizetype(-1)}) {
        EXPECT_EQ(in.TakeBytes(size), nullptr) << size;
        EXPECT_TRUE(in.IsOk()) << size;
        EXPECT_EQ(in.GetPosition(), 3) << size;
    }
    EXPECT_EQ(QByteArray(in.TakeBytes(2), 2), hex("0405"));
    EXPECT_EQ(in.Remaining(), 0);

    CArchive failed(hex("0102030405"));
    EXPECT_FALSE(failed.Require(6));
    EXPECT_EQ(failed.TakeBytes(1), nullptr);
    EXPECT_EQ(failed.GetPosition(), 0);

    CArchive out;
    out << std::uint32_t(7);
    EXPECT_EQ(out.TakeBytes(1), nullptr);
}
