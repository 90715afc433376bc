/*
 * Drives the date field with simulated keystrokes and checks its text, caret, beeps and the date
 * read back. The tests work on the fixed layout dd.mm.yyyy, where a digit replaces the one under
 * the caret and the points are stepped over or filled in. Most start from the fixture's known
 * date, so an expected text mixes freshly typed digits with those left over from 05.03.1987. The
 * last tests cover the way between field and date object: SetDate fills the text, while GetDate
 * and TakeDate read it back.
 */
#include "matchsheet/CDateEdit.h"

#include "fixtures/ScriptedDialogs.h"

#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A date edit showing 05.03.1987 with the caret at the start.
class DateEditTyping : public ::testing::Test {
protected:
    void SetUp() override {
        edit.SetDate(COleDateTime(1987, 3, 5, 0, 0, 0));
        edit.setCursorPosition(0);
    }
    void type(const char* keys) { QTest::keyClicks(&edit, QString::fromLatin1(keys)); }
    // Declared before the edit, so it is constructed first and outlives the field whose beeps it
    // records.
    fixtures::ScriptedDialogs dialogs;
    CDateEdit edit;
};

TEST_F(DateEditTyping, TypingOverwritesAndTypesThePoints) {
    type("12");
    EXPECT_EQ(edit.text(), QStringLiteral("12.03.1987"));
    EXPECT_EQ(edit.cursorPosition(), 3);
    // The caret has already stepped over the point to 3. 11 fills the month, then 30 overwrites
    // only the first two digits of 1987, giving 3087 with the caret at 8.
    type("1130");
    EXPECT_EQ(edit.text(), QStringLiteral("12.11.3087"));
    EXPECT_EQ(edit.cursorPosition(), 8);
    EXPECT_EQ(edit.GetDate(), COleDateTime(3087, 11, 12, 0, 0, 0));
}

TEST_F(DateEditTyping, TypingAtAPointTypesThePointFirst) {
    edit.setCursorPosition(2);
    // At caret 2 the key passes the point and lands on position 3. The month already began with 0,
    // so only the caret, now 4, shows that the digit was taken.
    type("0");
    EXPECT_EQ(edit.text(), QStringLiteral("05.03.1987"));
    EXPECT_EQ(edit.cursorPosition(), 4);
}

TEST_F(DateEditTyping, RefusesDaysAndMonthsThatCannotBeWithoutABeep) {
    struct Case {
        int caret;
        const char* before; // typed first, from the caret
        char key;
    };
    // A digit is judged with what stands before it, not after it: the 3 typed first in the second
    // case is accepted although the field then reads 35.
    const Case refused[] = {
        {0, "", '4'},  // day above 39
        {0, "3", '2'}, // day above 31
        {3, "", '2'},  // month above 19
        {3, "1", '3'}, // month above 12
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(testing::Message() << c.caret << c.before << c.key);
        edit.SetDate(COleDateTime(1987, 3, 5, 0, 0, 0));
        edit.setCursorPosition(c.caret);
        type(c.before);
        // Taken after the leading keys, so that only the effect of the refused key is compared.
        const QString shown = edit.text();
        const int caret = edit.cursorPosition();
        const size_t beeps = dialogs.beeps.size();
        QTest::keyClick(&edit, c.key);
        EXPECT_EQ(edit.text(), shown);
        EXPECT_EQ(edit.cursorPosition(), caret);
        EXPECT_EQ(dialogs.beeps.size(), beeps);
    }
    // 00 and 29.02 can be typed.
    edit.setCursorPosition(0);
    type("0000");
    EXPECT_EQ(edit.text(), QStringLiteral("00.00.1987"));
    edit.setCursorPosition(0);
    // 1987 is no leap year, yet the text is accepted, since day and month are typed before the
    // year that decides.
    type("2902");
    EXPECT_EQ(edit.text(), QStringLiteral("29.02.1987"));
}

TEST_F(DateEditTyping, LettersAndTypingPastTheEndBeep) {
    const size_t beeps = dialogs.beeps.size();
    QTest::keyClick(&edit, Qt::Key_A);
    EXPECT_EQ(edit.text(), QStringLiteral("05.03.1987"));
    ASSERT_EQ(dialogs.beeps.size(), beeps + 1);
    EXPECT_EQ(dialogs.beeps.back(), 0xFFFFFFFFu);
    edit.setCursorPosition(10);
    type("1");
    EXPECT_EQ(edit.text(), QStringLiteral("05.03.1987"));
    EXPECT_EQ(dialogs.beeps.size(), beeps + 2);
}

TEST_F(DateEditTyping, BackspaceInsertAndDeleteDoNothing) {
    // Inside the month there is a character on either side of the caret, so both Backspace and
    // Delete would have something to remove.
    edit.setCursorPosition(4);
    for (Qt::Key k : {Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Insert}) {
        QTest::keyClick(&edit, k);
        EXPECT_EQ(edit.text(), QStringLiteral("05.03.1987"));
        EXPECT_EQ(edit.cursorPosition(), 4);
    }
    // Moving the caret still works.
    QTest::keyClick(&edit, Qt::Key_Left);
    EXPECT_EQ(edit.cursorPosition(), 3);
}

// Enter and Escape are no characters of the field: they reach the dialog it stands in, as OK and
// Cancel, and leave the text as it was.
TEST(DateEdit, EnterAndEscapeReachTheDialogAroundIt) {
    for (Qt::Key k : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        SCOPED_TRACE(int(k));
        QDialog dialog;
        auto* ok = new QPushButton(QStringLiteral("Ok"), &dialog);
        ok->setDefault(true);
        QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
        auto* edit = new CDateEdit(&dialog);
        edit->move(0, 40);
        edit->SetDate(COleDateTime(1987, 3, 5, 0, 0, 0));
        edit->setCursorPosition(4);
        // Neither Accepted nor Rejected, so a key that never finishes the dialog fails the check
        // below.
        int result = -1;
        QObject::connect(&dialog, &QDialog::finished, [&](int r) { result = r; });
        // Shown without exec, so the key can be sent from here and the result read straight
        // afterwards.
        dialog.show();
        QTest::keyClick(edit, k, k == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        EXPECT_EQ(result, k == Qt::Key_Escape ? QDialog::Rejected : QDialog::Accepted);
        EXPECT_EQ(edit->text(), QStringLiteral("05.03.1987"));
    }
}

TEST_F(DateEditTyping, TypingReplacesASelectionFromItsStart) {
    // Selects 03.1987, seven characters from position 3. Only the first is overwritten; the rest
    // of the selection stays.
    edit.setSelection(3, 7);
    type("1");
    EXPECT_EQ(edit.text(), QStringLiteral("05.13.1987"));
    EXPECT_EQ(edit.cursorPosition(), 4);
}

TEST(DateEdit, AnEmptyFieldIsTypedAsDayMonthYear) {
    CDateEdit edit;
    edit.SetDate(COleDateTime(1.0, COleDateTime::null));
    EXPECT_EQ(edit.text(), QString());
    QTest::keyClicks(&edit, QStringLiteral("31122024"));
    EXPECT_EQ(edit.text(), QStringLiteral("31.12.2024"));
    EXPECT_EQ(edit.GetDate(), COleDateTime(2024, 12, 31, 0, 0, 0));
}

// A date that no date text shows (invalid, out of range, of a status a file brought) is an empty
// field: typed into from its start, and kept as it was until a date is typed.
TEST(DateEdit, ADateNoTextShowsIsAnEmptyFieldToTypeInto) {
    // The third value would lie in range, but its status is none of the named ones; the last has a
    // valid status but a value far beyond the year 9999.
    const COleDateTime dates[] = {
        COleDateTime(5.0, COleDateTime::invalid),
        COleDateTime(-1.0, COleDateTime::invalid),
        COleDateTime(33000.0, COleDateTime::DateTimeStatus(7)),
        COleDateTime(1e9, COleDateTime::valid),
    };
    for (const COleDateTime& date : dates) {
        SCOPED_TRACE(testing::Message() << date.GetValue() << " " << date.GetStatus());
        CDateEdit edit;
        edit.SetDate(date);
        EXPECT_EQ(edit.text(), QString());
        COleDateTime held = date;
        // With nothing typed, TakeDate must leave value and status alone, even where they are
        // invalid.
        edit.TakeDate(held);
        EXPECT_EQ(held.GetValue(), date.GetValue());
        EXPECT_EQ(held.GetStatus(), date.GetStatus());
        QTest::keyClick(&edit, Qt::Key_Home);
        QTest::keyClicks(&edit, QStringLiteral("01011990"));
        EXPECT_EQ(edit.text(), QStringLiteral("01.01.1990"));
        edit.TakeDate(held);
        EXPECT_EQ(held, COleDateTime(1990, 1, 1, 0, 0, 0));
    }
}

TEST(DateEdit, ATextThatIsNoDateReadsAsTheInvalidZeroDate) {
    CDateEdit edit;
    // Day and month are each possible, but February 2024 ends on the 29th.
    edit.setText(QStringLiteral("31.02.2024"));
    const COleDateTime d = edit.GetDate();
    EXPECT_EQ(d.GetStatus(), COleDateTime::invalid);
    EXPECT_EQ(d.GetValue(), 0.0);
    // Invalid with value 0 is shown as a date, unlike the invalid 5.0 and -1.0 above, which leave
    // the field empty.
    edit.SetDate(d);
    EXPECT_EQ(edit.text(), QStringLiteral("01.01.1998"));
}

} // namespace
