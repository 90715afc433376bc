/*
 * Lets the user choose the scoring machine's port and flags, then restarts the link with them.
 * ConfigureScoringMachine copies the current settings into the dialog's members, OnInitDialog
 * moves them into the controls, and done() brings them back before the dialog closes. Only an
 * accepted dialog touches theComm.
 */
#include "machinelink/CConfigAwg.h"

#include "competition/DocumentWindows.h"
#include "machinelink/CComPortList.h"
#include "machinelink/CComm.h"
#include "platform/MessageBox.h"
#include "platform/widgets/DialogTemplate.h"
#include "platform/widgets/WidgetDialogs.h"

#include <QApplication>
#include <QCheckBox>

namespace {
enum : int { IDD_CONFIG_AWG = 138, IDC_ROT_SCHEIBE = 1025, IDC_RIKA_AWG = 1027, IDC_PORT_LIST = 1177 };
}

CConfigAwg::CConfigAwg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ConfigAwg"));
    m_layout = std::make_unique<DialogLayout>(this, *FindDialogTemplate(IDD_CONFIG_AWG),
                                              [this](const DialogControl& c, QWidget* host) -> QWidget* {
                                                  if (c.id != IDC_PORT_LIST) return nullptr;
                                                  return m_PortList = new CComPortList(host);
                                              });
    m_pRot = m_layout->Item<QCheckBox>(IDC_ROT_SCHEIBE);
    m_pRika = m_layout->Item<QCheckBox>(IDC_RIKA_AWG);
    m_pRot->setObjectName(QStringLiteral("RotScheibe"));
    m_pRika->setObjectName(QStringLiteral("RikaAwg"));
    // A double click on a port takes it, as OK does.
    connect(m_PortList, &QListWidget::itemDoubleClicked, this, [this] { done(QDialog::Accepted); });
}

CConfigAwg::~CConfigAwg() = default;

void CConfigAwg::DoDataExchange(bool save) {
    if (save) {
        m_bRotScheibe = m_pRot->isChecked() ? 1 : 0;
        m_bRikaAwg = m_pRika->isChecked() ? 1 : 0;
    } else {
        m_pRot->setChecked(m_bRotScheibe != 0);
        m_pRika->setChecked(m_bRikaAwg != 0);
    }
}

bool CConfigAwg::OnInitDialog() {
    // Set before the dialog shows, so that showEvent does not fill the controls a second time
    // after DoModal has done so.
    m_bInitialized = true;
    m_bDestroyed = false;
    DoDataExchange(false);
    m_PortList->Fill(m_nPortIndex + 1);
    m_PortList->setFocus();
    return true;
}

void CConfigAwg::showEvent(QShowEvent* e) {
    // Covers a dialog shown without DoModal.
    if (!m_bInitialized) OnInitDialog();
    QDialog::showEvent(e);
}

void CConfigAwg::DestroyWindow() {
    if (m_bDestroyed) return;
    m_bDestroyed = true;
    // The mask drops the driver bit: 0x10003 becomes port 3, index 2. The no-machine row, or no
    // selection, gives -1.
    m_nPortIndex = int(m_PortList->GetSelectedPort() & 0xFFFF) - 1;
}

void CConfigAwg::done(int r) {
    // The check boxes are read only on acceptance, but the port index is taken on cancel too, so
    // callers must test the result before using it.
    if (r == QDialog::Accepted) DoDataExchange(true);
    DestroyWindow();
    // The next showing loads the controls from the members again.
    m_bInitialized = false;
    QDialog::done(r);
}

int CConfigAwg::DoModal() {
    OnInitDialog();
    return exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

void ConfigureScoringMachine(QWidget* parent) {
    CConfigAwg dlg(ModalParent(parent));
    dlg.m_nPortIndex = int(theComm.GetPort()) - 1;
    dlg.m_bRotScheibe = theComm.GetRotScheibe();
    dlg.m_bRikaAwg = theComm.GetRikaAwg();
    if (dlg.DoModal() != IDOK) return;
    theComm.m_Info.m_bRotScheibe = dlg.m_bRotScheibe;
    theComm.m_Info.m_bRikaAwg = dlg.m_bRikaAwg;
    // The flags must be stored before SetPort, which reloads them from the registry and would
    // otherwise bring the old ones back. Its reopening also starts the receiver thread for the
    // chosen protocol.
    theComm.SaveFlags();
    // Index -1 becomes port 0, no machine.
    theComm.SetPort(std::uint8_t((dlg.m_nPortIndex + 1) & 0xFF));
}

void InstallScoringMachineDialog() {
    TheDocumentWindows().configureScoringMachine = [](CZudDoc*) { ConfigureScoringMachine(); };
}
