/*
 * Holds one participant's shots and derives from them the series sums, the total, the inner tens,
 * the texts and the spread statistics. SetShot only stores, so Recompute has to follow before the
 * sums are read; DeleteShot, InsertShot and both forms of AssignKeepingCount call it themselves.
 * The sums and texts cover the counted shots, while the mean, the deviation and the shifting of
 * shots work on all 140 places.
 */
#include "competition/CErgebnis.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace {
// One shared object, so that GetShot can return a reference that outlives the call for an index
// out of range.
const CSchuss& emptyShot() {
    static const CSchuss s;
    return s;
}
bool inRange(int i) {
    return i >= 0 && i < CErgebnis::kShots;
}
} // namespace

void CErgebnis::AssignKeepingCount(const CErgebnis& other) {
    if (this == &other) return;
    m_Shots = other.m_Shots;
    assignBesideShots(other);
}

void CErgebnis::AssignKeepingCount(CErgebnis&& other) {
    if (this == &other) return;
    m_Shots = std::move(other.m_Shots);
    // Still valid after the move: this reads only the shoot-off shots and sums, which the move
    // left alone.
    assignBesideShots(other);
}

void CErgebnis::assignBesideShots(const CErgebnis& other) {
    std::copy(std::begin(other.m_ShootOff), std::end(other.m_ShootOff), std::begin(m_ShootOff));
    std::copy(std::begin(other.m_Series), std::end(other.m_Series), std::begin(m_Series));
    m_nTotal = other.m_nTotal;
    m_nInnerTens = other.m_nInnerTens;
    // The other's sums are over its own count: this result's are over this one's.
    Recompute();
}

void CErgebnis::Clear() {
    m_Shots.Clear();
    for (CSchuss& s : m_ShootOff)
        s.Reset();
    for (CSchuss& s : m_Extra)
        s.Reset();
    std::fill(std::begin(m_Series), std::end(m_Series), 0);
    m_nTotal = 0;
    m_nInnerTens = 0;
    m_nCount = 20;
}

int CErgebnis::CountedShots() const {
    return std::clamp<int>(m_nCount, 0, kShots);
}

void CErgebnis::SetShot(int i, const CSchuss& shot) {
    if (inRange(i)) m_Shots[i] = shot;
}

const CSchuss& CErgebnis::GetShot(int i) const {
    return inRange(i) ? m_Shots[i] : emptyShot();
}

char CErgebnis::GetShotChar(int i) const {
    return GetShot(i).ToChar();
}
int CErgebnis::GetRings(int i) const {
    return GetShot(i).GetRings();
}
int CErgebnis::GetTenths(int i) const {
    return GetShot(i).GetTenths();
}
std::uint16_t CErgebnis::GetShotState(int i) const {
    return GetShot(i).GetState();
}

// Clears and refills only the series that the count reaches: 25 shots give (25 + 9) / 10 = 3
// series, and later ones keep the sums they had. Whole rings are added, so a 9.8 counts 9.
void CErgebnis::Recompute() {
    const int n = CountedShots();
    for (int s = 0; s < (n + 9) / 10; ++s)
        m_Series[s] = 0;
    m_nTotal = 0;
    m_nInnerTens = 0;
    const ShotArray& shots = m_Shots; // reading does not make the shots held
    for (int i = 0; i < n; ++i) {
        const int rings = shots[i].GetRings();
        m_Series[i / 10] += rings;
        m_nTotal += rings;
        if (shots[i].IsInnerTen()) ++m_nInnerTens;
    }
}

void CErgebnis::DeleteShot(int i) {
    if (!inRange(i)) return;
    // Shots without storage are all empty, so there is nothing to shift. The shift runs over all
    // 140 places: with a count of 20, the shot at index 20 moves into the counted ones.
    if (m_Shots.IsHeld()) {
        for (int j = i; j < kShots - 1; ++j)
            m_Shots[j] = m_Shots[j + 1];
        m_Shots[kShots - 1].Reset();
    }
    Recompute();
}

void CErgebnis::InsertShot(int i) {
    if (!inRange(i)) return;
    if (m_Shots.IsHeld()) {
        // From the end downwards, so that each shot is read before its place is overwritten; the
        // shot at index 139 drops out.
        for (int j = kShots - 1; j > i; --j)
            m_Shots[j] = m_Shots[j - 1];
        m_Shots[i].Reset();
    }
    Recompute();
}

int CErgebnis::CountScored() const {
    int scored = 0;
    for (int i = 0; i < CountedShots(); ++i) {
        const auto st = m_Shots[i].GetState();
        if (st == SHOT_MANUAL || st == SHOT_MEASURED) ++scored;
    }
    return scored;
}

// One past the last counted shot that isn't empty; gaps before it are not found. Shots at 0, 1 and
// 4 give 5, and a full count of 20 gives 20, which is no longer a counted index.
int CErgebnis::GetNextFreeIndex() const {
    for (int i = CountedShots() - 1; i >= 0; --i)
        if (m_Shots[i].GetState() != SHOT_EMPTY) return i + 1;
    return 0;
}

QString CErgebnis::GetShotText() const {
    const int n = CountedShots();
    QString text;
    text.reserve(n);
    for (int i = 0; i < n; ++i)
        text.append(QLatin1Char(m_Shots[i].ToChar()));
    // Only blanks at the end go; one between shots stays, so character i still belongs to shot i.
    while (!text.isEmpty() && text.back() == QLatin1Char(' '))
        text.chop(1);
    m_strShotText = text;
    return text;
}

QString CErgebnis::seriesLine(int from, int to) const {
    // Series from..to (1-based, inclusive), each "%3d ".
    QString line;
    for (int s = from; s <= to && s <= kSeries; ++s)
        line += QString::asprintf("%3d ", m_Series[s - 1]);
    return line;
}

// Shows complete series only, but the total of all counted shots: with 25 shots, two series appear
// and the total includes the five shots after them.
QString CErgebnis::FormatSeries() const {
    const int full = CountedShots() / 10;
    QString line = seriesLine(1, std::min(full, 6));
    line += QString::asprintf(" %3d ", m_nTotal);
    m_strSeries1 = line;
    return line;
}

QString CErgebnis::FormatSeries2() const {
    const int full = CountedShots() / 10;
    m_strSeries2 = full >= 7 ? seriesLine(7, std::min(full, 12)) : QString();
    return m_strSeries2;
}

QString CErgebnis::FormatSeries3() const {
    const int full = CountedShots() / 10;
    // With at most 140 counted shots, full ends at 14, so this line holds series 13 and 14 at
    // most.
    m_strSeries3 = full >= 13 ? seriesLine(13, std::min(full, 18)) : QString();
    return m_strSeries3;
}

int CErgebnis::mean(int first, int k, bool useY) const {
    if (k < 1) return 0;
    const int lo = std::max(first, 0);
    // Added in long long so that a large k can't overflow. A negative first shortens the range:
    // first -2 with k 5 covers indexes 0 to 2.
    const long long hi = std::min<long long>(static_cast<long long>(first) + k, kShots);
    long long sum = 0;
    int n = 0;
    for (int i = lo; i < hi; ++i) {
        if (m_Shots[i].GetState() == SHOT_MEASURED) {
            sum += useY ? m_Shots[i].m_nY : m_Shots[i].m_nX;
            ++n;
        }
    }
    // Integer division drops the fraction towards zero, and no measured shot gives 0.
    return n == 0 ? 0 : static_cast<int>(sum / n);
}

// Sample deviation (divisor n - 1) around the truncated mean. X values 10 and 20 give mean 15, q =
// 50 and a result of 7.
int CErgebnis::stdDev(int first, int k, bool useY) const {
    if (k < 1) return 0;
    const long long m = mean(first, k, useY);
    const int lo = std::max(first, 0);
    const long long hi = std::min<long long>(static_cast<long long>(first) + k, kShots);
    // In double: two shots at the ends of the int range square to more than a long long holds.
    double q = 0;
    int n = 0;
    for (int i = lo; i < hi; ++i) {
        if (m_Shots[i].GetState() == SHOT_MEASURED) {
            const double d = static_cast<double>(m - (useY ? m_Shots[i].m_nY : m_Shots[i].m_nX));
            q += d * d;
            ++n;
        }
    }
    if (n < 2) return 0;
    // Bounded before the cast, because converting a double beyond the int range is undefined.
    return static_cast<int>(std::min(std::sqrt(q / (n - 1)), 2147483647.0));
}

int CErgebnis::MeanX(int first, int k) const {
    return mean(first, k, false);
}
int CErgebnis::MeanY(int first, int k) const {
    return mean(first, k, true);
}
int CErgebnis::StdDevX(int first, int k) const {
    return stdDev(first, k, false);
}
int CErgebnis::StdDevY(int first, int k) const {
    return stdDev(first, k, true);
}

// Here last is an inclusive index, not a number of shots. The result is the largest single
// coordinate, not the distance from the centre: a shot at (300, -400) gives 400.
int CErgebnis::MaxDeviation(int first, int last) const {
    const int lo = std::max(first, 0);
    const int hi = std::min(last, kShots - 1);
    long long best = 0;
    for (int i = lo; i <= hi; ++i) {
        const CSchuss& s = m_Shots[i];
        if (s.GetState() != SHOT_MEASURED) continue;
        best = std::max(best, std::llabs(static_cast<long long>(s.m_nX)));
        best = std::max(best, std::llabs(static_cast<long long>(s.m_nY)));
    }
    return static_cast<int>(std::min<long long>(best, 0x7FFFFFFF));
}

// The count, inner tens, further shots and texts take no part, so results that differ only in
// these are equal.
bool CErgebnis::operator==(const CErgebnis& o) const {
    return m_Shots == o.m_Shots &&
           std::equal(std::begin(m_ShootOff), std::end(m_ShootOff), std::begin(o.m_ShootOff)) &&
           std::equal(std::begin(m_Series), std::end(m_Series), std::begin(o.m_Series)) &&
           m_nTotal == o.m_nTotal;
}
