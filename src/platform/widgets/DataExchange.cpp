/*
 * Copies values between a dialog's controls and its fields, in the one direction fixed at
 * construction. Each exchange call looks up its control through control, which remembers it for
 * fail. MinMaxInt takes no id, so it must directly follow the Text call whose number it checks, or
 * the focus lands on another control.
 */
#include "platform/widgets/DataExchange.h"

#include "platform/MessageBox.h"
#include "platform/widgets/DialogTemplate.h"
#include "resources/StringTable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

DataExchange::DataExchange(QWidget* dialog, bool saveAndValidate)
    : m_pDialog(dialog), m_bSaveAndValidate(saveAndValidate) {}

QWidget* DataExchange::control(int id) {
    // An id without a control also clears m_pLast, so a later failure can't focus a stale one.
    QWidget* w = DialogItem(m_pDialog, id);
    m_pLast = w;
    return w;
}

void DataExchange::fail() {
    m_bFailed = true;
    if (!m_pLast) return;
    m_pLast->setFocus(Qt::OtherFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(m_pLast)) edit->selectAll();
}

bool DataExchange::ParseInt(const QString& text, std::int32_t& value) {
    const QString t = text.trimmed();
    int i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-'))) negative = t[i++] == QLatin1Char('-');
    // Empty text and a lone sign are both refused here.
    if (i == t.size()) return false;
    long long n = 0;
    for (; i < t.size(); ++i) {
        if (t[i] < QLatin1Char('0') || t[i] > QLatin1Char('9')) return false;
        n = n * 10 + (t[i].unicode() - '0');
        // The limit is one above the largest positive value so that "-2147483648" gets through;
        // stopping here also keeps n from overflowing on long input.
        if (n > 2147483648LL) return false;
    }
    if (negative) n = -n;
    // Refuses "2147483648" without a minus sign, which the loop let pass.
    if (n > 2147483647LL) return false;
    value = std::int32_t(n);
    return true;
}

void DataExchange::Text(int id, std::int32_t& value) {
    if (m_bFailed) return;
    auto* edit = qobject_cast<QLineEdit*>(control(id));
    if (!edit) return;
    if (!m_bSaveAndValidate) {
        edit->setText(QString::number(value));
        return;
    }
    std::int32_t v = 0;
    if (!ParseInt(edit->text(), v)) {
        QuorMessageBox(IDS_PARSE_INT, MB_OK);
        fail();
        return;
    }
    // Reached only after a successful parse, so bad text leaves the field's old value.
    value = v;
}

void DataExchange::MinMaxInt(std::int32_t value, std::int32_t min, std::int32_t max) {
    if (m_bFailed || !m_bSaveAndValidate) return;
    if (value >= min && value <= max) return;
    QuorMessageBox(LoadResString(IDS_PARSE_INT_RANGE).arg(min).arg(max), MB_ICONEXCLAMATION);
    fail();
}

void DataExchange::Check(int id, std::int32_t& value) {
    if (m_bFailed) return;
    auto* box = qobject_cast<QCheckBox*>(control(id));
    if (!box) return;
    if (m_bSaveAndValidate)
        value = box->isChecked() ? 1 : 0;
    else
        box->setChecked(value != 0);
}

void DataExchange::CBIndex(int id, std::int32_t& value) {
    if (m_bFailed) return;
    auto* combo = qobject_cast<QComboBox*>(control(id));
    if (!combo) return;
    if (!m_bSaveAndValidate) {
        combo->setCurrentIndex(value >= 0 && value < combo->count() ? value : -1);
        return;
    }
    if (combo->currentIndex() >= 0) value = combo->currentIndex();
}
