#include "ZudDocFixture.h"
#include "fixtures/PictureWindowStandIn.h"
#include "fixtures/ShootOffStandIn.h"
#include "competition/CZudDoc.h"
#include "competition/CAwg.h"
#include "resources/CommandIds.h"

using zuddoc::DocFixture;
using zuddoc::TestSheet;

namespace {

using MatchCommands = DocFixture;
using fixtures::PictureWindowStandIn;
using fixtures::ShootOffStandIn;

COleDateTime at(int h, int m, int s = 0) {
    return COleDateTime(2024, 3, 9, h, m, s);
}



// Values rise by one from 90, so a shot's value gives away its index: index 2 holds 92.
CAwg transferFor(std::int32_t number, int shots) {
    CAwg t;
    t.m_nNr = number;
    t.m_wAnzahl = std::uint16_t(shots);
    for (int i = 0; i < shots; ++i)
        t.m_Schuss[i] = samples::measuredShot(std::uint16_t(90 + i), 10 * i, -5 * i, 500, number);
    return t;
}

// Totals per pairing: home shooter p scores homeTens[p] tens, the visitor visitorTens[p].
void scoreTens(CZudData& d, int pairing, int homeTens, int visitorTens) {
    // Shots are written from index 0 without clearing older ones, so a second call for the same
    // pairing can raise a score but not lower it.
    for (int i = 0; i < homeTens; ++i)
        d.Results[pairing].m_Shots[i] = samples::measuredShot(100, 0, 0, 0, 1);
    for (int i = 0; i < visitorTens; ++i)
        d.Results[pairing + 100].m_Shots[i] = samples::measuredShot(100, 0, 0, 0, 2);
    // Writing into m_Shots directly leaves the totals as they were, so both sides are recomputed
    // before a pairing is judged.
    d.Results[pairing].Recompute();
    d.Results[pairing + 100].Recompute();
}

// Puts the global window factories back when the test ends, also when an ASSERT leaves it early.
// The factories installed below capture locals by reference and must not outlive the test.
struct WindowHooks {
    DocumentWindows saved = TheDocumentWindows();
    ~WindowHooks() { TheDocumentWindows() = saved; }
};

} // namespace

TEST_F(MatchCommands, PhasesStartPauseAndResumeOnTheClock) {
    CZudDoc* doc = newDoc();
    doc->m_Data.ZeitVorkampf = 5;
    doc->m_Data.ZeitProbe = 10;
    doc->m_Data.ZeitWettkampf = 60;
    // The rows build on each other, so their order matters. A start at 14:00 with 60 minutes ends
    // at 15:00; pausing at 14:10 leaves 50 minutes, and resuming at 14:20 moves the end to 15:10.
    // Resuming gives phase 1, although phase 2 was paused.
    struct Step {
        unsigned command;
        COleDateTime time;
        int phase;
        COleDateTime end;  // checked while running
        int pausedMinutes; // the remainder afterwards
    } steps[] = {
        {ID_START_COMPETITION, at(14, 0), 2, at(15, 0), 0},
        {ID_PAUSE_STOP, at(14, 10), 0, at(15, 0), 50},
        {ID_PAUSE_STOP, at(14, 20), 1, at(15, 10), 0},
        {ID_PAUSE_STOP, at(14, 30), 0, at(15, 10), 40},
        {ID_START_PREPARATION, at(14, 31), 1, at(14, 36), 0}, // the paused remainder is discarded
        {ID_START_SIGHTING, at(14, 32), 1, at(14, 42), 0},    // a running phase is replaced
        {ID_START_COMPETITION_2, at(14, 33), 2, at(15, 33), 0},
        {ID_START_PREPARATION_2, at(14, 34), 1, at(14, 39), 0},
    };
    for (const Step& s : steps) {
        now = s.time;
        ASSERT_TRUE(doc->OnCmdMsg(s.command));
        EXPECT_EQ(doc->MatchPhase, s.phase) << s.time.Format().toStdString();
        // Checked on the paused rows too, where the end keeps its earlier value. Comparing the
        // formatted text ignores tiny rounding differences in times stored as fractions of a day.
        EXPECT_EQ(doc->m_PhaseEnd.Format(), s.end.Format());
        EXPECT_EQ(doc->m_PausedRemaining.GetTotalMinutes(), s.pausedMinutes);
    }
}

TEST_F(MatchCommands, PauseKeyOnAFreshCompetitionStartsAPhaseWithNoTimeLeft) {
    now = at(9, 15, 30);
    CZudDoc* doc = newDoc();
    EXPECT_EQ(doc->MatchPhase, 0);
    // Nothing was paused, so the remainder is zero and the new phase ends at the moment it starts.
    doc->OnPauseStop();
    EXPECT_EQ(doc->MatchPhase, 1);
    EXPECT_EQ(doc->m_PhaseEnd, now); // the next tick ends it
    EXPECT_EQ(doc->m_PausedRemaining, COleDateTimeSpan(0.0));
}

TEST_F(MatchCommands, TheTickEndsAPhaseOnlyOnceItsEndHasComeAndShowsNoTimeBelowZero) {
    CZudDoc* doc = newDoc();
    doc->m_Data.ZeitWettkampf = 1;
    now = at(14, 0);
    doc->OnStartCompetition();
    // The phase ends at 14:01:00. One second later the remaining time reads 0 rather than -1 and
    // the tick sets phase 0; a further tick changes nothing.
    struct Tick {
        COleDateTime time;
        int secondsLeft;
        int phaseAfter;
    } ticks[] = {{at(14, 0, 30), 30, 2}, {at(14, 0, 59), 1, 2}, {at(14, 1, 1), 0, 0}, {at(14, 2), 0, 0}};
    for (const Tick& t : ticks) {
        // Adding 0.5 rounds to the nearest second, as a floating-point span may come out just
        // below the whole number.
        EXPECT_EQ(int(doc->PhaseRemaining(t.time).GetTotalSeconds() + 0.5), t.secondsLeft) << t.time.Format().toStdString();
        doc->TickPhase(t.time);
        EXPECT_EQ(doc->MatchPhase, t.phaseAfter) << t.time.Format().toStdString();
    }
    EXPECT_EQ(doc->m_PausedRemaining, COleDateTimeSpan(0.0));
}

TEST_F(MatchCommands, ShownShotsAreMarkedByTheWindowAndNeverExceedTheScoredOnes) {
    CZudDoc* doc = newDoc();
    CErgebnis& r = doc->m_Data.Results[2];
    for (int i = 0; i < 3; ++i)
        r.SetShot(i, samples::measuredShot(std::uint16_t(90 + i), 0, 0, 500, 0));
    // A recount takes all scored shots as shown, so none is outstanding until MarkShown() reports
    // a lower number.
    doc->RecountShownShots();
    EXPECT_FALSE(doc->HasUnshownShots(2));
    doc->MarkShown(2, 1);
    EXPECT_TRUE(doc->HasUnshownShots(2));
    doc->MarkShown(2, 3);
    // Clearing the result leaves the shown count at 3, above the 0 shots scored, until
    // LimitShownToScored() lowers it.
    r.Clear();
    doc->LimitShownToScored(2);
    EXPECT_EQ(doc->ShownShotCounts[2], 0);
    EXPECT_FALSE(doc->HasUnshownShots(-1));
    EXPECT_FALSE(doc->HasUnshownShots(CZudData::kSlots));
}

TEST_F(MatchCommands, DeleteScoresAsksAndOnYesEmptiesVisitorsAndResultsKeepingThePhase) {
    WindowHooks hooks;
    CZudDoc* doc = newDoc();
    doc->m_Data.Bezoekers = QStringLiteral("Gasten");
    scoreTens(doc->m_Data, 0, 3, 2);
    doc->RecountShownShots();
    doc->OnStartCompetition();
    PictureWindowStandIn picture;
    doc->m_pGrafik = &picture;

    // Answering No must leave the data and the picture window untouched.
    dialogs.answer(IDNO);
    doc->OnCmdMsg(ID_DELETE_SCORES);
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].text, QStringLiteral("Wilt verwijderen?"));
    EXPECT_EQ(dialogs.boxes[0].type, unsigned(MB_YESNO | MB_ICONQUESTION));
    EXPECT_EQ(doc->m_Data.Bezoekers, QStringLiteral("Gasten"));
    EXPECT_EQ(doc->m_Data.Results[0].CountScored(), 3);
    EXPECT_TRUE(picture.calls.empty());

    dialogs.answer(IDYES);
    doc->OnCmdMsg(ID_DELETE_SCORES);
    EXPECT_TRUE(doc->m_Data.Bezoekers.isEmpty());
    EXPECT_EQ(doc->m_Data.Results[0].CountScored(), 0);
    EXPECT_EQ(doc->m_Data.Results[100].CountScored(), 0);
    EXPECT_EQ(doc->ShownShotCounts[0], 0);
    EXPECT_EQ(sheetOf(doc)->refreshes, 1);
    EXPECT_EQ(doc->MatchPhase, 2);
    // The order is part of the check: layout first, then fonts, then the repaint.
    EXPECT_EQ(picture.calls, (std::vector<QString>{"CalcLayout", "CreateFonts", "InvalidateAll"}));
    // The picture window is a local, so the document must let go of it before it goes out of
    // scope.
    doc->m_pGrafik = nullptr;
}

TEST_F(MatchCommands, ShootOffOpensOnlyForATiedPairing) {
    WindowHooks hooks;
    ShootOffStandIn* last = nullptr;
    int made = 0;
    TheDocumentWindows().createShootOffDialog = [&]() -> std::unique_ptr<IShootOffDialog> {
        auto d = std::make_unique<ShootOffStandIn>();
        last = d.get();
        ++made;
        return d;
    };
    CZudDoc* doc = newDoc();
    doc->m_Data.Anzahl = 2;
    // With two pairings in use, 3 to 2 and 1 to 2 are both decided, and the tie in the third does
    // not count.
    scoreTens(doc->m_Data, 0, 3, 2);
    scoreTens(doc->m_Data, 1, 1, 2);
    scoreTens(doc->m_Data, 2, 4, 4); // tied, but not in use

    doc->OnCmdMsg(ID_SHOOT_OFF);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(dialogs.texts(), std::vector<QString>{QStringLiteral("Kein Stechen erforderlich")});
    EXPECT_EQ(dialogs.boxes[0].icon(), unsigned(MB_ICONEXCLAMATION));
    // The sheet is read into the data even though the command ends in a message.
    EXPECT_EQ(sheetOf(doc)->sheetToData, 1);
    EXPECT_EQ(sheetOf(doc)->teamScores, 0);

    // Adds a second ten for the home side, which makes pairing 1 a tie at 2 to 2.
    scoreTens(doc->m_Data, 1, 2, 2);
    // Cancel comes first, so a single team score update after both rounds can only be due to OK.
    for (int answer : {IDCANCEL, IDOK}) {
        TheDocumentWindows().createShootOffDialog = [&, answer]() -> std::unique_ptr<IShootOffDialog> {
            auto d = std::make_unique<ShootOffStandIn>();
            d->answer = answer;
            last = d.get();
            return d;
        };
        doc->OnShootOff();
    }
    EXPECT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(sheetOf(doc)->teamScores, 1); // only after OK
    EXPECT_EQ(doc->m_pStechen, nullptr);
}

TEST_F(MatchCommands, ATransferWhileTheShootOffDialogIsOpenGoesOnlyThere) {
    WindowHooks hooks;
    ShootOffStandIn shootOff;
    CZudDoc* doc = newDoc();
    doc->m_Data.ParticipantNumber[101] = QStringLiteral("7");
    const CZudData before = doc->m_Data;
    shootOff.doc = doc;
    // The transfer arrives from inside DoModal(), while the dialog is open.
    shootOff.whileOpen = [&] { EXPECT_EQ(doc->ReceiveTransfer(transferFor(7, 3)), 1); };
    shootOff.DoModal();
    ASSERT_EQ(shootOff.received.size(), 1u);
    EXPECT_EQ(shootOff.received[0].m_wAnzahl, 3);
    EXPECT_TRUE(doc->m_Data == before);
    EXPECT_EQ(sheetOf(doc)->sheetToData, 0);
    EXPECT_EQ(sheetOf(doc)->refreshes, 0);
}

TEST_F(MatchCommands, ATransferOtherwiseTakesTheSheetThenFilesTheShotsThenRefreshes) {
    CZudDoc* doc = newDoc();
    doc->m_Data.ParticipantNumber[101] = QStringLiteral("7");
    // A name that so far exists only in the sheet. It must reach the data before the refresh,
    // which could otherwise overwrite it.
    sheetOf(doc)->pendingNames[1] = QStringLiteral("nog in het blad");
    EXPECT_EQ(doc->ReceiveTransfer(transferFor(7, 3)), 1);
    EXPECT_EQ(doc->m_Data.ParticipantName[1], QStringLiteral("nog in het blad"));
    EXPECT_EQ(doc->m_Data.Results[101].CountScored(), 3);
    EXPECT_EQ(doc->m_Data.Results[101].m_Shots[2].m_wValue, 92);
    EXPECT_EQ(sheetOf(doc)->refreshes, 1);
    EXPECT_EQ(doc->ShownShotCounts[101], 0); // the picture window has shown none of them yet
}

TEST_F(MatchCommands, PictureWindowOpensWithASheetAndClosesOnTheSecondCommand) {
    WindowHooks hooks;
    PictureWindowStandIn picture;
    int created = 0;
    TheDocumentWindows().createPictureWindow = [&](CZudDoc* d) -> IPictureWindow* {
        ++created;
        picture.doc = d;
        return &picture;
    };
    // A document without a sheet opens no picture window.
    auto viewless = std::make_unique<CZudDoc>();
    viewless->OnPictureWindow();
    EXPECT_EQ(created, 0);

    CZudDoc* doc = newDoc();
    doc->OnCmdMsg(ID_PICTURE_WINDOW);
    EXPECT_EQ(created, 1);
    EXPECT_EQ(picture.doc, doc);
    EXPECT_EQ(doc->m_pGrafik, &picture);
    EXPECT_EQ(sheetOf(doc)->sheetToData, 1);
    doc->OnCmdMsg(ID_PICTURE_WINDOW_2);
    EXPECT_EQ(doc->m_pGrafik, nullptr);
    EXPECT_EQ(picture.calls, std::vector<QString>{QStringLiteral("Close")});

    // Opened again so that closing the document has a window to take along, which brings the
    // second Close call.
    doc->OnPictureWindow();
    doc->OnCloseDocument(); // the document takes its picture window with it
    EXPECT_EQ(picture.calls.size(), 2u);
}
