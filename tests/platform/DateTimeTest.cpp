/*
 * Checks date values held as a count of days from 30 December 1899 with the time as a fraction,
 * together with their status, spans and the replaceable clock. Most cases sit at edges: dates
 * before day zero, the first and last readable year, and values that are null or invalid.
 */
#include "platform/DateTime.h"

#include "platform/Clock.h"

#include <QDateTime>
#include <cmath>

#include <gtest/gtest.h>

// Before day zero the fraction still counts forward from midnight: 29 December 1899 at 6:00 is day
// -1 with a quarter day, written -1.25 and not -0.75.
TEST(DateTime, DayCountsOfKnownDates) {
    struct Case {
        int y, m, d, h, mi, s;
        double days;
    } cases[] = {
        {1899, 12, 30, 0, 0, 0, 0.0},   {1900, 1, 1, 0, 0, 0, 2.0},       {2010, 1, 1, 0, 0, 0, 40179.0},
        {1899, 12, 29, 6, 0, 0, -1.25}, {2000, 2, 29, 12, 0, 0, 36585.5},
    };
    for (const Case& c : cases) {
        COleDateTime t(c.y, c.m, c.d, c.h, c.mi, c.s);
        ASSERT_EQ(t.GetStatus(), COleDateTime::valid);
        EXPECT_DOUBLE_EQ(t.GetValue(), c.days) << c.y << "-" << c.m << "-" << c.d;
        EXPECT_EQ(t.GetYear(), c.y);
        EXPECT_EQ(t.GetMonth(), c.m);
        EXPECT_EQ(t.GetDay(), c.d);
        EXPECT_EQ(t.GetHour(), c.h);
    }
}

TEST(DateTime, ImpossibleDateIsInvalidAndPartsAreMinusOne) {
    COleDateTime t;
    // 2023 is not a leap year. The non-zero result reports the failure, and the object itself
    // turns invalid.
    EXPECT_EQ(t.SetDate(2023, 2, 29), 1);
    EXPECT_EQ(t.GetStatus(), COleDateTime::invalid);
    EXPECT_EQ(t.GetDay(), -1);
    EXPECT_EQ(t.GetMonth(), -1);
    EXPECT_EQ(t.GetYear(), -1);
    COleDateTime n(0.0, COleDateTime::null);
    EXPECT_EQ(n.GetYear(), -1);
    EXPECT_EQ(n.Format(), QString());
    EXPECT_EQ(t.Format(), QStringLiteral("Invalid DateTime"));
}

TEST(DateTime, EqualityFollowsStatus) {
    const COleDateTime a(40179.0), b(40179.0), c(40180.0);
    const COleDateTime inv(40179.0, COleDateTime::invalid);
    const COleDateTime n1(1.0, COleDateTime::null), n2(2.0, COleDateTime::null);
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a == c);
    EXPECT_FALSE(inv == inv); // an invalid value equals nothing, not even itself
    EXPECT_FALSE(inv == a);
    // Two null values are equal whatever day counts they carry.
    EXPECT_TRUE(n1 == n2);
    EXPECT_FALSE(n1 == a);
}

TEST(DateTime, DateOnlyDropsTheTime) {
    const COleDateTime t(2010, 1, 1, 13, 45, 10);
    EXPECT_DOUBLE_EQ(t.DateOnly().GetValue(), 40179.0);
    EXPECT_EQ(t.Format(QStringLiteral("%d.%m.%Y %H:%M")), QStringLiteral("01.01.2010 13:45"));
}

TEST(DateTime, TheClockReadsTheSourceTestsSetAndOtherwiseTheLocalTime) {
    // Every test starts on the fixed test time.
    EXPECT_EQ(Clock::Now(), COleDateTime(2025, 11, 15, 19, 30, 0));
    EXPECT_EQ(Clock::Today(), COleDateTime(2025, 11, 15, 0, 0, 0));
    const COleDateTime later(2031, 7, 2, 23, 59, 59);
    // The source captures its time by value, so it does not depend on the local variable staying
    // alive.
    Clock::SetSource([later] { return later; });
    EXPECT_EQ(Clock::Now(), later);
    // An empty source is the system's clock: valid, local, whole seconds.
    Clock::SetSource({});
    // The two clocks are read one after the other and a second may turn over in between, hence the
    // tolerance of two seconds.
    const COleDateTime now = Clock::Now();
    const QDateTime local = QDateTime::currentDateTime();
    EXPECT_EQ(now.GetStatus(), COleDateTime::valid);
    EXPECT_LE(std::abs((now - COleDateTime(local.date().year(), local.date().month(), local.date().day(),
                                           local.time().hour(), local.time().minute(), local.time().second()))
                           .GetTotalSeconds()),
              2.0);
}

TEST(DateTime, SpanArithmeticAcrossTheEpoch) {
    const COleDateTime t(1899, 12, 30, 3, 0, 0); // 0.125
    // Nine hours before 3:00 is 18:00 the day before, stored as -1.75. Subtracting the raw
    // numbers, 0.125 - 0.375, would give -0.25, which reads as 6:00 on the 30th. The difference
    // taken below has to undo the same jump to arrive at 540 minutes.
    const COleDateTime earlier = t - COleDateTimeSpan(0, 9, 0, 0);
    EXPECT_EQ(earlier.GetDay(), 29);
    EXPECT_EQ(earlier.GetHour(), 18);
    const COleDateTimeSpan d = t - earlier;
    EXPECT_EQ(d.GetTotalMinutes(), 9 * 60);
    const COleDateTimeSpan s(0, 1, 2, 3);
    EXPECT_EQ(s.GetHours(), 1);
    EXPECT_EQ(s.GetMinutes(), 2);
    EXPECT_EQ(s.GetSeconds(), 3);
    EXPECT_TRUE(COleDateTimeSpan(0.5) == COleDateTimeSpan(0.5));
    EXPECT_FALSE(COleDateTimeSpan(0.5, COleDateTimeSpan::invalid) == COleDateTimeSpan(0.5));
}

// At the lower end -657434.5 is still noon of the first day, because the fraction adds time; only
// -657435 is a day too early. At the upper end 2958465.9999999 is less than a hundredth of a
// second before midnight and is refused once rounded.
TEST(DateTime, OnlyTheYears100To9999AreRead) {
    struct Case {
        double days;
        int y, m, d, h; // y -1: not a valid date
    } cases[] = {
        {-657434.0, 100, 1, 1, 0},   {-657434.5, 100, 1, 1, 12},
        {-657435.0, -1, -1, -1, -1}, {2958465.5, 9999, 12, 31, 12},
        {2958466.0, -1, -1, -1, -1}, {2958465.9999999, -1, -1, -1, -1}, // rounds to 1 January 10000
    };
    for (const Case& c : cases) {
        const COleDateTime t(c.days);
        EXPECT_EQ(t.GetYear(), c.y) << c.days;
        EXPECT_EQ(t.GetMonth(), c.m) << c.days;
        EXPECT_EQ(t.GetDay(), c.d) << c.days;
        EXPECT_EQ(t.GetHour(), c.h) << c.days;
        // DateOnly must not turn a count outside the range into a valid date.
        EXPECT_EQ(t.DateOnly().GetStatus(), c.y < 0 ? COleDateTime::invalid : COleDateTime::valid) << c.days;
    }
}
