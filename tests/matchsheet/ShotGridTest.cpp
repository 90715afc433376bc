// The shot grid inside the real score dialog, driven by key events through the application's
// message filter.
#include "matchsheet/ScoreDialogHarness.h"

#include "platform/widgets/DialogTemplate.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

// Keys as text: characters type themselves; {End} {Home} {Left} {Right} {Up} {Down} {Ins} {Del}
// {BS} are those keys, {^M} and {^[} Control with M and [.
void strokes(const std::string& keys) {
    static const std::pair<const char*, Qt::Key> named[] = {
        {"End", Qt::Key_End},     {"Home", Qt::Key_Home},   {"Left", Qt::Key_Left},
        {"Right", Qt::Key_Right}, {"Up", Qt::Key_Up},       {"Down", Qt::Key_Down},
        {"Ins", Qt::Key_Insert},  {"Del", Qt::Key_Delete},  {"BS", Qt::Key_Backspace},
        {"^M", Qt::Key_M},        {"^[", Qt::Key_BracketLeft},
    };
    for (size_t i = 0; i < keys.size(); ++i) {
        if (keys[i] != '{') {
            ScoreDialogFixture::type(std::string(1, keys[i]));
            continue;
        }
        const size_t end = keys.find('}', i);
        const std::string name = keys.substr(i + 1, end - i - 1);
        i = end;
        for (const auto& [n, k] : named)
            if (name == n)
                ScoreDialogFixture::key(k, name[0] == '^' ? Qt::ControlModifier : Qt::NoModifier);
    }
}

struct KeyCase {
    const char* what;
    int shots;           // the competition's shot count
    const char* loaded;  // the slot's shots as characters; the caret starts after the last
    const char* keys;
    const char* text;    // the grid's shots afterwards, trailing blanks dropped
    int caret;
};

const KeyCase kKeyCases[] = {
    {"seven, plus and point in an empty grid", 20, "", "7+.", "7*", 2},
    {"a shot typed at the end goes to cell 0", 20, "99999999998888888888", "5", "59999999998888888888", 1},
    {"digits, star, minus and blank", 20, "", "0*- 9", "0** 9", 5},
    {"Right at the end goes to 0", 20, "", "{End}{Right}", "", 0},
    {"Left at 0 goes to the end", 20, "", "{Home}{Left}", "", 20},
    {"Down from n - 5 goes to 5", 20, "999999999999999", "{Down}", "999999999999999", 5},
    {"Up from 3 goes to n - 7", 20, "999", "{Up}", "999", 13},
    {"Down wraps in a 60-shot grid", 60, "", "{End}{Left}{Down}", "", 9},
    {"Delete at n changes nothing", 20, "9876", "{End}{Del}", "9876", 20},
    {"Delete at a cell pulls the later shots down", 20, "9876", "{Home}{Right}{Del}", "976", 1},
    {"point deletes the shot at the caret", 20, "9876", "{Home}.", "876", 0},
    {"Insert at n inserts at cell 0", 20, "9876", "{End}{Ins}", " 9876", 0},
    {"Insert at a cell pushes the later shots up", 20, "9876", "{Home}{Right}{Right}{Ins}", "98 76", 2},
    {"Backspace at 0 changes nothing", 20, "9876", "{Home}{BS}", "9876", 0},
    {"Backspace deletes the shot before the caret", 20, "9876", "{BS}{BS}", "98", 2},
    {"Control M clears the grid", 20, "9876", "{^M}", "", 0},
    {"Control [ clears the grid", 20, "9876", "{^[}", "", 0},
    {"letters and other characters do nothing", 20, "98", "ax,/", "98", 2},
};

void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.what;
}

class ShotGridKeys : public ScoreDialogFixture, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(ShotGridKeys, EditAndMoveTheCaret) {
    const KeyCase& c = GetParam();
    SheetHarness h;
    build(h, c.shots);
    for (int i = 0; c.loaded[i]; ++i) {
        CSchuss s;
        s.FromChar(c.loaded[i]);
        h.data->Results[0].SetShot(i, s);
    }
    h.data->Results[0].Recompute();
    ASSERT_NE(press(h, 0), nullptr);
    ASSERT_EQ(focus(), grid());
    ASSERT_EQ(grid()->Caret(), int(strlen(c.loaded)));
    strokes(c.keys);
    EXPECT_EQ(grid()->m_Result.GetShotText(), QString::fromLatin1(c.text));
    EXPECT_EQ(grid()->Caret(), c.caret);
    // The sums always follow the shots.
    CErgebnis copy = grid()->m_Result;
    copy.Recompute();
    EXPECT_EQ(grid()->m_Result.m_nTotal, copy.m_nTotal);
    EXPECT_EQ(g_pErgDialog, dialog()); // none of these keys ends the dialog
}

INSTANTIATE_TEST_SUITE_P(Table, ShotGridKeys, ::testing::ValuesIn(kKeyCases), [](const auto& info) {
    std::string name;
    for (const char* p = info.param.what; *p; ++p)
        if (isalnum(static_cast<unsigned char>(*p))) name += *p;
    return name;
});

using ShotGrid = ScoreDialogFixture;

TEST_F(ShotGrid, TypedValuesAndSums) {
    SheetHarness h;
    build(h, 20);
    ASSERT_NE(press(h, 0), nullptr);
    strokes("7+.");
    const CErgebnis& r = grid()->m_Result;
    EXPECT_EQ(r.GetShot(0).m_wValue, 70);
    EXPECT_EQ(r.GetShot(1).m_wValue, 100);
    EXPECT_EQ(r.GetShot(2).GetState(), SHOT_EMPTY);
    EXPECT_EQ(r.m_Series[0], 17);
    EXPECT_EQ(r.m_nTotal, 17);
}

TEST_F(ShotGrid, ControlMClearsEveryShotAndKeepsTheCount) {
    SheetHarness h;
    build(h, 60);
    CErgebnis& slot = h.data->Results[0];
    CSchuss s;
    s.FromChar('9');
    for (int i = 0; i < 60; ++i)
        slot.SetShot(i, s);
    slot.m_ShootOff[0] = s;
    ASSERT_NE(press(h, 0), nullptr);
    ASSERT_EQ(grid()->EdgeRect().height(), 6 * grid()->LineHeight() + 4);
    key(Qt::Key_M, Qt::ControlModifier);
    EXPECT_EQ(grid()->m_Result.GetShotCount(), 60);
    EXPECT_EQ(grid()->m_Result.m_ShootOff[0].GetState(), SHOT_EMPTY);
    EXPECT_EQ(grid()->EdgeRect().height(), 6 * grid()->LineHeight() + 4);
    // OK writes the cleared result, shoot-off shots included; the record keeps its shot count.
    key(Qt::Key_Return);
    EXPECT_EQ(g_pErgDialog, nullptr);
    EXPECT_EQ(slot.m_ShootOff[0].GetState(), SHOT_EMPTY);
    EXPECT_EQ(slot.CountScored(), 0);
    EXPECT_EQ(slot.GetShotCount(), 60);
}

// What the sheet shows after OK is what the record holds and what a save keeps: the grid takes no
// more shots than the competition counts, also after Control M.
TEST_F(ShotGrid, AfterControlMTheRowShowsWhatTheRecordHolds) {
    for (const char* clear : {"{^M}", "{^[}", ""}) {
        SCOPED_TRACE(clear);
        SheetHarness h;
        build(h, 10);
        ASSERT_NE(press(h, 0), nullptr);
        strokes(clear);
        strokes("5555555555"
                "12"); // twelve shots: the eleventh starts again at cell 0
        EXPECT_EQ(grid()->m_Result.GetShotCount(), 10);
        EXPECT_EQ(grid()->m_Result.GetShotText(), QStringLiteral("1255555555"));
        EXPECT_EQ(grid()->m_Result.m_nTotal, 43);
        key(Qt::Key_Return);
        ASSERT_EQ(g_pErgDialog, nullptr);
        const CErgebnis& r = h.data->Results[0];
        EXPECT_EQ(r.GetShotCount(), 10);
        EXPECT_EQ(r.m_nTotal, 43);
        EXPECT_EQ(r.m_Series[0], 43);
        EXPECT_EQ(h.view->m_stSeries1[0]->text(), QStringLiteral(" 43   43 "));
        EXPECT_EQ(h.data->HomeTotal, 43); // the team score
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(ShotGrid, EnterAndEscapeEndTheDialogWithoutTypingACharacter) {
    for (Qt::Key k : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        SCOPED_TRACE(int(k));
        SheetHarness h;
        build(h, 20);
        ASSERT_NE(press(h, 0), nullptr);
        strokes("98");
        key(k, k == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        EXPECT_EQ(g_pErgDialog, nullptr);
        // OK wrote the two shots unchanged (Enter cleared nothing); Cancel wrote nothing.
        EXPECT_EQ(h.data->Results[0].GetShotText(), k == Qt::Key_Escape ? QString() : QStringLiteral("98"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(ShotGrid, TabLeavesTheGridAndItsCaretAndKeysThenGoToTheFields) {
    SheetHarness h;
    build(h, 20);
    CErgDialog* d = press(h, 0);
    ASSERT_NE(d, nullptr);
    strokes("9");
    EXPECT_TRUE(grid()->HasFocus());
    // The caret is drawn, in the gap after the typed cell, only while the grid has the focus.
    const QPoint caret = grid()->CaretRect().center();
    EXPECT_EQ(grid()->grab().toImage().pixelColor(caret), QColor(Qt::black));
    key(Qt::Key_Tab);
    EXPECT_EQ(focus(), DialogItem(d, CErgDialog::IDC_STATUS));
    EXPECT_FALSE(grid()->HasFocus());
    EXPECT_EQ(grid()->grab().toImage().pixelColor(caret), QColor(Qt::white));
    // With the focus in a field the grid takes nothing.
    key(Qt::Key_Tab);
    ASSERT_EQ(focus(), DialogItem(d, CErgDialog::IDC_BIRTH_DATE));
    key(Qt::Key_Tab);
    strokes("12");
    EXPECT_EQ(grid()->m_Result.GetShotText(), QStringLiteral("9"));
    EXPECT_EQ(qobject_cast<QLineEdit*>(DialogItem(d, CErgDialog::IDC_FIRST_TARGET))->text(), QStringLiteral("12"));
    key(Qt::Key_Backtab);
    key(Qt::Key_Backtab);
    key(Qt::Key_Backtab);
    EXPECT_EQ(focus(), grid());
    EXPECT_EQ(grid()->Caret(), 1); // the caret index survives the focus change
}

TEST_F(ShotGrid, HitTestAtTheEdgesOfARow) {
    SheetHarness h;
    build(h, 20);
    ASSERT_NE(press(h, 0), nullptr);
    const CErgEdit* g = grid();
    const int w = g->CharWidth(), lh = g->LineHeight();
    struct Point {
        int x, y, caret;
    };
    const Point points[] = {
        {4, 9 + lh, 0},               // at the left edge: 0 even in row 1
        {3, 9, 0},
        {5, 9, 0},                    // left half of cell 0
        {2 + w, 9, 1},                // right of cell 0
        {2 + 10 * w + 1, 9, 10},      // right of row 0's tenth cell
        {2 + 10 * w + 1, 9 + lh, 20}, // right of row 1's tenth cell
        {2 + 5 * w, 9 + 2 * lh, 20},  // the total's line: row R, bounded by the count
        {2 + 5 * w, 9 + 5 * lh, 15},  // further below: the last row
        {2 + 3 * w, -5, 3},           // above: row 0
    };
    for (const Point& p : points)
        EXPECT_EQ(g->HitTest(p.x, p.y), p.caret) << p.x << "," << p.y;
}

TEST_F(ShotGrid, AClickInTheCellsPlacesTheCaretAndOneOutsideDoesNothing) {
    SheetHarness h;
    build(h, 20);
    CErgDialog* d = press(h, 0);
    ASSERT_NE(d, nullptr);
    CErgEdit* g = grid();
    const int w = g->CharWidth(), lh = g->LineHeight();
    key(Qt::Key_Tab);
    QTest::mouseClick(g, Qt::LeftButton, {}, QPoint(2 + 3 * w + 1, 4 + lh + lh / 2));
    EXPECT_EQ(g->Caret(), 13);
    EXPECT_EQ(focus(), g);
    EXPECT_EQ(g->CaretRect().topLeft(), QPoint(2 + 3 * w, 3 + lh));
    QTest::mouseClick(g, Qt::LeftButton, {}, QPoint(g->GridRect().right() + 5, 4));
    EXPECT_EQ(g->Caret(), 13);
}

TEST_F(ShotGrid, CaretStandsAfterItsCellIndexTenAtTheEndOfRowZero) {
    SheetHarness h;
    build(h, 20);
    ASSERT_NE(press(h, 0), nullptr);
    CErgEdit* g = grid();
    const int w = g->CharWidth(), lh = g->LineHeight();
    const std::pair<int, QPoint> places[] = {
        {0, {2, 3}}, {1, {2 + w, 3}}, {10, {2 + 10 * w, 3}}, {11, {2 + w, 3 + lh}}, {20, {2 + 10 * w, 3 + lh}}};
    key(Qt::Key_Home);
    int at = 0;
    for (const auto& [index, point] : places) {
        for (; at < index; ++at)
            key(Qt::Key_Right);
        EXPECT_EQ(g->CaretRect(), QRect(point, QSize(2, lh))) << index;
    }
}

// Machine shots land at the caret and never over a shot at a caret the grid moved itself: a caret
// at the end goes after the last shot, and a full grid takes none.
TEST_F(ShotGrid, MachineShotsNeverWrapOverTypedShots) {
    const struct {
        const char* what;
        const char* keys; // typed before the shots arrive
        int shots;        // machine shots of value 104 that arrive
        int taken;        // how many of them the grid takes
        const char* text; // the grid's shots afterwards
        int caret;
    } cases[] = {
        {"an empty grid fills from cell 0", "", 3, 3, "***", 3},
        {"the caret at the end of an empty grid", "{End}", 2, 2, "**", 2},
        {"the caret at the end goes after the last shot", "987{End}", 2, 2, "987**", 5},
        {"the grid fills, then takes no more", "987", 9, 7, "987*******", 10},
        {"a full grid takes none", "9876543210", 3, 0, "9876543210", 10},
        {"a caret the operator placed overwrites", "9876543210{Home}{Right}", 2, 2, "9**6543210", 3},
        {"and stops at the end", "9876543210{End}{Left}{Left}", 3, 2, "98765432**", 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SheetHarness h;
        build(h, 10);
        ASSERT_NE(press(h, 0), nullptr);
        strokes(c.keys);
        CSchuss s;
        s.SetValue(104);
        int taken = 0;
        for (int k = 0; k < c.shots; ++k)
            taken += grid()->AddShot(s) ? 1 : 0;
        EXPECT_EQ(taken, c.taken);
        EXPECT_EQ(grid()->m_Result.GetShotText(), QString::fromLatin1(c.text));
        EXPECT_EQ(grid()->Caret(), c.caret);
        CErgebnis copy = grid()->m_Result;
        copy.Recompute();
        EXPECT_EQ(grid()->m_Result.m_nTotal, copy.m_nTotal);
        g_pErgDialog->OnCancel();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(ShotGrid, EveryChangeFeedsTheShotPictureTheSeriesOfTheActiveShot) {
    RecordingShotPicture picture; // outlives the dialog that feeds it
    SheetHarness h;
    build(h, 20);
    h.view->m_edName[100]->setText(QStringLiteral("Piet Bakker"));
    h.view->m_edVisitorTeam->setText(QStringLiteral("De Schutters"));
    int created = 0;
    TheLiveShotPictureFactory() = [&](QWidget*) {
        ++created;
        return &picture;
    };
    ASSERT_NE(press(h, 100), nullptr);
    EXPECT_EQ(created, 1);
    EXPECT_EQ(picture.result, &grid()->m_Result);
    EXPECT_EQ(picture.participant, QStringLiteral("Piet Bakker"));
    EXPECT_EQ(picture.team, QStringLiteral("De Schutters"));
    using R = RecordingShotPicture::Range;
    const struct {
        const char* keys;
        R range;
    } steps[] = {
        {"9", {0, 10, 0}},       {"999999999", {0, 10, 9}},  {"9", {10, 10, 10}},   {"9", {10, 10, 11}},
        {"{BS}", {10, 10, 10}}, {"{Home}{BS}", {0, 10, 0}}, {"{End}", {10, 10, 19}}, {"{Ins}", {0, 10, 0}},
    };
    for (const auto& step : steps) {
        const size_t before = picture.ranges.size();
        strokes(step.keys);
        ASSERT_GT(picture.ranges.size(), before) << step.keys;
        EXPECT_EQ(picture.ranges.back(), step.range) << step.keys;
    }
    // Delete at the end changes nothing and tells the picture nothing.
    strokes("{End}");
    const size_t before = picture.ranges.size();
    strokes("{Del}");
    EXPECT_EQ(picture.ranges.size(), before);
    // OK closes the picture; a second score button press opens a new one.
    key(Qt::Key_Return);
    EXPECT_EQ(picture.closed, 1);
    EXPECT_EQ(g_pSchussbild, nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_NE(press(h, 100), nullptr);
    EXPECT_EQ(created, 2);
}

// A shot picture deleted while the dialog is open is never called again: typing, OK and Cancel
// go on without it.
TEST_F(ShotGrid, APictureThatIsGoneIsNotCalled) {
    for (Qt::Key end : {Qt::Key_Return, Qt::Key_Escape}) {
        SCOPED_TRACE(int(end));
        SheetHarness h;
        build(h, 20);
        RecordingShotPicture* picture = nullptr;
        TheLiveShotPictureFactory() = [&](QWidget*) { return picture = new RecordingShotPicture; };
        ASSERT_NE(press(h, 0), nullptr);
        ASSERT_NE(picture, nullptr);
        ASSERT_EQ(g_pSchussbild, picture);
        delete picture;
        EXPECT_EQ(g_pSchussbild, nullptr);
        strokes("98{Left}{Ins}");
        EXPECT_EQ(grid()->m_Result.GetShotText(), QStringLiteral("9 8"));
        key(end);
        EXPECT_EQ(g_pErgDialog, nullptr);
        EXPECT_EQ(h.data->Results[0].GetShotText(),
                  end == Qt::Key_Return ? QStringLiteral("9 8") : QString());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace
