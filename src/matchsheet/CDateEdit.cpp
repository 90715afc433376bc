#include "matchsheet/CDateEdit.h"

#include "matchsheet/DateText.h"

CDateEdit::CDateEdit(QWidget* parent) : CMaskEdit(parent) {
    m_bUseMask = true;
    m_bIsDate = true;
    m_strMask = QStringLiteral("00.00.0000");
    m_strLiteral = QStringLiteral("__.__.____");
    // Typing before a date was set starts from the empty mask.
    m_strShadow = m_strLiteral;
}

COleDateTime CDateEdit::GetDate() const {
    return ParseDateText(text());
}

QString CDateEdit::ShownText(const COleDateTime& date) {
    // The mask takes only a date's own text: any other could be neither typed over nor deleted.
    QString t = FormatDateText(date);
    if (ParseDateText(t).GetStatus() != COleDateTime::valid) t.clear();
    return t;
}

bool CDateEdit::WouldChange(const COleDateTime& held) const {
    return text() != ShownText(held);
}

void CDateEdit::TakeDate(COleDateTime& held) const {
    if (WouldChange(held)) held = GetDate();
}

void CDateEdit::SetDate(const COleDateTime& date) {
    const QString t = ShownText(date);
    m_strShadow = t;
    setText(t);
}
