/*
 * Edits the competition options in a modal dialog that is itself a CompetitionOptions, so the
 * controls work on a copy. Run copies the caller's options in, DoModal shows the dialog, and the
 * copy goes back only after OK. DoDataExchange moves the values in both directions; the two
 * print-scale lists are handled apart from it, in OnInitDialog and OnOK.
 */
#include "matchsheet/COptions.h"

#include "platform/MessageBox.h"
#include "platform/widgets/DataExchange.h"
#include "platform/widgets/DialogTemplate.h"
#include "platform/widgets/WidgetDialogs.h"
#include "resources/StringTable.h"

#include <QApplication>
#include <QComboBox>

namespace {

// These ids must match the controls of template IDD, because the data exchange finds the controls
// by them.
enum : int {
    IDC_ANZAHL = 1000,
    IDC_MANNSCHAFT_P_ANZAHL = 1001,
    IDC_EINZEL_LISTE = 1010,
    IDC_BIS_RING = 1011,
    IDC_SCHEIBEN_GROESSE = 1012,
    IDC_SCHUSSZAHL = 1021,
    IDC_ZEIT_VORKAMPF = 1022,
    IDC_ZEIT_WETTKAMPF = 1023,
    IDC_ANZEIGE_SCHUSS = 1024,
    IDC_LINKER_RAND = 1025,
    IDC_ZEIT_PROBE = 1026,
    IDC_POSITION = 1027,
    IDC_AUSGABEFORM = 1032,
    IDC_MANNSCHAFTSPUNKTE = 1035,
    IDC_BEZIRKSPUNKTE = 1036,
    IDC_MIT_ZEHNTEL = 1165,
    IDC_SCHUSS_RICHTUNG = 1166,
    IDC_PLUS_MANNSCHAFTSERGEBNIS = 1167,
    IDC_RAHMEN = 1169,
    IDC_ANZAHL_10_9_8 = 1170,
};

} // namespace

COptions::COptions(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("COptions"));
    // Template IDD has to exist, since its pointer is dereferenced here.
    m_layout = std::make_unique<DialogLayout>(this, *FindDialogTemplate(IDD));
}

COptions::~COptions() = default;

int COptions::DoModal() {
    return exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

void COptions::showEvent(QShowEvent* e) {
    // Only the first show loads the controls; a later one would overwrite what the user has
    // entered.
    if (!m_bInitialized) OnInitDialog();
    QDialog::showEvent(e);
}

bool COptions::UpdateData(bool saveAndValidate) {
    return DoDataExchange(saveAndValidate);
}

bool COptions::DoDataExchange(bool save) {
    DataExchange dx(this, save);
    dx.Text(IDC_ANZAHL, Anzahl);
    // The range check belongs directly behind the transfer of its value.
    dx.MinMaxInt(Anzahl, 1, 5);
    dx.Text(IDC_SCHUSSZAHL, Schusszahl);
    // The range alone lets 15 through; OnOK then asks for a multiple of ten, which leaves 10 and
    // 20.
    dx.MinMaxInt(Schusszahl, 1, 20);
    dx.CBIndex(IDC_AUSGABEFORM, Ausgabeform);
    dx.Text(IDC_ANZEIGE_SCHUSS, AnzeigeSchuss);
    dx.Text(IDC_ZEIT_VORKAMPF, ZeitVorkampf);
    dx.Text(IDC_ZEIT_WETTKAMPF, ZeitWettkampf);
    dx.Text(IDC_LINKER_RAND, LinkerRand);
    dx.Check(IDC_MANNSCHAFTSPUNKTE, Mannschaftspunkte);
    dx.Check(IDC_BEZIRKSPUNKTE, Bezirkspunkte);
    dx.Text(IDC_ZEIT_PROBE, ZeitProbe);
    dx.Text(IDC_MANNSCHAFT_P_ANZAHL, MannschaftPAnzahl);
    dx.Check(IDC_MIT_ZEHNTEL, MitZehntel);
    dx.CBIndex(IDC_EINZEL_LISTE, EinzelListe);
    dx.Check(IDC_POSITION, Position);
    dx.Check(IDC_SCHUSS_RICHTUNG, SchussRichtung);
    dx.Check(IDC_ANZAHL_10_9_8, Anzahl10_9_8);
    dx.Check(IDC_RAHMEN, Rahmen);
    dx.Check(IDC_PLUS_MANNSCHAFTSERGEBNIS, PlusMannschaftsergebnis);
    return !dx.Failed();
}

void COptions::OnInitDialog() {
    m_bInitialized = true;
    UpdateData(false);
    // The print-scale lists show their value's item; a value outside the list shows none.
    DataExchange dx(this, false);
    dx.CBIndex(IDC_BIS_RING, BisRing);
    dx.CBIndex(IDC_SCHEIBEN_GROESSE, ScheibenGroesse);
    if (QWidget* first = DialogItem(this, IDC_ANZAHL)) first->setFocus(Qt::OtherFocusReason);
}

void COptions::OnOK() {
    // Without a show before, the controls have not been loaded yet, and reading them back would
    // replace the options with their initial contents.
    if (!m_bInitialized) OnInitDialog();
    // A failed check leaves the dialog open. Members may have changed by then, but they belong to
    // the copy and the caller's options do not.
    if (!UpdateData(true)) return;
    if (Schusszahl % 10 != 0) {
        QuorMessageBox(IDS_SHOTS_MULTIPLE_OF_TEN, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // Nothing selected in a print-scale list (a value from outside its items) keeps the value.
    DataExchange dx(this, true);
    dx.CBIndex(IDC_BIS_RING, BisRing);
    dx.CBIndex(IDC_SCHEIBEN_GROESSE, ScheibenGroesse);
    // Ends exec() with Accepted, which DoModal reports as IDOK.
    QDialog::accept();
}

int COptions::Run(CompetitionOptions& options) {
    COptions dialog(ModalParent());
    // Assigns just the options part of the dialog; it must happen before DoModal, because
    // OnInitDialog fills the controls from it.
    static_cast<CompetitionOptions&>(dialog) = options;
    const int result = dialog.DoModal();
    if (result == IDOK) options = dialog;
    return result;
}
