/*
 * Shows a date as masked text and reads it back; no date is stored, so GetDate parses the current
 * text on each call.
 */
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

void CDateEdit::TakeDate(COleDateTime& held) const {
    // Texts are compared, so retyping the same date also leaves held unchanged.
    if (text() != FormatDateText(held)) held = GetDate();
}

void CDateEdit::SetDate(const COleDateTime& date) {
    const QString t = FormatDateText(date);
    m_strShadow = t;
    setText(t);
}
