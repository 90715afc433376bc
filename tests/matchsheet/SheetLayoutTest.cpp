/*
 * Checks where the match sheet puts its fields and what it keeps, drops or renumbers when it is
 * rebuilt. The tests set fields of the document's record, let the harness create and build the
 * view, then compare its widget arrays with fixed pixel positions and with the record. Later
 * changes take the same path: write to the record, then call BuildSheet. The widget arrays and the
 * record share one slot scheme, with pairing i's home participant in slot i and the visitor in
 * slot 100 + i. What is set before create() can be overwritten there, so a test that needs its own
 * shot count sets it between create() and build().
 */
#include "SheetHarness.h"
#include "matchsheet/CDateEdit.h"
#include "matchsheet/CMyEdit.h"
#include "matchsheet/CSXButton.h"
#include "matchsheet/ControlId.h"
#include "platform/Profile.h"

#include <QLabel>
#include <QPointer>
#include <gtest/gtest.h>
#include <string>
#include <utility>

namespace {

// Takes exclusive right and bottom edges, while QRect wants width and height. With cw = 5, ltrb(28
// * cw, 10, 48 * cw, 10 + h) starts at x = 140 and is 100 wide.
QRect ltrb(int l, int t, int r, int b) {
    return QRect(l, t, r - l, b - t);
}

// Counts home slots only, so a pairing counts once. It relies on the view holding null in the
// slots of rows that are not built.
int rowsBuilt(const CZudView& v) {
    int n = 0;
    for (int s = 0; s < 100; ++s)
        n += v.m_edName[s] != nullptr;
    return n;
}

TEST(SheetLayout, WithoutPairingsOnlyTheHeaderStands) {
    for (int plus : {0, 1}) {
        SCOPED_TRACE(plus);
        SheetHarness s;
        s.data->Anzahl = 0;
        s.data->PlusMannschaftsergebnis = plus;
        s.createAndBuild();
        EXPECT_EQ(rowsBuilt(*s.view), 0);
        // With no rows the height is the y where row 0 would start: 130, or 130 + 22 = 152 when
        // the line with the team totals is shown.
        EXPECT_EQ(s.view->GetTotalSize(), QSize(600, plus ? 152 : 130));
        EXPECT_EQ(s.view->m_stHomeScore->text(), QStringLiteral("0"));
        EXPECT_EQ(s.view->m_stVisitorScore->text(), QStringLiteral("0"));
        EXPECT_EQ(s.view->m_stHomeTotal->text(), QStringLiteral("0"));
        // The total labels exist in both cases and are merely hidden, which is why their text
        // could be read above without looking at plus.
        EXPECT_EQ(s.view->m_stHomeTotal->isVisible(), plus == 1);
        EXPECT_EQ(s.view->m_stVisitorTotal->isVisible(), plus == 1);
    }
}

TEST(SheetLayout, HeaderAndRowsStandAtTheirPlacesWithTheirIds) {
    SheetHarness s;
    s.createAndBuild();
    CZudView& v = *s.view;
    const int cw = s.cw(), h = s.h();
    // An ASSERT, because nearly every x below is a multiple of cw; with another width they would
    // all fail and bury the cause.
    ASSERT_EQ(cw, 5); // the sheet font on a 96 pixels-per-inch screen
    EXPECT_EQ(v.m_fontSheet.pixelSize(), 10);
    EXPECT_LE(QFontMetrics(v.m_fontResult).height(), 16);
    EXPECT_GE(QFontMetrics(v.m_fontResult).height(), 15);

    EXPECT_EQ(v.m_lblPool->text(), QStringLiteral("Poule:"));
    EXPECT_EQ(v.m_lblVisitorTeam->text(), QStringLiteral("Bezoekers:"));
    EXPECT_EQ(v.m_edPool->geometry(), ltrb(28 * cw, 10, 48 * cw, 10 + h));
    EXPECT_EQ(v.m_edDate->geometry(), ltrb(77 * cw + 1, 32, 90 * cw + 1, 32 + h));
    EXPECT_EQ(v.m_edVisitorTeam->geometry(), ltrb(77 * cw, 96, 97 * cw, 96 + h));
    EXPECT_EQ(v.m_stVisitorScore->geometry(), ltrb(71 * cw + 150, 96, 71 * cw + 200, 96 + h));
    // Ids do not identify an edit: the date field and the visitor's name in row 2 both carry 130.
    // Buttons have their own ids, 1500 plus their index in m_Buttons.
    EXPECT_EQ(GetDlgCtrlID(v.m_edDate), 130);
    EXPECT_EQ(GetDlgCtrlID(v.m_lblDate), 0xFFFF);

    // Each pairing takes 44 pixels below the 130 of the header, so row 2 starts at y = 218.
    const int y = 130 + 44 * 2; // row 2
    // m_Buttons holds four blocks of 100: home score, visitor score, home lookup, visitor lookup.
    // A button stands one pixel above its row and is 23 high, here 217 to 240, so it ends exactly
    // where the series line begins.
    EXPECT_EQ(v.m_Buttons[2]->geometry(), ltrb(3 * cw, y - 1, 3 * cw + 23, y + 22));
    EXPECT_EQ(v.m_stStatus[2]->geometry(), ltrb(5 * cw + 20, y, 7 * cw + 20, y + h));
    EXPECT_EQ(v.m_edNumber[2]->geometry(), ltrb(12 * cw, y, 20 * cw, y + h));
    EXPECT_EQ(v.m_edName[2]->geometry(), ltrb(24 * cw, y, 44 * cw, y + h));
    EXPECT_EQ(v.m_Buttons[202]->geometry(), ltrb(44 * cw + 4, y - 1, 44 * cw + 27, y + 22));
    EXPECT_EQ(v.m_Buttons[102]->geometry(), ltrb(64 * cw, y - 1, 64 * cw + 23, y + 22));
    EXPECT_EQ(v.m_edName[102]->geometry(), ltrb(85 * cw, y, 105 * cw, y + h));
    EXPECT_EQ(v.m_Buttons[302]->geometry(), ltrb(105 * cw + 4, y - 1, 105 * cw + 27, y + 22));
    EXPECT_EQ(v.m_stSeries1[2]->geometry(), ltrb(3 * cw, y + 22, 12 * cw + 200, y + 22 + h));
    EXPECT_EQ(v.m_stSeries1[102]->geometry(), ltrb(64 * cw, y + 22, 73 * cw + 200, y + 22 + h));
    // Twenty shots fit on one series line, so the second label is not even made.
    EXPECT_EQ(v.m_stSeries2[2], nullptr);
    EXPECT_EQ(GetDlgCtrlID(v.m_Buttons[2]), 1502);
    EXPECT_EQ(GetDlgCtrlID(v.m_Buttons[102]), 1602);
    EXPECT_EQ(GetDlgCtrlID(v.m_Buttons[202]), 1702);
    EXPECT_EQ(GetDlgCtrlID(v.m_Buttons[302]), 1802);
    EXPECT_EQ(GetDlgCtrlID(v.m_edName[102]), 130);
    EXPECT_EQ(v.GetButton(1802), v.m_Buttons[302]);
    EXPECT_EQ(v.GetTotalSize(), QSize(600, 130 + 44 * 5));

    // Tab goes along the row: score button, number, name, lookup, then the visitor's.
    QWidget* order[] = {v.m_Buttons[2],   v.m_edNumber[2],  v.m_edName[2],
                        v.m_Buttons[202], v.m_Buttons[102], v.m_edNumber[102],
                        v.m_edName[102],  v.m_Buttons[302], v.m_Buttons[3]};
    for (size_t k = 0; k + 1 < std::size(order); ++k) {
        // The focus chain also holds widgets that Tab passes over, such as labels; these are
        // skipped. The chain is circular, so the search ends at the latest back at a widget that
        // takes focus.
        QWidget* next = order[k]->nextInFocusChain();
        while (next->focusPolicy() == Qt::NoFocus)
            next = next->nextInFocusChain();
        EXPECT_EQ(next, order[k + 1]) << k;
    }
}

TEST(SheetLayout, NothingOverlapsAndEverythingStandsOnTheSheet) {
    SheetHarness s;
    s.data->PlusMannschaftsergebnis = 1;
    s.createAndBuild();
    const QWidget* sheet = s.view->widget();
    QList<QWidget*> ws;
    for (QObject* o : sheet->children())
        if (auto* w = qobject_cast<QWidget*>(o); w && !w->isHidden()) ws << w;
    for (QWidget* w : ws)
        EXPECT_TRUE(sheet->rect().contains(w->geometry())) << w->metaObject()->className();
    // Fields, buttons and cells with text never overlap (labels may reach under their field).
    auto solid = [](QWidget* w) { return !qobject_cast<QLabel*>(w) || !w->property("quorCtrlId").isNull(); };
    // Starting b at a + 1 tests each pair once and never a widget against itself.
    for (int a = 0; a < ws.size(); ++a)
        for (int b = a + 1; b < ws.size(); ++b) {
            const bool labelA =
                qobject_cast<QLabel*>(ws[a]) && qobject_cast<QLabel*>(ws[a])->text().endsWith(':');
            const bool labelB =
                qobject_cast<QLabel*>(ws[b]) && qobject_cast<QLabel*>(ws[b])->text().endsWith(':');
            if (labelA || labelB || !solid(ws[a]) || !solid(ws[b])) continue;
            // Rectangles that only share an edge do not intersect, so a series line starting right
            // under its button passes.
            EXPECT_FALSE(ws[a]->geometry().intersects(ws[b]->geometry()))
                << ws[a]->metaObject()->className() << ws[a]->geometry().x() << "," << ws[a]->geometry().y()
                << " / " << ws[b]->metaObject()->className() << ws[b]->geometry().x() << ","
                << ws[b]->geometry().y();
        }
    // Light grey under the sheet.
    const QImage img = s.view->grab().toImage();
    EXPECT_EQ(img.pixelColor(5, 5), QColor(192, 192, 192));
}

TEST(SheetLayout, TheTeamTotalsMoveTheRowsDownAndKeepWhatWasTyped) {
    SheetHarness s;
    s.createAndBuild();
    CZudView& v = *s.view;
    v.m_edName[1]->setText(QStringLiteral("Jan de Vries"));
    v.m_edNumber[101]->setText(QStringLiteral("17"));
    // The old row's edit is gone (its address may come back for the new one).
    const QPointer<CMyEdit> before = v.m_edName[1];
    // Row 1 stands at 130 + 44 = 174 here, and at 196 once the totals line has pushed it down.
    const int top = v.m_edName[1]->y();

    s.data->PlusMannschaftsergebnis = 1;
    v.BuildSheet();
    EXPECT_TRUE(before.isNull()); // rows made anew
    EXPECT_EQ(v.m_edName[1]->y(), top + 22);
    EXPECT_EQ(v.m_edName[1]->text(), QStringLiteral("Jan de Vries"));
    // The test typed into the edit only, so the name can be in the record only if BuildSheet read
    // the old fields before it destroyed them.
    EXPECT_EQ(s.data->ParticipantName[1], QStringLiteral("Jan de Vries"));
    // The number of pairings did not change, so nothing is renumbered; numbering afresh would have
    // put 7 here.
    EXPECT_EQ(v.m_edNumber[101]->text(), QStringLiteral("17"));
    EXPECT_TRUE(v.m_stHomeTotal->isVisible());
    EXPECT_EQ(v.GetTotalSize().height(), 152 + 44 * 5);

    s.data->PlusMannschaftsergebnis = 0;
    v.BuildSheet();
    EXPECT_EQ(v.m_edName[1]->y(), top);
    EXPECT_FALSE(v.m_stHomeTotal->isVisible());
}

TEST(SheetLayout, FewerPairingsRemoveTheLastRowsAndRenumber) {
    SheetHarness s;
    s.createAndBuild();
    CZudView& v = *s.view;
    v.m_edName[2]->setText(QStringLiteral("typed"));
    CMyEdit* kept = v.m_edName[2];

    s.data->Anzahl = 3;
    v.BuildSheet();
    EXPECT_EQ(rowsBuilt(v), 3);
    // Both halves of a removed pairing must go, and their pointers must be null again, or later
    // loops over the slots would reach deleted widgets.
    for (int slot : {3, 4, 103, 104}) {
        EXPECT_EQ(v.m_edName[slot], nullptr);
        EXPECT_EQ(v.m_Buttons[slot], nullptr);
        EXPECT_EQ(v.m_stSeries1[slot], nullptr);
    }
    // Unlike a change of the totals line, a smaller team leaves the remaining rows' widgets alone.
    EXPECT_EQ(v.m_edName[2], kept);
    EXPECT_EQ(kept->text(), QStringLiteral("typed"));
    const char* numbers[] = {"1", "2", "3", "4", "5", "6"};
    // Numbers run through all home slots first, then the visitors, so with three pairings slot 100
    // gets 4, where five pairings give it 6.
    const int slot[] = {0, 1, 2, 100, 101, 102};
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(s.data->ParticipantNumber[slot[k]], QLatin1String(numbers[k]));
        EXPECT_EQ(v.m_edNumber[slot[k]]->text(), QLatin1String(numbers[k]));
    }
    EXPECT_EQ(v.GetTotalSize().height(), 130 + 132);
}

TEST(SheetLayout, MorePairingsAddRowsBelowAndRenumberAll) {
    SheetHarness s;
    s.data->Anzahl = 3;
    s.createAndBuild();
    CZudView& v = *s.view;
    CMyEdit* first = v.m_edName[0];

    s.data->Anzahl = 5;
    v.BuildSheet();
    EXPECT_EQ(v.m_edName[0], first);
    EXPECT_EQ(rowsBuilt(v), 5);
    EXPECT_EQ(v.m_edName[4]->y(), 130 + 44 * 4);
    EXPECT_TRUE(v.m_edName[104]->isVisible());
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(v.m_edNumber[i]->text(), QString::number(i + 1));
        EXPECT_EQ(v.m_edNumber[100 + i]->text(), QString::number(6 + i));
    }
    EXPECT_EQ(v.GetTotalSize().height(), 130 + 44 * 5);
}

TEST(SheetLayout, AReserveShowsRInItsStatusCell) {
    SheetHarness s;
    // Status 0 is the reserve; 1 and 2 both leave the cell empty.
    s.data->ParticipantStatus[0] = 0;
    s.data->ParticipantStatus[1] = 1;
    s.data->ParticipantStatus[101] = 2;
    s.data->ParticipantStatus[102] = 0;
    s.createAndBuild();
    EXPECT_EQ(s.view->m_stStatus[0]->text(), QStringLiteral("R"));
    EXPECT_EQ(s.view->m_stStatus[1]->text(), QString());
    EXPECT_EQ(s.view->m_stStatus[101]->text(), QString());
    EXPECT_EQ(s.view->m_stStatus[102]->text(), QStringLiteral("R"));
}

TEST(SheetLayout, ANewSheetSetsTwentyShotsWhateverTheProfileSays) {
    Profile::WriteProfileInt(QStringLiteral("Option"), QStringLiteral("Schusszahl"), 10);
    SheetHarness s;
    // Shows that the profile value did reach the record, so the 20 below comes from creating the
    // sheet and not from a default.
    ASSERT_EQ(s.data->Schusszahl, 10);
    s.createAndBuild();
    EXPECT_EQ(s.data->Schusszahl, 20);
    EXPECT_EQ(s.data->Results[0].GetShotCount(), 20);
}

TEST(SheetLayout, ATeamSizeBeyondTheSheetShowsTheFirstHundredPairings) {
    for (int anzahl : {101, 5000, -3}) {
        SCOPED_TRACE(anzahl);
        SheetHarness s;
        s.data->Anzahl = anzahl;
        s.createAndBuild();
        // The cap is 100 because home slot 100 would already be the first visitor's; a negative
        // count builds no rows.
        const int rows = anzahl < 0 ? 0 : 100;
        EXPECT_EQ(rowsBuilt(*s.view), rows);
        EXPECT_EQ(s.view->GetTotalSize().height(), 130 + 44 * rows);
        // Both calls run while Anzahl is still out of range, so they too must stay within the
        // slots. Nothing is compared; getting through them is the test.
        s.view->SheetToData();
        s.view->RefreshResults();
        s.data->Anzahl = 2;
        // Coming back to 2 removes 98 rows in the first two cases and adds two in the last.
        s.view->BuildSheet();
        EXPECT_EQ(rowsBuilt(*s.view), 2);
    }
}

TEST(SheetLayout, LongSeriesGetTheirOwnLines) {
    SheetHarness s;
    s.data->Anzahl = 2;
    s.create();
    // Set after create(), which puts the shot count at 20, and before the first build, which reads
    // it.
    s.data->Schusszahl = 130; // only a file can bring this
    s.build();
    CZudView& v = *s.view;
    const int h = s.h();
    ASSERT_NE(v.m_stSeries2[1], nullptr);
    ASSERT_NE(v.m_stSeries3[101], nullptr);
    EXPECT_EQ(v.m_stSeries2[1]->y(), v.m_stSeries1[1]->y() + h);
    EXPECT_EQ(v.m_stSeries3[1]->y(), v.m_stSeries1[1]->y() + 2 * h);
    // Row 0 has grown by its two extra series lines, so row 1 moves down by 2 * h from its usual
    // 174.
    EXPECT_EQ(v.m_edName[1]->y(), 130 + 44 + 2 * h);
    s.data->Schusszahl = 20;
    v.BuildSheet();
    EXPECT_EQ(v.m_stSeries2[1], nullptr);
    EXPECT_EQ(v.m_edName[1]->y(), 130 + 44);
}

// Tests of other windows find the sheet's fields by name; each name is the one field's, also after
// a rebuild that adds rows.
TEST(SheetLayout, EveryFieldCanBeFoundByItsName) {
    SheetHarness s;
    s.data->Anzahl = 2;
    s.createAndBuild();
    CZudView& v = *s.view;
    // Gives null unless exactly one widget has the name, so a duplicate left by a rebuild fails
    // the comparison just as a missing name does.
    const auto one = [&v](const char* name) {
        const QList<QWidget*> found = v.findChildren<QWidget*>(QLatin1String(name));
        return found.size() == 1 ? found.front() : nullptr;
    };
    const std::pair<const char*, QWidget*> header[] = {
        {"edPool", v.m_edPool},           {"edDiscipline", v.m_edDiscipline}, {"edPlace", v.m_edPlace},
        {"edDate", v.m_edDate},           {"edClass", v.m_edClass},           {"edHomeTeam", v.m_edHomeTeam},
        {"edVisitorTeam", v.m_edVisitorTeam}, {"stHomeScore", v.m_stHomeScore},
        {"stVisitorScore", v.m_stVisitorScore}, {"stHomeTotal", v.m_stHomeTotal},
        {"stVisitorTotal", v.m_stVisitorTotal}, {"lblPool", v.m_lblPool},
    };
    for (const auto& [name, w] : header)
        EXPECT_EQ(one(name), w) << name;
    s.data->Anzahl = 3;
    v.BuildSheet();
    // Slots 0 and 100 date from the first build, 2 and 102 were added by the rebuild. The suffix
    // is the slot, not the number shown: the first visitor's name field is edName_100.
    for (int slot : {0, 2, 100, 102}) {
        const std::string row = "_" + std::to_string(slot);
        EXPECT_EQ(one(("edName" + row).c_str()), v.m_edName[slot]) << slot;
        EXPECT_EQ(one(("edNumber" + row).c_str()), v.m_edNumber[slot]) << slot;
        EXPECT_EQ(one(("scoreButton" + row).c_str()), v.m_Buttons[slot]) << slot;
        // Lookup buttons follow all the score buttons in the array, hence the offset, while their
        // names use the plain slot.
        EXPECT_EQ(one(("lookupButton" + row).c_str()), v.m_Buttons[CZudView::kSlots + slot]) << slot;
        EXPECT_EQ(one(("stStatus" + row).c_str()), v.m_stStatus[slot]) << slot;
        EXPECT_EQ(one(("stSeries1" + row).c_str()), v.m_stSeries1[slot]) << slot;
    }
}

} // namespace
