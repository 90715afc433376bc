#include "competition/CErgebnis.h"

#include "platform/Archive.h"

#include <algorithm>

namespace {
constexpr int kShotRecordBytes = CSchuss::kRecordBytes;
// A file's count above this is read as this, after all its shot records have been read.
constexpr int kMaxStoredCount = 20;
} // namespace

void CErgebnis::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        // The count written is the number of shot records that follow, so it stays within the
        // shots the result holds.
        const int n = CountedShots();
        ar << static_cast<std::int32_t>(n);
        m_Shots.Write(ar, n); // an empty place stays without storage
    } else {
        std::int32_t n = 0;
        ar >> n;
        // Every stored record is consumed so the stream stays in step; records past the 140 shots
        // the result holds are skipped. A count the stream cannot hold fails before any is read.
        if (n > 0 && ar.Require(static_cast<std::uint64_t>(n) * kShotRecordBytes)) {
            const int kept = std::min<int>(n, kShots);
            // Empty records (most of a file's places) leave the place without storage.
            m_Shots.Read(ar, kept);
            ar.Skip(static_cast<qsizetype>(n - kept) * kShotRecordBytes);
        }
        m_nCount = std::clamp<std::int32_t>(n, 0, kMaxStoredCount);
        Recompute();
    }
    for (CSchuss& s : m_ShootOff)
        s.Serialize(ar);
    for (CSchuss& s : m_Extra)
        s.Serialize(ar);
}
