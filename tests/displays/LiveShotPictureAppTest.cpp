// The live shot picture in the running application, as an operator meets it: the score button opens
// it, typed shots and shots a scoring machine (the emulator on a pseudo-terminal) delivers show up on
// it at once, the active shot is highlighted, a full series gets its mean cross, new colours from
// the options show, and the picture saves as files that another program opens.
#include "ShotPictureHarness.h"
#include "displays/COptionsSchussbild.h"
#include "displays/Displays.h"
#include "fixtures/FrameWriter.h"
#include "fixtures/PacketRecorder.h"
#include "fixtures/ScoringMachineEmulator.h"
#include "machinelink/CComm.h"
#include "matchsheet/ScoreDialogHarness.h"
#include "matchsheet/CZudView.h"
#include "platform/CRegistry.h"
#include "platform/FontSubstitutes.h"
#include "platform/widgets/CXColorPickerXP.h"
#include "shell/ShellHarness.h"
#include "support/PilReader.h"
#include "support/TestSupport.h"
#include "support/GlobalGuard.h"

#include <QPushButton>
#include <QTimer>
#include <QTest>
#include <gtest/gtest.h>

using namespace shotpicture;

namespace {

constexpr int kPort = 7;

void WriteMakerDword(const char* name, std::uint32_t value) {
    CRegistry reg;
    ASSERT_TRUE(reg.CreateKey(RegRoot::CurrentUser, QString::fromLatin1(kMakerKeyPath)));
    ASSERT_TRUE(reg.WriteDWORD(QString::fromLatin1(name), value));
}

struct LiveShotPictureApp : shelltest::ShellFixture {
    const testsupport::GlobalGuard<ShotPictureSettings> keepSettings{TheShotPictureSettings};
    fixtures::ScoringMachineEmulator machine{fixtures::ScoringMachineEmulator::Protocol::Rika};

    void SetUp() override {
        ASSERT_TRUE(machine.Start());
        machine.RegisterAsPort(kPort);
        WriteMakerDword("AWGPortEx", kPort);
        WriteMakerDword("RIKAAwg", 1);
        WriteMakerDword("RotScheibe", 0);
        UseMatchSheet();
        CZudApp::InstallMessageFilter();
        InstallFontSubstitutes(); // as the program does at start
        InstallDisplays();
        ASSERT_TRUE(app.InitInstance());
        ASSERT_NE(doc(0), nullptr);
        ASSERT_TRUE(theComm.IsOpen());
    }
    void TearDown() override {
        if (g_pErgDialog) g_pErgDialog->OnCancel();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        theComm.Shutdown();
        TheLiveShotPictureFactory() = nullptr;
    }
    CSchussbild* picture() const { return dynamic_cast<CSchussbild*>(g_pSchussbild); }
    CErgDialog* dialog() const { return ScoreDialogFixture::dialog(); }
    QImage screen() const { return picture()->grab().toImage(); }
    // The pixel at a shot's centre on the screen picture.
    QRgb AtShot(const CSchuss& s) {
        CScheibe t;
        RecordingDeviceContext dc;
        t.SetDC(&dc, 1, 1);
        t.SetRect(picture()->TargetRect(), 0);
        return screen().pixel(t.GetCenterX() + t.ToPixels(s.m_nX), t.GetCenterY() - t.ToPixels(s.m_nY));
    }
};

QRgb ToQRgb(ColorRef c) {
    return qRgb(RedOf(c), GreenOf(c), BlueOf(c));
}

} // namespace

TEST_F(LiveShotPictureApp, FollowsTypedAndMachineShotsAndSavesWhatItShows) {
    const QString keep = qEnvironmentVariable("QUOR_KEEP_PICTURES");
    CZudDoc* d = doc(0);
    auto* v = dynamic_cast<CZudView*>(d->GetViews().front());
    ASSERT_NE(v, nullptr);
    v->m_edNumber[0]->setText(QStringLiteral("17"));
    d->m_Data.ParticipantNumber[0] = QStringLiteral("17");
    v->m_edName[0]->setText(QStringLiteral("Jan de Vries"));

    // The score button opens the dialog and the one live picture beside it.
    v->m_Buttons[0]->click();
    QApplication::processEvents();
    ASSERT_NE(dialog(), nullptr);
    QApplication::setActiveWindow(dialog());
    QApplication::processEvents();
    ASSERT_NE(picture(), nullptr);
    EXPECT_TRUE(picture()->isVisible());
    picture()->resize(420, 420);
    QApplication::processEvents();

    // Typed shots: the series panel has them, the first series' active shot is the next one.
    ScoreDialogFixture::type("98");
    QApplication::processEvents();
    EXPECT_EQ(picture()->ShotCount(), 10);
    EXPECT_EQ(picture()->FirstShot(), 0);
    {
        RecordingDeviceContext dc;
        picture()->CalcLayout();
        picture()->DrawPicture(dc);
        EXPECT_EQ(TextsEqual(dc, QStringLiteral("9")).size(), 1u);
        EXPECT_EQ(TextsEqual(dc, QStringLiteral(" Jan de Vries")).size(), 1u);
    }
    KeepPicture(screen(), QStringLiteral("app-1-typed.png"));

    // The machine delivers eight measured shots for number 17: the series is full.
    QVector<fixtures::WireShot> shots;
    const int xs[8] = {120, -80, 40, -150, 60, 10, -30, 90};
    const int ys[8] = {60, -40, 130, 20, -110, 80, -60, -20};
    for (int i = 0; i < 8; ++i) shots << fixtures::WireShot::make(100 + i % 9, 1000 + i, xs[i], ys[i]);
    fixtures::RikaFrameSpec spec;
    spec.number = "17";
    spec.shots = shots;
    machine.QueueAnswer(fixtures::rikaTransfer(spec));
    ASSERT_TRUE(fixtures::PumpUntil([&] { return dialog()->m_Grid->m_Result.CountScored() >= 10; }, 10000));
    QApplication::processEvents();
    const CErgebnis& r = dialog()->m_Grid->m_Result;
    EXPECT_EQ(r.GetShotState(9), SHOT_MEASURED);
    EXPECT_EQ(r.GetShot(9).m_nX, 90);

    // The picture follows at once: the active shot in its colour, the others in the shot colour,
    // the mean cross of the series.
    const ShotPictureSettings& s = TheShotPictureSettings;
    const int active = picture()->ActiveShot();
    ASSERT_GE(active, 2);
    ASSERT_LE(active, 9);
    EXPECT_EQ(picture()->ShotCount(), 10);
    {
        RecordingDeviceContext dc;
        picture()->CalcLayout();
        picture()->DrawPicture(dc);
        int cross = 0;
        for (const DcOp& op : dc.OpsOf(DcOp::Line))
            if (op.pen.color == s.ScreenColours[SchussZentrum]) ++cross;
        EXPECT_EQ(cross, 2);
        // the first series' sum, and the total of the two (the second is still empty)
        EXPECT_EQ(TextsEqual(dc, QString::number(r.m_Series[0])).size(), 2u);
    }
    if (active >= 2 && r.GetShotState(active) == SHOT_MEASURED) {
        // a shot lying under no later shot shows its own fill
        EXPECT_EQ(AtShot(r.GetShot(active)), ToQRgb(s.ScreenColours[SchussAktiv]));
    }
    EXPECT_EQ(AtShot(r.GetShot(5)), ToQRgb(s.ScreenColours[Schuss]));
    KeepPicture(screen(), QStringLiteral("app-2-machine.png"));

    // "Instellingen" of the picture's menu reaches the document, which opens the options.
    bool opened = false;
    QTimer::singleShot(0, [&] {
        if (auto* options = qobject_cast<COptionsSchussbild*>(QApplication::activeModalWidget())) {
            opened = true;
            options->reject();
        }
    });
    picture()->OnSettings();
    EXPECT_TRUE(opened);

    // New colours from the options dialog show on the open picture.
    CXColorPickerXP::Chooser previous = CXColorPickerXP::SetChooser([](ColorRef, QWidget*, ColorRef& c) {
        c = 0x602000; // a dark blue shot
        return true;
    });
    {
        COptionsSchussbild options(frame());
        options.show();
        QTest::mouseClick(options.ScreenPicker(Schuss), Qt::LeftButton);
        QTest::mouseClick(options.findChild<QPushButton*>(QStringLiteral("Ok")), Qt::LeftButton);
    }
    CXColorPickerXP::SetChooser(previous);
    QApplication::processEvents();
    EXPECT_EQ(AtShot(r.GetShot(5)), qRgb(0x00, 0x20, 0x60));
    KeepPicture(screen(), QStringLiteral("app-3-colours.png"));
    EXPECT_EQ(TheShotPictureSettings.FontNames[0], QStringLiteral("Arial")); // shown as its stand-in, kept

    // Saved through the context menu's dialog as PNG and JPEG: another program opens them.
    const QImage shown = screen();
    for (const char* name : {"Schotbeeld.png", "Schotbeeld.jpg"}) {
        const QString path = QDir(keep.isEmpty() ? testsupport::tempDir() : keep).filePath(QString::fromLatin1(name));
        dialogs.choose(path);
        picture()->OnSaveAs();
        const testsupport::PilImage read = testsupport::ReadWithPil(path);
        ASSERT_TRUE(read.ok) << name << read.error.toStdString();
        EXPECT_EQ(QSize(read.width, read.height), shown.size());
    }

    // OK of the score dialog closes the picture.
    QApplication::setActiveWindow(dialog());
    dialog()->m_Grid->setFocus();
    QApplication::processEvents();
    ScoreDialogFixture::key(Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(g_pErgDialog, nullptr);
    EXPECT_EQ(g_pSchussbild, nullptr);
}
