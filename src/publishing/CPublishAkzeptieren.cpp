/*
 * Puts a notice in front of the publish dialog and remembers a lasting acceptance in the registry.
 * RunPublishCommand reads that mark, shows the notice when it is not set, and opens CPublish
 * unless the notice was refused. The box is read back in accept alone, so refusing stores nothing,
 * and accepting without the tick brings the notice back next time.
 */
#include "publishing/CPublishAkzeptieren.h"

#include "competition/CZudDoc.h"
#include "matchsheet/CZudView.h"
#include "platform/AnsiCodePage.h"
#include "platform/CRegistry.h"
#include "platform/MessageBox.h"
#include "platform/widgets/DialogTemplate.h"
#include "publishing/CPublish.h"
#include "resources/CustomResources.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <cstring>

namespace {
const QString kAccepted = QStringLiteral("DemoLicenseAccepted");
}

CPublishAkzeptieren::CPublishAkzeptieren(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("CPublishAkzeptieren"));
    m_layout = std::make_unique<DialogLayout>(this, *FindDialogTemplate(IDD));
}

CPublishAkzeptieren::~CPublishAkzeptieren() = default;

QWidget* CPublishAkzeptieren::Item(int id) const {
    return m_layout->Item(id);
}

QString CPublishAkzeptieren::NoticeText() {
    std::size_t size = 0;
    const char* data = LoadCustomResource(kNoticeId, kNoticeType, size);
    if (!data) return QString();
    // Single-byte text that ends at its NUL.
    const void* nul = std::memchr(data, 0, size);
    const qsizetype length = nul ? static_cast<const char*>(nul) - data : qsizetype(size);
    return AnsiCodePage::Decode(data, length);
}

void CPublishAkzeptieren::DoDataExchange(bool save) {
    auto* box = m_layout->Item<QCheckBox>(IDC_DONT_SHOW_AGAIN);
    if (save)
        m_bDontShowAgain = box->isChecked();
    else
        box->setChecked(m_bDontShowAgain);
}

bool CPublishAkzeptieren::OnInitDialog() {
    DoDataExchange(false);
    if (auto* edit = m_layout->Item<QPlainTextEdit>(IDC_TEXT)) {
        edit->setPlainText(NoticeText());
        // Keeps the notice's own line breaks; a long line scrolls sideways.
        edit->setLineWrapMode(QPlainTextEdit::NoWrap);
        edit->document()->setDocumentMargin(8);
    }
    // Otherwise the text field could take the focus and the keys with it.
    if (QWidget* ok = m_layout->Item(1)) ok->setFocus();
    return true;
}

int CPublishAkzeptieren::DoModal() {
    OnInitDialog();
    return exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

void CPublishAkzeptieren::accept() {
    // Must run before the base class ends the dialog, as RunPublishCommand looks at the member
    // right after DoModal.
    DoDataExchange(true);
    QDialog::accept();
}

void RunPublishCommand(CZudDoc* doc) {
    CPublishAkzeptieren notice(nullptr);
    notice.m_bDontShowAgain = false;
    const QString key = QLatin1String(kMakerKeyPath);
    {
        CRegistry reg(RegRoot::CurrentUser);
        if (reg.KeyExists(RegRoot::CurrentUser, key, KEY_ALL_ACCESS) &&
            reg.Open(RegRoot::CurrentUser, key, KEY_ALL_ACCESS)) {
            std::uint32_t accepted = 0;
            reg.ReadDWORD(kAccepted, accepted);
            notice.m_bDontShowAgain = accepted != 0;
            reg.Close();
        }
    }
    if (!notice.m_bDontShowAgain) {
        if (notice.DoModal() != IDOK) return;
        if (notice.m_bDontShowAgain) {
            CRegistry reg(RegRoot::CurrentUser);
            // The key may not exist yet on first use. If it cannot be opened either, the
            // acceptance holds for this run of the command only.
            if (!reg.KeyExists(RegRoot::CurrentUser, key, KEY_ALL_ACCESS)) reg.CreateKey(RegRoot::CurrentUser, key);
            if (reg.Open(RegRoot::CurrentUser, key, KEY_ALL_ACCESS)) {
                reg.WriteDWORD(kAccepted, 1);
                reg.Close();
            }
        }
    }
    // Without a match sheet among the views both totals stay 0; with several, the last one's
    // count.
    int homeWins = 0, visitorWins = 0;
    for (ICompetitionView* view : doc->CompetitionViews())
        if (auto* sheet = dynamic_cast<CZudView*>(view)) {
            homeWins = sheet->m_nHomeWins;
            visitorWins = sheet->m_nVisitorWins;
        }
    CPublish dlg(nullptr);
    dlg.SetDocument(doc);
    dlg.SetTotals(homeWins, visitorWins);
    dlg.DoModal();
}

void InstallPublishing() {
    TheDocumentWindows().publish = RunPublishCommand;
}
