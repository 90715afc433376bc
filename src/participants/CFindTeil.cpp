#include "participants/CFindTeil.h"

#include "participants/CComboTeil.h"
#include "platform/MessageBox.h"
#include "platform/widgets/DataExchange.h"
#include "platform/widgets/DialogTemplate.h"

#include <QLineEdit>

namespace {
enum : int { IDD_FIND_TEIL = 150, IDC_NUMBER = 1012, IDC_NAME = 1014 };
constexpr long kMaxNumber = 99999999;
} // namespace

CFindTeil::CFindTeil(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FindTeil"));
    m_layout = std::make_unique<DialogLayout>(this, *FindDialogTemplate(IDD_FIND_TEIL),
                                              [this](const DialogControl& c, QWidget* host) -> QWidget* {
                                                  if (c.id != IDC_NAME) return nullptr;
                                                  return m_Combo = new CComboTeil(host);
                                              });
    m_pNumber = m_layout->Item<QLineEdit>(IDC_NUMBER);
    m_pNumber->setObjectName(QStringLiteral("PassNumber"));
    connect(m_pNumber, &QLineEdit::textChanged, this, [this] {
        if (!m_bInitializing) OnNumberUpdate();
    });
    connect(m_Combo, &CComboTeil::NumberChosen, this,
            [this](long number) { SetNumberText(QString::number(number)); });
}

CFindTeil::~CFindTeil() {
    // The name field outlives this part of the dialog: when a shown lookup is deleted, the field
    // loses the focus while the window goes, and that must not reach a dialog already gone.
    disconnect(m_Combo, nullptr, this, nullptr);
}

long CFindTeil::GetNumber() const {
    const long selected = m_Combo->GetSelectedNumber();
    return selected >= 1 ? selected : m_nNumber;
}

bool CFindTeil::UpdateData(bool save) {
    if (!save) {
        const QString text = QString::number(m_nNumber);
        if (m_pNumber->text() != text) m_pNumber->setText(text);
        return true;
    }
    DataExchange dx(this, true);
    std::int32_t value = std::int32_t(m_nNumber);
    dx.Text(IDC_NUMBER, value);
    if (dx.Failed()) return false;
    m_nNumber = value;
    dx.MinMaxInt(value, 0, kMaxNumber);
    return !dx.Failed();
}

void CFindTeil::OnNumberUpdate() {
    const long previous = m_nNumber;
    UpdateData(true);
    if (m_nNumber >= 1 && m_nNumber <= kMaxNumber)
        m_Combo->SelectByNumber(m_nNumber);
    else
        m_nNumber = previous;
    UpdateData(false);
}

void CFindTeil::SetNumberText(const QString& text) {
    m_pNumber->setText(text);
}

bool CFindTeil::OnInitDialog() {
    m_bInitialized = true;
    m_bInitializing = true;
    UpdateData(false);
    m_bInitializing = false;
    m_Combo->SelectByNumber(m_nNumber);
    m_Combo->setFocus();
    return true;
}

void CFindTeil::showEvent(QShowEvent* e) {
    if (!m_bInitialized) OnInitDialog();
    QDialog::showEvent(e);
}

void CFindTeil::done(int r) {
    // Taking the dialog with Enter leaves the name field without a focus change: what it has
    // chosen counts all the same (after a real focus change this changes nothing).
    if (r == QDialog::Accepted) {
        m_Combo->OnCbnKillFocus();
        if (!UpdateData(true)) return;
    }
    m_bInitialized = false;
    QDialog::done(r);
}

int CFindTeil::DoModal() {
    OnInitDialog();
    return exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}
