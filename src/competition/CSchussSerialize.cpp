#include "competition/CSchuss.h"

#include "platform/Archive.h"

namespace {

// The record's little-endian numbers, encoded and decoded in place: a file holds thousands of
// records, and one append or one bounds check per record instead of nine keeps saving and loading
// quick.
std::uint32_t get(const unsigned char*& p, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | p[i];
    p += bytes;
    return v;
}

void put(char*& p, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        *p++ = static_cast<char>((v >> (8 * i)) & 0xFF);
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
    put(p, m_dwReserved, 4);
    put(p, static_cast<std::uint32_t>(m_nNumber), 4);
    put(p, m_wState, 2);
    put(p, m_wTargetType, 2);
    put(p, m_wValue, 2);
    put(p, static_cast<std::uint32_t>(m_nX), 4);
    put(p, static_cast<std::uint32_t>(m_nY), 4);
    put(p, m_wFactor, 2);
    put(p, m_dwDistance, 4);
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
    m_dwReserved = get(p, 4);
    m_nNumber = static_cast<std::int32_t>(get(p, 4));
    m_wState = static_cast<std::uint16_t>(get(p, 2));
    m_wTargetType = static_cast<std::uint16_t>(get(p, 2));
    m_wValue = static_cast<std::uint16_t>(get(p, 2));
    m_nX = static_cast<std::int32_t>(get(p, 4));
    m_nY = static_cast<std::int32_t>(get(p, 4));
    m_wFactor = static_cast<std::uint16_t>(get(p, 2));
    m_dwDistance = get(p, 4);
}
