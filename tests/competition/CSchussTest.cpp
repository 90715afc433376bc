/*
 * Exercises a single shot as a plain value: its blank state, comparison, entry from one character,
 * the inner ten decision and its text forms, followed by spot checks on the table of target types.
 * Shot values are held in tenths of a ring, so 104 means 10.4. Most of the traffic runs through
 * measured(), which supplies a filled shot that a test then changes, compares or formats. The
 * tests share no state and can run in any order.
 */
#include "competition/CSchuss.h"
#include "competition/TargetTypeTable.h"
#include "fixtures/ShotBuilders.h"

#include <gtest/gtest.h>

namespace {
// The fixed position, factor and number are all non-zero, so a field that Reset() or SetValue()
// has to clear cannot pass merely by having been zero already.
CSchuss measured(std::uint16_t value, std::uint32_t distance, std::uint16_t type = 0) {
    return fixtures::MeasuredShot(value, 120, -45, distance, type, 10, 7);
}
} // namespace

TEST(CSchuss, NewShotIsEmptyWithAllFieldsZero) {
    CSchuss s;
    EXPECT_EQ(s.m_wState, SHOT_EMPTY);
    EXPECT_EQ(s.m_dwReserved, 0u);
    EXPECT_EQ(s.m_nNumber, 0);
    EXPECT_EQ(s.m_wTargetType, 0);
    EXPECT_EQ(s.m_wValue, 0);
    EXPECT_EQ(s.m_nX, 0);
    EXPECT_EQ(s.m_nY, 0);
    EXPECT_EQ(s.m_wFactor, 0);
    EXPECT_EQ(s.m_dwDistance, 0u);
    CSchuss m = measured(95, 1500);
    m.Reset();
    EXPECT_EQ(m, CSchuss());
}

TEST(CSchuss, EqualityAndCopyCoverAllNineFields) {
    const CSchuss a = measured(95, 1500);
    CSchuss b = a;
    EXPECT_EQ(a, b);
    // Each lambda changes one field of a fresh copy, so a comparison that left that field out
    // would report the two as equal. The new value must differ from the one in a, such as 121
    // against an X of 120.
    auto differs = [&](auto mutate) {
        CSchuss c = a;
        mutate(c);
        return c != a;
    };
    EXPECT_TRUE(differs([](CSchuss& c) { c.m_dwReserved = 1; }));
    EXPECT_TRUE(differs([](CSchuss& c) { c.m_nNumber = 8; }));
    EXPECT_TRUE(differs([](CSchuss& c) { c.m_wState = SHOT_MANUAL; }));
    EXPECT_TRUE(differs([](CSchuss& c) { c.m_wTargetType = 1; }));
    EXPECT_TRUE(differs([](CSchuss& c) { c.m_wValue = 96; }));
    EXPECT_TRUE(differs([](CSchuss& c) { c.m_nX = 121; }));
    EXPECT_TRUE(differs([](CSchuss& c) { c.m_nY = 0; }));
    EXPECT_TRUE(differs([](CSchuss& c) { c.m_wFactor = 11; }));
    EXPECT_TRUE(differs([](CSchuss& c) { c.m_dwDistance = 1501; }));
}

TEST(CSchuss, FromCharAndToChar) {
    struct Case {
        char in;
        std::uint16_t state;
        std::uint16_t value;
        char out;
    } cases[] = {
        {'*', SHOT_MANUAL, 100, '*'}, {'7', SHOT_MANUAL, 70, '7'}, {'0', SHOT_MANUAL, 0, '0'},
        {'9', SHOT_MANUAL, 90, '9'},  {'a', SHOT_INVALID, 0, '?'}, {'?', SHOT_INVALID, 0, '?'},
        {' ', SHOT_EMPTY, 0, ' '},
    };
    for (const Case& c : cases) {
        // Starting from a measured shot shows that FromChar() also drops the old distance and
        // position, even when the character is invalid or blank.
        CSchuss s = measured(55, 3000);
        s.FromChar(c.in);
        EXPECT_EQ(s.m_wState, c.state) << c.in;
        EXPECT_EQ(s.m_wValue, c.value) << c.in;
        EXPECT_EQ(s.m_dwDistance, 0u) << c.in;
        EXPECT_EQ(s.m_nX, 0) << c.in;
        EXPECT_EQ(s.ToChar(), c.out) << c.in;
    }
    // Only whole rings reach the character: 99 gives 9 rings and '9', while 100 and 109 both give
    // 10 rings and '*'.
    EXPECT_EQ(measured(109, 100).ToChar(), '*');
    EXPECT_EQ(measured(99, 100).ToChar(), '9');
    EXPECT_EQ(measured(100, 100).ToChar(), '*');
}

TEST(CSchuss, InnerTenUsesTheTypesLimitAndNeedsAMeasuredDistance) {
    CSchuss hand;
    // A typed ten has the value 100 but no distance, and without a distance it cannot be an inner
    // ten.
    hand.FromChar('*');
    EXPECT_FALSE(hand.IsMeasured());
    EXPECT_FALSE(hand.IsInnerTen());
    // The limit itself still counts: for type 0 that is 2000, so 2001 is the first distance
    // outside.
    EXPECT_TRUE(measured(104, 2000).IsInnerTen());
    EXPECT_FALSE(measured(104, 2001).IsInnerTen());
    // Both 0 and the largest 32-bit value count as no measured distance.
    EXPECT_FALSE(measured(104, 0xFFFFFFFFu).IsInnerTen());
    EXPECT_FALSE(measured(104, 0xFFFFFFFFu).IsMeasured());
    EXPECT_FALSE(measured(104, 0).IsMeasured());
    const std::uint32_t limits[7] = {2000, 4750, 5290, 3380, 2500, 3390, 2500};
    for (std::uint16_t t = 0; t < 7; ++t) {
        EXPECT_TRUE(measured(100, limits[t], t).IsInnerTen()) << t;
        EXPECT_FALSE(measured(100, limits[t] + 1, t).IsInnerTen()) << t;
    }
    // A hand-entered shot with a distance counts too (state 0 is neither empty nor invalid).
    CSchuss manualWithDistance = measured(100, 10);
    manualWithDistance.m_wState = SHOT_MANUAL;
    EXPECT_TRUE(manualWithDistance.IsInnerTen());
    CSchuss invalid = measured(100, 10);
    invalid.m_wState = SHOT_INVALID;
    EXPECT_FALSE(invalid.IsInnerTen());
    // No row for type 7 and up: never an inner ten.
    EXPECT_FALSE(measured(100, 10, 7).IsInnerTen());
}

TEST(CSchuss, SetValueKeepsAShotWithTheSameValue) {
    CSchuss s = measured(95, 1500);
    // An equal value is no change, so the measurement survives. A different value turns the shot
    // into a manual one and zeroes distance, position and number.
    s.SetValue(95);
    EXPECT_EQ(s, measured(95, 1500));
    s.SetValue(96);
    EXPECT_EQ(s.m_wState, SHOT_MANUAL);
    EXPECT_EQ(s.m_wValue, 96);
    EXPECT_EQ(s.m_dwDistance, 0u);
    EXPECT_EQ(s.m_nX, 0);
    EXPECT_EQ(s.m_nNumber, 0);
    CSchuss empty;
    empty.SetValue(0); // equal value: stays empty
    EXPECT_EQ(empty.m_wState, SHOT_EMPTY);
}

TEST(CSchuss, RingsTenthsAndFormat) {
    const CSchuss s = measured(104, 1);
    // 104 splits into 104 / 10 = 10 rings and 104 % 10 = 4 tenths.
    EXPECT_EQ(s.GetRings(), 10);
    EXPECT_EQ(s.GetTenths(), 4);
    EXPECT_EQ(s.Format(true), QStringLiteral("10.4"));
    EXPECT_EQ(s.Format(false), QStringLiteral("10"));
    EXPECT_EQ(measured(90, 1).Format(true), QStringLiteral("9.0"));
    EXPECT_EQ(measured(90, 1).Format(false), QStringLiteral("9"));
    CSchuss ten;
    ten.FromChar('*');
    EXPECT_EQ(ten.Format(true), QStringLiteral("10.0"));
    EXPECT_EQ(ten.Format(false), QStringLiteral("10"));
    CSchuss empty;
    EXPECT_TRUE(empty.Format(true).isEmpty());
    EXPECT_TRUE(empty.Format(false).isEmpty());
    CSchuss bad;
    bad.FromChar('x');
    // An invalid shot shows a question mark and an empty one shows nothing, so the two can be told
    // apart.
    EXPECT_EQ(bad.Format(true), QStringLiteral("?"));
    EXPECT_EQ(bad.Format(false), QStringLiteral("?"));
}

TEST(TargetTypeTable, RowsAndColumnsOfTheSevenTypes) {
    // The type comes first and the ring second. The radius grows as the ring number falls: for
    // type 0 it is 25 at ring 10 and 2275 at ring 1.
    EXPECT_EQ(TargetType::RingRadius(0, 10), 25);
    EXPECT_EQ(TargetType::RingRadius(0, 1), 2275);
    EXPECT_EQ(TargetType::RingRadius(1, 7), 2975);
    EXPECT_EQ(TargetTypeTable[2][TargetType::ColBlackRadius], 5620);
    EXPECT_EQ(TargetTypeTable[2][TargetType::ColCalibre], 558);
    EXPECT_EQ(TargetTypeTable[5][TargetType::ColInnerTenRadius], 70);
    EXPECT_EQ(TargetTypeTable[6][9], 4150);
    EXPECT_STREQ(TargetType::kCodes[5], "12");
    EXPECT_STREQ(TargetType::kCodes[6], "BS");
}
