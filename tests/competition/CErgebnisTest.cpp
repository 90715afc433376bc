/*
 * Tests a result of up to 140 shots: its sums per ten shots, its texts, shifting, assignment,
 * equality, position statistics and storage. Tests build shots with hand() or measured(), write
 * them with SetShot and mostly call Recompute before reading sums. The shot count limits what is
 * summed, while shots beyond it can still be stored. Several checks rest on that difference,
 * because assignment keeps the target's count and equality ignores it.
 */
#include "competition/CErgebnis.h"
#include "fixtures/ShotBuilders.h"

#include <gtest/gtest.h>
#include <climits>
#include <vector>

namespace {
// Makes a shot from its character: a digit is its value, '*' a ten, a space a blank, and a
// character such as 'x' an invalid shot that reads back as '?'.
CSchuss hand(char c) {
    CSchuss s;
    s.FromChar(c);
    return s;
}
// The value is in tenths and counts by its whole rings: 104 adds 10 to a series and 95 adds 9. The
// distance helps decide whether a ten is an inner ten.
CSchuss measured(std::uint16_t value, int x, int y, std::uint32_t distance = 1000) {
    return fixtures::MeasuredShot(value, x, y, distance);
}
} // namespace

TEST(CErgebnis, NewResultIsClearedWithCount20) {
    CErgebnis r;
    EXPECT_EQ(r.m_nCount, 20);
    EXPECT_EQ(r.m_nTotal, 0);
    EXPECT_EQ(r.m_nInnerTens, 0);
    for (int i = 0; i < 140; ++i)
        EXPECT_EQ(r.GetShotState(i), SHOT_EMPTY);
    for (int s : r.m_Series)
        EXPECT_EQ(s, 0);
    EXPECT_EQ(r.GetNextFreeIndex(), 0);
    EXPECT_TRUE(r.GetShotText().isEmpty());
}

TEST(CErgebnis, RecomputeSumsCountedShotsIntoSeries) {
    CErgebnis r;
    for (int i = 0; i < 10; ++i)
        r.SetShot(i, measured(i < 5 ? 104 : 95, 0, 0, i < 3 ? 1500 : 2500)); // 5x10 + 5x9 = 95
    for (int i = 10; i < 20; ++i)
        r.SetShot(i, hand(i == 10 ? '7' : '*')); // 7 + 9x10 = 97
    r.SetShot(20, hand('*'));                    // beyond the count: not counted
    r.Recompute();
    EXPECT_EQ(r.m_Series[0], 95);
    EXPECT_EQ(r.m_Series[1], 97);
    EXPECT_EQ(r.m_Series[2], 0);
    EXPECT_EQ(r.m_nTotal, 192);
    // Only shots 0 to 2 qualify. Shots 3 and 4 have the same value 104 but the larger distance
    // 2500, and the tens entered by hand do not count as inner tens.
    EXPECT_EQ(r.m_nInnerTens, 3);
    EXPECT_EQ(r.FormatSeries(), QStringLiteral(" 95  97  192 "));
    EXPECT_EQ(r.FormatSeries().size(), 13);
    EXPECT_EQ(r.m_strSeries1, QStringLiteral(" 95  97  192 "));
    EXPECT_TRUE(r.FormatSeries2().isEmpty());
    EXPECT_TRUE(r.FormatSeries3().isEmpty());
    // Shot 20 holds a ten as well, but lies beyond the count of 20.
    EXPECT_EQ(r.CountScored(), 20);
}

TEST(CErgebnis, SeriesBeyondTheCountKeepTheirSums) {
    CErgebnis r;
    // Series 5 would hold shots 50 to 59, which a count of 25 does not reach. Recompute leaves the
    // 77 alone and also keeps it out of the total: 50 + 50 + 25 = 125.
    r.m_Series[5] = 77;
    r.SetShotCount(25);
    for (int i = 0; i < 30; ++i)
        r.SetShot(i, hand('5'));
    // Repeating Recompute must give the same sums; adding onto the old ones would show 100 in the
    // second round.
    for (int k = 0; k < 3; ++k) {
        r.Recompute();
        EXPECT_EQ(r.m_Series[0], 50);
        EXPECT_EQ(r.m_Series[1], 50);
        EXPECT_EQ(r.m_Series[2], 25); // shots 20..24 only
        EXPECT_EQ(r.m_Series[5], 77);
        EXPECT_EQ(r.m_nTotal, 125);
    }
}

TEST(CErgebnis, FormatSeriesLinesForLongResults) {
    CErgebnis r;
    r.SetShotCount(140);
    // Every shot of series k has the value k modulo 10, so series 7 sums to 70, and series 10 to
    // 13 start again with 0, 10, 20 and 30.
    for (int i = 0; i < 140; ++i)
        r.SetShot(i, hand(static_cast<char>('0' + (i / 10) % 10)));
    r.Recompute();
    EXPECT_EQ(r.m_nTotal, 10 * (0 + 1 + 2 + 3 + 4 + 5 + 6 + 7 + 8 + 9) * 1 + 10 * (0 + 1 + 2 + 3));
    // The first line holds series 0 to 5 and the total, the second series 6 to 11, the third
    // series 12 and 13.
    EXPECT_EQ(r.FormatSeries(), QStringLiteral("  0  10  20  30  40  50  510 "));
    EXPECT_EQ(r.FormatSeries2(), QStringLiteral(" 60  70  80  90   0  10 "));
    EXPECT_EQ(r.FormatSeries3(), QStringLiteral(" 20  30 "));
    CErgebnis few;
    few.SetShotCount(5);
    few.SetShot(0, hand('9'));
    few.Recompute();
    // With no more than one series begun, the line shows the total alone.
    EXPECT_EQ(few.FormatSeries(), QStringLiteral("   9 "));
    CErgebnis seventy;
    seventy.SetShotCount(70);
    seventy.Recompute();
    EXPECT_EQ(seventy.FormatSeries2(), QStringLiteral("  0 "));
    EXPECT_TRUE(seventy.FormatSeries3().isEmpty());
}

TEST(CErgebnis, NextFreeIndexAndShotText) {
    CErgebnis r;
    for (int i = 0; i < 15; ++i)
        r.SetShot(i, hand(i == 3 ? ' ' : '8'));
    r.Recompute();
    // The free index follows the last occupied shot, so the blank at 3 is not offered as a gap.
    EXPECT_EQ(r.GetNextFreeIndex(), 15);
    EXPECT_EQ(r.GetShotText(), QStringLiteral("888 88888888888"));
    EXPECT_EQ(r.GetShotText().size(), 15);
    r.SetShot(19, hand('x'));
    EXPECT_EQ(r.GetNextFreeIndex(), 20);
    // Shots 15 to 18 are empty and appear as blanks, so that each character stands at its shot's
    // index.
    EXPECT_EQ(r.GetShotText().size(), 20);
    EXPECT_EQ(r.GetShotText().back(), QLatin1Char('?'));
    EXPECT_EQ(r.CountScored(), 14); // the blank and the invalid shot do not count
    r.SetShotCount(0);
    // The shots are still stored, but a count of zero or less leaves none to look at.
    EXPECT_EQ(r.GetNextFreeIndex(), 0);
    r.SetShotCount(-3);
    EXPECT_EQ(r.GetNextFreeIndex(), 0);
    EXPECT_TRUE(r.GetShotText().isEmpty());
}

TEST(CErgebnis, InsertAndDeleteShift) {
    CErgebnis r;
    r.SetShotCount(140);
    for (int i = 0; i < 140; ++i)
        r.SetShot(i, measured(static_cast<std::uint16_t>(i), i, -i));
    // Each shot moves up one place, so shot i holds the old i - 1, and the last one falls off the
    // end.
    r.InsertShot(0);
    EXPECT_EQ(r.GetShotState(0), SHOT_EMPTY);
    for (int i = 1; i < 140; ++i)
        EXPECT_EQ(r.m_Shots[i].m_nX, i - 1);
    r.DeleteShot(0);
    for (int i = 0; i < 139; ++i)
        EXPECT_EQ(r.m_Shots[i].m_nX, i);
    EXPECT_EQ(r.GetShotState(139), SHOT_EMPTY); // the old shot 139 was lost by the insert
    r.SetShot(139, measured(5, 1, 1));
    r.DeleteShot(139);
    EXPECT_EQ(r.GetShotState(139), SHOT_EMPTY);
    EXPECT_EQ(r.m_Shots[138].m_nX, 138);
    // The invariant: sums follow the shots.
    CErgebnis check = r;
    // DeleteShot was the last change to r, so an equal total shows that it left the sums up to
    // date without a separate Recompute.
    check.Recompute();
    EXPECT_EQ(check.m_nTotal, r.m_nTotal);
    // Out-of-range indexes change nothing.
    const CErgebnis before = r;
    r.InsertShot(140);
    r.DeleteShot(-1);
    r.SetShot(200, hand('9'));
    EXPECT_EQ(r, before);
    EXPECT_EQ(r.GetShotChar(500), ' ');
}

TEST(CErgebnis, AssignmentKeepsCountAndFurtherShots) {
    CErgebnis target;
    target.m_Extra[3] = hand('4');
    CErgebnis source;
    source.SetShotCount(10);
    for (int i = 0; i < 10; ++i)
        source.SetShot(i, hand('9'));
    source.m_ShootOff[2] = hand('8');
    source.m_Extra[3] = hand('1');
    source.Recompute();
    // Takes over the shots, the shoot-off and the sums, but neither the count nor m_Extra, which
    // is why target still compares equal to source with 20 against 10 shots.
    target.AssignKeepingCount(source);
    EXPECT_EQ(target.m_nCount, 20);
    EXPECT_EQ(target.m_Extra[3], hand('4'));
    EXPECT_EQ(target.m_nTotal, 90);
    EXPECT_EQ(target.m_ShootOff[2], hand('8'));
    EXPECT_EQ(target.m_Series[0], 90);
    EXPECT_EQ(target, source);
}

// The sums a result carries are those of its own counted shots, whatever the count of the result
// it was taken from.
TEST(CErgebnis, AssignmentSumsOverTheTargetsOwnCount) {
    // In the twelve-shot cases the first series is 10 x 5 = 50 and the second 10 + 3 = 13. The
    // second case gives 63 although the source summed only 50, so shots beyond the source's count
    // are copied too and the sums are formed anew.
    const struct {
        const char* what;
        int sourceCount, targetCount;
        const char* shots;              // shot i as a character, "*" a measured inner ten
        std::vector<int> countedSeries; // the sums of the series the target's count covers
        int total, innerTens;
    } cases[] = {
        {"twelve shots into ten", 20, 10, "5555555555*3", {50}, 50, 0},
        {"ten counted of twelve into twenty", 10, 20, "5555555555*3", {50, 13}, 63, 1},
        {"the same count", 20, 20, "5555555555*3", {50, 13}, 63, 1},
        {"into no shots", 20, 0, "99", {}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CErgebnis source;
        source.SetShotCount(c.sourceCount);
        for (int i = 0; c.shots[i]; ++i)
            source.SetShot(i, c.shots[i] == '*' ? measured(104, 1, 1, 100) : hand(c.shots[i]));
        source.Recompute();
        CErgebnis target;
        target.SetShotCount(c.targetCount);
        target.AssignKeepingCount(source);
        EXPECT_EQ(target.GetShotCount(), c.targetCount);
        // Compares only the series the target's count covers; for a count of zero that is an empty
        // range.
        EXPECT_EQ(std::vector<int>(target.m_Series, target.m_Series + c.countedSeries.size()),
                  c.countedSeries);
        EXPECT_EQ(target.m_nTotal, c.total);
        EXPECT_EQ(target.m_nInnerTens, c.innerTens);
    }
}

TEST(CErgebnis, EqualityIgnoresCountInnerTensAndFurtherShots) {
    CErgebnis a, b;
    b.SetShotCount(10);
    b.m_nInnerTens = 4;
    b.m_Extra[0] = hand('3');
    EXPECT_EQ(a, b);
    b.m_ShootOff[4] = hand('3');
    EXPECT_NE(a, b);
    // Takes a's contents again before the next difference is set. The count of 10 and m_Extra[0]
    // survive this.
    b.AssignKeepingCount(a);
    b.m_Series[13] = 1;
    EXPECT_NE(a, b);
    b.AssignKeepingCount(a);
    b.m_nTotal = 1;
    EXPECT_NE(a, b);
    b.AssignKeepingCount(a);
    b.m_Shots[139].m_nY = 1;
    EXPECT_NE(a, b);
}

TEST(CErgebnis, PositionStatistics) {
    CErgebnis r;
    r.SetShot(0, measured(100, 0, 10));
    EXPECT_EQ(r.StdDevX(0, 10), 0); // one measured shot
    r.SetShot(1, measured(100, 3, -10));
    EXPECT_EQ(r.MeanX(0, 10), 1);
    // The deviations are taken from the truncated mean 1: 0 and 3 give 1 + 4 = 5. With two shots
    // the divisor is 1.
    EXPECT_EQ(r.StdDevX(0, 10), 2); // sqrt(5)
    EXPECT_EQ(r.MeanY(0, 2), 0);
    EXPECT_EQ(r.StdDevY(0, 2), 14); // q = 200, sqrt(200) = 14.1
    r.SetShot(2, hand('9'));        // not measured: ignored
    // Were this shot counted, the mean over three shots would be 5003 / 3 = 1667.
    r.m_Shots[2].m_nX = 5000;
    EXPECT_EQ(r.MeanX(0, 3), 1);
    EXPECT_EQ(r.MaxDeviation(0, 2), 10);
    EXPECT_EQ(r.MaxDeviation(2, 1), 0);
    EXPECT_EQ(r.MeanX(0, 0), 0);
    EXPECT_EQ(r.MeanX(5, 10), 0);
    // Truncation towards zero of a negative mean.
    CErgebnis n;
    n.SetShot(0, measured(100, -1, 0));
    n.SetShot(1, measured(100, -2, 0));
    EXPECT_EQ(n.MeanX(0, 2), -1);
    // Measured from the centre and not from the mean: the farthest shot lies at -2, only 1 away
    // from the mean of -1.
    EXPECT_EQ(n.MaxDeviation(0, 139), 2);
    // Ranges reaching past the 140 shots stay inside them.
    n.SetShot(139, measured(100, -7000, 0));
    EXPECT_EQ(n.MaxDeviation(130, 500), 7000);
    // The second argument is a number of shots, not a last index: the range starts at 139 and is
    // cut to that one shot.
    EXPECT_EQ(n.MeanX(139, 50), -7000);
}

// Positions at the ends of the int range: the squares no longer fit a long long, the spread no int.
TEST(CErgebnis, PositionStatisticsAtTheEndsOfTheIntRange) {
    struct Case { int x0, x1; int mean, spread; };
    // Two shots at INT_MIN already sum to -2^32, so the mean needs a wider type than int. In the
    // second case the spread of about 3.04e9 is held at INT_MAX.
    const Case cases[] = {
        {INT_MIN, INT_MIN, INT_MIN, 0},
        {INT_MIN, INT_MAX, 0, INT_MAX},         // sqrt(2^62 + (2^31 - 1)^2) is beyond an int
        {INT_MIN, 0, -1073741824, 1518500249},  // sqrt(2 * 2^60)
    };
    for (const Case& c : cases) {
        CErgebnis r;
        r.SetShot(0, measured(100, c.x0, 0));
        r.SetShot(1, measured(100, c.x1, 0));
        EXPECT_EQ(r.MeanX(0, 10), c.mean) << c.x0 << " " << c.x1;
        EXPECT_EQ(r.StdDevX(0, 10), c.spread) << c.x0 << " " << c.x1;
    }
}

// A result holds storage for its 140 shots only once one is written: reading, sums, texts,
// copies and shifting an empty result leave it without, and an empty held result is equal to one
// without storage.
TEST(CErgebnis, EmptyResultsHoldNoShotStorage) {
    CErgebnis r;
    r.Recompute();
    (void)r.GetShotText();
    (void)r.FormatSeries3();
    (void)r.CountScored();
    (void)r.GetNextFreeIndex();
    (void)r.MaxDeviation(0, 139);
    // Shifting shots that are all empty changes nothing, so it must not allocate either.
    r.DeleteShot(3);
    r.InsertShot(3);
    const CErgebnis copy(r);
    CErgebnis target;
    target.AssignKeepingCount(r);
    for (const CErgebnis* e : {static_cast<const CErgebnis*>(&r), &copy, static_cast<const CErgebnis*>(&target)}) {
        EXPECT_FALSE(e->m_Shots.IsHeld());
        // Without storage a read still yields a default shot.
        EXPECT_EQ(e->GetShot(139), CSchuss());
    }

    CErgebnis held;
    held.SetShot(7, hand('9'));
    ASSERT_TRUE(held.m_Shots.IsHeld());
    EXPECT_NE(held, r);
    held.DeleteShot(7);
    // Compared both ways round, so that the side without storage is once the left and once the
    // right operand.
    EXPECT_EQ(held, r);
    EXPECT_EQ(r, held);

    // A copy of a held result is its own: changing it leaves the original as it was.
    held.SetShot(0, hand('*'));
    CErgebnis second(held);
    second.SetShot(0, hand('3'));
    EXPECT_EQ(held.GetShotChar(0), '*');
    target.AssignKeepingCount(second);
    EXPECT_EQ(target.GetShotChar(0), '3');
    held.Clear();
    // Clear gives the storage back, whereas deleting the last shot above only had to make the
    // result equal to an empty one.
    EXPECT_FALSE(held.m_Shots.IsHeld());
}
