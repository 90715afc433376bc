/*
 * Runs message boxes, beeps and file dialogs against ScriptedDialogs, which records the requests
 * and hands out queued answers. A fixture takes over for as long as it is in scope, and an inner
 * one hides the outer until it is destroyed. With no fixture in scope, the box's default button
 * gives the answer, so where a test declares its fixture decides what it exercises.
 */
#include "platform/MessageBox.h"
#include "fixtures/ScriptedDialogs.h"
#include "platform/FileDialog.h"
#include "resources/StringTable.h"
#include "resources/StringTable.h"

#include <gtest/gtest.h>

// The icon follows the button set: a question mark for the yes/no sets, an exclamation mark for OK
// and OK/Cancel, nothing for Retry/Cancel. An icon already in the type is kept, and the
// default-button bits pass through.
TEST(MessageBox, AddsTheFrameworksIconWhenNoneIsGiven) {
    struct Case {
        unsigned type, expected;
    } cases[] = {
        {MB_OK, MB_OK | MB_ICONEXCLAMATION},
        {MB_OKCANCEL, MB_OKCANCEL | MB_ICONEXCLAMATION},
        {MB_YESNO, MB_YESNO | MB_ICONQUESTION},
        {MB_YESNOCANCEL | MB_DEFBUTTON2, MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2},
        {MB_RETRYCANCEL, MB_RETRYCANCEL},
        {MB_YESNO | MB_ICONSTOP, MB_YESNO | MB_ICONSTOP},
    };
    fixtures::ScriptedDialogs dialogs;
    for (const Case& c : cases)
        QuorMessageBox(QStringLiteral("x"), c.type);
    // Fatal on a mismatch, because the loop below indexes the recorded boxes by case number.
    ASSERT_EQ(dialogs.boxes.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(dialogs.boxes[i].type, cases[i].expected) << i;
}

TEST(MessageBox, ScriptedAnswersCaptionAndStringIds) {
    SetMessageBoxCaption(QStringLiteral("Telvaris Quor"));
    fixtures::ScriptedDialogs dialogs;
    dialogs.answer(IDNO);
    EXPECT_EQ(QuorMessageBox(IDS_FAILED_TO_OPEN_DOC, MB_YESNO), IDNO);
    EXPECT_EQ(QuorMessageBox(QStringLiteral("b"), MB_OK, QStringLiteral("Eigen")), IDOK); // queue empty
    ASSERT_EQ(dialogs.boxes.size(), 2u);
    EXPECT_EQ(dialogs.boxes[0].text, QStringLiteral("Fout bij openen document."));
    EXPECT_EQ(dialogs.boxes[0].caption, QStringLiteral("Telvaris Quor"));
    EXPECT_EQ(dialogs.boxes[1].caption, QStringLiteral("Eigen"));
    // One answer was queued for two boxes, so the second one leaves this flag set.
    EXPECT_TRUE(dialogs.unanswered);
}

TEST(MessageBox, WithoutHandlerTheDefaultButtonAnswers) {
    // The default-button bits count in button order: with Yes, No and Cancel, MB_DEFBUTTON3
    // answers IDCANCEL.
    struct Case {
        unsigned type;
        int answer;
    } cases[] = {
        {MB_OK, IDOK},
        {MB_YESNO, IDYES},
        {MB_YESNO | MB_DEFBUTTON2, IDNO},
        {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
        {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QuorMessageBox(QStringLiteral("unattended"), c.type), c.answer) << c.type;
}

TEST(MessageBox, HandlersNestAndBeepsAreRecorded) {
    fixtures::ScriptedDialogs outer;
    {
        fixtures::ScriptedDialogs inner;
        QuorMessageBeep();
        QuorMessageBox(QStringLiteral("inner"));
        EXPECT_EQ(inner.beeps, std::vector<unsigned>{0xFFFFFFFFu});
    }
    QuorMessageBeep(MB_ICONEXCLAMATION);
    QuorMessageBox(QStringLiteral("outer"));
    EXPECT_EQ(outer.beeps, std::vector<unsigned>{MB_ICONEXCLAMATION});
    // Neither the beep nor the box from the inner scope reached this fixture.
    EXPECT_EQ(outer.texts(), std::vector<QString>{QStringLiteral("outer")});
}

TEST(FileDialog, DefaultExtensionCancelAndFilterParsing) {
    fixtures::ScriptedDialogs dialogs;
    FileDialogRequest r;
    r.defaultExt = QStringLiteral("qor");
    QString path = QStringLiteral("unchanged");
    dialogs.choose(QStringLiteral("/tmp/ronde"));
    dialogs.choose(QStringLiteral("/tmp/ronde.txt"));
    // An empty choice stands for cancelling: the call returns false and path keeps the previous
    // result.
    dialogs.choose(QString());
    EXPECT_TRUE(QuorFileDialog(r, path));
    // The default extension is added only to a name without one, so /tmp/ronde.txt below stays as
    // chosen.
    EXPECT_EQ(path, QStringLiteral("/tmp/ronde.qor"));
    EXPECT_TRUE(QuorFileDialog(r, path));
    EXPECT_EQ(path, QStringLiteral("/tmp/ronde.txt"));
    EXPECT_FALSE(QuorFileDialog(r, path));
    EXPECT_EQ(path, QStringLiteral("/tmp/ronde.txt"));

    // Descriptions and patterns alternate between bars, and the closing double bar adds no third
    // entry. Semicolons separate the patterns within an entry.
    const auto entries = ParseFileFilter(QStringLiteral("Quorbestanden (*.qor)|*.qor|Beeld|*.bmp;*.jpg||"));
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0].description, QStringLiteral("Quorbestanden (*.qor)"));
    EXPECT_EQ(entries[1].patterns, (QStringList{QStringLiteral("*.bmp"), QStringLiteral("*.jpg")}));
}
