#pragma once

#include <QString>
#include <cstdint>

class CArchive;
class DeviceContext;
struct DcRect;

// The state of a shot.
enum ShotState : std::uint16_t {
    SHOT_MANUAL = 0,   // value entered by hand
    SHOT_EMPTY = 1,    // no shot
    SHOT_INVALID = 2,  // shown as "?"
    SHOT_MEASURED = 3, // measured by the scoring machine (value, position and distance)
};

// One shot. Fields are public and in the order of the file record. Values in tenths of a ring, positions in
// 1/100 mm (y up), distance in 1/1000 mm. A record holds some 31,000 of them, twice over with its
// snapshot: no table of virtual functions, so each is its 32 bytes of fields.
class CSchuss final {
public:
    // The members' initial values below are the empty shot.
    CSchuss() = default;
    CSchuss(const CSchuss&) = default;
    CSchuss& operator=(const CSchuss&) = default;
    ~CSchuss() = default;

    void Reset() { *this = CSchuss(); }
    char ToChar() const;
    void FromChar(char c);
    void SetValue(std::uint16_t value);

    int GetRings() const { return m_wValue / 10; }
    int GetTenths() const { return m_wValue % 10; }
    std::uint16_t GetState() const { return m_wState; }
    std::uint32_t GetDistance() const { return m_dwDistance; }
    bool IsMeasured() const;
    // A target type outside 0..6 has no inner-ten limit: such a shot is never an inner ten.
    bool IsInnerTen() const;
    QString Format(bool withTenths) const;
    // The shot's 28-byte record of the competition file (CSchussSerialize.cpp).
    enum : int { kRecordBytes = 28 };
    void Serialize(CArchive& ar);
    void Write(CArchive& ar) const;
    void Read(CArchive& ar);
    // The shot's direction mark in the cell, with the current pen: a dot for a 10.9, otherwise a line
    // across the cell towards the shot's position with an arrow head at its tip. Measured shots only;
    // a shot with no position (X and Y both 0) below 10.9 has no mark.
    void DrawDirection(DeviceContext& dc, const DcRect& cell) const;

    bool operator==(const CSchuss& o) const {
        return m_dwReserved == o.m_dwReserved && m_nNumber == o.m_nNumber && m_wState == o.m_wState &&
               m_wTargetType == o.m_wTargetType && m_wValue == o.m_wValue && m_nX == o.m_nX && m_nY == o.m_nY &&
               m_wFactor == o.m_wFactor && m_dwDistance == o.m_dwDistance;
    }
    bool operator!=(const CSchuss& o) const { return !(*this == o); }

    std::uint32_t m_dwReserved = 0;
    std::int32_t m_nNumber = 0;
    std::uint16_t m_wState = SHOT_EMPTY;
    std::uint16_t m_wTargetType = 0;
    std::uint16_t m_wValue = 0;
    std::int32_t m_nX = 0;
    std::int32_t m_nY = 0;
    std::uint16_t m_wFactor = 0;
    std::uint32_t m_dwDistance = 0;
};
