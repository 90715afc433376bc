/*
 * Sends the export command to a built sheet and checks that the file holds a typed name that was
 * not yet saved and the duel win counted from the totals. The scripted dialogs supply the path,
 * and their list of shown dialogs tells whether a refused command still asked for one.
 */
#include "competition/DocumentWindows.h"
#include "fixtures/ScriptedDialogs.h"
#include "matchsheet/CMyEdit.h"
#include "matchsheet/SheetHarness.h"
#include "printing/TextExport.h"
#include "resources/CommandIds.h"
#include "support/TestSupport.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

struct ClosedScoreDialog : IScoreDialog {
    void OnCancel() override {}
};

TEST(SheetExport, TheSheetsCommandExportsItsUnsavedEditsAndDuelWins) {
    SheetHarness h;
    h.createAndBuild();
    h.data->Results[0].m_nTotal = 190;
    h.data->Results[100].m_nTotal = 180;
    h.view->UpdateTeamScore();
    h.view->m_edName[0]->setText("Nog niet opgeslagen");

    fixtures::ScriptedDialogs dialogs;
    const QString path = testsupport::tempDir() + "/avond.txt";
    dialogs.choose(path);
    EXPECT_TRUE(h.view->SendCommand(ID_EXPORT));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    EXPECT_TRUE(text.contains(" Nog niet opgeslagen "));
    // Ten blanks, an empty team name padded to 30 and the wins in 8 columns: 190 against 180 gives
    // one.
    EXPECT_TRUE(text.contains("\r\n          " + QByteArray(30, ' ') + "       1\r\n")) << text.toStdString();
    EXPECT_EQ(h.data->ParticipantName[0], "Nog niet opgeslagen");

    // While a score dialog is open the command is off.
    ClosedScoreDialog scoring;
    g_pErgDialog = &scoring;
    dialogs.choose(path);
    EXPECT_FALSE(h.view->SendCommand(ID_EXPORT));
    g_pErgDialog = nullptr;
    EXPECT_EQ(dialogs.fileDialogs.size(), 1u);
}

} // namespace
