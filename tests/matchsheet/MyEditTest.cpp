/*
 * Checks that CMyEdit holds typed characters against an allowed set and beeps on a refusal, while
 * Backspace and pasted text get through, and that Create applies parent, rectangle and control id.
 */
#include "matchsheet/CMyEdit.h"
#include "matchsheet/ControlId.h"

#include "fixtures/ScriptedDialogs.h"
#include <QApplication>
#include <QClipboard>

#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(MyEdit, ARestrictedEditRefusesTypedCharactersOutsideItsSetWithABeep) {
    fixtures::ScriptedDialogs dialogs;
    CMyEdit edit;
    edit.SetAllowedChars(QStringLiteral(".0123456789"));
    QTest::keyClicks(&edit, QStringLiteral("9.7"));
    EXPECT_EQ(edit.text(), QStringLiteral("9.7"));
    EXPECT_TRUE(dialogs.beeps.empty());
    QTest::keyClicks(&edit, QStringLiteral("a "));
    EXPECT_EQ(edit.text(), QStringLiteral("9.7"));
    // One beep for each refused key, the letter and the blank.
    EXPECT_EQ(dialogs.beeps, std::vector<unsigned>(2, 0xFFFFFFFFu));
    // Control characters are never filtered.
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.text(), QStringLiteral("9."));
    // Pasted text is not filtered.
    QApplication::clipboard()->setText(QStringLiteral("ab"));
    edit.paste();
    EXPECT_EQ(edit.text(), QStringLiteral("9.ab"));
}

TEST(MyEdit, AnEmptySetRefusesEveryPrintableCharacterAndNoSetRefusesNone) {
    CMyEdit none;
    // Calling SetAllowedChars is what turns the filter on; the second edit below never calls it.
    none.SetAllowedChars(QString());
    QTest::keyClicks(&none, QStringLiteral("1a"));
    EXPECT_EQ(none.text(), QString());

    CMyEdit free;
    QTest::keyClicks(&free, QStringLiteral("Jan de Vries-1"));
    EXPECT_EQ(free.text(), QStringLiteral("Jan de Vries-1"));
}

TEST(MyEdit, CreatePlacesTheEditWithItsId) {
    QWidget parent;
    CMyEdit* edit = new CMyEdit;
    ASSERT_TRUE(edit->Create(QRect(10, 20, 100, 22), &parent, 130));
    EXPECT_EQ(edit->parentWidget(), &parent);
    EXPECT_EQ(edit->geometry(), QRect(10, 20, 100, 22));
    EXPECT_EQ(GetDlgCtrlID(edit), 130);
    // isHidden() reads the edit's own state; isVisible() would be false here, as the parent is
    // never shown.
    EXPECT_FALSE(edit->isHidden());
}

} // namespace
