/*
 * Runs the score dialog against real sheets: a test presses a row's score button, types into the
 * focused widget and compares the record and the sheet with what was typed. The sheet must be
 * built and the record filled before the press, because the dialog takes its contents over when it
 * opens or turns to a row. It is shared through the globals g_pErgDialog and g_pErgDialogDoc, so
 * one dialog can serve several sheets. Home rows are slots from 0, visitor rows slots from 100,
 * and * in a shot text is a ten.
 */
#include "matchsheet/ScoreDialogHarness.h"

#include "platform/Profile.h"
#include "platform/widgets/DialogTemplate.h"
#include "resources/CommandIds.h"
#include "support/WidgetInk.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {

using ScoreDialog = ScoreDialogFixture;

// Gives null when the item is of another kind, because qobject_cast checks the type at run time.
QLineEdit* edit(CErgDialog* d, int id) {
    return qobject_cast<QLineEdit*>(DialogItem(d, id));
}
// For ids whose item is a QLabel, as the text is read straight from the cast.
QString label(CErgDialog* d, int id) {
    return qobject_cast<QLabel*>(DialogItem(d, id))->text();
}

// Slot s of the record with a participant's details and shots.
void fillSlot(CZudData& d, int s, const char* shots, const QString& licence) {
    // The two targets differ, so a swapped pair shows up. Status 1 is the one that the dialog's
    // list shows as "Team".
    d.FirstTarget[s] = QStringLiteral("3");
    d.LastTarget[s] = QStringLiteral("4");
    d.LicenceNumber[s] = licence;
    d.ParticipantStatus[s] = 1;
    d.BirthDate[s] = COleDateTime(1990, 5, 17, 0, 0, 0);
    // A character's position is its cell: "9*8" puts 9, 10 and 8 into cells 0 to 2 and leaves the
    // others alone. An empty text sets no shot.
    for (int i = 0; shots[i]; ++i) {
        CSchuss c;
        c.FromChar(shots[i]);
        d.Results[s].SetShot(i, c);
    }
    // Has to follow the last SetShot, because later checks rely on the totals, such as m_nTotal,
    // matching the shots.
    d.Results[s].Recompute();
}

// The text has one character for each of the 20 cells. Its first ten shots make 90 and its last
// ten 89, hence 179. The total is checked in the grid before Enter and in the record afterwards,
// which tells a typing error from one in writing back.
TEST_F(ScoreDialog, TwentyTypedShotsAndEnterReachTheRecordAndTheRow) {
    SheetHarness h;
    build(h);
    h.view->m_edName[0]->setText(QStringLiteral("Jan de Vries"));
    CErgDialog* d = press(h, 0);
    ASSERT_NE(d, nullptr);
    // The typed characters go to whatever has the focus, so the grid must have it on opening,
    // without a click.
    ASSERT_EQ(focus(), d->m_Grid);
    type("99*9899*98899*99*898");
    EXPECT_EQ(d->m_Grid->m_Result.m_nTotal, 179);
    key(Qt::Key_Return);
    EXPECT_EQ(g_pErgDialog, nullptr);
    EXPECT_EQ(h.data->Results[0].m_nTotal, 179);
    EXPECT_EQ(h.data->Results[0].GetShotText(), QStringLiteral("99*9899*98899*99*898"));
    EXPECT_EQ(h.view->m_stSeries1[0]->text(), h.data->Results[0].FormatSeries());
}

// Slot 102 is the third visitor row and needs the three pairings asked for here. Name, number and
// team are set in the sheet's fields, while targets, licence and shots are set in the record; the
// dialog has to show both kinds.
TEST_F(ScoreDialog, OpensOnTheRowAsTypedOnTheSheet) {
    SheetHarness h;
    build(h, 20, 3);
    h.view->m_edName[102]->setText(QStringLiteral("Kees Jansen"));
    h.view->m_edNumber[102]->setText(QStringLiteral("206"));
    h.view->m_edVisitorTeam->setText(QStringLiteral("SV Oost"));
    fillSlot(*h.data, 102, "9*8", QStringLiteral("4711"));
    CErgDialog* d = press(h, 102);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(g_pErgDialogDoc, h.doc.get());
    EXPECT_EQ(d->m_nSlot, 102);
    EXPECT_EQ(label(d, CErgDialog::IDC_NUMBER), QStringLiteral("206"));
    EXPECT_EQ(label(d, CErgDialog::IDC_NAME), QStringLiteral("Kees Jansen"));
    EXPECT_EQ(edit(d, CErgDialog::IDC_FIRST_TARGET)->text(), QStringLiteral("3"));
    EXPECT_EQ(edit(d, CErgDialog::IDC_LAST_TARGET)->text(), QStringLiteral("4"));
    EXPECT_EQ(edit(d, CErgDialog::IDC_LICENCE)->text(), QStringLiteral("4711"));
    EXPECT_EQ(edit(d, CErgDialog::IDC_BIRTH_DATE)->text(), QStringLiteral("17.05.1990"));
    EXPECT_EQ(qobject_cast<QComboBox*>(DialogItem(d, CErgDialog::IDC_STATUS))->currentText(), QStringLiteral("Team"));
    EXPECT_EQ(d->m_Grid->m_strTeamName, QStringLiteral("SV Oost"));
    EXPECT_EQ(d->m_Grid->m_Result.GetShotText(), QStringLiteral("9*8"));
    // The caret stands on the first free cell, 3 after three shots, so that further typing
    // continues the row.
    EXPECT_EQ(d->m_Grid->Caret(), 3);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Telvaris Quor - Score"));
}

// Both runs make the same edits and differ in the button clicked at the end, so a difference in
// the record comes from that button.
TEST_F(ScoreDialog, OkWritesDetailsResultAndRowCancelWritesNothing) {
    for (bool ok : {true, false}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        SheetHarness h;
        build(h, 20, 2);
        fillSlot(*h.data, 1, "999", QStringLiteral("12"));
        // Starts at a number other than the four shots the row will hold, so the check for 4 after
        // OK proves that it was set anew.
        h.doc->ShownShotCounts[1] = 20;
        // Copied after the setup and before the dialog opens, so that after Cancel the whole
        // record can be compared with it.
        const CZudData before = *h.data;
        CErgDialog* d = press(h, 1);
        ASSERT_NE(d, nullptr);
        // The harness sends the four characters one by one, not a backspace. None of them is a
        // shot, since "999" followed by the star ends as "999*".
        type("{BS}"); // nothing special: a plain character edit follows
        type("*");
        edit(d, CErgDialog::IDC_FIRST_TARGET)->setText(QStringLiteral("7"));
        edit(d, CErgDialog::IDC_LAST_TARGET)->setText(QStringLiteral("8"));
        edit(d, CErgDialog::IDC_LICENCE)->setText(QStringLiteral("4711"));
        // Day first: this is 1 February 2003, not 2 January.
        edit(d, CErgDialog::IDC_BIRTH_DATE)->setText(QStringLiteral("01.02.2003"));
        qobject_cast<QComboBox*>(DialogItem(d, CErgDialog::IDC_STATUS))->setCurrentIndex(0);
        if (ok)
            QTest::mouseClick(qobject_cast<QWidget*>(DialogItem(d, 1)), Qt::LeftButton);
        else
            QTest::mouseClick(qobject_cast<QWidget*>(DialogItem(d, 2)), Qt::LeftButton);
        EXPECT_EQ(g_pErgDialog, nullptr);
        const CZudData& r = *h.data;
        if (!ok) {
            EXPECT_TRUE(r == before);
            EXPECT_EQ(h.view->m_stStatus[1]->text(), QString());
            continue;
        }
        EXPECT_EQ(r.FirstTarget[1], QStringLiteral("7"));
        EXPECT_EQ(r.LastTarget[1], QStringLiteral("8"));
        EXPECT_EQ(r.LicenceNumber[1], QStringLiteral("4711"));
        EXPECT_EQ(r.BirthDate[1], COleDateTime(2003, 2, 1, 0, 0, 0));
        EXPECT_EQ(r.ParticipantStatus[1], 0);
        EXPECT_EQ(r.Results[1].GetShotText(), QStringLiteral("999*"));
        // The result keeps its 20 cells although four are filled; the number of shots typed is
        // kept apart in ShownShotCounts.
        EXPECT_EQ(r.Results[1].GetShotCount(), 20);
        EXPECT_EQ(h.view->m_stStatus[1]->text(), QStringLiteral("R"));
        EXPECT_EQ(h.view->m_stSeries1[1]->text(), r.Results[1].FormatSeries());
        EXPECT_EQ(h.doc->ShownShotCounts[1], 4);
        // 9 + 9 + 9 + 10 = 37. The other home row is empty, and status 0, shown as R, does not
        // take this row out of the total.
        EXPECT_EQ(r.HomeTotal, 37);
    }
}

// A birth date that no date text shows: the field is empty, a date typed into it is stored, and an
// untouched one stays as the record held it.
TEST_F(ScoreDialog, ABirthDateThatIsNoDateCanBeTypedAndIsKeptUntilThen) {
    // Two rows get the same unusable date: the first is typed over, the second is left untouched
    // through an OK.
    SheetHarness h;
    build(h, 20, 2);
    for (int s : {0, 1}) {
        fillSlot(*h.data, s, "", QString());
        // The value 5.0 is a marker beneath the invalid status. It lets the last checks tell the
        // kept date from one made anew out of the empty field.
        h.data->BirthDate[s] = COleDateTime(5.0, COleDateTime::invalid);
    }
    CErgDialog* d = press(h, 0);
    ASSERT_NE(d, nullptr);
    QLineEdit* date = edit(d, CErgDialog::IDC_BIRTH_DATE);
    EXPECT_EQ(date->text(), QString());
    QTest::mouseClick(date, Qt::LeftButton, {}, date->rect().center());
    ASSERT_EQ(focus(), date);
    // The click may leave the caret anywhere in the field, and the digits have to start at the
    // first place.
    key(Qt::Key_Home);
    // Eight digits are enough, as the field supplies the dots: "01011990" reads "01.01.1990".
    type("01011990");
    EXPECT_EQ(date->text(), QStringLiteral("01.01.1990"));
    key(Qt::Key_Return);
    ASSERT_EQ(g_pErgDialog, nullptr);
    EXPECT_EQ(h.data->BirthDate[0], COleDateTime(1990, 1, 1, 0, 0, 0));

    d = press(h, 1);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(edit(d, CErgDialog::IDC_BIRTH_DATE)->text(), QString());
    // One shot is typed so that the record shows that OK did write back, while the date next to it
    // stayed as it was.
    type("9");
    key(Qt::Key_Return);
    EXPECT_EQ(h.data->Results[1].GetShotText(), QStringLiteral("9"));
    EXPECT_EQ(h.data->BirthDate[1].GetValue(), 5.0);
    EXPECT_EQ(h.data->BirthDate[1].GetStatus(), COleDateTime::invalid);
}

// Status 2 has no entry in the list, so nothing is selected and the index is -1. OK has to take
// that as no choice made; storing it would turn the 2 into -1.
TEST_F(ScoreDialog, AStatusTheListDoesNotOfferSurvivesOk) {
    SheetHarness h;
    build(h);
    h.data->ParticipantStatus[0] = 2;
    CErgDialog* d = press(h, 0);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(qobject_cast<QComboBox*>(DialogItem(d, CErgDialog::IDC_STATUS))->currentIndex(), -1);
    key(Qt::Key_Return);
    EXPECT_EQ(h.data->ParticipantStatus[0], 2);
}

// Pressing another row's button while the dialog is open acts as OK for the row shown and then
// loads the new one. The dialog object stays the same, so pointers to it remain good.
TEST_F(ScoreDialog, TurningToAnotherRowWritesThePreviousOneBack) {
    SheetHarness h;
    build(h, 20, 2);
    fillSlot(*h.data, 1, "88", QStringLiteral("1"));
    h.view->m_edName[1]->setText(QStringLiteral("Tweede"));
    h.doc->ShownShotCounts[0] = 20;
    CErgDialog* d = press(h, 0);
    ASSERT_NE(d, nullptr);
    type("9999");
    qobject_cast<QComboBox*>(DialogItem(d, CErgDialog::IDC_STATUS))->setCurrentIndex(0);
    ASSERT_EQ(press(h, 1), d);
    // Slot 0 went back into the record and onto the sheet.
    EXPECT_EQ(h.data->Results[0].GetShotText(), QStringLiteral("9999"));
    EXPECT_EQ(h.data->ParticipantStatus[0], 0);
    EXPECT_EQ(h.view->m_stStatus[0]->text(), QStringLiteral("R"));
    EXPECT_EQ(h.view->m_stSeries1[0]->text(), h.data->Results[0].FormatSeries());
    EXPECT_EQ(h.doc->ShownShotCounts[0], 4);
    // Four nines make 36 and two eights 16, so the home total of 52 already holds the row just
    // written back.
    EXPECT_EQ(h.data->HomeTotal, 36 + 16);
    // The dialog shows slot 1, with the caret after its shots.
    EXPECT_EQ(d->m_nSlot, 1);
    EXPECT_EQ(label(d, CErgDialog::IDC_NAME), QStringLiteral("Tweede"));
    EXPECT_EQ(d->m_Grid->m_Result.GetShotText(), QStringLiteral("88"));
    EXPECT_EQ(d->m_Grid->Caret(), 2);
    // This shot belongs to slot 1 alone. Escape drops it but cannot take back slot 0, which was
    // written when the dialog turned away from it.
    type("7");
    key(Qt::Key_Escape);
    EXPECT_EQ(h.data->Results[1].GetShotText(), QStringLiteral("88")); // Cancel: slot 1 as it was
    EXPECT_EQ(h.data->Results[0].GetShotText(), QStringLiteral("9999"));
}

// The two competitions differ in shot count and the rows in slot, so a document, view, slot or
// count left over from the first would show.
TEST_F(ScoreDialog, TurningToARowOfASecondCompetitionMovesTheDialogThere) {
    SheetHarness first, second;
    build(first, 20, 2);
    build(second, 60, 2);
    CErgDialog* d = press(first, 0);
    ASSERT_NE(d, nullptr);
    const QPoint at = d->pos();
    type("99");
    ASSERT_EQ(press(second, 100), d);
    EXPECT_EQ(first.data->Results[0].GetShotText(), QStringLiteral("99"));
    EXPECT_EQ(g_pErgDialogDoc, second.doc.get());
    EXPECT_EQ(d->m_pView, second.view.get());
    // The grid counts the second competition's shots; the window stays where it was.
    EXPECT_EQ(d->m_nShotCount, 60);
    EXPECT_EQ(d->m_Grid->m_Result.GetShotCount(), 60);
    EXPECT_EQ(d->pos(), at);
    type("8");
    key(Qt::Key_Return);
    EXPECT_EQ(second.data->Results[100].GetShotText(), QStringLiteral("8"));
    EXPECT_EQ(second.data->Results[100].GetShotCount(), 60);
    // The same slot of the first competition stays empty: the 8 went to the document the dialog
    // had turned to.
    EXPECT_EQ(first.data->Results[100].CountScored(), 0);
    EXPECT_EQ(second.view->m_stSeries1[100]->text(), second.data->Results[100].FormatSeries());
}

// Text of n typed shots: digits and tens in turn, none empty.
std::string shotsTyped(int n) {
    // Eleven characters run against ten cells a line, so successive lines start differently: cell
    // 0 is *, cell 10 is 0 and cell 11 is * again. Shots moved by one cell or one line therefore
    // give another text.
    std::string t;
    for (int i = 0; i < n; ++i)
        t += "*9876543210"[i % 11];
    return t;
}

// The dialog turned between competitions of different shot counts shows each participant in as
// many cells as that competition counts, lays itself out for them and writes back every shot typed.
TEST_F(ScoreDialog, TurningToAnotherShotCountShowsAndKeepsEveryShot) {
    // Covers a shrinking and a growing grid, and turns to and from the long grids, which stand
    // higher in the dialog than the short ones.
    const struct {
        int from, to;
    } cases[] = {{20, 10}, {10, 20}, {20, 80}, {140, 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        SheetHarness first, second;
        build(first, c.from, 1);
        build(second, c.to, 1);
        // The second competition's participant already holds a full score.
        fillSlot(*second.data, 0, shotsTyped(c.to).c_str(), QString());
        // A copy, because the record itself is overwritten further down.
        const CErgebnis held = second.data->Results[0];
        CErgDialog* d = press(first, 0);
        ASSERT_NE(d, nullptr);
        type(shotsTyped(c.from));
        ASSERT_EQ(press(second, 0), d);
        EXPECT_EQ(first.data->Results[0].GetShotText(), QString::fromStdString(shotsTyped(c.from)));

        // Every shot of the second one is shown, and the grid holds no cell more.
        const CErgEdit* g = d->m_Grid;
        EXPECT_EQ(g->m_Result.GetShotCount(), c.to);
        EXPECT_EQ(g->m_Result.GetShotText(), held.GetShotText());
        EXPECT_EQ(g->m_Result.m_nTotal, held.m_nTotal);
        // Ten shots stand on a line, so 80 shots need eight line heights plus 4.
        EXPECT_EQ(g->EdgeRect().height(), c.to / 10 * g->LineHeight() + 4);
        // In a full grid the caret stands one past the last cell.
        EXPECT_EQ(g->Caret(), c.to);
        EXPECT_EQ(g->geometry(), CErgDialog::GridRect(c.to, d->m_nLargeCharWidth, d->m_nLargeLineHeight));
        const QSize rule = CErgDialog::FixedSize(c.to, d->m_nSmallCharWidth, d->m_nSmallLineHeight, d->m_nLargeLineHeight);
        // The rule gives a least height; the dialog may be taller where its contents need it.
        EXPECT_GE(d->height(), rule.height());
        EXPECT_LE(g->y() + 7 + (c.to / 10 + 1) * g->LineHeight(), d->height());
        EXPECT_EQ(d->minimumSize(), d->maximumSize());

        // A full grid typed over from the first cell reaches the record whole.
        key(Qt::Key_Home);
        // Leaving out the first character shifts the pattern by one, so each cell gets a value
        // other than the one it held: for ten shots "*987654321" becomes "9876543210". A cell that
        // was not overwritten would show.
        const std::string typed = shotsTyped(c.to + 1).substr(1);
        type(typed);
        key(Qt::Key_Return);
        ASSERT_EQ(g_pErgDialog, nullptr);
        EXPECT_EQ(second.data->Results[0].GetShotText(), QString::fromStdString(typed));
        EXPECT_EQ(second.data->Results[0].GetShotCount(), c.to);
        EXPECT_EQ(second.view->m_stSeries1[0]->text(), second.data->Results[0].FormatSeries());
        // processEvents does not deliver deferred deletes, so they are carried out here, before
        // both sheets go out of scope.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The first sheet is held by pointer so that it can be destroyed in mid-test. By then the dialog
// belongs to the second document and must outlive the first, keep the focus and still write its
// shots back.
TEST_F(ScoreDialog, ClosingTheFirstCompetitionsSheetLeavesADialogTurnedToTheSecond) {
    auto first = std::make_unique<SheetHarness>();
    SheetHarness second;
    build(*first, 20, 2);
    build(second, 20, 2);
    ASSERT_NE(press(*first, 0), nullptr);
    CErgDialog* d = press(second, 1);
    first.reset();
    ASSERT_EQ(g_pErgDialog, d);
    type("9");
    key(Qt::Key_Return);
    EXPECT_EQ(second.data->Results[1].GetShotText(), QStringLiteral("9"));
}

TEST_F(ScoreDialog, SizeAndGridPlaceFollowTheShotCount) {
    struct Case {
        int shots;
        int gridTop;
        bool byLargeLines;
    };
    // Up to 80 shots the height is 23 small lines, although at 80 the grid has already moved up
    // from 62 to 10. At 140 it is 140 / 10 + 4 = 18 large lines.
    for (const Case& c : {Case{20, 62, false}, Case{60, 62, false}, Case{80, 10, false}, Case{140, 10, true}}) {
        SCOPED_TRACE(c.shots);
        SheetHarness h;
        build(h, c.shots, 1);
        CErgDialog* d = press(h, 0);
        ASSERT_NE(d, nullptr);
        // Character sizes are taken from the dialog itself, so the expected geometry follows the
        // fonts of the machine running the test.
        EXPECT_EQ(d->m_Grid->geometry(), CErgDialog::GridRect(c.shots, d->m_nLargeCharWidth, d->m_nLargeLineHeight));
        EXPECT_EQ(d->m_Grid->y(), c.gridTop);
        const QSize rule =
            CErgDialog::FixedSize(c.shots, d->m_nSmallCharWidth, d->m_nSmallLineHeight, d->m_nLargeLineHeight);
        EXPECT_EQ(rule.height(), c.byLargeLines ? (c.shots / 10 + 4) * d->m_nLargeLineHeight : 23 * d->m_nSmallLineHeight);
        // At least the rule's size, and everything inside: the buttons and the grid's total.
        EXPECT_GE(d->width(), rule.width());
        EXPECT_GE(d->height(), rule.height());
        // Equal limits mean that the user cannot resize the window.
        EXPECT_EQ(d->minimumSize(), d->maximumSize());
        const QRect buttons = DialogItem(d, 2)->geometry();
        EXPECT_LE(buttons.bottom(), d->height());
        EXPECT_LE(buttons.right(), d->width());
        const CErgEdit* g = d->m_Grid;
        // The grid needs room for 13 characters across and, below the lines of shots, for one more
        // line with the total.
        EXPECT_LE(g->x() + 13 * g->CharWidth() + 7, d->width());
        EXPECT_LE(g->y() + 7 + (c.shots / 10 + 1) * g->LineHeight(), d->height());
        key(Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The place is stored on Cancel as well, since it belongs to the window and not to the scores.
TEST_F(ScoreDialog, KeepsItsPlaceUnderErgPosition) {
    SheetHarness h;
    build(h);
    CErgDialog* d = press(h, 0);
    ASSERT_NE(d, nullptr);
    d->move(140, 90);
    key(Qt::Key_Escape);
    // The default of -1 stands for a missing entry, so 140 proves that the value was written.
    EXPECT_EQ(Profile::GetProfileInt(QStringLiteral("ErgPosition"), QStringLiteral("Left"), -1), 140);
    // The closed dialog is destroyed first, so the place seen next comes from the profile and not
    // from the old window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    d = press(h, 0);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->pos(), QPoint(140, 90));
}

// Enter is OK and Escape is Cancel wherever the focus stands in the dialog, the date field too.
TEST_F(ScoreDialog, EnterAndEscapeInEveryFieldAreOkAndCancel) {
    const struct {
        const char* what;
        int id;
        const char* typed;
    } fields[] = {
        {"birth date", CErgDialog::IDC_BIRTH_DATE, "02011970"},
        {"first target", CErgDialog::IDC_FIRST_TARGET, "7"},
        {"last target", CErgDialog::IDC_LAST_TARGET, "8"},
        {"licence number", CErgDialog::IDC_LICENCE, "12"},
        {"status", CErgDialog::IDC_STATUS, ""},
    };
    for (const auto& f : fields)
        for (Qt::Key k : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
            SCOPED_TRACE(testing::Message() << f.what << " " << int(k));
            SheetHarness h;
            build(h);
            fillSlot(*h.data, 0, "", QString());
            CErgDialog* d = press(h, 0);
            ASSERT_NE(d, nullptr);
            // Typed into the grid before the focus moves on, so that OK from another field is seen
            // to store the shots too.
            type("9");
            QWidget* field = DialogItem(d, f.id);
            ASSERT_NE(field, nullptr);
            field->setFocus();
            ASSERT_EQ(focus(), field);
            if (auto* e = qobject_cast<QLineEdit*>(field)) {
                // Digits typed from the first place replace those of the date, so its text stays:
                // "17.05.1990" becomes "02.01.1970". The plain fields are emptied, or the old text
                // would remain beside the new.
                e->setCursorPosition(0);
                if (f.id != CErgDialog::IDC_BIRTH_DATE) e->clear();
            }
            type(f.typed);
            // Key_Enter is the key on the number pad and comes with the keypad modifier, as it
            // would from a real keyboard.
            key(k, k == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
            ASSERT_EQ(g_pErgDialog, nullptr);
            const bool ok = k != Qt::Key_Escape;
            EXPECT_EQ(h.data->Results[0].GetShotText(), ok ? QStringLiteral("9") : QString());
            const CZudData& r = *h.data;
            // After Escape the values from fillSlot must still be there. The status field has
            // nothing typed into it, so for it the shot check above is the whole test.
            switch (f.id) {
            case CErgDialog::IDC_BIRTH_DATE:
                EXPECT_EQ(r.BirthDate[0],
                          ok ? COleDateTime(1970, 1, 2, 0, 0, 0) : COleDateTime(1990, 5, 17, 0, 0, 0));
                break;
            case CErgDialog::IDC_FIRST_TARGET:
                EXPECT_EQ(r.FirstTarget[0], ok ? QStringLiteral("7") : QStringLiteral("3"));
                break;
            case CErgDialog::IDC_LAST_TARGET:
                EXPECT_EQ(r.LastTarget[0], ok ? QStringLiteral("8") : QStringLiteral("4"));
                break;
            case CErgDialog::IDC_LICENCE:
                EXPECT_EQ(r.LicenceNumber[0], ok ? QStringLiteral("12") : QString());
                break;
            default:
                break;
            }
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
}

// Unlike in the entry fields, Enter here belongs to the button that has the focus, even when that
// is Cancel.
TEST_F(ScoreDialog, EnterOnAFocusedButtonPressesThatButton) {
    SheetHarness h;
    build(h);
    CErgDialog* d = press(h, 0);
    ASSERT_NE(d, nullptr);
    type("9");
    // Tabs on until Cancel has the focus. The limit of 12 ends the loop if the button cannot be
    // reached, and the assertion after it then fails.
    for (int i = 0; i < 12 && focus() != DialogItem(d, 2); ++i)
        key(Qt::Key_Tab);
    ASSERT_EQ(focus(), DialogItem(d, 2));
    key(Qt::Key_Return);
    EXPECT_EQ(g_pErgDialog, nullptr);
    EXPECT_EQ(h.data->Results[0].CountScored(), 0); // Annuleren, not OK
}

// Shots can be typed on right after printing, because a click on this button neither closes the
// dialog nor takes the focus.
TEST_F(ScoreDialog, ThePrintButtonLeavesTheFocusInTheGrid) {
    SheetHarness h;
    build(h);
    CErgDialog* d = press(h, 0);
    ASSERT_NE(d, nullptr);
    QTest::mouseClick(qobject_cast<QWidget*>(DialogItem(d, ID_FILE_PRINT)), Qt::LeftButton);
    EXPECT_EQ(g_pErgDialog, d);
    EXPECT_EQ(focus(), d->m_Grid);
}

} // namespace

// The participant's name, in the large font, ends before the grid: a long one is drawn smaller or
// cut with an ellipsis inside its own room, never under the grid or past its room's edge; the
// label keeps the whole name.
TEST_F(ScoreDialog, ALongNameEndsBeforeTheGrid) {
    // asGiven marks a name short enough for the full large font. The others may be shrunk or cut,
    // and the test leaves open which.
    struct Case {
        const char* name;
        int shots;
        bool asGiven;
    } cases[] = {
        {"Jan de Vries", 20, true},
        {"Małgorzata Wiśniewska-Öztürk", 20, false},
        {"Marieke van den Berg-Hoogendoorn-Vermeule", 20, false},
        {"Ğİı Johannes-Wilhelmus van Oldenbarnevelt", 120, false},
        {"Wolfeschlegelsteinhausenbergerdorffvoralt", 20, false}, // one word: cut
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SheetHarness h;
        build(h, c.shots);
        // The names hold letters outside Latin-1, so they are decoded as UTF-8. Accents above
        // capitals also test the room at the label's upper edge.
        const QString name = QString::fromUtf8(c.name);
        h.view->m_edName[0]->setText(name);
        CErgDialog* d = press(h, 0);
        ASSERT_NE(d, nullptr);
        auto* label = qobject_cast<QLabel*>(DialogItem(d, CErgDialog::IDC_NAME));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), name);
        // Compared on the label's geometry, because its text stays whole even when less of it is
        // drawn.
        EXPECT_LT(label->geometry().right(), d->m_Grid->geometry().left());
        // A label without width would pass the check before this one while showing nothing.
        EXPECT_GT(label->width(), 0);

        // Nothing is clipped at the room's edges: the text stands inside it.
        EXPECT_TRUE(testsupport::InkStandsInside(*label));
        if (c.asGiven) {
            EXPECT_EQ(label->font().pixelSize(), d->m_LargeFont.pixelSize());
        }
        // Closes the dialog while its sheet still exists; h is destroyed at the end of each round.
        d->OnCancel();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
