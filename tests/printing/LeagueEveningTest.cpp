// A league evening as the secretary prints it: the shots come from the scoring-machine emulator,
// the match report is previewed and printed from the menu commands, and a shooter's score dialog
// prints his shot-picture page with its button "Afdrukken".
#include "printing/PrintHarness.h"
#include "printing/PrintSamples.h"
#include "shell/ShellHarness.h"

#include "fixtures/FrameWriter.h"
#include "fixtures/PacketRecorder.h"
#include "fixtures/ScoringMachineEmulator.h"
#include "machinelink/CComm.h"
#include "matchsheet/CErgDialog.h"
#include "matchsheet/CSXButton.h"
#include "matchsheet/CZudView.h"
#include "platform/widgets/MDIChildWnd.h"
#include "platform/widgets/PrintPreviewWnd.h"
#include "resources/CommandIds.h"

#include <QFile>
#include <QPushButton>

namespace {

struct LeagueEvening : shelltest::ShellFixture {
    void SetUp() override {
        UseMatchSheet();
        ASSERT_NO_FATAL_FAILURE(UseRikaMachineOnPort7(machine));
        ASSERT_TRUE(app.InitInstance());
        ASSERT_NE(doc(0), nullptr);
        view = dynamic_cast<CZudView*>(frame()->MDIGetActive()->GetActiveView());
        ASSERT_NE(view, nullptr);
    }
    void TearDown() override {
        if (g_pErgDialog) g_pErgDialog->OnCancel();
        SetPrintDialogHook(nullptr);
    }
    fixtures::ScoringMachineEmulator machine{fixtures::ScoringMachineEmulator::Protocol::Rika};
    CZudView* view = nullptr;
};

TEST_F(LeagueEvening, ShotsFromTheMachinePreviewedAndPrintedThenAShootersPage) {
    // The sheet as the secretary fills it in: header, names and numbers, no shots yet.
    CZudData& d = doc(0)->m_Data;
    printsamples::fillEvening(d);
    for (CErgebnis& r : d.Results)
        r.Clear();
    view->OnRecordLoaded();
    view->RefreshResults(); // names and numbers into the rows, as if typed

    // Every shooter's 20 shots from the machine.
    for (int i = 0; i < 5; ++i)
        for (int side = 0; side < 2; ++side) {
            const int slot = side * 100 + i;
            fixtures::RikaFrameSpec spec;
            spec.number = d.ParticipantNumber[slot].toLatin1();
            for (int k = 0; k < 20; ++k)
                spec.shots << fixtures::WireShot::make(90 + (slot + k * 3) % 19, 500 + k * 40, (k * 41) % 500 - 250,
                                                       (k * 67 + slot) % 500 - 250);
            machine.QueueAnswer(fixtures::rikaTransfer(spec));
            ASSERT_TRUE(fixtures::PumpUntil([&] { return d.Results[slot].CountScored() == 20; }, 10000))
                << "slot " << slot;
        }
    EXPECT_GT(d.Results[0].m_nTotal, 180);

    // Print preview of "Comp. Bericht" from the menu command.
    doc(0)->Ausgabeform = 3;
    const QString report = printToPdf(QStringLiteral("avond.pdf"));
    frame()->OnCommand(ID_FILE_PRINT_PREVIEW);
    auto* preview = view->findChild<CPrintPreviewWnd*>(QStringLiteral("PrintPreview"));
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->PageCount(), 1);
    preview->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Printed with Ctrl+P's command.
    frame()->OnCommand(ID_FILE_PRINT);
    ASSERT_EQ(pdfPageCount(report), 1);
    const QString reportText = pdfText(report);
    EXPECT_TRUE(reportText.contains(QStringLiteral("Comp. Bericht")));
    EXPECT_TRUE(reportText.contains(QString::number(d.Results[104].m_nTotal)));
    EXPECT_TRUE(reportText.contains(QStringLiteral("Handtekening teamleider:")));
    EXPECT_TRUE(reportText.contains(QStringLiteral("Gerrit de Groot")));

    // A shooter's score dialog prints his shot-picture page, whatever the layout.
    view->m_Buttons[102]->click();
    QApplication::processEvents();
    auto* dialog = dynamic_cast<CErgDialog*>(g_pErgDialog);
    ASSERT_NE(dialog, nullptr);
    const QString page = printToPdf(QStringLiteral("schotbeeld.pdf"));
    auto* print = dialog->findChild<QPushButton*>();
    for (QPushButton* b : dialog->findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("Afdrukken")) print = b;
    ASSERT_NE(print, nullptr);
    print->click();
    QApplication::processEvents();
    ASSERT_EQ(pdfPageCount(page), 1);
    if (const QString out = qEnvironmentVariable("QUOR_PRINT_OUT"); !out.isEmpty()) {
        QFile::remove(out + QStringLiteral("/schotbeeld.pdf"));
        QFile::copy(page, out + QStringLiteral("/schotbeeld.pdf"));
    }
    const QString pageText = pdfText(page);
    EXPECT_TRUE(pageText.contains(QStringLiteral("Willem de Boer")));
    EXPECT_TRUE(pageText.contains(QStringLiteral("SV Willem Tell 2")));
    EXPECT_TRUE(pageText.contains(QStringLiteral("Mouche")));
    EXPECT_TRUE(pageText.contains(QString::number(d.Results[102].m_nTotal)));
    EXPECT_FALSE(pageText.contains(QStringLiteral("Comp. Bericht")));
}

} // namespace
