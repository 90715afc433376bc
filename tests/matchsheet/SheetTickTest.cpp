#include "SheetHarness.h"
#include "competition/CompetitionSamples.h"
#include "fixtures/PictureWindowStandIn.h"
#include "fixtures/ShootOffStandIn.h"
#include "matchsheet/CMyEdit.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"

#include <QLabel>

#include <gtest/gtest.h>

using fixtures::PictureWindowStandIn;

namespace {

struct SheetTick : ::testing::Test {
    SheetHarness s;
    PictureWindowStandIn grafik;
    COleDateTime now{COleDateTime(2024, 3, 9, 20, 0, 0)};
    Clock::Source previous;

    SheetTick() {
        previous = Clock::SetSource([this] { return now; });
        s.createAndBuild();
        s.view->m_Tick.stop(); // the test ticks by hand
        grafik.doc = s.doc.get();
    }
    // Runs before the members go. grafik is destroyed ahead of s, so the document must let go of
    // it first; the clock source uses this, so the earlier one has to return while now still
    // exists.
    ~SheetTick() override {
        s.doc->m_pGrafik = nullptr;
        Clock::SetSource(std::move(previous));
    }
    void openPicture() { s.doc->m_pGrafik = &grafik; }
    void tick(int n = 1) {
        for (int i = 0; i < n; ++i)
            s.view->OnTimer();
    }
    // The slot's result gets shots up to count, as a transfer would bring them.
    void score(int slot, int count) {
        // Shots are written from index 0, so count is the total, not an addition. ShownShotCounts
        // is left alone; its lag behind the result is what makes a later tick show the slot.
        CErgebnis& r = s.data->Results[slot];
        for (int i = 0; i < count; ++i)
            r.m_Shots[i] = samples::measuredShot(95, 10 * i, 0, 1000, 7);
        r.Recompute();
    }
};


} // namespace

TEST_F(SheetTick, TheTickRunsFromTheInitialUpdate) {
    SheetHarness other;
    other.create();
    EXPECT_FALSE(other.view->m_Tick.isActive());
    other.build();
    EXPECT_TRUE(other.view->m_Tick.isActive());
}

TEST_F(SheetTick, TheCountdownShowsTheTimeLeftOnEveryTickAndEndsThePhaseAtItsEnd) {
    openPicture();
    s.doc->m_Data.ZeitWettkampf = 60;
    s.doc->OnStartCompetition();
    now = now + COleDateTimeSpan(0, 0, 56, 40); // 3:20 left
    tick(3);
    EXPECT_EQ(grafik.countdowns, (std::vector<long long>{200, 200, 200}));
    EXPECT_EQ(s.doc->MatchPhase, 2);

    // A leftover minute, set so that the check below can show that the end of a phase clears it.
    s.doc->m_PausedRemaining = COleDateTimeSpan(0, 0, 1, 0);
    now = s.doc->m_PhaseEnd; // an end equal to now is over
    tick();
    ASSERT_EQ(grafik.countdowns.size(), 4u);
    EXPECT_EQ(grafik.countdowns.back(), 0);
    EXPECT_EQ(grafik.remaining.GetStatus(), COleDateTimeSpan::valid);
    EXPECT_EQ(s.doc->MatchPhase, 0);
    EXPECT_EQ(s.doc->m_PausedRemaining, COleDateTimeSpan(0.0));
    tick(2);
    EXPECT_EQ(grafik.countdowns.size(), 4u); // drawn once

    // Pause and resume afterwards starts from no time left: over at the next tick.
    s.doc->OnPauseStop();
    EXPECT_EQ(s.doc->MatchPhase, 1);
    tick();
    EXPECT_EQ(grafik.countdowns.back(), 0);
    EXPECT_EQ(s.doc->MatchPhase, 0);
}

TEST_F(SheetTick, APhaseWhoseEndPassedWithoutAPictureWindowEndsAtTheFirstTickWithOne) {
    s.doc->m_Data.ZeitVorkampf = 5;
    s.doc->OnStartPreparation();
    now = now + COleDateTimeSpan(0, 0, 7, 0);
    // Two minutes past the end, but without a picture window a tick does not end the phase. The
    // late countdown then shows 0, not a negative time.
    tick(4);
    EXPECT_EQ(s.doc->MatchPhase, 1);
    openPicture();
    tick();
    EXPECT_EQ(grafik.countdowns, std::vector<long long>{0});
    EXPECT_EQ(s.doc->MatchPhase, 0);
}

TEST_F(SheetTick, ANewShotIsShownForAnzeigeSchussSecondsThenTheSheetAndTheOverviewReturn) {
    openPicture();
    s.data->AnzeigeSchuss = 3;
    score(1, 1);
    s.view->m_edName[0]->setText(QStringLiteral("Jansen")); // being typed, not in the record yet
    const QString before = s.view->m_stSeries1[1]->text();
    tick();
    EXPECT_EQ(grafik.shown, std::vector<int>{1});
    EXPECT_EQ(s.doc->ShownShotCounts[1], 1);
    EXPECT_EQ(s.view->m_bSpotlight, 1);
    // Three seconds are six ticks of half a second. The tick that started the spotlight does not
    // count, so five more leave it standing.
    tick(5);
    EXPECT_EQ(grafik.count("InvalidateAll"), 0);
    EXPECT_EQ(s.view->m_stSeries1[1]->text(), before); // not refreshed yet
    tick(); // the sixth: three seconds
    EXPECT_EQ(grafik.count("InvalidateAll"), 1);
    EXPECT_EQ(s.view->m_bSpotlight, 0);
    EXPECT_NE(s.view->m_stSeries1[1]->text(), before);
    // The refresh takes typed text into the record first; filling the fields from the record
    // without that would wipe out the name.
    EXPECT_EQ(s.data->ParticipantName[0], QStringLiteral("Jansen"));
    EXPECT_EQ(s.view->m_edName[0]->text(), QStringLiteral("Jansen"));
    tick(4);
    EXPECT_EQ(grafik.shown.size(), 1u);
    EXPECT_EQ(grafik.count("InvalidateAll"), 1);
}

TEST_F(SheetTick, TheLowestSlotWithNewShotsGoesFirstAndTheNextOnTheFollowingTick) {
    openPicture();
    score(104, 2);
    score(3, 1);
    tick();
    tick();
    EXPECT_EQ(grafik.shown, (std::vector<int>{3, 104}));
    // Slot 104 took over without waiting for slot 3 to run out, and its time starts afresh at 6
    // ticks.
    EXPECT_EQ(s.view->m_nSpotlightTicks, 6);
}

TEST_F(SheetTick, AnzeigeSchussZeroOrNoPictureWindowShowsNobodyAndKeepsTheShotsUnshown) {
    score(2, 3);
    tick(3); // no picture window
    EXPECT_EQ(s.doc->ShownShotCounts[2], 0);
    openPicture();
    s.data->AnzeigeSchuss = 0;
    tick(3);
    EXPECT_TRUE(grafik.calls.empty());
    EXPECT_EQ(s.doc->ShownShotCounts[2], 0);
    // Opened with shots waiting, the window shows them at the next tick.
    s.data->AnzeigeSchuss = 3;
    tick();
    EXPECT_EQ(grafik.shown, std::vector<int>{2});
}

TEST_F(SheetTick, TheShootOffDialogSuspendsTheSpotlightButNotTheCountdown) {
    openPicture();
    s.doc->m_Data.ZeitWettkampf = 60;
    s.doc->OnStartCompetition();
    score(0, 1);
    tick(); // the spotlight starts: 6 ticks
    tick(2);
    fixtures::ShootOffStandIn shootOff;
    s.doc->m_pStechen = &shootOff;
    score(100, 1);
    tick(10);
    EXPECT_EQ(grafik.shown, std::vector<int>{0});
    EXPECT_EQ(s.view->m_nSpotlightTicks, 4); // frozen
    EXPECT_EQ(grafik.count("InvalidateAll"), 0);
    // One tick, then two, then ten under the dialog: 1 + 2 + 10 = 13 countdowns.
    EXPECT_EQ(grafik.countdowns.size(), 13u);
    s.doc->m_pStechen = nullptr;
    tick();
    EXPECT_EQ(grafik.shown, (std::vector<int>{0, 100}));
}

TEST_F(SheetTick, WhileTheShotsAreStillAppearingTheSpotlightWaitsForThem) {
    openPicture();
    score(0, 1);
    score(1, 1);
    tick();
    grafik.showingShots = true;
    // Far more than the six ticks of a spotlight, with slot 1 waiting as well.
    tick(20);
    EXPECT_EQ(grafik.shown, std::vector<int>{0}); // nobody takes the window over
    EXPECT_EQ(grafik.count("InvalidateAll"), 0);
    grafik.showingShots = false;
    tick();
    EXPECT_EQ(grafik.shown, (std::vector<int>{0, 1}));
}

TEST_F(SheetTick, APictureWindowClosedDuringASpotlightEndsItWithoutARepaint) {
    openPicture();
    score(0, 1);
    tick();
    s.doc->m_pGrafik = nullptr;
    tick(6);
    EXPECT_EQ(s.view->m_bSpotlight, 0);
    EXPECT_EQ(grafik.count("InvalidateAll"), 0);
}
