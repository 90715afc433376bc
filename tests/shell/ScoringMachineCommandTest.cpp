#include "shell/ShellHarness.h"

#include "fixtures/FixtureFiles.h"
#include "fixtures/PacketRecorder.h"
#include "fixtures/ScoringMachineEmulator.h"
#include "machinelink/CComPortList.h"
#include "machinelink/CComm.h"
#include "machinelink/CConfigAwg.h"
#include "platform/widgets/DialogTemplate.h"
#include "resources/CommandIds.h"
#include "shell/CMainToolBar.h"
#include "shell/CMyStatusBar.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

using shelltest::ShellFixture;

// "Telmachine" from the toolbar with a machine on a pseudo-terminal: pick it, OK, and the status
// bar's link pane changes; opened again, the same row is selected.
TEST_F(ShellFixture, ScoringMachineChosenFromTheToolbarTalksAndIsRemembered) {
    InstallScoringMachineDialog();
    fixtures::ScoringMachineEmulator machine(fixtures::ScoringMachineEmulator::Protocol::Rika);
    ASSERT_TRUE(machine.Start());
    machine.RegisterAsPort(12);
    ASSERT_TRUE(app.InitInstance());
    CMyStatusBar* status = frame()->StatusBar();
    status->OnTimer();
    EXPECT_EQ(status->LinkText(), QStringLiteral("????"));

    auto* button = qobject_cast<QToolButton*>(
        frame()->ToolBar()->widgetForAction(frame()->FindCommandAction(ID_CONFIGURE_SCORING_MACHINE)));
    ASSERT_NE(button, nullptr);
    auto pickAndOk = [&](std::uint32_t expectSelected) {
        bool ran = false;
        // Queued before the click, because click() returns only after the modal dialog has closed;
        // the timer fires inside the dialog's own event loop.
        QTimer::singleShot(0, [&] {
            auto* dlg = qobject_cast<CConfigAwg*>(QApplication::activeModalWidget());
            ASSERT_NE(dlg, nullptr);
            // A failed ASSERT above leaves only this lambda, so the check of ran after the click
            // also catches a dialog that never appeared.
            ran = true;
            EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Telmachine"));
            CComPortList* list = dlg->m_PortList;
            // The low 16 bits hold the port number; 0 means that no port was chosen yet.
            EXPECT_EQ(list->GetSelectedPort() & 0xFFFF, expectSelected);
            for (int i = 0; i < list->count(); ++i)
                if ((list->ItemData(i) & 0xFFFF) == 12) list->setCurrentRow(i);
            qobject_cast<QPushButton*>(DialogItem(dlg, 1))->click();
        });
        button->click();
        EXPECT_TRUE(ran);
    };
    pickAndOk(0);
    EXPECT_EQ(theComm.GetPort(), 12);
    ASSERT_TRUE(fixtures::PumpUntil([] { return theComm.IsAlive() != 0; }, 5000));
    status->OnTimer();
    EXPECT_EQ(status->LinkText(), QStringLiteral("RIKA"));

    pickAndOk(12);
}

namespace {

std::uint32_t storedPort() {
    CRegistry reg;
    std::uint32_t v = 0xDEADBEEF;
    EXPECT_TRUE(reg.Open(RegRoot::CurrentUser, QString::fromLatin1(kMakerKeyPath), KEY_READ));
    EXPECT_TRUE(reg.ReadDWORD(QStringLiteral("AWGPortEx"), v));
    return v;
}

// Starts the emulator as serial port 2 and stores the machine's port as stored in the maker key.
void startOnPort2AndStore(fixtures::ScoringMachineEmulator& machine, std::uint32_t stored) {
    ASSERT_TRUE(machine.Start());
    machine.RegisterAsPort(2);
    CRegistry reg;
    ASSERT_TRUE(reg.CreateKey(RegRoot::CurrentUser, QString::fromLatin1(kMakerKeyPath)));
    ASSERT_TRUE(reg.WriteDWORD(QStringLiteral("AWGPortEx"), stored));
    reg.Close();
}

} // namespace

// `quor broken.qor good.qor` with the machine on COM2: the watchdog ticks while the message about
// the damaged file stands, before the link is opened. The stored port stays, and the link opens on
// it once the start-up goes on.
TEST_F(ShellFixture, AWatchdogTickUnderAStartUpMessageKeepsTheStoredPort) {
    const QString good = testsupport::tempDir() + QStringLiteral("/good.qor");
    const QString broken = testsupport::tempDir() + QStringLiteral("/broken.qor");
    {
        CZudDoc saved;
        ASSERT_TRUE(saved.OnSaveDocument(good));
    }
    ASSERT_TRUE(fixtures::writeFile(broken, QByteArray::fromHex("05000000140000000000000005000000")));

    fixtures::ScoringMachineEmulator machine(fixtures::ScoringMachineEmulator::Protocol::Rika);
    ASSERT_NO_FATAL_FAILURE(startOnPort2AndStore(machine, 2));

    theComm.m_Info.m_nPort = 0; // as in a program just started: no settings read
    std::vector<QString> ticked;
    const MessageBoxHandler scripted = SetMessageBoxHandler([&](const MessageBoxRequest& r) {
        // The box stands longer than the watchdog's interval.
        if (frame() && frame()->StatusBar()) {
            frame()->StatusBar()->OnTimer();
            ticked.push_back(r.text);
        }
        return r.defaultAnswer();
    });
    app.SetArguments({broken, good});
    const bool started = app.InitInstance();
    SetMessageBoxHandler(scripted);
    ASSERT_TRUE(started);
    EXPECT_EQ(ticked, std::vector<QString>{QStringLiteral("Unerwartetes Dateiformat.")});
    EXPECT_EQ(storedPort(), 2u);
    EXPECT_EQ(theComm.GetPort(), 2);
    EXPECT_TRUE(theComm.IsOpen());
    EXPECT_TRUE(machine.WaitForBytes(0, 1, 5000)); // the machine hears the start-up
    frame()->StatusBar()->OnTimer();
    EXPECT_EQ(storedPort(), 2u);
}

// AWGPortEx=258 with a machine on COM2: no port is opened, the pane never shows the machine, and
// the watchdog's ticks leave the stored value alone.
TEST_F(ShellFixture, AStoredPortAbove255IsNoMachineAndStaysStored) {
    fixtures::ScoringMachineEmulator machine(fixtures::ScoringMachineEmulator::Protocol::Rika);
    ASSERT_NO_FATAL_FAILURE(startOnPort2AndStore(machine, 0x102));
    ASSERT_TRUE(app.InitInstance());
    EXPECT_FALSE(theComm.IsOpen());
    CMyStatusBar* status = frame()->StatusBar();
    for (int i = 0; i < 3; ++i) {
        status->OnTimer();
        EXPECT_EQ(status->LinkText(), QStringLiteral("????"));
    }
    EXPECT_FALSE(theComm.IsOpen());
    EXPECT_EQ(storedPort(), 0x102u);
    EXPECT_FALSE(machine.WaitForBytes(0, 1, 300)) << machine.Received().toHex().constData();
}
