/*
 * Converts a shot to and from its one-character form, formats its value and decides whether it is
 * an inner ten.
 */
#include "competition/CSchuss.h"

#include "competition/TargetTypeTable.h"

char CSchuss::ToChar() const {
    if (m_wState == SHOT_EMPTY) return ' ';
    if (m_wState == SHOT_INVALID) return '?';
    // Tenths are dropped: 97 gives '9', and 100 or more gives '*'.
    if (m_wValue >= 100) return '*';
    return static_cast<char>('0' + m_wValue / 10);
}

void CSchuss::FromChar(char c) {
    Reset();
    if (c == ' ') return;
    if (c == '*') {
        m_wState = SHOT_MANUAL;
        m_wValue = 100;
    } else if (c >= '0' && c <= '9') {
        m_wState = SHOT_MANUAL;
        m_wValue = static_cast<std::uint16_t>((c - '0') * 10);
    } else {
        m_wState = SHOT_INVALID;
        m_wValue = 0;
    }
}

void CSchuss::SetValue(std::uint16_t value) {
    // An unchanged value keeps the measured state, position and distance; a new one discards them
    // through Reset.
    if (m_wValue == value) return;
    Reset();
    m_wState = SHOT_MANUAL;
    m_wValue = value;
}

bool CSchuss::IsMeasured() const {
    return m_wState != SHOT_EMPTY && m_wState != SHOT_INVALID && m_dwDistance != 0 &&
           m_dwDistance != 0xFFFFFFFFu;
}

// Judged by distance, not value: a 10 entered through SetValue has distance 0 after Reset and so
// isn't an inner ten.
bool CSchuss::IsInnerTen() const {
    if (!IsMeasured() || !TargetType::IsValid(m_wTargetType)) return false;
    return m_dwDistance <= static_cast<std::uint32_t>(TargetType::InnerTenLimit(m_wTargetType));
}

QString CSchuss::Format(bool withTenths) const {
    if (m_wState == SHOT_EMPTY) return QString();
    if (m_wState == SHOT_INVALID) return QStringLiteral("?");
    if (withTenths) return QStringLiteral("%1.%2").arg(m_wValue / 10).arg(m_wValue % 10);
    return QString::number(m_wValue / 10);
}
