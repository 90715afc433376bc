// Protocol R frames: checks and decoding.
#include "FrameTestSupport.h"
#include "fixtures/FrameWriter.h"
#include "competition/CAwg.h"
#include "machinelink/FrameDecoder.h"

#include <cstring>
#include <gtest/gtest.h>
#include <memory>

using fixtures::RikaFrameSpec;
using fixtures::WireShot;

namespace {

using frametest::xorCheck;

// Builds the baseline frame that the tests bend one field at a time. "KK" decodes to target type
// 2. Factor 10 cancels the fixed multiplication by 10 in the distance formula, so a decoded
// distance equals the wire distance and tests can compare it with the sample shots directly.
RikaFrameSpec spec(int shots) {
    RikaFrameSpec s;
    s.number = "12345678";
    s.typeCode = "KK";
    s.factor = 10;
    s.shots = fixtures::sampleShots(shots);
    return s;
}

// A transfer filled with markers, to see what a decode leaves alone.
std::unique_ptr<CAwg> marked() {
    // The values are ones the decodes in these tests do not produce. After a successful decode an
    // overwritten field therefore shows, and after a refused one a surviving marker proves that
    // nothing was written.
    auto a = std::make_unique<CAwg>();
    a->m_wKopfNr = 77;
    a->m_wAnzahl = 99;
    a->m_wScheibentyp = 5;
    a->m_nNr = 4242;
    a->m_nNr2 = 2424;
    a->m_wFrei = 3;
    // Each shot gets the markers, not just the first, so a test can also look at slots beyond the
    // decoded count.
    for (CSchuss& s : a->m_Schuss) {
        s.m_wState = SHOT_MANUAL;
        s.m_wValue = 55;
        s.m_nX = 31337;
    }
    return a;
}

// Companion of marked() for refused frames. It samples header fields and the first shot, because a
// decoder that filled the transfer before finishing its checks would have changed these first.
void expectUntouched(const CAwg& a) {
    EXPECT_EQ(a.m_wKopfNr, 77);
    EXPECT_EQ(a.m_wAnzahl, 99);
    EXPECT_EQ(a.m_nNr, 4242);
    EXPECT_EQ(a.m_Schuss[0].m_nX, 31337);
}

} // namespace

// Pins the layout the other tests build on: a 32-byte header, 24 bytes per shot, then the end byte
// and the check byte. If the writer drifted from it, a decoder with the same mistake would still
// pass the round trips.
TEST(RikaFrame, WriterPutsEveryFieldAtItsPosition) {
    RikaFrameSpec s = spec(2);
    // The numbers have fewer digits than their fields and the two signs differ, so zero padding
    // and the separate sign characters both become visible.
    s.shots[1] = WireShot::make(97, 4321, -123, 456);
    const QByteArray f = fixtures::rikaFrame(s);
    ASSERT_EQ(f.size(), 24 * 2 + 34);
    EXPECT_EQ(f.mid(13, 8), QByteArray("12345678"));
    EXPECT_EQ(f.mid(22, 2), QByteArray("KK"));
    EXPECT_EQ(f.mid(25, 2), QByteArray("10"));
    EXPECT_EQ(f.mid(28, 3), QByteArray("002"));
    // The second shot starts at 56. Looking at it rather than at the first also proves the 24-byte
    // stride.
    const int r1 = 32 + 24;
    EXPECT_EQ(f.mid(r1 + 0, 3), QByteArray("097"));
    EXPECT_EQ(f.mid(r1 + 4, 5), QByteArray("04321"));
    EXPECT_EQ(f[r1 + 10], '-');
    EXPECT_EQ(f.mid(r1 + 11, 5), QByteArray("00123"));
    EXPECT_EQ(f[r1 + 17], '+');
    EXPECT_EQ(f.mid(r1 + 18, 5), QByteArray("00456"));
    EXPECT_EQ(f[24 * 2 + 32], '\x04');
    // With two shots the check byte sits at 81 and covers bytes 0 to 79. The start byte 0x01 and
    // the end byte 0x04 are handed over as constants, since the start byte is not part of the
    // frame.
    EXPECT_EQ(static_cast<std::uint8_t>(f[24 * 2 + 33]), xorCheck(f, 24 * 2 + 31, 0x01, 0x04));
    // A transfer is the start byte followed by the frame. The decoder is given the frame alone, so
    // each position in these tests counts from the byte after 0x01.
    const QByteArray t = fixtures::rikaTransfer(s);
    EXPECT_EQ(t[0], '\x01');
    EXPECT_EQ(t.mid(1), f);
}

// Spelled out by hand so that the decoder is tested without the writer. The header takes 13 + 19 =
// 32 bytes and the shot 24, so the end byte lands at 56 and the check byte at 57, with 55 the last
// byte checked.
TEST(RikaFrame, HandWrittenSingleShotFrame) {
    QByteArray f("ABCDEFGHIJKLM"
                 "00004711 LP 05 001 "
                 "104 01234 -00150 +00275 ");
    f += '\x04';
    ASSERT_EQ(f.size(), 57);
    f += static_cast<char>(xorCheck(f, 55, 0x01, 0x04));
    auto a = marked();
    ASSERT_TRUE(DecodeRikaFrame(f, true, *a)); // one shot: never rotated
    EXPECT_EQ(a->m_nNr, 4711);
    // A protocol R frame carries a single number, and the decoder stores it in both number fields.
    // The head number and m_wFrei are not on the wire either and are set to 0, replacing the
    // markers 77 and 3.
    EXPECT_EQ(a->m_nNr2, 4711);
    EXPECT_EQ(a->m_wScheibentyp, 1);
    EXPECT_EQ(a->m_wKopfNr, 0);
    EXPECT_EQ(a->m_wFrei, 0);
    EXPECT_EQ(a->m_wAnzahl, 1);
    const CSchuss& s = a->m_Schuss[0];
    EXPECT_EQ(s.m_dwReserved, 0u);
    EXPECT_EQ(s.m_nNumber, 4711);
    EXPECT_EQ(s.m_wState, SHOT_MEASURED);
    EXPECT_EQ(s.m_wTargetType, 1);
    EXPECT_EQ(s.m_wValue, 104);
    EXPECT_EQ(s.m_wFactor, 5);
    EXPECT_EQ(s.m_dwDistance, 2468u); // 1234 x 10 / 5
    EXPECT_EQ(s.m_nX, -150);
    EXPECT_EQ(s.m_nY, 275);
    EXPECT_EQ(a->m_Schuss[1].m_nX, 31337); // shots beyond the count stay as they were
}

TEST(RikaFrame, BoundaryCounts) {
    // The smallest and largest accepted counts with their inner neighbours. The length must be 24c
    // + 34 each time, which gives 58 bytes for one shot and 3394 for 140.
    for (int c : {1, 2, 139, 140}) {
        const QByteArray f = fixtures::rikaFrame(spec(c));
        ASSERT_EQ(static_cast<std::size_t>(f.size()), Frame::RikaFrameLength(c));
        auto a = std::make_unique<CAwg>();
        ASSERT_TRUE(DecodeRikaFrame(f, false, *a)) << c;
        EXPECT_EQ(a->m_wAnzahl, c);
        const auto shots = fixtures::sampleShots(c);
        for (int i = 0; i < c; ++i) {
            EXPECT_EQ(a->m_Schuss[i].m_wValue, shots[i].value) << i;
            EXPECT_EQ(a->m_Schuss[i].m_dwDistance, static_cast<std::uint32_t>(shots[i].distance)) << i;
            EXPECT_EQ(a->m_Schuss[i].m_nX, shots[i].x) << i;
            EXPECT_EQ(a->m_Schuss[i].m_nY, shots[i].y) << i;
            EXPECT_EQ(a->m_Schuss[i].m_wTargetType, 2) << i;
            EXPECT_EQ(a->m_Schuss[i].m_nNumber, 12345678) << i;
        }
    }
    EXPECT_EQ(Frame::RikaFrameLength(1), 58u);
    EXPECT_EQ(Frame::RikaFrameLength(140), 3394u);
    // The byte limit must match the longest acceptable frame, 24 x 140 + 34. Raising the shot
    // limit means raising this one as well.
    EXPECT_EQ(Frame::kMaxFrameBytes, 3394u);
}

TEST(RikaFrame, CountsOutsideOneTo140AreFrameErrors) {
    RikaFrameSpec zero = spec(1);
    // Only the count text is replaced; the frame still holds one shot. The refusal therefore comes
    // from the count and not from missing bytes.
    zero.countText = "000";
    auto a = marked();
    const QByteArray z = fixtures::rikaFrame(zero);
    EXPECT_EQ(Frame::CheckRikaFrame(reinterpret_cast<const unsigned char*>(z.constData()), z.size()),
              Frame::FrameStatus::BadCount);
    EXPECT_FALSE(DecodeRikaFrame(z, false, *a));
    const QByteArray big = fixtures::rikaFrame(spec(141)); // complete, with a correct check byte
    // RikaShotCount reports what the digits say, even above the limit. The range check is a
    // separate step, so a caller must not take a positive result as an acceptable count.
    EXPECT_EQ(Frame::RikaShotCount(reinterpret_cast<const unsigned char*>(big.constData()), big.size()), 141);
    EXPECT_FALSE(DecodeRikaFrame(big, false, *a));
    RikaFrameSpec letters = spec(1);
    letters.countText = "0A1"; // 'A' - '0' = 17: c = 171
    EXPECT_FALSE(DecodeRikaFrame(fixtures::rikaFrame(letters), false, *a));
    // Ten shots are really written, so length and check byte agree with the odd count text and the
    // frame decodes. Adding a digit test to the decoder would change this result.
    RikaFrameSpec colon = spec(10);
    colon.countText = "00:"; // ':' - '0' = 10, no digit test: c = 10
    EXPECT_TRUE(DecodeRikaFrame(fixtures::rikaFrame(colon), false, *a));
    EXPECT_EQ(a->m_wAnzahl, 10);
}

TEST(RikaFrame, ShortFramesAreErrorsAndNothingPastTheHeldBytesIsRead) {
    const QByteArray f = fixtures::rikaFrame(spec(3));
    // Cuts the frame at each length from 0 to 105 of its 106 bytes. Whatever is missing, the
    // decoder must refuse it and leave the target as it was.
    for (int held = 0; held < f.size(); ++held) {
        // Exactly held bytes on the heap: a read past them is a heap overflow under ASan.
        std::unique_ptr<unsigned char[]> buf(new unsigned char[held > 0 ? held : 1]);
        std::memcpy(buf.get(), f.constData(), held);
        auto a = marked();
        EXPECT_FALSE(DecodeRikaFrame(buf.get(), held, false, *a)) << held;
        expectUntouched(*a);
    }
    auto a = marked();
    EXPECT_FALSE(DecodeRikaFrame(f.left(f.size() - 1), false, *a));
    EXPECT_EQ(Frame::CheckRikaFrame(reinterpret_cast<const unsigned char*>(f.constData()), f.size() - 1),
              Frame::FrameStatus::TooShort);
    // A count that claims more shots than came.
    RikaFrameSpec claim = spec(3);
    // A count of 140 asks for 3394 bytes while only 106 are there, so the decoder has to compare
    // the claimed length with the held one before it reads shots or the check byte.
    claim.countText = "140";
    EXPECT_FALSE(DecodeRikaFrame(fixtures::rikaFrame(claim), false, *a));
    // The count digits are bytes 28 to 30. With 30 bytes held the last digit is missing, and -1
    // means the count is not known yet, which differs from a count of 0.
    EXPECT_EQ(Frame::RikaShotCount(reinterpret_cast<const unsigned char*>(f.constData()), 30), -1);
    // Bytes beyond the frame are ignored.
    EXPECT_TRUE(DecodeRikaFrame(f + QByteArray(40, 'z'), false, *a));
    EXPECT_EQ(a->m_wAnzahl, 3);
}

TEST(RikaFrame, CheckByte) {
    RikaFrameSpec s = spec(4);
    s.wrongCheckByte = true;
    auto a = marked();
    const QByteArray bad = fixtures::rikaFrame(s);
    // The frame is complete and its count valid, so the status must be BadCheck and not one of the
    // earlier failures.
    EXPECT_EQ(Frame::CheckRikaFrame(reinterpret_cast<const unsigned char*>(bad.constData()), bad.size()),
              Frame::FrameStatus::BadCheck);
    EXPECT_FALSE(DecodeRikaFrame(bad, false, *a));
    expectUntouched(*a);
    // Every byte from 0 to 24c + 31 counts; the end byte does not.
    const QByteArray good = fixtures::rikaFrame(spec(4));
    // Samples the first byte, header bytes, separators, the first shot byte and the last byte
    // covered. The count digits at 28 to 30 are left out, because changing them would alter the
    // expected length and fail for another reason.
    for (int p : {0, 12, 21, 31, 32, 24 * 4 + 31}) {
        QByteArray f = good;
        f[p] = static_cast<char>(f[p] ^ 0x20);
        EXPECT_FALSE(DecodeRikaFrame(f, false, *a)) << p;
    }
    QByteArray endByte = good;
    // The check is computed with the constant 0x04, not with the byte received, so a different end
    // byte changes nothing.
    endByte[24 * 4 + 32] = 'E';
    EXPECT_TRUE(DecodeRikaFrame(endByte, false, *a));
}

TEST(RikaFrame, NumbersAndTypeCodes) {
    struct Case {
        QByteArray number;
        std::int32_t expected;
    } cases[] = {{"12345678", 12345678}, {"      42", 42}, {"AB123456", -1}, {"        ", -1},
                 {"-0000007", -7},       {"12ab    ", 12}, {"+", -1}};
    for (const Case& c : cases) {
        RikaFrameSpec s = spec(1);
        s.number = c.number;
        auto a = std::make_unique<CAwg>();
        ASSERT_TRUE(DecodeRikaFrame(fixtures::rikaFrame(s), false, *a)) << c.number.constData();
        EXPECT_EQ(a->m_nNr, c.expected) << c.number.constData();
        EXPECT_EQ(a->m_nNr2, c.expected) << c.number.constData();
        EXPECT_EQ(a->m_Schuss[0].m_nNumber, c.expected) << c.number.constData();
    }
    // The order matters: the index of a code in this list is the target type it must decode to.
    const char* codes[] = {"LG", "LP", "KK", "ZS", "LS", "12", "BS"};
    for (int t = 0; t < 7; ++t) {
        RikaFrameSpec s = spec(2);
        s.typeCode = codes[t];
        auto a = std::make_unique<CAwg>();
        ASSERT_TRUE(DecodeRikaFrame(fixtures::rikaFrame(s), false, *a));
        EXPECT_EQ(a->m_wScheibentyp, t);
        EXPECT_EQ(a->m_Schuss[1].m_wTargetType, t);
    }
    // Codes are compared exactly, including case. An unknown code falls back to 0, the same type
    // as "LG"; the marker 5 shows that the 0 was really written.
    for (const char* other : {"lg", "Lg", "XX", "  "}) {
        RikaFrameSpec s = spec(1);
        s.typeCode = other;
        auto a = marked();
        ASSERT_TRUE(DecodeRikaFrame(fixtures::rikaFrame(s), false, *a));
        EXPECT_EQ(a->m_wScheibentyp, 0) << other;
    }
}

TEST(RikaFrame, ValuesDistancesAndSigns) {
    RikaFrameSpec s = spec(8);
    s.factor = 10;
    // Distance is wire distance x 10 / factor, and a result of 65530 means no distance, stored as
    // 0xFFFFFFFF. The next shot, one lower, must stay an ordinary distance.
    s.shots[0] = WireShot::make(109, 65530, 10, 20); // converts to 65530: none
    s.shots[1] = WireShot::make(100, 65529, 10, 20);
    s.shots[2].valueText = "X1"; // unreadable value: invalid shot
    s.shots[2].distance = 700;
    s.shots[2].x = -33;
    s.shots[2].y = 44;
    s.shots[3].distanceText = "abcde"; // unreadable distance
    s.shots[4].xText = "-----";        // unreadable X with '-' sign: 1
    // The writer takes the sign character from x, so -1 is set only to get a '-'. The unreadable
    // digits read as -1 and the sign negates them to 1.
    s.shots[4].x = -1;
    s.shots[4].yText = "zzzzz";        // unreadable Y with '+' sign: -1
    s.shots[5].valueText = "  7";      // leading blanks
    s.shots[6].distanceText = "-0001"; // negative text: unsigned arithmetic
    s.shots[7] = WireShot::make(0, 0, 0, 0);
    auto a = std::make_unique<CAwg>();
    ASSERT_TRUE(DecodeRikaFrame(fixtures::rikaFrame(s), false, *a));
    EXPECT_EQ(a->m_Schuss[0].m_dwDistance, 0xFFFFFFFFu);
    EXPECT_EQ(a->m_Schuss[0].m_wValue, 109);
    EXPECT_EQ(a->m_Schuss[1].m_dwDistance, 65529u);
    // An unreadable value clears number, target type and factor of this shot alone. Its distance
    // and coordinates are still decoded, and the rest of the transfer is not affected.
    const CSchuss& inv = a->m_Schuss[2];
    EXPECT_EQ(inv.m_wState, SHOT_INVALID);
    EXPECT_EQ(inv.m_wValue, 0);
    EXPECT_EQ(inv.m_nNumber, 0);
    EXPECT_EQ(inv.m_wTargetType, 0);
    EXPECT_EQ(inv.m_wFactor, 0);
    EXPECT_EQ(inv.m_dwDistance, 700u);
    EXPECT_EQ(inv.m_nX, -33);
    EXPECT_EQ(inv.m_nY, 44);
    EXPECT_EQ(a->m_Schuss[3].m_dwDistance, 0xFFFFFFFFu);
    EXPECT_EQ(a->m_Schuss[3].m_wState, SHOT_MEASURED);
    EXPECT_EQ(a->m_Schuss[4].m_nX, 1);
    EXPECT_EQ(a->m_Schuss[4].m_nY, -1);
    EXPECT_EQ(a->m_Schuss[5].m_wValue, 7);
    // The product wraps at 32 bits before the division: -1 becomes 0xFFFFFFFF, times 10 is
    // 4294967286, divided by 10 gives 429496728. The expression must keep this order and stay
    // unsigned.
    EXPECT_EQ(a->m_Schuss[6].m_dwDistance, 0xFFFFFFFFu * 10u / 10u);
    // Zero is a real distance and a real value, distinct from the markers for none and invalid.
    EXPECT_EQ(a->m_Schuss[7].m_dwDistance, 0u);
    EXPECT_EQ(a->m_Schuss[7].m_wState, SHOT_MEASURED);

    // The factor divides: 6553 x 10 / 1 = 65530 is none as well; 1234 x 10 / 3 truncates.
    RikaFrameSpec f1 = spec(2);
    f1.factor = 1;
    f1.shots[0].distance = 6553;
    f1.shots[1].distance = 1234;
    ASSERT_TRUE(DecodeRikaFrame(fixtures::rikaFrame(f1), false, *a));
    EXPECT_EQ(a->m_Schuss[0].m_dwDistance, 0xFFFFFFFFu);
    EXPECT_EQ(a->m_Schuss[1].m_dwDistance, 12340u);
    EXPECT_EQ(a->m_Schuss[1].m_wFactor, 1);
    // Multiplication comes first: 12340 / 3 = 4113, whereas dividing first would give 411 x 10 =
    // 4110.
    f1.factor = 3;
    ASSERT_TRUE(DecodeRikaFrame(fixtures::rikaFrame(f1), false, *a));
    EXPECT_EQ(a->m_Schuss[1].m_dwDistance, 4113u);
    f1.factor = 99;
    ASSERT_TRUE(DecodeRikaFrame(fixtures::rikaFrame(f1), false, *a));
    EXPECT_EQ(a->m_Schuss[1].m_wFactor, 99);
    EXPECT_EQ(a->m_Schuss[1].m_dwDistance, 124u);
}

// A zero factor cannot be divided by. The frame is still accepted and each shot gets the
// no-distance value, which also makes IsMeasured() false.
TEST(RikaFrame, FactorZeroGivesNoDistance) {
    RikaFrameSpec s = spec(3);
    s.factor = 0;
    auto a = std::make_unique<CAwg>();
    ASSERT_TRUE(DecodeRikaFrame(fixtures::rikaFrame(s), false, *a));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(a->m_Schuss[i].m_dwDistance, 0xFFFFFFFFu);
        EXPECT_EQ(a->m_Schuss[i].m_wFactor, 0);
        EXPECT_FALSE(a->m_Schuss[i].IsMeasured());
    }
}

TEST(RikaFrame, RotationTurnsEveryShotOfATransferOfMoreThanOne) {
    RikaFrameSpec s = spec(2);
    s.typeCode = "LP"; // protocol R turns whatever the target type
    s.shots[0] = WireShot::make(100, 500, 300, -40);
    s.shots[1] = WireShot::make(90, 900, -7, 11);
    auto a = std::make_unique<CAwg>();
    ASSERT_TRUE(DecodeRikaFrame(fixtures::rikaFrame(s), true, *a));
    // The turn maps (x, y) to (-y, x), so (300, -40) becomes (40, 300) and (-7, 11) becomes (-11,
    // -7).
    EXPECT_EQ(a->m_Schuss[0].m_nX, 40);
    EXPECT_EQ(a->m_Schuss[0].m_nY, 300);
    EXPECT_EQ(a->m_Schuss[1].m_nX, -11);
    EXPECT_EQ(a->m_Schuss[1].m_nY, -7);
    ASSERT_TRUE(DecodeRikaFrame(fixtures::rikaFrame(s), false, *a));
    EXPECT_EQ(a->m_Schuss[0].m_nX, 300);
    EXPECT_EQ(a->m_Schuss[0].m_nY, -40);
    // The same first shot alone keeps its coordinates although rotation is on.
    s.shots.resize(1);
    ASSERT_TRUE(DecodeRikaFrame(fixtures::rikaFrame(s), true, *a));
    EXPECT_EQ(a->m_Schuss[0].m_nX, 300);
    EXPECT_EQ(a->m_Schuss[0].m_nY, -40);
}
