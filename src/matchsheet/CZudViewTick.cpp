// The sheet's 500 ms tick: the phase countdown and the spotlight of the picture window.
#include "competition/CZudDoc.h"
#include "matchsheet/CZudView.h"
#include "platform/Clock.h"

#include <QTimerEvent>

void CZudView::timerEvent(QTimerEvent* e) {
    if (e->timerId() == m_Tick.timerId())
        OnTimer();
    else
        QScrollArea::timerEvent(e);
}

void CZudView::OnTimer() {
    CZudDoc* doc = GetDocument();
    if (!doc) return;
    UpdateCountdown();
    // The shoot-off view keeps the picture window while its dialog is open.
    if (!doc->m_pStechen) PollNewShots();
}

void CZudView::UpdateCountdown() {
    CZudDoc* doc = GetDocument();
    IPictureWindow* grafik = doc ? doc->m_pGrafik : nullptr;
    if (!grafik || doc->MatchPhase == 0) return;
    const COleDateTime now = Clock::Now();
    // The window shows the last 0:00 while the phase still runs; then the phase ends.
    grafik->SetRemainingTime(doc->PhaseRemaining(now));
    grafik->UpdateCountdown();
    doc->TickPhase(now);
}

void CZudView::PollNewShots() {
    CZudDoc* doc = GetDocument();
    if (!doc) return;
    const CZudData& d = Data();
    IPictureWindow* grafik = doc->m_pGrafik;
    if (m_nSpotlightTicks > 0) --m_nSpotlightTicks;

    // While the shown participant's shots are still appearing, the spotlight's time starts again
    // with each of them, and nobody else takes the window over.
    if (grafik && m_bSpotlight && grafik->IsShowingShots()) {
        m_nSpotlightTicks = 2 * d.AnzeigeSchuss;
        return;
    }
    for (int slot = 0; slot < CZudData::kSlots; ++slot) {
        if (!doc->HasUnshownShots(slot)) continue;
        if (grafik && d.AnzeigeSchuss > 0) {
            grafik->ShowParticipant(slot);
            m_bSpotlight = 1;
            m_nSpotlightTicks = 2 * d.AnzeigeSchuss;
            return;
        }
        break;
    }
    if (m_bSpotlight && m_nSpotlightTicks == 0) {
        // What is being typed goes into the record first, or the refresh would write over it.
        SheetToData();
        RefreshResults();
        if (grafik) grafik->InvalidateAll();
        m_bSpotlight = 0;
    }
}
