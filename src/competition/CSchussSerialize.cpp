#include "competition/CSchuss.h"

#include "platform/Archive.h"

#include <QtEndian>

namespace {

// The record's little-endian numbers, encoded and decoded in place: a file holds thousands of
// records, and one append or one bounds check per record instead of nine keeps saving and loading
// quick.
template <typename T> T get(const unsigned char*& p) {
    const T v = qFromLittleEndian<T>(p);
    p += sizeof(T);
    return v;
}

template <typename T> void put(char*& p, T v) {
    qToLittleEndian(v, p);
    p += sizeof(T);
}

} // namespace

void CSchuss::Serialize(CArchive& ar) {
    if (ar.IsStoring())
        Write(ar);
    else
        Read(ar);
}

void CSchuss::Write(CArchive& ar) const {
    char record[kRecordBytes];
    char* p = record;
    put(p, m_dwReserved);
    put(p, m_nNumber);
    put(p, m_wState);
    put(p, m_wTargetType);
    put(p, m_wValue);
    put(p, m_nX);
    put(p, m_nY);
    put(p, m_wFactor);
    put(p, m_dwDistance);
    ar.WriteBytes(record, kRecordBytes);
}

void CSchuss::Read(CArchive& ar) {
    const auto* p = reinterpret_cast<const unsigned char*>(ar.TakeBytes(kRecordBytes));
    if (!p) {
        // A stream that ends inside the record (or failed before it): the archive's own reads set
        // the failure and give what there is, then zeros.
        ar >> m_dwReserved >> m_nNumber >> m_wState >> m_wTargetType >> m_wValue >> m_nX >> m_nY >> m_wFactor >>
            m_dwDistance;
        return;
    }
    m_dwReserved = get<std::uint32_t>(p);
    m_nNumber = get<std::int32_t>(p);
    m_wState = get<std::uint16_t>(p);
    m_wTargetType = get<std::uint16_t>(p);
    m_wValue = get<std::uint16_t>(p);
    m_nX = get<std::int32_t>(p);
    m_nY = get<std::int32_t>(p);
    m_wFactor = get<std::uint16_t>(p);
    m_dwDistance = get<std::uint32_t>(p);
}
