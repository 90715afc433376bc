/*
 * Pins the two conversions between text and COleDateTime: ParseDateText over a table of inputs and
 * at its length limit, and FormatDateText by status and value. They are not inverse to each other:
 * a refused text with value 0 formats as 01.01.1998, an invalid date with another value as an
 * error text, and a null date as nothing.
 */
#include "matchsheet/DateText.h"

#include "platform/Clock.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

struct ParseCase {
    const char* text;
    // Compared as a number: 0 is valid, 1 is invalid.
    int status; // COleDateTime status
    int y, m, d, h, mi;
    double value; // expected raw value when not valid
};

TEST(DateText, ParseReadsDayBeforeMonthAndRefusesWhatIsNoDate) {
    // A date without a year takes the clock's.
    Clock::SetSource([] { return COleDateTime(2031, 6, 1, 12, 0, 0); });
    const int thisYear = 2031;
    // Two-digit years fall in either century (87 is 1987, 05 is 2005), and a four-digit first part
    // is read as year, month, day. Years of three or five digits are refused with the value -1,
    // the other refusals with 0.
    const ParseCase cases[] = {
        {"05.03.1987", 0, 1987, 3, 5, 0, 0, 0},
        {"5.3.87", 0, 1987, 3, 5, 0, 0, 0},
        {"1.1.05", 0, 2005, 1, 1, 0, 0, 0},
        {"29.02.2024", 0, 2024, 2, 29, 0, 0, 0},
        {"12/03/1987", 0, 1987, 3, 12, 0, 0, 0},
        {"1987.03.12", 0, 1987, 3, 12, 0, 0, 0},
        {"12.03.1987 10:30", 0, 1987, 3, 12, 10, 30, 0},
        {" 24.12 ", 0, thisYear, 12, 24, 0, 0, 0},
        {"__.__.____", 1, 0, 0, 0, 0, 0, 0.0},
        {"", 1, 0, 0, 0, 0, 0, 0.0},
        {"00.00.0000", 1, 0, 0, 0, 0, 0, 0.0},
        {"29.02.1987", 1, 0, 0, 0, 0, 0, 0.0},
        {"31.04.2020", 1, 0, 0, 0, 0, 0, 0.0},
        {"12.13.2020", 1, 0, 0, 0, 0, 0, 0.0},
        {"Invalid DateTime", 1, 0, 0, 0, 0, 0, 0.0},
        {"12.03.1987 25:00", 1, 0, 0, 0, 0, 0, 0.0},
        {"01.01.12345", 1, 0, 0, 0, 0, 0, -1.0},
        {"01.01.099", 1, 0, 0, 0, 0, 0, -1.0},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.text);
        const COleDateTime t = ParseDateText(QString::fromLatin1(c.text));
        ASSERT_EQ(int(t.GetStatus()), c.status);
        // Date parts mean something only for a valid result; for a refused one the raw value tells
        // the two kinds of refusal apart.
        if (c.status == 0) {
            EXPECT_EQ(t.GetYear(), c.y);
            EXPECT_EQ(t.GetMonth(), c.m);
            EXPECT_EQ(t.GetDay(), c.d);
            EXPECT_EQ(t.GetHour(), c.h);
            EXPECT_EQ(t.GetMinute(), c.mi);
        } else {
            EXPECT_EQ(t.GetValue(), c.value);
        }
    }
}

TEST(DateText, ParseLooksAtTheFirstHundredCharactersOnly) {
    const QString tail(200, QLatin1Char('x'));
    // Ten characters of date and 90 blanks fill the hundred exactly, so the tail of x is not
    // looked at.
    EXPECT_EQ(ParseDateText(QStringLiteral("05.03.1987") + QString(90, QLatin1Char(' ')) + tail).GetStatus(),
              COleDateTime::valid);
    // After 99 blanks only the leading 0 of the date is within the hundred, and that alone is no
    // date.
    EXPECT_EQ(ParseDateText(QString(99, QLatin1Char(' ')) + QStringLiteral("05.03.1987")).GetStatus(),
              COleDateTime::invalid);
}

TEST(DateText, FormatShowsZeroAsTheFixedDateAndMarksInvalidAndNull) {
    EXPECT_EQ(FormatDateText(COleDateTime(1987, 3, 5, 0, 0, 0)), QStringLiteral("05.03.1987"));
    EXPECT_EQ(FormatDateText(COleDateTime(0.0)), QStringLiteral("01.01.1998"));
    EXPECT_EQ(FormatDateText(COleDateTime(0.0, COleDateTime::invalid)), QStringLiteral("01.01.1998"));
    EXPECT_EQ(FormatDateText(COleDateTime(5.0, COleDateTime::invalid)), QStringLiteral("Invalid DateTime"));
    EXPECT_EQ(FormatDateText(COleDateTime(-1.0, COleDateTime::invalid)), QStringLiteral("Invalid DateTime"));
    EXPECT_EQ(FormatDateText(COleDateTime(5.0, COleDateTime::null)), QString());
    // An untyped mask is no date: it comes back as the fixed date.
    EXPECT_EQ(FormatDateText(ParseDateText(QStringLiteral("__.__.____"))), QStringLiteral("01.01.1998"));
}

} // namespace
