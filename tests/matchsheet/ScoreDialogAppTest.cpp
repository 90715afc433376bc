// The score dialog in the running application: main frame, real match sheet, scoring-machine
// transfers and the competition file.
#include "matchsheet/ScoreDialogHarness.h"

#include "competition/CAwg.h"
#include "matchsheet/CMyEdit.h"
#include "resources/CommandIds.h"
#include "shell/CMyStatusBar.h"
#include "shell/ShellHarness.h"
#include "support/TestSupport.h"
#include "fixtures/ShotBuilders.h"

#include <QLabel>

namespace {

CAwg transfer(int number, std::initializer_list<int> values) {
    return fixtures::Transfer(number, values);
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
}

TEST_F(ScoreDialogApp, ClosingTheCompetitionCancelsItsDialog) {
    CZudDoc* d = doc(0);
    ASSERT_NE(pressScore(sheet(d), 0), nullptr);
    ScoreDialogFixture::type("9");
    d->OnCloseDocument();
    EXPECT_EQ(g_pErgDialog, nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
