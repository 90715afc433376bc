#include "matchsheet/ScoreDialogHarness.h"

#include <QLabel>

namespace {

using ScoreDialog = ScoreDialogFixture;

TEST_F(ScoreDialog, TwentyTypedShotsAndEnterReachTheRecordAndTheRow) {
    SheetHarness h;
    build(h);
    h.view->m_edName[0]->setText(QStringLiteral("Jan de Vries"));
    CErgDialog* d = press(h, 0);
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(focus(), d->m_Grid);
    type("99*9899*98899*99*898");
    EXPECT_EQ(d->m_Grid->m_Result.m_nTotal, 179);
    key(Qt::Key_Return);
    EXPECT_EQ(g_pErgDialog, nullptr);
    EXPECT_EQ(h.data->Results[0].m_nTotal, 179);
    EXPECT_EQ(h.data->Results[0].GetShotText(), QStringLiteral("99*9899*98899*99*898"));
    EXPECT_EQ(h.view->m_stSeries1[0]->text(), h.data->Results[0].FormatSeries());
}

} // namespace
