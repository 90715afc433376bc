/*
 * Answers the match sheet's questions with short-lived objects: a modal dialog to choose a pass
 * number, and a recordset to fetch that participant's details.
 */
#include "participants/ParticipantLookup.h"

#include "participants/CFindTeil.h"
#include "participants/CRSTeilDaten.h"
#include "platform/MessageBox.h"
#include "resources/StringTable.h"

QString ParticipantDatabaseName() {
    return CRSTeilDaten().GetDefaultDBName();
}

bool ChooseParticipant(long preset, long& chosen) {
    CFindTeil dlg(nullptr);
    dlg.SetNumber(preset);
    if (dlg.DoModal() != IDOK) return false;
    // Written only after OK; a cancelled dialog leaves the caller's value alone.
    chosen = dlg.GetNumber();
    return true;
}

int ReadParticipant(long passNumber, ParticipantDetails& details) {
    try {
        CRSTeilDaten rs;
        rs.Open();
        // Must follow Open, which clears the filter. If several rows match, the first in the table
        // counts.
        rs.SetFilterPassNumber(passNumber);
        rs.Requery();
        if (rs.IsEOF()) return 0;
        details.name = rs.FormatParticipantName(true, 0);
        details.licenceNumber = QString::number(rs.m_Passnummer);
        details.birthDate = rs.m_Geburtstag;
        rs.Close();
        return 1;
    } catch (const CDaoException& e) {
        QuorMessageBox(LoadResString(IDS_DB_ERROR) + QStringLiteral(": \n") + e.ErrorText(), MB_ICONEXCLAMATION);
        return -1;
    }
}
