/*
 * Drives the whole path from a toolbar click through the modal port dialog to the serial link,
 * with an emulated machine answering on port 12. The status bar is refreshed by calling OnTimer
 * directly, so each check of the link text needs such a call first. The dialog is opened twice to
 * show that the choice is kept.
 */
#include "shell/ShellHarness.h"

#include "fixtures/PacketRecorder.h"
#include "fixtures/ScoringMachineEmulator.h"
#include "machinelink/CComPortList.h"
#include "machinelink/CComm.h"
#include "machinelink/CConfigAwg.h"
#include "platform/widgets/DialogTemplate.h"
#include "resources/CommandIds.h"
#include "shell/CMainToolBar.h"
#include "shell/CMyStatusBar.h"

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
