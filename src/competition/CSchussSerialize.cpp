/*
 * Reads and writes the shot's nine fields in one order, which both branches must keep alike or
 * stored shots are misread.
 */
#include "competition/CSchuss.h"

#include "platform/Archive.h"

void CSchuss::Serialize(CArchive& ar) {
    if (ar.IsStoring())
        ar << m_dwReserved << m_nNumber << m_wState << m_wTargetType << m_wValue << m_nX << m_nY << m_wFactor
           << m_dwDistance;
    else
        ar >> m_dwReserved >> m_nNumber >> m_wState >> m_wTargetType >> m_wValue >> m_nX >> m_nY >>
            m_wFactor >> m_dwDistance;
}
