// A shot from the scoring-machine emulator, through the serial link and the main frame's hand-off,
// lands in the open shoot-off dialog.
#include "shell/ShellHarness.h"

#include "fixtures/FrameWriter.h"
#include "fixtures/PacketRecorder.h"
#include "fixtures/ScoringMachineEmulator.h"
#include "machinelink/CComm.h"
#include "matchsheet/CMyEdit.h"
#include "matchsheet/CStechen.h"

#include <QTest>
#include <QTimer>

using shelltest::ShellFixture;

TEST_F(ShellFixture, AMachineShotReachesTheOpenShootOffDialog) {
    fixtures::ScoringMachineEmulator machine(fixtures::ScoringMachineEmulator::Protocol::Rika);
    ASSERT_NO_FATAL_FAILURE(UseRikaMachineOnPort7(machine));
    ASSERT_TRUE(app.InitInstance());
    ASSERT_TRUE(theComm.IsOpen());
    app.OnFileNew();
    CZudDoc* d = doc(0);
    ASSERT_NE(d, nullptr);
    d->m_Data.Anzahl = 2;
    d->m_Data.ParticipantNumber[1] = QStringLiteral("4711");
    d->m_Data.ParticipantNumber[101] = QStringLiteral("815");
    // Equal totals of 377 put slots 1 and 101 in a tie, while slot 0 stays below at 370. The
    // machine sends number 815, which belongs to slot 101.
    d->m_Data.Results[1].m_nTotal = d->m_Data.Results[101].m_nTotal = 377;
    d->m_Data.Results[0].m_nTotal = 370;

    InstallShootOffDialog();
    bool arrived = false;
    // Queued before OnShootOff because that call blocks while the modal dialog runs; the lambda
    // then executes inside the dialog's event loop. A failed ASSERT leaves just the lambda, so
    // arrived stays false and the check after the call fails too.
    QTimer::singleShot(0, [&] {
        auto* dlg = qobject_cast<CStechen*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        fixtures::RikaFrameSpec spec;
        spec.number = "815";
        spec.shots = {fixtures::WireShot::make(97, 1500, 120, -340)};
        machine.QueueAnswer(fixtures::rikaTransfer(spec));
        // Cells run in strides of five per slot, so 5 * 101 = 505 is slot 101's first shoot-off
        // shot.
        arrived = fixtures::PumpUntil([&] { return dlg->WorkingShot(5 * 101).m_wState == SHOT_MEASURED; }, 10000);
        // The value counts tenths and the field shows whole rings: 97 gives 9.
        EXPECT_EQ(dlg->Field(5 * 101)->text(), QStringLiteral("9"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    d->OnShootOff();
    EXPECT_TRUE(arrived);
    const CSchuss& s = d->m_Data.Results[101].m_ShootOff[0];
    EXPECT_EQ(s.m_wValue, 97);
    EXPECT_EQ(s.m_nX, 120);
    EXPECT_EQ(s.m_nY, -340);
    EXPECT_EQ(d->m_Data.Results[101].m_Shots[0].m_wState, SHOT_EMPTY); // not taken as a match shot
}
