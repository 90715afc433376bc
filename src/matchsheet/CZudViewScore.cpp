// Duel wins, team totals and team points of the two team lines.
#include "competition/CZudDoc.h"
#include "matchsheet/CZudView.h"

#include <QLabel>
#include <algorithm>

// Rebuilds the scores from the record's results on each call, so it can run again after any change
// without wins or totals adding up twice. The totals are stored in the record, the wins in the
// view.
void CZudView::UpdateTeamScore() {
    if (!GetDocument()) return;
    CZudData& d = Data();
    // The cap keeps i below kPairings, so that i + kPairings always names the opposite participant
    // in the second half of Results.
    const int n = std::min<int>(d.UsedPairings(), kPairings);
    const QString pointsText = QStringLiteral("(%1)").arg(d.MannschaftPAnzahl);

    d.VisitorTotal = d.HomeTotal = 0;
    m_nVisitorWins = m_nHomeWins = 0;
    for (int i = 0; i < n; ++i) {
        if (d.PairingFirstWins(i)) ++m_nHomeWins;
        if (d.PairingSecondWins(i)) ++m_nVisitorWins;
        d.HomeTotal += d.Results[i].m_nTotal;
        d.VisitorTotal += d.Results[i + kPairings].m_nTotal;
    }
    const bool district = d.Bezirkspunkte != 0;
    // The higher team total counts as one more win: 2:2 with totals 1480 and 1475 becomes 3:2.
    // Equal totals add nothing. With district points the total gives no win and only breaks a tie
    // further down.
    if (!district && d.PlusMannschaftsergebnis) {
        if (d.HomeTotal > d.VisitorTotal)
            ++m_nHomeWins;
        else if (d.HomeTotal < d.VisitorTotal)
            ++m_nVisitorWins;
    }

    // The record and the win counts are up to date even when the sheet has no score labels.
    if (!m_stHomeScore) return;
    if (!d.Mannschaftspunkte && !district) {
        m_stHomeScore->setText(QString::number(m_nHomeWins));
        m_stVisitorScore->setText(QString::number(m_nVisitorWins));
    } else {
        // The dashes remain when the wins are equal and, with district points, the totals are
        // equal too.
        QString homePoints = QStringLiteral("(-)"), visitorPoints = QStringLiteral("(-)");
        if (m_nHomeWins > m_nVisitorWins) {
            homePoints = pointsText;
            visitorPoints = QStringLiteral("(0)");
        } else if (m_nHomeWins < m_nVisitorWins) {
            homePoints = QStringLiteral("(0)");
            visitorPoints = pointsText;
        } else if (district && d.HomeTotal > d.VisitorTotal) {
            homePoints = QStringLiteral("(2)");
            visitorPoints = QStringLiteral("(1)");
        } else if (district && d.HomeTotal < d.VisitorTotal) {
            homePoints = QStringLiteral("(1)");
            visitorPoints = QStringLiteral("(2)");
        }
        m_stHomeScore->setText(QStringLiteral("%1  %2").arg(m_nHomeWins).arg(homePoints));
        m_stVisitorScore->setText(QStringLiteral("%1  %2").arg(m_nVisitorWins).arg(visitorPoints));
    }
    m_stHomeTotal->setText(QString::number(d.HomeTotal));
    m_stVisitorTotal->setText(QString::number(d.VisitorTotal));
}
