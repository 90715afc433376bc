// The match phases and the match commands of the competition document.
#include "competition/CZudDoc.h"

#include "competition/CompetitionView.h"
#include "competition/CAwg.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "resources/StringTable.h"

// The end is stored as a clock time instead of a countdown, so late or missed ticks do not
// lengthen the phase. Starting a phase replaces a running one and drops any paused time.
void CZudDoc::startPhase(int minutes, int phase) {
    MatchPhase = 0;
    m_PhaseEnd = Clock::Now() + COleDateTimeSpan(0, 0, minutes, 0);
    MatchPhase = phase;
    m_PausedRemaining = COleDateTimeSpan(0.0);
}

COleDateTimeSpan CZudDoc::PhaseRemaining(const COleDateTime& now) const {
    // With the end at 10:15:00, 10:05:30 gives 9 min 30 s; from 10:15:00 on the result is 0, never
    // negative.
    return m_PhaseEnd <= now ? COleDateTimeSpan(0.0) : m_PhaseEnd - now;
}

void CZudDoc::TickPhase(const COleDateTime& now) {
    // Ends the phase at the very moment PhaseRemaining reaches 0, as both count now == m_PhaseEnd
    // as over.
    if (MatchPhase == 0 || now < m_PhaseEnd) return;
    MatchPhase = 0;
    m_PausedRemaining = COleDateTimeSpan(0.0);
}

void CZudDoc::OnStartPreparation() {
    startPhase(m_Data.ZeitVorkampf, 1);
}

void CZudDoc::OnStartSighting() {
    startPhase(m_Data.ZeitProbe, 1);
}

void CZudDoc::OnStartCompetition() {
    startPhase(m_Data.ZeitWettkampf, 2);
}

// One command toggles. Pausing with 4 minutes left stores those 4 minutes; the next call sets the
// end 4 minutes from then. A resumed phase runs as 1, even if it was 2 before.
void CZudDoc::OnPauseStop() {
    if (MatchPhase != 0) {
        MatchPhase = 0;
        m_PausedRemaining = m_PhaseEnd - Clock::Now();
        return;
    }
    m_PhaseEnd = Clock::Now() + m_PausedRemaining;
    MatchPhase = 1;
    m_PausedRemaining = COleDateTimeSpan(0.0);
}

void CZudDoc::OnPictureWindow() {
    if (IPictureWindow* window = m_pGrafik) {
        window->Close();
        m_pGrafik = nullptr;
        return;
    }
    const auto views = CompetitionViews();
    if (views.empty()) return;
    for (ICompetitionView* view : views)
        view->SheetToData();
    if (TheDocumentWindows().createPictureWindow) m_pGrafik = TheDocumentWindows().createPictureWindow(this);
}

void CZudDoc::OnDeleteScores() {
    if (QuorMessageBox(LoadResString(IDS_ASK_DELETE_SCORES), MB_YESNO | MB_ICONQUESTION) != IDYES) return;
    m_Data.ResetScores();
    for (ICompetitionView* view : CompetitionViews())
        view->RefreshResults();
    // Brings the shown counts down with the record; old, higher counts would hide the first new
    // shots from HasUnshownShots.
    RecountShownShots();
    if (m_pGrafik) {
        m_pGrafik->CalcLayout();
        m_pGrafik->CreateFonts();
        m_pGrafik->InvalidateAll();
    }
}

void CZudDoc::OnShootOff() {
    sheetsToData();
    if (!TheDocumentWindows().createShootOffDialog) return;
    std::unique_ptr<IShootOffDialog> dialog = TheDocumentWindows().createShootOffDialog();
    if (!dialog) return;
    dialog->SetDocument(this);
    bool tied = false;
    // Stops at the first tied pairing; one is enough to open the dialog.
    for (int pairing = 0; pairing < m_Data.UsedPairings() && !tied; ++pairing)
        tied = dialog->IsPairingTied(pairing);
    if (!tied) {
        QuorMessageBox(LoadResString(IDS_NO_SHOOT_OFF), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (dialog->DoModal() == IDOK)
        for (ICompetitionView* view : CompetitionViews())
            view->UpdateTeamScore();
}

int CZudDoc::ReceiveTransfer(CAwg transfer) {
    // An open shoot-off takes the transfer alone, and the match results stay unchanged.
    if (m_pStechen) return m_pStechen->ReceiveTransfer(transfer);
    sheetsToData();
    // The shown counts are not recounted here, so newly scored shots are reported by
    // HasUnshownShots.
    m_Data.InsertShots(transfer);
    for (ICompetitionView* view : CompetitionViews())
        view->RefreshResults();
    return 1;
}
