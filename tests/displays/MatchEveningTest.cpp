// A match evening end to end: the options dialog, the picture window, the match time started from
// it, a scoring machine on a pseudo-terminal delivering two shooters' shots, the countdown, the
// spotlights one after the other and the return to the duel overview. With QUOR_SHOT_DIR set, the
// picture window is saved there at each step.
#include "displays/CGrafik.h"
#include "fixtures/FrameWriter.h"
#include "fixtures/PacketRecorder.h"
#include "fixtures/ScoringMachineEmulator.h"
#include "matchsheet/CMyEdit.h"
#include "matchsheet/COptions.h"
#include "matchsheet/CZudView.h"
#include "platform/FontSubstitutes.h"
#include "platform/Profile.h"
#include "platform/widgets/DialogTemplate.h"
#include "resources/CommandIds.h"
#include "shell/ShellHarness.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using shelltest::ShellFixture;

namespace {

void snapshot(QWidget* w, const char* name) {
    const QString dir = qEnvironmentVariable("QUOR_SHOT_DIR");
    if (!dir.isEmpty()) w->grab().save(dir + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"));
}

QByteArray machineTransfer(const char* number, int shots, int firstValue) {
    fixtures::RikaFrameSpec spec;
    spec.number = number;
    for (int i = 0; i < shots; ++i)
        spec.shots.push_back(fixtures::WireShot::make(firstValue + 3 * i, 150 + 40 * i, 60 * i - 120, 90 - 45 * i));
    return fixtures::rikaTransfer(spec);
}

struct MatchEvening : ShellFixture {
    DocumentWindows saved = TheDocumentWindows();
    MatchEvening() {
        InstallFontSubstitutes();
        UseMatchSheet();
        CGrafik::Install();
        TheDocumentWindows().runCompetitionOptions = [](CZudDoc*, CompetitionOptions& o) { return COptions::Run(o); };
    }
    ~MatchEvening() override { TheDocumentWindows() = saved; }
};

} // namespace

TEST_F(MatchEvening, OptionsPictureWindowMatchTimeAndTwoShootersFromTheMachine) {
    fixtures::ScoringMachineEmulator machine(fixtures::ScoringMachineEmulator::Protocol::Rika);
    ASSERT_NO_FATAL_FAILURE(UseRikaMachineOnPort7(machine));
    ASSERT_TRUE(app.InitInstance());
    CZudDoc* doc = g_OpenDocs[0];
    ASSERT_NE(doc, nullptr);
    auto* sheet = dynamic_cast<CZudView*>(doc->GetViews().front());
    ASSERT_NE(sheet, nullptr);

    // Four shooters and ten shots, typed into the options dialog.
    QTimer::singleShot(0, [] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        qobject_cast<QLineEdit*>(DialogItem(dialog, 1000))->setText(QStringLiteral("4"));
        qobject_cast<QLineEdit*>(DialogItem(dialog, 1021))->setText(QStringLiteral("10"));
        snapshot(dialog, "options");
        qobject_cast<QPushButton*>(DialogItem(dialog, 1))->click();
    });
    ASSERT_TRUE(doc->OnCmdMsg(ID_CONFIGURE_COMPETITION));
    EXPECT_EQ(doc->m_Data.Anzahl, 4);
    EXPECT_EQ(doc->m_Data.Schusszahl, 10);
    EXPECT_EQ(sheet->m_nBuiltShooters, 4);
    sheet->m_edHomeTeam->setText(QStringLiteral("SV De Roos"));
    sheet->m_edVisitorTeam->setText(QStringLiteral("SV Willem Tell"));
    sheet->m_edName[1]->setText(QStringLiteral("Kees Jansen"));
    sheet->m_edName[101]->setText(QStringLiteral("Anna Visser"));
    sheet->SheetToData();
    ASSERT_EQ(doc->m_Data.ParticipantNumber[1], QStringLiteral("2"));
    ASSERT_EQ(doc->m_Data.ParticipantNumber[101], QStringLiteral("6"));

    ASSERT_TRUE(doc->OnCmdMsg(ID_PICTURE_WINDOW));
    auto* grafik = dynamic_cast<CGrafik*>(doc->m_pGrafik);
    ASSERT_NE(grafik, nullptr);
    grafik->resize(1920, 1080);
    QApplication::processEvents();

    // F4 in the picture window starts the match time; the next tick shows 60:00 or 59:59.
    QTest::keyClick(grafik, Qt::Key_F4);
    EXPECT_EQ(doc->MatchPhase, 2);
    ASSERT_TRUE(fixtures::PumpUntil([&] { return grafik->RemainingTime.GetTotalSeconds() > 3590; }, 3000));
    snapshot(grafik, "overview-start");

    machine.QueueAnswer(machineTransfer("2", 6, 88));
    machine.QueueAnswer(machineTransfer("6", 4, 95));
    ASSERT_TRUE(fixtures::PumpUntil([&] { return grafik->SpotlightSlot() == 1; }, 15000));
    EXPECT_TRUE(grafik->IsShowingShots());
    fixtures::PumpFor(500);
    snapshot(grafik, "spotlight-home");
    ASSERT_TRUE(fixtures::PumpUntil([&] { return grafik->SpotlightSlot() == 101; }, 15000));
    EXPECT_EQ(doc->ShownShotCounts[1], 6);
    fixtures::PumpFor(1000);
    snapshot(grafik, "spotlight-visitor");
    ASSERT_TRUE(fixtures::PumpUntil([&] { return grafik->SpotlightSlot() == -1; }, 15000));
    EXPECT_EQ(doc->ShownShotCounts[101], 4);
    EXPECT_EQ(doc->m_Data.Results[1].CountScored(), 6);
    EXPECT_EQ(doc->m_Data.ParticipantName[1], QStringLiteral("Kees Jansen"));
    fixtures::PumpFor(600);
    snapshot(grafik, "overview-after");
    EXPECT_EQ(doc->MatchPhase, 2);

    // The second command closes it, and its place is kept.
    ASSERT_TRUE(doc->OnCmdMsg(ID_PICTURE_WINDOW));
    EXPECT_EQ(doc->m_pGrafik, nullptr);
    EXPECT_TRUE(Profile::HasProfileEntry(QStringLiteral("GrafikPosition"), QStringLiteral("Right")));
    app.ExitInstance();
}
