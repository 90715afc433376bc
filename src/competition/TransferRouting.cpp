/*
 * Offers a transfer to the open competitions in slot order, then to the open score dialog.
 * m_wAnzahl carries the state: zero means taken and ends the search.
 */
#include "competition/TransferRouting.h"

#include "competition/CAwg.h"
#include "competition/CZudDoc.h"
#include "competition/DocumentWindows.h"

#include <QThread>

namespace {
TransferRetryWait g_retryWait;

void waitBeforeRetry(int ms) {
    if (g_retryWait)
        g_retryWait(ms);
    else
        QThread::msleep(ms);
}
} // namespace

// Hands back the old wait so that a caller can restore it.
TransferRetryWait SetTransferRetryWait(TransferRetryWait wait) {
    TransferRetryWait old = std::move(g_retryWait);
    g_retryWait = std::move(wait);
    return old;
}

TransferOutcome RouteTransfer(CAwg& awg) {
    IScoreDialog* dialog = g_pErgDialog;
    if (awg.m_wAnzahl != 0 && awg.m_nNr != 0) {
        for (int i = 0; i < kOpenDocSlots && awg.m_wAnzahl != 0; ++i) {
            CZudDoc* doc = g_OpenDocs[i];
            if (!doc) continue;
            CZudData& data = *doc->m_pData;
            const int slot = data.FindParticipant(awg.m_nNr);
            // Both document and slot must match, since another competition may hold the same
            // participant number.
            const bool inDialog = dialog && g_pErgDialogDoc == doc && slot >= 0 && dialog->GetSlot() == slot;
            // Shots typed in the open score dialog are not lost.
            if (inDialog) dialog->GridToResult(data.Results[slot]);
            if (slot < 0) continue;
            for (int t = 0; t < 10; ++t) {
                // Any non-zero answer ends the tries. Each refusal costs a wait of 1000 ms on the
                // calling thread, the tenth included.
                if (doc->ReceiveTransfer(awg) != 0) break;
                waitBeforeRetry(1000);
            }
            awg.m_wAnzahl = 0; // taken, also after ten failed tries
            // The record now holds the typed shots and any filed ones, so the grid is refreshed
            // from it.
            if (inDialog) dialog->ResultToGrid(data.Results[slot]);
        }
    }
    if (dialog) {
        // Shots added before the grid fills up stay there when GridFull is returned.
        for (int s = 0; s < awg.ShotCount(); ++s)
            if (!dialog->AddShot(awg.m_Schuss[s])) return TransferOutcome::GridFull;
        return TransferOutcome::Filed;
    }
    return awg.m_wAnzahl != 0 ? TransferOutcome::NoPlace : TransferOutcome::Filed;
}
