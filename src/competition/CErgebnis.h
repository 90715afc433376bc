#pragma once

#include "competition/CSchuss.h"
#include "competition/ShotArray.h"

#include <QString>
#include <cstdint>

class CArchive;

// One participant's result: 140 shots, 5 shoot-off shots, 10 further shots, the series
// sums, the total and the inner tens. Fields are public and in the file order.
//
// A count outside 0..140 (only a file can bring one) is kept as it stands, but every operation that
// walks the counted shots walks at most the 140 shots the result holds (CountedShots()). Shot indexes
// outside 0..139 given to the single-shot operations are ignored (getters answer as for an empty shot).
class CErgebnis {
public:
    enum : int { kShots = ShotArray::kSize, kShootOffShots = 5, kExtraShots = 10, kSeries = 14 };

    CErgebnis() { Clear(); }
    // A copy is whole: the count, the further shots and the texts included.
    CErgebnis(const CErgebnis&) = default;
    // Putting one result into another keeps the target's count, further shots and texts, so a
    // result copied into a record slot or a score grid keeps that place's shot count. That is not
    // what "=" means elsewhere, so there is no "=": say which one is meant.
    CErgebnis& operator=(const CErgebnis&) = delete;
    // Takes the 140 shots and the shoot-off shots; the series sums, the total and the inner tens
    // are then recomputed over this result's own count.
    void AssignKeepingCount(const CErgebnis& other);
    // The same, with the other's shot storage handed over instead of copied (it is left empty).
    void AssignKeepingCount(CErgebnis&& other);
    virtual ~CErgebnis() = default;

    void Clear();
    void SetShotCount(int n) { m_nCount = n; }
    int GetShotCount() const { return m_nCount; }
    // The counted shots bounded to the shots the result holds: m_nCount within 0..140.
    int CountedShots() const;

    void SetShot(int i, const CSchuss& shot);
    const CSchuss& GetShot(int i) const;

    char GetShotChar(int i) const;
    int GetRings(int i) const;
    int GetTenths(int i) const;
    std::uint16_t GetShotState(int i) const;

    void Recompute();
    void DeleteShot(int i);
    void InsertShot(int i);
    int CountScored() const;
    int GetNextFreeIndex() const;

    // Each rebuilds its stored text (m_strShotText, m_strSeries1..3) and returns it.
    QString GetShotText() const;
    QString FormatSeries() const;
    QString FormatSeries2() const;
    QString FormatSeries3() const;

    int MeanX(int first, int k) const;
    int MeanY(int first, int k) const;
    int StdDevX(int first, int k) const;
    int StdDevY(int first, int k) const;
    int MaxDeviation(int first, int last) const;

    // The result's entry of the competition file (CErgebnisSerialize.cpp).
    void Serialize(CArchive& ar);

    bool operator==(const CErgebnis& o) const;
    bool operator!=(const CErgebnis& o) const { return !(*this == o); }

    std::int32_t m_nCount = 20;
    mutable QString m_strShotText;
    mutable QString m_strSeries1;
    mutable QString m_strSeries2;
    mutable QString m_strSeries3;
    ShotArray m_Shots; // kShots of them
    CSchuss m_ShootOff[kShootOffShots];
    CSchuss m_Extra[kExtraShots];
    std::int32_t m_Series[kSeries] = {};
    std::int32_t m_nTotal = 0;
    std::int32_t m_nInnerTens = 0;

private:
    void assignBesideShots(const CErgebnis& other);
    int mean(int first, int k, bool useY) const;
    int stdDev(int first, int k, bool useY) const;
    QString seriesLine(int from, int to) const;
};
