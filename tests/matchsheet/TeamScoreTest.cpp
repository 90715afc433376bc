/*
 * Checks how the sheet's view turns the totals of paired slots into wins, team totals and the
 * score texts. Home results start at slot 0 and visitor results at slot 100, so pairing i compares
 * slots i and i + 100. A table runs the same steps under different rule settings: set the rules,
 * build the view, write the totals, then call UpdateTeamScore and read both the counters and the
 * labels. A separate test covers a pairing tied on its total and decided by a shoot-off.
 */
#include "SheetHarness.h"

#include <QLabel>
#include <gtest/gtest.h>

namespace {

// One table row: the rule settings and totals that go in, then the wins and label texts expected
// out. The team totals are not listed because the test adds them up itself.
struct ScoreCase {
    const char* what;
    int anzahl;
    int totals[5][2]; // home, visitor total of each pairing
    int points;       // MannschaftPAnzahl
    // Switches copied to Mannschaftspunkte, Bezirkspunkte and PlusMannschaftsergebnis.
    int teamPoints, district, plus;
    int homeWins, visitorWins;
    // Wins, followed in brackets by the points when team or district points are on. With 2 points,
    // 3 to 2 gives "3  (2)" and "2  (0)"; "(-)" means that no side gets points.
    const char* homeText;
    const char* visitorText;
};

TEST(TeamScore, WinsTotalsAndPointsFollowTheTeamRules) {
    // The rows with plus set show the extra win: home leads 960 to 955 in total but has 2 wins to
    // 3, so the extra one makes it 3 to 3. With district points on, the same totals stay 2 to 3.
    // At equal wins, district points go by the total instead: 951 to 950 with 3 points splits them
    // 2 to 1, while team points alone leave "(-)".
    const ScoreCase cases[] = {
        {"no pairings", 0, {}, 1, 0, 0, 0, 0, 0, "0", "0"},
        {"no pairings, team points", 0, {}, 1, 1, 0, 0, 0, 0, "0  (-)", "0  (-)"},
        {"3 to 2",
         5,
         {{100, 90}, {100, 90}, {100, 90}, {90, 100}, {90, 100}},
         2,
         1,
         0,
         0,
         3,
         2,
         "3  (2)",
         "2  (0)"},
        {"2 to 3",
         5,
         {{90, 100}, {100, 90}, {100, 90}, {90, 100}, {90, 100}},
         2,
         1,
         0,
         0,
         2,
         3,
         "2  (0)",
         "3  (2)"},
        {"3 to 2, no points",
         5,
         {{100, 90}, {100, 90}, {100, 90}, {90, 100}, {90, 100}},
         2,
         0,
         0,
         0,
         3,
         2,
         "3",
         "2"},
        {"higher total wins one more",
         5,
         {{200, 190}, {200, 190}, {180, 190}, {190, 192}, {190, 193}},
         1,
         1,
         0,
         1,
         3,
         3,
         "3  (-)",
         "3  (-)"},
        {"higher total, no points",
         5,
         {{200, 190}, {200, 190}, {180, 190}, {190, 192}, {190, 193}},
         1,
         0,
         0,
         1,
         3,
         3,
         "3",
         "3"},
        {"equal totals, no extra win", 2, {{100, 90}, {90, 100}}, 1, 0, 0, 1, 1, 1, "1", "1"},
        {"district: no extra win",
         5,
         {{200, 190}, {200, 190}, {180, 190}, {190, 192}, {190, 193}},
         1,
         0,
         1,
         1,
         2,
         3,
         "2  (0)",
         "3  (1)"},
        {"district, equal wins and totals",
         5,
         {{200, 190}, {200, 190}, {190, 200}, {190, 200}, {170, 170}},
         1,
         0,
         1,
         0,
         2,
         2,
         "2  (-)",
         "2  (-)"},
        {"district, equal wins, home total higher",
         5,
         {{201, 190}, {200, 190}, {190, 200}, {190, 200}, {170, 170}},
         3,
         0,
         1,
         0,
         2,
         2,
         "2  (2)",
         "2  (1)"},
        {"district, equal wins, visitor total higher",
         5,
         {{200, 191}, {200, 190}, {190, 200}, {190, 200}, {170, 170}},
         3,
         1,
         1,
         0,
         2,
         2,
         "2  (1)",
         "2  (2)"},
        {"team points, equal wins",
         5,
         {{201, 190}, {200, 190}, {190, 200}, {190, 200}, {170, 170}},
         3,
         1,
         0,
         0,
         2,
         2,
         "2  (-)",
         "2  (-)"},
    };
    for (const ScoreCase& c : cases) {
        SCOPED_TRACE(c.what);
        SheetHarness s;
        s.data->Anzahl = c.anzahl;
        s.data->MannschaftPAnzahl = c.points;
        s.data->Mannschaftspunkte = c.teamPoints;
        s.data->Bezirkspunkte = c.district;
        s.data->PlusMannschaftsergebnis = c.plus;
        // The rules are in place before the view is built; the totals follow afterwards, so the
        // explicit UpdateTeamScore call has to pick them up.
        s.createAndBuild();
        int home = 0, visitor = 0;
        for (int i = 0; i < c.anzahl; ++i) {
            s.data->Results[i].m_nTotal = c.totals[i][0];
            s.data->Results[i + 100].m_nTotal = c.totals[i][1];
            home += c.totals[i][0];
            visitor += c.totals[i][1];
        }
        // Slots that are not used count for nothing.
        s.data->Results[c.anzahl].m_nTotal = 500;
        // Slot 199 is the last visitor slot, as the line above takes the first home slot past the
        // count. A sum running beyond Anzahl would be 500 too high.
        s.data->Results[199].m_nTotal = 500;
        s.view->UpdateTeamScore();
        EXPECT_EQ(s.view->m_nHomeWins, c.homeWins);
        EXPECT_EQ(s.view->m_nVisitorWins, c.visitorWins);
        EXPECT_EQ(s.data->HomeTotal, home);
        EXPECT_EQ(s.data->VisitorTotal, visitor);
        EXPECT_EQ(s.view->m_stHomeScore->text(), QLatin1String(c.homeText));
        EXPECT_EQ(s.view->m_stVisitorScore->text(), QLatin1String(c.visitorText));
        EXPECT_EQ(s.view->m_stHomeTotal->text(), QString::number(home));
        EXPECT_EQ(s.view->m_stVisitorTotal->text(), QString::number(visitor));
    }
}

TEST(TeamScore, AShootOffDecidesATiedPairing) {
    SheetHarness s;
    s.data->Anzahl = 1;
    s.createAndBuild();
    // Equal totals alone would give neither side the win, so the shoot-off shots, 98 against 103,
    // must decide for the visitor.
    s.data->Results[0].m_nTotal = s.data->Results[100].m_nTotal = 180;
    s.data->Results[0].m_ShootOff[0].SetValue(98);
    s.data->Results[100].m_ShootOff[0].SetValue(103);
    s.view->UpdateTeamScore();
    EXPECT_EQ(s.view->m_nHomeWins, 0);
    EXPECT_EQ(s.view->m_nVisitorWins, 1);
}

} // namespace
