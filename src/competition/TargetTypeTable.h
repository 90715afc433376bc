#pragma once

#include <cstdint>

// The geometry of the seven target types (Part 1.102), indexed by the target type 0..6 (the scoring
// machines' codes "LG" 0, "LP" 1, "KK" 2, "ZS" 3, "LS" 4, "12" 5, "BS" 6).
// Columns 0..9: radius of ring 10, 9, ... 1 (column 10 - r holds ring r), 1/100 mm; column 10: radius of
// the inner-ten circle, 1/100 mm; 11: radius of the black, 1/100 mm; 12: calibre, 1/100 mm;
// 13: inner-ten limit, 1/1000 mm.
namespace TargetType {

inline constexpr int kCount = 7;
inline constexpr int kColumns = 14;

enum Column : int {
    ColRing10 = 0, // column 10 - r holds ring r
    ColInnerTenRadius = 10,
    ColBlackRadius = 11,
    ColCalibre = 12,
    ColInnerTenLimit = 13,
};

// The two-letter code of each type, as the scoring machines send it.
inline constexpr const char kCodes[kCount][3] = {"LG", "LP", "KK", "ZS", "LS", "12", "BS"};

inline bool IsValid(int type) {
    return type >= 0 && type < kCount;
}

} // namespace TargetType

inline constexpr std::int32_t TargetTypeTable[TargetType::kCount][TargetType::kColumns] = {
    {25, 275, 525, 775, 1025, 1275, 1525, 1775, 2025, 2275, 25, 1525, 450, 2000},      // 0 "LG"
    {575, 1375, 2175, 2975, 3775, 4575, 5375, 6175, 6975, 7775, 250, 2975, 450, 4750}, // 1 "LP"
    {520, 1320, 2120, 2920, 3720, 4520, 5320, 6120, 6920, 7720, 250, 5620, 558, 5290}, // 2 "KK"
    {225, 675, 1125, 1575, 2025, 2475, 2925, 3375, 3825, 4275, 225, 2025, 450, 3380},  // 3 "ZS"
    {275, 525, 775, 1025, 1275, 1525, 1775, 2025, 2275, 2525, 25, 1525, 450, 2500},    // 4 "LS"
    {70, 135, 340, 545, 750, 1000, 1250, 1500, 1750, 2000, 70, 1250, 558, 3390},       // 5 "12"
    {100, 550, 1000, 1450, 1900, 2350, 2800, 3250, 3700, 4150, 100, 1450, 450, 2500},  // 6 "BS"
};

namespace TargetType {

// Radius of ring r (1..10) of a valid type, 1/100 mm.
inline std::int32_t RingRadius(int type, int ring) {
    return TargetTypeTable[type][10 - ring];
}
inline std::int32_t InnerTenLimit(int type) {
    return TargetTypeTable[type][ColInnerTenLimit];
}

} // namespace TargetType
