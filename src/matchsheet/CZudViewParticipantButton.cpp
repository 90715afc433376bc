// The rows' lookup buttons: a participant from the participant database into the sheet.
#include "competition/CZudDoc.h"
#include "matchsheet/CDateEdit.h"
#include "matchsheet/CErgDialog.h"
#include "matchsheet/CMyEdit.h"
#include "matchsheet/CZudView.h"
#include "participants/ParticipantLookup.h"
#include "platform/DecimalScan.h"
#include "platform/MessageBox.h"
#include "resources/StringTable.h"

#include <QFileInfo>
#include <cstdint>
#include <limits>

namespace {

// The number field's text as a decimal integer: its leading digits, 0 when there are none or when
// they make a number beyond 32 bits.
long leadingNumber(const QString& text) {
    const QByteArray bytes = text.toLatin1();
    long long value = 0;
    if (!DecimalScan::ScanInt(reinterpret_cast<const unsigned char*>(bytes.constData()), std::size_t(bytes.size()),
                              value))
        return 0;
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        return 0;
    return long(value);
}

} // namespace

void CZudView::OnParticipantButton(unsigned nID) {
    const int s = int(nID) - IDC_LOOKUP_FIRST;
    CZudDoc* doc = GetDocument();
    if (s < 0 || s >= kSlots || !doc) return;

    if (!QFileInfo::exists(ParticipantDatabaseName())) {
        if (QuorMessageBox(LoadResString(IDS_PARTICIPANT_DB_MISSING), MB_YESNO) != IDYES) return;
        if (doc->ChooseParticipantDatabase() == 0) return;
    }

    long chosen = 0;
    if (!ChooseParticipant(m_edNumber[s] ? leadingNumber(m_edNumber[s]->text()) : 0, chosen) || chosen == 0) return;

    ParticipantDetails found;
    if (ReadParticipant(chosen, found) != 1) return;
    if (m_edName[s]) m_edName[s]->ShowText(found.name);
    CZudData& d = Data();
    d.LicenceNumber[s] = found.licenceNumber;
    d.BirthDate[s] = found.birthDate;

    CErgDialog* dlg = CErgDialog::Open();
    if (dlg && g_pErgDialogDoc == doc && dlg->m_nSlot == s) {
        // What was typed into the dialog meanwhile stays: only name and licence number change.
        dlg->UpdateData(true);
        dlg->m_strName = found.name;
        dlg->m_strLicenceNumber = found.licenceNumber;
        dlg->UpdateData(false);
        dlg->m_DateEdit->SetDate(found.birthDate);
    }
}
