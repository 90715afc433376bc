// What the sheet and the record hold twice: copying in each direction.
#include "competition/CZudDoc.h"
#include "matchsheet/CDateEdit.h"
#include "matchsheet/CMyEdit.h"
#include "matchsheet/CZudView.h"
#include "platform/Archive.h"
#include "resources/StringTable.h"

#include <QLabel>
#include <algorithm>

// Carries the header fields, names and numbers between the controls and the competition record.
// OnEditKillFocus and a storing Serialize pull edits into the record; RefreshResults pushes the
// record back out and ends with the team score. Both copies return while m_bBuilding is set,
// because BuildSheet is then deleting and creating the edits they would dereference.
void CZudView::SheetToData() {
    if (!live() || m_bBuilding) return;
    CZudData& d = Data();
    for (const HeaderField& f : kHeaderFields)
        takeHeaderField(f, d);
    // Only rows that exist: the record's team size may have changed before the sheet was rebuilt.
    const int n = std::min(d.UsedPairings(), m_nBuiltShooters);
    for (int i = 0; i < n; ++i)
        for (int s : {i, i + kPairings}) {
            // Pairing i owns two slots: pairing 0 is home slot 0 and visitor slot 100.
            d.ParticipantName[s] = m_edName[s]->text();
            d.ParticipantNumber[s] = m_edNumber[s]->text();
        }
}

void CZudView::ExchangeSheetData(bool save) {
    if (save) SheetToData();
}

void CZudView::OnEditKillFocus() {
    if (!live()) return;
    ExchangeSheetData(true);
    // The picture window draws from the record.
    if (IPictureWindow* grafik = GetDocument()->m_pGrafik) grafik->InvalidateAll();
}

void CZudView::OnRecordLoaded() {
    if (!live()) return;
    const CZudData& d = Data();
    for (const HeaderField& f : kHeaderFields)
        showHeaderField(f, d);
    BuildSheet();
}

void CZudView::Serialize(CArchive& ar) {
    if (ar.IsStoring())
        SheetToData();
    else
        OnRecordLoaded();
}

void CZudView::RefreshResults() {
    if (!live() || m_bBuilding) return;
    CZudData& d = Data();
    const QString reserve = LoadResString(IDS_STATUS_RESERVE);
    m_edVisitorTeam->ShowText(d.Bezoekers);
    m_edDate->SetDate(d.Datum);
    // With 8 pairings in the record but 5 rows built, only rows 0 to 4 have controls to write to.
    const int n = std::min(d.UsedPairings(), m_nBuiltShooters);
    for (int i = 0; i < n; ++i) {
        for (int s : {i, i + kPairings}) {
            m_stStatus[s]->setText(d.ParticipantStatus[s] == 0 ? reserve : QString());
            m_edNumber[s]->ShowText(d.ParticipantNumber[s]);
            m_edName[s]->ShowText(d.ParticipantName[s]);
        }
        refreshSeries(i);
        refreshSeries(i + kPairings);
    }
    UpdateTeamScore();
}

void CZudView::refreshSeries(int s) {
    CZudData& d = Data();
    CErgebnis& r = d.Results[s];
    r.SetShotCount(d.Schusszahl);
    r.Recompute();
    m_stSeries1[s]->setText(r.FormatSeries());
    if (m_stSeries2[s]) m_stSeries2[s]->setText(r.FormatSeries2());
    if (m_stSeries3[s]) m_stSeries3[s]->setText(r.FormatSeries3());
}
