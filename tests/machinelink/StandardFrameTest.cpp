// Protocol S frames: checks and decoding, with and without the CR shift.
#include "FrameTestSupport.h"
#include "fixtures/FrameWriter.h"
#include "competition/CAwg.h"
#include "machinelink/FrameDecoder.h"

#include <cstring>
#include <gtest/gtest.h>
#include <memory>

using fixtures::StandardFrameSpec;
using fixtures::WireShot;

namespace {

using frametest::xorCheck;

// Builds the baseline frame for these tests. The two numbers differ so that a mix-up shows, and
// head 14 uses both head digits. With cr set the frame carries no type code, so "ZS" then has no
// effect on the decoded type.
StandardFrameSpec spec(int shots, bool cr = false) {
    StandardFrameSpec s;
    s.number = "12345678";
    s.number2 = "87654321";
    s.typeCode = "ZS";
    s.crShifted = cr;
    s.headNumber = 14;
    s.factor = 10;
    s.shots = fixtures::sampleShots(shots);
    return s;
}

// Gives the view of the bytes that the Frame functions take. Nothing is copied, so the array must
// outlive the pointer and stay unchanged while it is used.
const unsigned char* bytes(const QByteArray& f) {
    return reinterpret_cast<const unsigned char*>(f.constData());
}

} // namespace

TEST(StandardFrame, WriterPutsEveryFieldAtItsPosition) {
    for (bool cr : {false, true}) {
        // In the shifted form a single CR at 18 stands in for the type code and the blank after
        // it. Three bytes become one, so each later field moves forward by 2.
        const int s = cr ? 2 : 0;
        StandardFrameSpec sp = spec(2, cr);
        // The factor's digits are not adjacent: tens at 24 and units at 26, with a byte between
        // them. 37 has two different digits, so swapped positions would be noticed.
        sp.factor = 37;
        sp.shots[1] = WireShot::make(98, 1234, -56, 789);
        const QByteArray f = fixtures::standardFrame(sp);
        ASSERT_EQ(f.size(), 24 * 2 - s + 34);
        EXPECT_EQ(f.mid(0, 8), QByteArray("12345678"));
        EXPECT_EQ(f.mid(9, 8), QByteArray("87654321"));
        if (cr)
            EXPECT_EQ(f[18], '\r');
        else
            EXPECT_EQ(f.mid(18, 2), QByteArray("ZS"));
        EXPECT_EQ(f[21 - s], '1');
        EXPECT_EQ(f[22 - s], '4');
        EXPECT_EQ(f[24 - s], '3');
        EXPECT_EQ(f[26 - s], '7');
        EXPECT_EQ(f.mid(28 - s, 2), QByteArray(" 2"));
        // Shots start at 31, one byte earlier than in protocol R, but keep the 24-byte stride.
        // Value and distance are written in tenths with a point: 98 becomes " 9.8" and 1234
        // becomes " 123.4".
        const int r1 = 31 - s + 24;
        EXPECT_EQ(f.mid(r1 + 0, 4), QByteArray(" 9.8"));
        EXPECT_EQ(f.mid(r1 + 5, 6), QByteArray(" 123.4"));
        EXPECT_EQ(f[r1 + 12], '-');
        EXPECT_EQ(f.mid(r1 + 13, 4), QByteArray("0056"));
        EXPECT_EQ(f[r1 + 18], '+');
        EXPECT_EQ(f.mid(r1 + 19, 4), QByteArray("0789"));
        EXPECT_EQ(f[24 * 2 - s + 31], '\x17');
        // The end byte comes after the last shot, then the check byte, then one trailing byte. The
        // check covers the bytes before the end byte and takes 0x02 and 0x17 as constants, because
        // the start byte 0x02 is not in the frame.
        EXPECT_EQ(static_cast<std::uint8_t>(f[24 * 2 - s + 32]), xorCheck(f, 24 * 2 - s + 30, 0x02, 0x17));
        EXPECT_EQ(fixtures::standardTransfer(sp), QByteArray(1, '\x02') + f);
    }
}

// Written by hand to test the decoder without the writer. The header is 31 bytes and the shot 24,
// so the end byte is at 55, the check byte at 56 and the trailing byte at 57, 58 bytes in all.
TEST(StandardFrame, HandWrittenSingleShotFrame) {
    QByteArray f("    0815 00000042 KK 13 1 0  1 "
                 "10.3   12.5 -0012 +0034 ");
    f += '\x17';
    ASSERT_EQ(f.size(), 56);
    f += static_cast<char>(xorCheck(f, 54, 0x02, 0x17));
    f += '\x03';
    auto a = std::make_unique<CAwg>();
    ASSERT_TRUE(DecodeStandardFrame(f, true, *a));
    EXPECT_EQ(a->m_nNr, 815);
    EXPECT_EQ(a->m_nNr2, 42);
    EXPECT_EQ(a->m_wScheibentyp, 2);
    // Unlike protocol R, this frame carries a head number and a second number of its own. Shots
    // take the first number, here 815.
    EXPECT_EQ(a->m_wKopfNr, 13);
    EXPECT_EQ(a->m_wAnzahl, 1);
    EXPECT_EQ(a->m_wFrei, 0);
    const CSchuss& s = a->m_Schuss[0];
    EXPECT_EQ(s.m_nNumber, 815);
    EXPECT_EQ(s.m_wState, SHOT_MEASURED);
    EXPECT_EQ(s.m_wTargetType, 2);
    EXPECT_EQ(s.m_wValue, 103);
    EXPECT_EQ(s.m_wFactor, 10);
    // "12.5" is read as 125 tenths, and 125 x 10 / 10 leaves it at 125.
    EXPECT_EQ(s.m_dwDistance, 125u);
    EXPECT_EQ(s.m_nX, -12);
    EXPECT_EQ(s.m_nY, 34);
    // The trailing byte must be there.
    EXPECT_FALSE(DecodeStandardFrame(f.left(57), true, *a));
}

TEST(StandardFrame, CrShiftedFrameHasNoTypeCodeAndIsTurned) {
    StandardFrameSpec sp = spec(3, true);
    sp.factor = 5;
    sp.shots[0] = WireShot::make(104, 250, 300, -40);
    sp.shots[1] = WireShot::make(91, 1001, -7, 11);
    const QByteArray f = fixtures::standardFrame(sp);
    // The shift has to be known before the count can be read, since it moves the count field. That
    // is why StandardShotCount takes it as an argument.
    ASSERT_EQ(Frame::StandardShift(bytes(f), f.size()), 2);
    ASSERT_EQ(Frame::StandardShotCount(bytes(f), f.size(), 2), 3);
    auto a = std::make_unique<CAwg>();
    ASSERT_TRUE(DecodeStandardFrame(f, true, *a));
    // Without a type code the type is 0. That is also the type that may be rotated, so with three
    // shots and rotation on the coordinates turn: (300, -40) becomes (40, 300).
    EXPECT_EQ(a->m_wScheibentyp, 0);
    EXPECT_EQ(a->m_wKopfNr, 14);
    EXPECT_EQ(a->m_nNr, 12345678);
    EXPECT_EQ(a->m_nNr2, 87654321);
    EXPECT_EQ(a->m_wAnzahl, 3);
    EXPECT_EQ(a->m_Schuss[0].m_wValue, 104);
    EXPECT_EQ(a->m_Schuss[0].m_wFactor, 5);
    EXPECT_EQ(a->m_Schuss[0].m_dwDistance, 500u); // 250 x 10 / 5
    EXPECT_EQ(a->m_Schuss[0].m_nX, 40);
    EXPECT_EQ(a->m_Schuss[0].m_nY, 300);
    EXPECT_EQ(a->m_Schuss[1].m_wValue, 91);
    EXPECT_EQ(a->m_Schuss[1].m_dwDistance, 2002u);
    EXPECT_EQ(a->m_Schuss[1].m_nX, -11);
    EXPECT_EQ(a->m_Schuss[1].m_nY, -7);
    EXPECT_EQ(a->m_Schuss[2].m_wTargetType, 0);
    // Decoding the same frame into the same object without rotation must give the wire coordinates
    // back, so no turn may carry over from the first decode.
    ASSERT_TRUE(DecodeStandardFrame(f, false, *a));
    EXPECT_EQ(a->m_Schuss[0].m_nX, 300);
    EXPECT_EQ(a->m_Schuss[0].m_nY, -40);
}

TEST(StandardFrame, RotationOnlyForTypeZeroAndMoreThanOneShot) {
    struct Case {
        const char* code;
        int shots;
        bool turned;
    } cases[] = {{"LG", 2, true}, {"LP", 2, false}, {"BS", 5, false}, {"LG", 1, false}, {"??", 2, true}};
    for (const Case& c : cases) {
        StandardFrameSpec sp = spec(c.shots);
        sp.typeCode = c.code;
        sp.shots[0] = WireShot::make(100, 100, 25, -60);
        auto a = std::make_unique<CAwg>();
        ASSERT_TRUE(DecodeStandardFrame(fixtures::standardFrame(sp), true, *a)) << c.code;
        // A turn maps (x, y) to (-y, x): (25, -60) becomes (60, 25).
        EXPECT_EQ(a->m_Schuss[0].m_nX, c.turned ? 60 : 25) << c.code << c.shots;
        EXPECT_EQ(a->m_Schuss[0].m_nY, c.turned ? 25 : -60) << c.code << c.shots;
    }
}

TEST(StandardFrame, TypeCodes) {
    // The index in this list is the expected type. It is the same order as in protocol R, so both
    // decoders must give one code the same type.
    const char* codes[] = {"LG", "LP", "KK", "ZS", "LS", "12", "BS"};
    for (int t = 0; t < 7; ++t) {
        StandardFrameSpec sp = spec(1);
        sp.typeCode = codes[t];
        auto a = std::make_unique<CAwg>();
        ASSERT_TRUE(DecodeStandardFrame(fixtures::standardFrame(sp), false, *a));
        EXPECT_EQ(a->m_wScheibentyp, t);
        EXPECT_EQ(a->m_Schuss[0].m_wTargetType, t);
    }
    StandardFrameSpec lower = spec(1);
    // The comparison is case-sensitive, so "kk" is unknown and yields 0 instead of 2.
    lower.typeCode = "kk";
    auto a = std::make_unique<CAwg>();
    ASSERT_TRUE(DecodeStandardFrame(fixtures::standardFrame(lower), false, *a));
    EXPECT_EQ(a->m_wScheibentyp, 0);
}

TEST(StandardFrame, BoundaryCounts) {
    // The count field has only two characters, yet counts from 100 to 140 must come back intact.
    // 9, 10, 99 and 100 therefore matter as much here as the limits 1 and 140.
    for (int c : {1, 7, 9, 10, 99, 100, 139, 140}) {
        const QByteArray f = fixtures::standardFrame(spec(c));
        ASSERT_EQ(static_cast<std::size_t>(f.size()), Frame::StandardFrameLength(c, 0));
        if (c < 10) {
            EXPECT_EQ(f[28], ' ') << c; // the count's tens blank
        }
        auto a = std::make_unique<CAwg>();
        ASSERT_TRUE(DecodeStandardFrame(f, false, *a)) << c;
        EXPECT_EQ(a->m_wAnzahl, c);
        const auto shots = fixtures::sampleShots(c);
        for (int i = 0; i < c; ++i) {
            EXPECT_EQ(a->m_Schuss[i].m_wValue, shots[i].value) << i;
            EXPECT_EQ(a->m_Schuss[i].m_dwDistance, static_cast<std::uint32_t>(shots[i].distance)) << i;
            EXPECT_EQ(a->m_Schuss[i].m_nX, shots[i].x) << i;
            EXPECT_EQ(a->m_Schuss[i].m_nY, shots[i].y) << i;
        }
    }
    EXPECT_EQ(Frame::StandardFrameLength(140, 0), 3394u);
    // 24 x 140 + 34 = 3394 bytes, less the 2 that the CR form saves. The shift applies once per
    // frame, not once per shot.
    EXPECT_EQ(Frame::StandardFrameLength(140, 2), 3392u);
    auto a = std::make_unique<CAwg>();
    EXPECT_TRUE(DecodeStandardFrame(fixtures::standardFrame(spec(140, true)), false, *a));
    EXPECT_EQ(a->m_wAnzahl, 140);

    // Blanks count as zero digits, so an empty-looking count is refused as 0 in the same way as
    // "00".
    for (const QByteArray& count : {QByteArray("00"), QByteArray("  "), QByteArray(" 0")}) {
        StandardFrameSpec zero = spec(1);
        zero.countText = count;
        const QByteArray z = fixtures::standardFrame(zero);
        EXPECT_EQ(Frame::CheckStandardFrame(bytes(z), z.size()), Frame::FrameStatus::BadCount);
        EXPECT_FALSE(DecodeStandardFrame(z, false, *a));
    }
    const QByteArray big = fixtures::standardFrame(spec(141));
    // The count itself is readable as 141; refusing it is the decoder's decision, even though the
    // frame is complete.
    EXPECT_EQ(Frame::StandardShotCount(bytes(big), big.size(), 0), 141);
    EXPECT_FALSE(DecodeStandardFrame(big, false, *a));
}

TEST(StandardFrame, ShortFramesAreErrorsAndNothingPastTheHeldBytesIsRead) {
    for (bool cr : {false, true}) {
        const QByteArray f = fixtures::standardFrame(spec(2, cr));
        for (int held = 0; held < f.size(); ++held) {
            // The buffer holds just the bytes received, so a memory checker can catch a read
            // beyond them. With nothing held it still allocates one byte, to have a valid pointer.
            std::unique_ptr<unsigned char[]> buf(new unsigned char[held > 0 ? held : 1]);
            std::memcpy(buf.get(), f.constData(), held);
            auto a = std::make_unique<CAwg>();
            // Marks the target: a refused frame must not have stored its number before the length
            // was found wrong.
            a->m_nNr = 999;
            EXPECT_FALSE(DecodeStandardFrame(buf.get(), held, false, *a)) << held;
            EXPECT_EQ(a->m_nNr, 999);
        }
        // Even with enough bytes to read the header and the count, the status stays TooShort until
        // the whole frame, trailing byte included, is held.
        EXPECT_EQ(Frame::CheckStandardFrame(bytes(f), 31), Frame::FrameStatus::TooShort);
        EXPECT_EQ(Frame::CheckStandardFrame(bytes(f), f.size() - 1), Frame::FrameStatus::TooShort);
        EXPECT_EQ(Frame::CheckStandardFrame(bytes(f), f.size()), Frame::FrameStatus::Good);
    }
    StandardFrameSpec claim = spec(2);
    // 99 shots would need 24 x 99 + 34 = 2410 bytes, but the frame has 82. The claim must be
    // refused before the check byte is looked up at a position that does not exist.
    claim.countText = "99";
    auto a = std::make_unique<CAwg>();
    EXPECT_FALSE(DecodeStandardFrame(fixtures::standardFrame(claim), false, *a));
}

TEST(StandardFrame, CheckByte) {
    StandardFrameSpec sp = spec(3);
    sp.wrongCheckByte = true;
    const QByteArray bad = fixtures::standardFrame(sp);
    EXPECT_EQ(Frame::CheckStandardFrame(bytes(bad), bad.size()), Frame::FrameStatus::BadCheck);
    auto a = std::make_unique<CAwg>();
    EXPECT_FALSE(DecodeStandardFrame(bad, false, *a));
    // The shifted form puts the check byte 2 earlier, so the wrong byte must be noticed there too.
    sp.crShifted = true;
    EXPECT_FALSE(DecodeStandardFrame(fixtures::standardFrame(sp), false, *a));
    const QByteArray good = fixtures::standardFrame(spec(3));
    // Takes separators, the first byte and the last covered byte. Changing the count or turning
    // byte 18 into a CR would move the expected end of the frame, so those positions are avoided.
    for (int p : {0, 8, 17, 20, 30, 24 * 3 + 30}) {
        QByteArray f = good;
        f[p] = static_cast<char>(f[p] ^ 0x40);
        EXPECT_FALSE(DecodeStandardFrame(f, false, *a)) << p;
    }
    QByteArray tail = good;
    tail[24 * 3 + 31] = 'E'; // end byte: not part of the check
    tail[24 * 3 + 33] = 'F'; // trailing byte: not examined
    EXPECT_TRUE(DecodeStandardFrame(tail, false, *a));
}

TEST(StandardFrame, NumbersHeadNumberAndFactor) {
    // Both numbers are read independently: text without a number gives -1 for the first while the
    // second still reads 1234. The frame stays acceptable, and the shots inherit the -1.
    StandardFrameSpec sp = spec(1);
    sp.number = "ABCDEFGH";
    sp.number2 = "    1234";
    auto a = std::make_unique<CAwg>();
    ASSERT_TRUE(DecodeStandardFrame(fixtures::standardFrame(sp), false, *a));
    EXPECT_EQ(a->m_nNr, -1);
    EXPECT_EQ(a->m_nNr2, 1234);
    EXPECT_EQ(a->m_Schuss[0].m_nNumber, -1);
    // Leading blanks and a minus sign are accepted, and reading ends at the first letter, which
    // leaves -12.
    sp.number = "  -12xy";
    sp.number2 = "";
    ASSERT_TRUE(DecodeStandardFrame(fixtures::standardFrame(sp), false, *a));
    EXPECT_EQ(a->m_nNr, -12);
    EXPECT_EQ(a->m_nNr2, -1);

    for (int head : {0, 7, 10, 19}) {
        StandardFrameSpec h = spec(1);
        h.headNumber = head;
        ASSERT_TRUE(DecodeStandardFrame(fixtures::standardFrame(h), false, *a));
        EXPECT_EQ(a->m_wKopfNr, head);
    }
    // Head tens other than '1' count 0.
    QByteArray f = fixtures::standardFrame(spec(1));
    f[21] = '2';
    // The byte was changed after the writer had computed the check, so the check byte at 56 must
    // be renewed or the frame would be refused before the head number is read. The units digit 4
    // is all that remains of head 14.
    f[24 + 32] = static_cast<char>(xorCheck(f, 24 + 30, 0x02, 0x17));
    ASSERT_TRUE(DecodeStandardFrame(f, false, *a));
    EXPECT_EQ(a->m_wKopfNr, 4);

    StandardFrameSpec zero = spec(2);
    // Dividing by 0 is avoided by giving each shot the no-distance value. The frame is still
    // accepted and the factor is stored as 0.
    zero.factor = 0;
    ASSERT_TRUE(DecodeStandardFrame(fixtures::standardFrame(zero), false, *a));
    EXPECT_EQ(a->m_Schuss[0].m_dwDistance, 0xFFFFFFFFu);
    EXPECT_EQ(a->m_Schuss[1].m_dwDistance, 0xFFFFFFFFu);
    EXPECT_EQ(a->m_Schuss[1].m_wFactor, 0);
}

TEST(StandardFrame, ValueAndDistanceFields) {
    StandardFrameSpec sp = spec(8);
    // A factor that does not divide evenly makes the truncation visible in the distances below.
    sp.factor = 7;
    sp.shots[0].valueText = " 9.8";
    // A value needs digits, a point and tenths. The distance and coordinates set here are there to
    // show that they survive the unreadable value.
    sp.shots[1].valueText = "10  "; // no point: invalid
    sp.shots[1].distance = 1234;
    sp.shots[1].x = -5;
    sp.shots[1].y = 6;
    sp.shots[2].valueText = "10.x"; // no tenths: invalid
    sp.shots[3].distanceText = "  abc ";
    sp.shots[4].distanceText = "  12.3"; // (123) x 10 / 7 = 175
    sp.shots[5].distanceText = "    1."; // both numbers needed
    sp.shots[6].xText = "abcd";
    sp.shots[6].x = -1;             // sign '-': becomes 1
    sp.shots[7].valueText = "9 .8"; // blank before the point: not "%d.%d"
    auto a = std::make_unique<CAwg>();
    ASSERT_TRUE(DecodeStandardFrame(fixtures::standardFrame(sp), false, *a));
    EXPECT_EQ(a->m_Schuss[0].m_wValue, 98);
    EXPECT_EQ(a->m_Schuss[0].m_wState, SHOT_MEASURED);
    // Only this shot is invalid: number, factor, target type and value become 0, while the
    // distance is still converted, 12340 / 7 = 1762, and the coordinates keep their signs.
    const CSchuss& inv = a->m_Schuss[1];
    EXPECT_EQ(inv.m_wState, SHOT_INVALID);
    EXPECT_EQ(inv.m_wValue, 0);
    EXPECT_EQ(inv.m_nNumber, 0);
    EXPECT_EQ(inv.m_wFactor, 0);
    EXPECT_EQ(inv.m_wTargetType, 0);
    EXPECT_EQ(inv.m_dwDistance, 12340u / 7u);
    EXPECT_EQ(inv.m_nX, -5);
    EXPECT_EQ(inv.m_nY, 6);
    EXPECT_EQ(a->m_Schuss[2].m_wState, SHOT_INVALID);
    // An unreadable distance costs the shot just its distance; it is not a reason to refuse the
    // frame. The same holds for "1." in shot 5, where the tenths are missing.
    EXPECT_EQ(a->m_Schuss[3].m_dwDistance, 0xFFFFFFFFu);
    EXPECT_EQ(a->m_Schuss[4].m_dwDistance, 175u);
    EXPECT_EQ(a->m_Schuss[5].m_dwDistance, 0xFFFFFFFFu);
    // Unreadable digits read as -1, and the '-' taken from x = -1 turns that into 1. It is a fixed
    // result for unreadable text, not a coordinate that was sent.
    EXPECT_EQ(a->m_Schuss[6].m_nX, 1);
    EXPECT_EQ(a->m_Schuss[7].m_wState, SHOT_INVALID);
}
