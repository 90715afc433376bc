/*
 * Lays out a notice from a dialog template and puts an update link in it. The base class does the
 * work; the two derived classes supply template and address.
 */
#include "shell/CPrerequisiteDialog.h"

#include "platform/widgets/CHyperLink.h"
#include "platform/widgets/DialogTemplate.h"
#include "platform/AppSettings.h"
#include "shell/ShellIds.h"

CPrerequisiteDialog::CPrerequisiteDialog(unsigned templateId, const char* url, QWidget* parent)
    : QDialog(parent), m_url(url) {
    // The callback makes the link control and returns null for the others. It sets m_link while
    // the layout is being built, so DoDataExchange has to follow.
    m_layout = std::make_unique<DialogLayout>(this, *FindDialogTemplate(templateId),
                                              [this](const DialogControl& c, QWidget* host) -> QWidget* {
                                                  if (c.id != IDC_UPDATE_LINK) return nullptr;
                                                  auto* link = new CHyperLink(host);
                                                  link->setAlignment(Qt::AlignCenter);
                                                  return m_link = link;
                                              });
    DoDataExchange();
}

// Defined here because the unique_ptr needs the complete DialogLayout type, which the header only
// declares.
CPrerequisiteDialog::~CPrerequisiteDialog() = default;

void CPrerequisiteDialog::DoDataExchange() {
    if (m_link) m_link->SetURL(QString::fromLatin1(m_url));
}

CDAODialog::CDAODialog(QWidget* parent) : CPrerequisiteDialog(IDD_DAO_UPDATE, kDaoUpdateAddress, parent) {}

CComDllDialog::CComDllDialog(QWidget* parent)
    : CPrerequisiteDialog(IDD_COMCTL_UPDATE, kComCtlUpdateAddress, parent) {}
