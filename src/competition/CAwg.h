#pragma once

// The transfer belongs to the model: the record takes it (CZudData::InsertShots), the machine link fills it.

#include "competition/CSchuss.h"

#include <cstdint>

// WM_USER + 1: the message that hands a transfer to the main window. WPARAM is the
// address of a CAwg valid only during the (blocking) call; LPARAM is 0.
inline constexpr unsigned WM_SCORING_PACKET = 0x0400 + 1;

// One transfer from a scoring machine. Fields public, in the file order.
class CAwg {
public:
    enum : int { kMaxShots = 140 };

    CAwg() = default; // 140 empty shots; the other fields 0
    CAwg(const CAwg&) = default;
    CAwg& operator=(const CAwg&) = default;
    virtual ~CAwg() = default;

    // The meaningful shots: m_wAnzahl bounded to the 140 the transfer holds.
    int ShotCount() const {
        return m_wAnzahl > kMaxShots ? static_cast<int>(kMaxShots) : static_cast<int>(m_wAnzahl);
    }

    std::uint16_t m_wKopfNr = 0;
    CSchuss m_Schuss[kMaxShots];
    std::uint16_t m_wAnzahl = 0;
    std::uint16_t m_wScheibentyp = 0;
    std::int32_t m_nNr2 = 0;
    std::int32_t m_nNr = 0;
    std::uint16_t m_wFrei = 0;
};
