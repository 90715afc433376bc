#include "shell/ShellHarness.h"

#include "competition/DocumentWindows.h"
#include "fixtures/PacketRecorder.h"
#include "fixtures/ScoringMachineEmulator.h"
#include "competition/CAwg.h"
#include "shell/CMyStatusBar.h"
#include "shell/ScoreDialogTransfer.h"

#include <gtest/gtest.h>

using shelltest::ShellFixture;

namespace {

CAwg transfer(int number, std::initializer_list<int> values) {
    CAwg awg;
    awg.m_nNr = number;
    for (int v : values) {
        CSchuss s;
        s.SetValue(std::uint16_t(v));
        awg.m_Schuss[awg.m_wAnzahl++] = s;
    }
    return awg;
}

// The open score dialog as the main frame sees it.
class FakeScoreDialog : public IScoreDialog, public IScoreDialogTransfer {
public:
    int slot = 0;
    CErgebnis grid;
    std::vector<int> added; // values given to AddShot
    int copiedOut = 0, copiedIn = 0;

    void OnCancel() override {}
    int EditedSlot() const override { return slot; }
    void GridToResult(CErgebnis& result) const override {
        result.AssignKeepingCount(grid);
        ++const_cast<FakeScoreDialog*>(this)->copiedOut;
    }
    void ResultToGrid(const CErgebnis& result) override {
        grid.AssignKeepingCount(result);
        ++copiedIn;
    }
    int room = 140; // shots the grid still takes
    bool AddShot(const CSchuss& shot) override {
        if (room == 0) return false;
        --room;
        added.push_back(shot.m_wValue);
        return true;
    }
};

struct PacketFixture : ShellFixture {
    void SetUp() override {
        ASSERT_TRUE(app.InitInstance());
        app.OnFileNew();
        ASSERT_NE(doc(0), nullptr);
        ASSERT_NE(doc(1), nullptr);
        for (int i : {0, 1}) {
            doc(i)->m_Data.ParticipantNumber[3] = QStringLiteral("17");
            doc(i)->m_Data.ParticipantNumber[104] = QStringLiteral("0");
        }
    }
    void TearDown() override {
        g_pErgDialog = nullptr;
        g_pErgDialogDoc = nullptr;
    }
    int scored(int docSlot, int slot) { return doc(docSlot)->m_Data.Results[slot].CountScored(); }
};

class RefusingShootOff : public IShootOffDialog {
public:
    int tries = 0;
    void SetDocument(CZudDoc*) override {}
    bool IsPairingTied(int) const override { return false; }
    int DoModal() override { return 0; }
    int ReceiveTransfer(const CAwg&) override { return ++tries, 0; }
};

} // namespace

TEST_F(PacketFixture, OnlyTheLowerSlotOfTwoThatKnowTheNumberTakesIt) {
    CAwg awg = transfer(17, {100, 95, 87});
    frame()->OnScoringPacket(&awg);
    EXPECT_EQ(scored(0, 3), 3);
    EXPECT_EQ(doc(0)->m_Data.Results[3].GetShot(1).m_wValue, 95);
    EXPECT_EQ(scored(1, 3), 0);
    EXPECT_EQ(awg.m_wAnzahl, 0);
    EXPECT_TRUE(dialogs.beeps.empty());
}

TEST_F(PacketFixture, NobodyTakesItAndThereIsNoScoreDialog) {
    for (int number : {99, 0}) { // 0 skips the documents, though slot 104 reads as 0
        SCOPED_TRACE(number);
        dialogs.beeps.clear();
        CAwg awg = transfer(number, {100});
        frame()->OnScoringPacket(&awg);
        EXPECT_EQ(scored(0, 104) + scored(1, 104) + scored(0, 3) + scored(1, 3), 0);
        ASSERT_EQ(dialogs.beeps.size(), 1u);
        EXPECT_EQ(dialogs.beeps[0], 0xFFFFFFFFu);
    }
    CAwg empty = transfer(17, {});
    frame()->OnScoringPacket(&empty);
    EXPECT_EQ(dialogs.beeps.size(), 1u); // no shots, nothing to say
}

TEST_F(PacketFixture, ScoreDialogKeepsTypedShotsOrTakesTheUnclaimedOnes) {
    FakeScoreDialog dlg;
    g_pErgDialog = &dlg;
    g_pErgDialogDoc = doc(0);

    // Unknown participant: the shots go into the dialog's grid.
    CAwg unknown = transfer(55, {91, 92});
    frame()->OnScoringPacket(&unknown);
    EXPECT_EQ(dlg.added, std::vector<int>({91, 92}));
    EXPECT_TRUE(dialogs.beeps.empty());

    // The participant the dialog edits: its unsaved shot stays, the new ones follow it.
    dlg.added.clear();
    dlg.slot = 3;
    dlg.grid.AssignKeepingCount(doc(0)->m_Data.Results[3]);
    CSchuss typed;
    typed.SetValue(77);
    dlg.grid.SetShot(0, typed);
    dlg.grid.Recompute();
    CAwg known = transfer(17, {100, 99});
    frame()->OnScoringPacket(&known);
    EXPECT_EQ(dlg.copiedOut, 1);
    EXPECT_EQ(dlg.copiedIn, 1);
    EXPECT_EQ(dlg.grid.CountScored(), 3);
    EXPECT_EQ(dlg.grid.GetShot(0).m_wValue, 77);
    EXPECT_EQ(dlg.grid.GetShot(2).m_wValue, 99);
    EXPECT_TRUE(dlg.added.empty()); // taken by the document, not added twice

    // The dialog edits another document's slot: no copies, the lower slot's document takes it.
    g_pErgDialogDoc = doc(1);
    CAwg other = transfer(17, {80});
    frame()->OnScoringPacket(&other);
    EXPECT_EQ(dlg.copiedOut, 1);
    EXPECT_EQ(scored(0, 3), 4);
}

TEST_F(PacketFixture, AFullScoreDialogTakesNoShotsAndSaysSo) {
    FakeScoreDialog dlg;
    g_pErgDialog = &dlg;
    g_pErgDialogDoc = doc(0);
    CMyStatusBar* bar = frame()->StatusBar();
    dlg.room = 1;
    CAwg awg = transfer(55, {91, 92, 93});
    frame()->OnScoringPacket(&awg);
    EXPECT_EQ(dlg.added, std::vector<int>({91})); // the rest was not offered on
    ASSERT_EQ(dialogs.beeps.size(), 1u);
    EXPECT_EQ(dialogs.beeps[0], 0xFFFFFFFFu);
    EXPECT_EQ(bar->currentMessage(),
              QStringLiteral("Schoten van de telmachine niet opgenomen: de score is vol."));
    EXPECT_EQ(scored(0, 3) + scored(1, 3), 0);

    // A grid with room again takes the shots without a word.
    bar->ShowIdleMessage();
    dlg.room = 140;
    CAwg next = transfer(55, {94});
    frame()->OnScoringPacket(&next);
    EXPECT_EQ(dlg.added, std::vector<int>({91, 94}));
    EXPECT_EQ(dialogs.beeps.size(), 1u);
    EXPECT_EQ(bar->currentMessage(), QStringLiteral("Gereed"));
}

TEST_F(PacketFixture, ARefusedTransferIsTriedTenTimesThenDropped) {
    RefusingShootOff shootOff;
    doc(0)->m_pStechen = &shootOff;
    std::vector<int> waits;
    const auto previous = CMainFrame::SetRetryWait([&](int ms) { waits.push_back(ms); });
    CAwg awg = transfer(17, {100});
    frame()->OnScoringPacket(&awg);
    CMainFrame::SetRetryWait(previous);
    doc(0)->m_pStechen = nullptr;
    EXPECT_EQ(shootOff.tries, 10);
    EXPECT_EQ(waits, std::vector<int>(10, 1000));
    EXPECT_EQ(scored(1, 3), 0); // the later document sees nothing
    EXPECT_TRUE(dialogs.beeps.empty());
}

// The link pane follows the scoring-machine emulator of the serial link.
TEST_F(ShellFixture, WatchdogShowsRikaWhileTheMachineTalksAndReopensWhenSilent) {
    fixtures::ScoringMachineEmulator machine(fixtures::ScoringMachineEmulator::Protocol::Rika);
    ASSERT_NO_FATAL_FAILURE(UseRikaMachineOnPort7(machine));
    machine.SetSilent(true);
    InstallScoringLink(&theComm); // as the program does at start
    ASSERT_TRUE(app.InitInstance()); // opens the link on port 7
    ASSERT_TRUE(theComm.IsOpen());
    CMyStatusBar* bar = frame()->StatusBar();
    EXPECT_EQ(bar->LinkText(), QStringLiteral("TSS"));

    // A machine that never answered: "????", and the port is opened again.
    bar->OnTimer();
    EXPECT_EQ(bar->LinkText(), QStringLiteral("????"));
    EXPECT_TRUE(theComm.IsOpen());

    // It starts answering: the next reopen finds it, and the pane shows it talking.
    machine.SetSilent(false);
    bar->OnTimer();
    ASSERT_TRUE(fixtures::PumpUntil([] { return theComm.IsAlive() != 0; }, 10000));
    bar->OnTimer();
    EXPECT_EQ(bar->LinkText(), QStringLiteral("RIKA"));
    EXPECT_EQ(theComm.IsAlive(), 0);

    // It falls silent: at most one answer was still on its way, so within three ticks "????".
    machine.SetSilent(true);
    int ticks = 0;
    while (bar->LinkText() != QStringLiteral("????") && ticks < 3) {
        bar->OnTimer();
        ++ticks;
    }
    EXPECT_EQ(bar->LinkText(), QStringLiteral("????"));
    app.ExitInstance();
    EXPECT_FALSE(theComm.IsOpen());
}
