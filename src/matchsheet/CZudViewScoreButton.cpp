// The rows' score buttons: the score dialog on a participant of the sheet.
#include "competition/CZudDoc.h"
#include "matchsheet/CDateEdit.h"
#include "matchsheet/CErgDialog.h"
#include "matchsheet/CMyEdit.h"
#include "matchsheet/CZudView.h"
#include "matchsheet/LiveShotPicture.h"
#include "resources/StringTable.h"

#include <QLabel>
#include <algorithm>

namespace {

QString textOf(const CMyEdit* edit) {
    return edit ? edit->text() : QString();
}

// The slot's details and result from the record into the open dialog.
void loadSlot(CErgDialog& dlg, CZudView& view, int s) {
    const CZudData& d = view.Data();
    dlg.m_strFirstTarget = d.FirstTarget[s];
    dlg.m_strLastTarget = d.LastTarget[s];
    dlg.m_strLicenceNumber = d.LicenceNumber[s];
    dlg.m_DateEdit->SetDate(d.BirthDate[s]);
    dlg.m_nStatus = d.ParticipantStatus[s];
    dlg.m_Grid->m_Result.AssignKeepingCount(d.Results[s]);
    dlg.m_Grid->m_strParticipantName = dlg.m_strName;
    dlg.m_Grid->m_strTeamName = textOf(s < CZudView::kPairings ? view.m_edHomeTeam : view.m_edVisitorTeam);
}

// The participant the open dialog shows back into the record of its competition and onto every
// sheet of it.
void writeBack(CErgDialog& dlg) {
    CZudDoc* doc = g_pErgDialogDoc;
    if (!doc) return;
    dlg.UpdateData(true);
    CZudData& d = *doc->m_pData;
    const int s = dlg.m_nSlot;
    d.FirstTarget[s] = dlg.m_strFirstTarget;
    d.LastTarget[s] = dlg.m_strLastTarget;
    d.LicenceNumber[s] = dlg.m_strLicenceNumber;
    d.ParticipantStatus[s] = dlg.m_nStatus;
    dlg.m_DateEdit->TakeDate(d.BirthDate[s]);
    d.Results[s].AssignKeepingCount(dlg.m_Grid->m_Result);
    const CErgebnis& r = d.Results[s];
    doc->LimitShownToScored(s);

    const QString reserve = LoadResString(IDS_STATUS_RESERVE);
    for (CView* v : doc->GetViews()) {
        auto* sheet = dynamic_cast<CZudView*>(v);
        if (!sheet) continue;
        if (QLabel* l = sheet->m_stStatus[s]) l->setText(dlg.m_nStatus == 0 ? reserve : QString());
        if (QLabel* l = sheet->m_stSeries1[s]) l->setText(r.FormatSeries());
        if (QLabel* l = sheet->m_stSeries2[s]) l->setText(r.FormatSeries2());
        if (QLabel* l = sheet->m_stSeries3[s]) l->setText(r.FormatSeries3());
        sheet->UpdateTeamScore();
    }
}

} // namespace

void CZudView::OnScoreButton(unsigned nID) {
    const int s = int(nID) - IDC_SCORE_FIRST;
    if (s < 0 || s >= kSlots || !GetDocument()) return;

    CErgDialog* dlg = CErgDialog::Open();
    if (!dlg) {
        dlg = new CErgDialog;
        dlg->m_nShotCount = Data().Schusszahl;
        dlg->m_strName = textOf(m_edName[s]);
        dlg->m_strNumber = textOf(m_edNumber[s]);
        if (!dlg->Create(this)) {
            delete dlg;
            return;
        }
        dlg->m_nSlot = s;
        dlg->SetDlgItemText(CErgDialog::IDC_NUMBER, dlg->m_strNumber);
        dlg->SetDlgItemText(CErgDialog::IDC_NAME, dlg->m_strName);
        loadSlot(*dlg, *this, s);
        dlg->UpdateData(false);
        if (!g_pSchussbild)
            if (const auto& create = TheLiveShotPictureFactory()) g_pSchussbild = create(this);
    } else {
        writeBack(*dlg);
        dlg->StandInWindowOf(this);
        // The grid holds as many shots as this competition counts: what is typed is what this
        // record keeps, and none of its shots is hidden.
        dlg->SetShotCount(Data().Schusszahl);
        dlg->m_strName = textOf(m_edName[s]);
        dlg->m_strNumber = textOf(m_edNumber[s]);
        dlg->m_nSlot = s;
        dlg->SetDlgItemText(CErgDialog::IDC_NUMBER, dlg->m_strNumber);
        dlg->SetDlgItemText(CErgDialog::IDC_NAME, dlg->m_strName);
        loadSlot(*dlg, *this, s);
        dlg->UpdateData(false);
    }
    dlg->activateWindow();
    dlg->raise();
    // The dialog's focus stays on the control that had it; a new dialog starts on the grid.
    if (!dlg->focusWidget()) dlg->m_Grid->setFocus(Qt::OtherFocusReason);
    dlg->m_Grid->Refresh();
    dlg->BelongTo(this);
}
