#include "shell/ShellHarness.h"

#include "competition/DocumentWindows.h"
#include "fixtures/PacketRecorder.h"
#include "fixtures/ScoringMachineEmulator.h"
#include "competition/CAwg.h"
#include "shell/CMyStatusBar.h"
#include "fixtures/ShotBuilders.h"

#include <gtest/gtest.h>

using shelltest::ShellFixture;

namespace {

CAwg transfer(int number, std::initializer_list<int> values) {
    return fixtures::Transfer(number, values);
}

} // namespace

// The main frame hands each transfer to the routing and beeps for shots that nobody takes.
TEST_F(ShellFixture, AMachineTransferThatNobodyTakesBeepsOnce) {
    ASSERT_TRUE(app.InitInstance());
    CAwg nobody = transfer(99, {100});
    frame()->OnScoringPacket(&nobody);
    ASSERT_EQ(dialogs.beeps.size(), 1u);
    EXPECT_EQ(dialogs.beeps[0], 0xFFFFFFFFu);
    CAwg empty = transfer(17, {});
    frame()->OnScoringPacket(&empty);
    EXPECT_EQ(dialogs.beeps.size(), 1u);
}

// A full score dialog: the routing stops, and the frame beeps and says so on the status bar, until
// a later transfer's shots are taken.
TEST_F(ShellFixture, AFullScoreDialogBeepsAndTheStatusBarSaysSo) {
    struct FullScoreDialog : IScoreDialog {
        bool full = true;
        void OnCancel() override {}
        bool AddShot(const CSchuss&) override { return !full; }
    } dlg;
    const QString notice = QStringLiteral("Schoten van de telmachine niet opgenomen: de score is vol.");
    ASSERT_TRUE(app.InitInstance());
    g_pErgDialog = &dlg;
    g_pErgDialogDoc = doc(0);
    CAwg awg = transfer(55, {91, 92});
    frame()->OnScoringPacket(&awg);
    ASSERT_EQ(dialogs.beeps.size(), 1u);
    EXPECT_EQ(dialogs.beeps[0], 0xFFFFFFFFu);
    EXPECT_EQ(frame()->StatusBar()->currentMessage(), notice);

    // A transfer without shots takes nothing: the notice stays.
    CAwg empty = transfer(55, {});
    frame()->OnScoringPacket(&empty);
    EXPECT_EQ(frame()->StatusBar()->currentMessage(), notice);
    // The next shots taken clear it; another message stays where it is.
    dlg.full = false;
    CAwg taken = transfer(55, {93});
    frame()->OnScoringPacket(&taken);
    EXPECT_EQ(frame()->StatusBar()->currentMessage(), QStringLiteral("Gereed"));
    frame()->StatusBar()->showMessage(QStringLiteral("Iets anders"));
    CAwg more = transfer(55, {94});
    frame()->OnScoringPacket(&more);
    EXPECT_EQ(frame()->StatusBar()->currentMessage(), QStringLiteral("Iets anders"));
    g_pErgDialog = nullptr;
    g_pErgDialogDoc = nullptr;
    EXPECT_EQ(dialogs.beeps.size(), 1u);
}

// The link pane follows the scoring-machine emulator of the serial link.
TEST_F(ShellFixture, WatchdogShowsRikaWhileTheMachineTalksAndReopensWhenSilent) {
    fixtures::ScoringMachineEmulator machine(fixtures::ScoringMachineEmulator::Protocol::Rika);
    ASSERT_NO_FATAL_FAILURE(UseRikaMachineOnPort7(machine));
    machine.SetSilent(true);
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
