// The score dialog in the running application: main frame, real match sheet, scoring-machine
// transfers and the competition file.
#include "matchsheet/ScoreDialogHarness.h"

#include "competition/CAwg.h"
#include "matchsheet/CMyEdit.h"
#include "platform/widgets/DialogTemplate.h"
#include "resources/CommandIds.h"
#include "shell/CMyStatusBar.h"
#include "shell/ShellHarness.h"
#include "support/TestSupport.h"
#include "fixtures/ShotBuilders.h"
#include "fixtures/FrameWriter.h"
#include "fixtures/PacketRecorder.h"
#include "fixtures/ScoringMachineEmulator.h"
#include "printing/PrintHarness.h"

#include "shell/CChildFrame.h"

#include <QLabel>
#include <QMdiArea>
#include <QMenuBar>
#include <QStyleOptionComplex>
#include <qpa/qwindowsysteminterface.h>

namespace {

CAwg transfer(int number, std::initializer_list<int> values) {
    return fixtures::Transfer(number, values);
}

const QString kRefusedClose =
    QStringLiteral("Niet gesloten: eerst de open score met Ok of Annuleren sluiten.");

// The window manager's close of a top-level window: its close box or Alt+F4.
void closeByWindowManager(QWidget* w) {
    ASSERT_NE(w->windowHandle(), nullptr);
    QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::SynchronousDelivery>(w->windowHandle());
    QApplication::processEvents();
}

// A click on the close box that a maximised competition shows at the right of the menu bar.
void clickMaximisedCloseBox(CMainFrame* frame) {
    QWidget* box = frame->menuBar()->cornerWidget(Qt::TopRightCorner);
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->isVisible());
    QStyleOptionComplex opt;
    opt.initFrom(box);
    opt.subControls = QStyle::SC_MdiCloseButton | QStyle::SC_MdiNormalButton | QStyle::SC_MdiMinButton;
    const QRect r = box->style()->subControlRect(QStyle::CC_MdiControls, &opt, QStyle::SC_MdiCloseButton, box);
    ASSERT_FALSE(r.isEmpty());
    QWindow* window = frame->windowHandle();
    const QPointF local = box->mapTo(frame, QPointF(r.center()));
    const QPointF global = box->mapToGlobal(QPointF(r.center()));
    QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::SynchronousDelivery>(
        window, local, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress);
    QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::SynchronousDelivery>(
        window, local, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease);
    QApplication::processEvents();
}

struct ScoreDialogApp : shelltest::ShellFixture {
    void SetUp() override {
        UseMatchSheet();
        ASSERT_TRUE(app.InitInstance());
        ASSERT_NE(doc(0), nullptr);
    }
    void TearDown() override {
        if (g_pErgDialog) g_pErgDialog->OnCancel();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    static CZudView* sheet(CZudDoc* d) { return dynamic_cast<CZudView*>(d->GetViews().front()); }
    CErgDialog* pressScore(CZudView* v, int slot) {
        v->m_Buttons[slot]->click();
        CErgDialog* d = ScoreDialogFixture::dialog();
        if (d) QApplication::setActiveWindow(d);
        QApplication::processEvents();
        return d;
    }
    // A second competition, of that many shots.
    CZudDoc* newCompetition(int shots) {
        app.OnFileNew();
        CZudDoc* d = nullptr;
        for (int i = kOpenDocSlots - 1; i >= 0 && !d; --i)
            d = doc(i);
        if (d && d->m_Data.Schusszahl != shots) {
            d->m_Data.Schusszahl = shots;
            sheet(d)->BuildSheet();
        }
        return d;
    }
    // Saved under name, closed and opened again.
    CZudDoc* saveAndReopen(CZudDoc* d, const QString& name) {
        const QString path = testsupport::tempDir() + QLatin1Char('/') + name;
        if (!d->OnSaveDocument(path)) return nullptr;
        d->OnCloseDocument();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return dynamic_cast<CZudDoc*>(app.OpenDocumentFile(path));
    }
};

TEST_F(ScoreDialogApp, TypedShotsSurviveATransferForTheEditedSlotAndTheFile) {
    CZudDoc* d = doc(0);
    CZudView* v = sheet(d);
    ASSERT_NE(v, nullptr);
    // The number as it reaches the record when the operator leaves the field.
    v->m_edNumber[0]->setText(QStringLiteral("17"));
    d->m_Data.ParticipantNumber[0] = QStringLiteral("17");
    v->m_edName[0]->setText(QStringLiteral("Jan de Vries"));
    CErgDialog* dlg = pressScore(v, 0);
    ASSERT_NE(dlg, nullptr);
    ASSERT_EQ(ScoreDialogFixture::focus(), dlg->m_Grid);

    // While it is open the document's file commands stay off.
    EXPECT_FALSE(frame()->OnCommand(ID_FILE_SAVE));
    EXPECT_FALSE(frame()->OnCommand(ID_FILE_CLOSE));

    ScoreDialogFixture::type("999");
    // The document files the shots after the typed ones, whatever the caret.
    ScoreDialogFixture::key(Qt::Key_Home);
    CAwg mine = transfer(17, {100, 95});
    frame()->OnScoringPacket(&mine);
    EXPECT_EQ(dlg->m_Grid->m_Result.GetShotText(), QStringLiteral("999*9"));
    EXPECT_EQ(dlg->m_Grid->Caret(), 5);
    // Shots that no document takes land at the caret.
    CAwg stray = transfer(55, {81});
    frame()->OnScoringPacket(&stray);
    EXPECT_EQ(dlg->m_Grid->m_Result.GetShotText(), QStringLiteral("999*98"));
    EXPECT_TRUE(dialogs.beeps.empty());

    ScoreDialogFixture::key(Qt::Key_Return);
    ASSERT_EQ(g_pErgDialog, nullptr);
    const CErgebnis& r = d->m_Data.Results[0];
    EXPECT_EQ(r.m_nTotal, 9 + 9 + 9 + 10 + 9 + 8);
    EXPECT_EQ(v->m_stSeries1[0]->text(), r.FormatSeries());

    const QString path = testsupport::tempDir() + QStringLiteral("/avond.qor");
    ASSERT_TRUE(d->OnSaveDocument(path));
    d->OnCloseDocument();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto* reopened = dynamic_cast<CZudDoc*>(app.OpenDocumentFile(path));
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->m_Data.Results[0].GetShotText(), QStringLiteral("999*98"));
    EXPECT_EQ(sheet(reopened)->m_stSeries1[0]->text(), reopened->m_Data.Results[0].FormatSeries());
}

TEST_F(ScoreDialogApp, CancelAfterATransferKeepsWhatWasTypedBeforeIt) {
    CZudDoc* d = doc(0);
    CZudView* v = sheet(d);
    v->m_edNumber[101]->setText(QStringLiteral("23"));
    d->m_Data.ParticipantNumber[101] = QStringLiteral("23");
    CErgDialog* dlg = pressScore(v, 101);
    ASSERT_NE(dlg, nullptr);
    ScoreDialogFixture::type("88");
    CAwg mine = transfer(23, {90});
    frame()->OnScoringPacket(&mine);
    ScoreDialogFixture::type("7");
    ScoreDialogFixture::key(Qt::Key_Escape);
    ASSERT_EQ(g_pErgDialog, nullptr);
    // The copy made for the transfer stays; the 7 typed after it is dropped.
    EXPECT_EQ(d->m_Data.Results[101].GetShotText(), QStringLiteral("889"));
}

// A transfer no competition takes, while the open grid is full: the typed shots stay, the
// operator hears a beep and reads why in the status bar.
TEST_F(ScoreDialogApp, AFullGridKeepsItsTypedShotsAndTheStatusBarSaysSo) {
    CZudDoc* d = doc(0);
    d->m_Data.Schusszahl = 10;
    CZudView* v = sheet(d);
    v->BuildSheet();
    v->m_edName[0]->setText(QStringLiteral("Małgorzata Wiśniewska-Öztürk"));
    CErgDialog* dlg = pressScore(v, 0);
    ASSERT_NE(dlg, nullptr);
    ScoreDialogFixture::type("9876543210");
    CAwg stray = transfer(55, {101, 102, 103});
    frame()->OnScoringPacket(&stray);
    EXPECT_EQ(dlg->m_Grid->m_Result.GetShotText(), QStringLiteral("9876543210"));
    EXPECT_EQ(dlg->m_Grid->m_Result.m_nTotal, 45);
    ASSERT_EQ(dialogs.beeps.size(), 1u);
    EXPECT_EQ(frame()->StatusBar()->currentMessage(),
              QStringLiteral("Schoten van de telmachine niet opgenomen: de score is vol."));

    // The operator moves the caret back: the next shots overwrite there, as placed.
    ScoreDialogFixture::key(Qt::Key_Home);
    CAwg again = transfer(55, {101});
    frame()->OnScoringPacket(&again);
    EXPECT_EQ(dlg->m_Grid->m_Result.GetShotText(), QStringLiteral("*876543210"));
    EXPECT_EQ(dialogs.beeps.size(), 1u);
    // Shots were taken again: the status bar no longer says the score is full.
    EXPECT_EQ(frame()->StatusBar()->currentMessage(), QStringLiteral("Gereed"));
}

// A 10-shot and a 20-shot competition: the dialog opened in one and turned to the other takes a full
// grid in each, a transfer lands in the cells shown, and each file keeps every shot.
TEST_F(ScoreDialogApp, TurningBetweenShotCountsKeepsEveryShotInEachFile) {
    CZudDoc* twenty = doc(0);
    CZudDoc* ten = newCompetition(10);
    ASSERT_NE(ten, nullptr);
    ASSERT_NE(ten, twenty);
    CZudView* v20 = sheet(twenty);
    CZudView* v10 = sheet(ten);
    v20->m_edNumber[0]->setText(QStringLiteral("17"));
    twenty->m_Data.ParticipantNumber[0] = QStringLiteral("17");
    v20->m_edName[0]->setText(QStringLiteral("Małgorzata Wiśniewska-Öztürk"));
    v10->m_edName[0]->setText(QStringLiteral("Şükrü Ağaoğlu"));

    CErgDialog* dlg = pressScore(v10, 0);
    ASSERT_NE(dlg, nullptr);
    ScoreDialogFixture::type("9876543210");
    ASSERT_EQ(pressScore(v20, 0), dlg);
    EXPECT_EQ(ten->m_Data.Results[0].GetShotText(), QStringLiteral("9876543210"));
    ASSERT_EQ(dlg->m_Grid->m_Result.GetShotCount(), 20);
    ScoreDialogFixture::type("999999999");
    CAwg mine = transfer(17, {100, 95});
    frame()->OnScoringPacket(&mine);
    EXPECT_EQ(dlg->m_Grid->m_Result.GetShotText(), QStringLiteral("999999999*9"));
    ScoreDialogFixture::type("888888888");
    EXPECT_EQ(dlg->m_Grid->m_Result.m_nTotal, 81 + 19 + 72);
    ScoreDialogFixture::key(Qt::Key_Return);
    ASSERT_EQ(g_pErgDialog, nullptr);
    EXPECT_EQ(v20->m_stSeries1[0]->text(), twenty->m_Data.Results[0].FormatSeries());

    // And back: the 20-shot participant's dialog turned to the 10-shot one shows ten cells.
    ASSERT_NE(pressScore(v20, 0), nullptr);
    ASSERT_EQ(pressScore(v10, 0), dlg = ScoreDialogFixture::dialog());
    EXPECT_EQ(dlg->m_Grid->m_Result.GetShotCount(), 10);
    EXPECT_EQ(dlg->m_Grid->Caret(), 10);
    ScoreDialogFixture::key(Qt::Key_Home);
    ScoreDialogFixture::type("*");
    ScoreDialogFixture::key(Qt::Key_Return);
    ASSERT_EQ(g_pErgDialog, nullptr);

    CZudDoc* reopened10 = saveAndReopen(ten, QStringLiteral("tien.qor"));
    CZudDoc* reopened20 = saveAndReopen(twenty, QStringLiteral("twintig.qor"));
    ASSERT_NE(reopened10, nullptr);
    ASSERT_NE(reopened20, nullptr);
    EXPECT_EQ(reopened10->m_Data.Results[0].GetShotText(), QStringLiteral("*876543210"));
    EXPECT_EQ(reopened20->m_Data.Results[0].GetShotText(), QStringLiteral("999999999*9888888888"));
    EXPECT_EQ(reopened20->m_Data.Results[0].m_nTotal, 81 + 19 + 72);
}

// A close that would drop what the open score dialog holds is refused, whichever way it comes:
// the shots stay, nothing is asked, and the status bar says why.
TEST_F(ScoreDialogApp, AClosingThatWouldDropTypedWorkIsRefused) {
    const struct {
        const char* what;
        void (*close)(ScoreDialogApp&);
    } closes[] = {
        {"main window's close box", [](ScoreDialogApp& t) { closeByWindowManager(t.frame()); }},
        {"competition's close box", [](ScoreDialogApp& t) { clickMaximisedCloseBox(t.frame()); }},
    };
    const struct {
        const char* what;
        bool shots;
    } typings[] = {{"shots", true}, {"licence", false}};
    CZudDoc* d = doc(0);
    CZudView* v = sheet(d);
    int s = -1; // a participant of its own for each case
    for (const auto& c : closes)
        for (const auto& t : typings) {
            SCOPED_TRACE(testing::Message() << c.what << ", " << t.what);
            ++s;
            CErgDialog* dlg = pressScore(v, s);
            ASSERT_NE(dlg, nullptr);
            if (t.shots) {
                ScoreDialogFixture::type("777");
            } else {
                QWidget* licence = DialogItem(dlg, CErgDialog::IDC_LICENCE);
                licence->setFocus();
                ScoreDialogFixture::type("4711");
            }
            QApplication::setActiveWindow(frame());
            const size_t beeps = dialogs.beeps.size();
            c.close(*this);
            EXPECT_TRUE(dialogs.boxes.empty());
            EXPECT_TRUE(frame()->isVisible());
            EXPECT_EQ(doc(0), d);
            ASSERT_EQ(g_pErgDialog, dlg);
            EXPECT_EQ(dlg->m_Grid->m_Result.GetShotText(), t.shots ? QStringLiteral("777") : QString());
            EXPECT_EQ(frame()->StatusBar()->currentMessage(), kRefusedClose);
            EXPECT_EQ(dialogs.beeps.size(), beeps + 1);
            EXPECT_EQ(QApplication::activeWindow(), dlg);
            // The dialog's own Ok takes them.
            QTest::mouseClick(qobject_cast<QWidget*>(DialogItem(dlg, 1)), Qt::LeftButton);
            ASSERT_EQ(g_pErgDialog, nullptr);
            EXPECT_EQ(d->m_Data.Results[s].GetShotText(), t.shots ? QStringLiteral("777") : QString());
            EXPECT_EQ(d->m_Data.LicenceNumber[s], t.shots ? QString() : QStringLiteral("4711"));
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            // With the dialog the reason has gone.
            EXPECT_EQ(frame()->StatusBar()->currentMessage(), QStringLiteral("Gereed"));
        }
}

// Where nothing would be lost the close goes ahead: the dialog holds nothing untaken, the shots went
// into the record with a transfer (and the save question covers them), or another competition closes.
TEST_F(ScoreDialogApp, AClosingThatDropsNothingGoesAhead) {
    CZudDoc* d = doc(0);
    CZudView* v = sheet(d);
    CZudDoc* other = newCompetition(20);
    ASSERT_NE(other, nullptr);
    // The dialog's competition in front, maximised; the other one behind it.
    frame()->MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(v->parentWidget()));
    v->m_edNumber[0]->setText(QStringLiteral("17"));
    d->m_Data.ParticipantNumber[0] = QStringLiteral("17");
    CErgDialog* dlg = pressScore(v, 0);
    ASSERT_NE(dlg, nullptr);
    ScoreDialogFixture::type("777");

    // The other competition closes; the dialog and its shots stay.
    auto* otherFrame = qobject_cast<CChildFrame*>(sheet(other)->parentWidget());
    ASSERT_NE(otherFrame, nullptr);
    otherFrame->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(g_OpenDocs[1], nullptr);
    ASSERT_EQ(g_pErgDialog, dlg);
    EXPECT_EQ(dlg->m_Grid->m_Result.GetShotText(), QStringLiteral("777"));

    // A transfer takes the typed shots into the record: the close asks, and "Ja" saves them.
    CAwg mine = transfer(17, {100});
    frame()->OnScoringPacket(&mine);
    ASSERT_EQ(dlg->m_Grid->m_Result.GetShotText(), QStringLiteral("777*"));
    const QString path = testsupport::tempDir() + QStringLiteral("/gesloten.qor");
    dialogs.answer(IDYES);
    dialogs.choose(path);
    closeByWindowManager(frame());
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_FALSE(frame()->isVisible());
    EXPECT_EQ(g_pErgDialog, nullptr);
    CZudDoc saved;
    ASSERT_TRUE(saved.OnOpenDocument(path));
    EXPECT_EQ(saved.m_Data.Results[0].GetShotText(), QStringLiteral("777*"));
}

// With the dialog open and nothing typed in it, the main window closes as Exit would: no question
// for an unchanged competition, and the dialog goes with it.
TEST_F(ScoreDialogApp, AClosingWithAnUntouchedDialogGoesAhead) {
    CZudDoc* d = doc(0);
    ASSERT_NE(pressScore(sheet(d), 0), nullptr);
    closeByWindowManager(frame());
    EXPECT_TRUE(dialogs.boxes.empty());
    EXPECT_FALSE(frame()->isVisible());
    EXPECT_EQ(g_pErgDialog, nullptr);
    EXPECT_EQ(frame()->StatusBar()->currentMessage(), QStringLiteral("Gereed"));
}

TEST_F(ScoreDialogApp, ClosingTheCompetitionCancelsItsDialog) {
    CZudDoc* d = doc(0);
    ASSERT_NE(pressScore(sheet(d), 0), nullptr);
    ScoreDialogFixture::type("9");
    d->OnCloseDocument();
    EXPECT_EQ(g_pErgDialog, nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A competition in two windows, as the framework's New Window shows it, the score dialog opened
// from one of them and the scoring machine on the emulator.
struct ScoreDialogTwoWindows : ScoreDialogApp {
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(UseRikaMachineOnPort7(machine));
        ScoreDialogApp::SetUp();
        ASSERT_TRUE(theComm.IsOpen());
    }
    void TearDown() override {
        ScoreDialogApp::TearDown();
        SetPrintDialogHook(nullptr);
    }
    // Another window on the competition: a frame with a second match sheet of the same document.
    CZudView* openAnotherWindow(CZudDoc* d) {
        auto* child = new CChildFrame;
        CZudView* v = CZudView::CreateView(d);
        if (!v) {
            delete child;
            return nullptr;
        }
        child->SetView(v);
        frame()->MdiArea()->addSubWindow(child);
        child->OnUpdateFrameTitle();
        v->OnInitialUpdate();
        child->ActivateFrame();
        QApplication::processEvents();
        return v;
    }
    static CChildFrame* frameOf(CZudView* v) { return qobject_cast<CChildFrame*>(v->GetParentFrame()); }
    // The window's close box; the frame and its sheet are deleted as the event loop would.
    static void closeWindow(CZudView* v) {
        frameOf(v)->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void sendTransfer(int number, std::initializer_list<int> tenths) {
        fixtures::RikaFrameSpec spec;
        spec.number = QByteArray::number(number);
        for (int value : tenths)
            spec.shots << fixtures::WireShot::make(value, 800, 150, -220);
        machine.QueueAnswer(fixtures::rikaTransfer(spec));
    }
    fixtures::ScoringMachineEmulator machine{fixtures::ScoringMachineEmulator::Protocol::Rika};
};

// The dialog's window closes while the competition stays open in another: the dialog goes on there,
// and everything it does afterwards reaches the competition through the remaining sheet.
TEST_F(ScoreDialogTwoWindows, TheDialogOfAClosedWindowGoesOnInTheOtherWindow) {
    struct Case {
        const char* what;
        void (*drive)(ScoreDialogTwoWindows& t, CZudDoc* d, CZudView* remaining, int slot);
    };
    const Case cases[] = {
        {"Ok",
         [](ScoreDialogTwoWindows&, CZudDoc* d, CZudView* remaining, int s) {
             ScoreDialogFixture::type("95");
             ScoreDialogFixture::key(Qt::Key_Return);
             ASSERT_EQ(g_pErgDialog, nullptr);
             EXPECT_EQ(d->m_Data.Results[s].GetShotText(), QStringLiteral("95"));
             EXPECT_EQ(remaining->m_stSeries1[s]->text(), d->m_Data.Results[s].FormatSeries());
         }},
        {"Annuleren",
         [](ScoreDialogTwoWindows&, CZudDoc* d, CZudView*, int s) {
             ScoreDialogFixture::type("8");
             ScoreDialogFixture::key(Qt::Key_Escape);
             ASSERT_EQ(g_pErgDialog, nullptr);
             EXPECT_EQ(d->m_Data.Results[s].CountScored(), 0);
         }},
        {"transfer",
         [](ScoreDialogTwoWindows& t, CZudDoc* d, CZudView* remaining, int s) {
             ScoreDialogFixture::type("9");
             t.sendTransfer(40 + s, {100, 85});
             CErgDialog* dlg = ScoreDialogFixture::dialog();
             ASSERT_TRUE(fixtures::PumpUntil(
                 [&] { return dlg->m_Grid->m_Result.GetShotText() == QStringLiteral("9*8"); }, 10000))
                 << dlg->m_Grid->m_Result.GetShotText().toStdString();
             EXPECT_EQ(remaining->m_stSeries1[s]->text(), d->m_Data.Results[s].FormatSeries());
             ScoreDialogFixture::key(Qt::Key_Return);
             ASSERT_EQ(g_pErgDialog, nullptr);
             EXPECT_EQ(d->m_Data.Results[s].GetShotText(), QStringLiteral("9*8"));
         }},
        {"Afdrukken",
         [](ScoreDialogTwoWindows&, CZudDoc* d, CZudView* remaining, int s) {
             // A name typed on the remaining sheet: the page takes the dialog's own sheet first.
             remaining->m_edName[s]->setText(QStringLiteral("Jan de Vries"));
             ScoreDialogFixture::type("7");
             const QString page = printToPdf(QStringLiteral("schotbeeld-%1.pdf").arg(s));
             CErgDialog* dlg = ScoreDialogFixture::dialog();
             QTest::mouseClick(qobject_cast<QWidget*>(DialogItem(dlg, ID_FILE_PRINT)), Qt::LeftButton);
             ASSERT_EQ(pdfPageCount(page), 1);
             const QString text = pdfText(page);
             EXPECT_TRUE(text.contains(QStringLiteral("Jan de Vries"))) << text.toStdString();
             EXPECT_TRUE(text.contains(QStringLiteral("Mouche")));
             ASSERT_EQ(g_pErgDialog, dlg);
             EXPECT_EQ(d->m_Data.ParticipantName[s], QStringLiteral("Jan de Vries"));
             EXPECT_EQ(d->m_Data.Results[s].CountScored(), 0);
             ScoreDialogFixture::key(Qt::Key_Escape);
             ASSERT_EQ(g_pErgDialog, nullptr);
         }},
    };
    CZudDoc* d = doc(0);
    int s = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CZudView* first = sheet(d);
        ASSERT_EQ(d->GetViews().size(), 1u);
        CZudView* second = openAnotherWindow(d);
        ASSERT_NE(second, nullptr);
        ASSERT_EQ(d->GetViews().size(), 2u);
        ++s;
        d->m_Data.ParticipantNumber[s] = QString::number(40 + s);
        first->RefreshResults();
        second->RefreshResults();

        CErgDialog* dlg = pressScore(first, s);
        ASSERT_NE(dlg, nullptr);
        // Nothing typed yet: the window closes without a word.
        const size_t beeps = dialogs.beeps.size();
        closeWindow(first);
        ASSERT_EQ(d->GetViews().size(), 1u);
        EXPECT_EQ(sheet(d), second);
        EXPECT_EQ(dialogs.beeps.size(), beeps);
        ASSERT_EQ(g_pErgDialog, dlg);
        EXPECT_EQ(g_pErgDialogDoc, d);
        EXPECT_EQ(dlg->GetView(), static_cast<ICompetitionView*>(second));
        EXPECT_EQ(dlg->m_nSlot, s);
        QApplication::setActiveWindow(dlg);
        dlg->m_Grid->setFocus();
        QApplication::processEvents();
        ASSERT_EQ(ScoreDialogFixture::focus(), dlg->m_Grid);
        ASSERT_NO_FATAL_FAILURE(c.drive(*this, d, second, s));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Closing one of two windows loses nothing, so typed shots do not hold it back: they go on in the
// other window. Closing the last window still waits for Ok or Annuleren, and once nothing is
// pending the dialog closes with the competition.
TEST_F(ScoreDialogTwoWindows, TypedShotsGoOnInTheOtherWindowAndHoldBackTheLast) {
    CZudDoc* d = doc(0);
    CZudView* first = sheet(d);
    CZudView* second = openAnotherWindow(d);
    ASSERT_NE(second, nullptr);
    CErgDialog* dlg = pressScore(first, 3);
    ASSERT_NE(dlg, nullptr);
    ScoreDialogFixture::type("777");

    closeWindow(first);
    ASSERT_EQ(d->GetViews().size(), 1u);
    EXPECT_TRUE(dialogs.beeps.empty());
    EXPECT_NE(frame()->StatusBar()->currentMessage(), kRefusedClose);
    ASSERT_EQ(g_pErgDialog, dlg);
    EXPECT_EQ(dlg->GetView(), static_cast<ICompetitionView*>(second));
    EXPECT_EQ(dlg->m_Grid->m_Result.GetShotText(), QStringLiteral("777"));

    // The last window: refused while the shots are pending.
    frameOf(second)->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(doc(0), d);
    ASSERT_EQ(g_pErgDialog, dlg);
    EXPECT_EQ(dialogs.beeps.size(), 1u);
    EXPECT_EQ(frame()->StatusBar()->currentMessage(), kRefusedClose);
    EXPECT_TRUE(dialogs.boxes.empty());

    QApplication::setActiveWindow(dlg);
    dlg->m_Grid->setFocus();
    ScoreDialogFixture::key(Qt::Key_Return);
    ASSERT_EQ(g_pErgDialog, nullptr);
    EXPECT_EQ(d->m_Data.Results[3].GetShotText(), QStringLiteral("777"));
    EXPECT_EQ(second->m_stSeries1[3]->text(), d->m_Data.Results[3].FormatSeries());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Open again with nothing typed: the last window closes the competition, after its save
    // question, and the dialog with it.
    ASSERT_NE(pressScore(second, 3), nullptr);
    dialogs.answer(IDNO);
    frameOf(second)->close();
    EXPECT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(g_pErgDialog, nullptr);
    EXPECT_EQ(doc(0), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
