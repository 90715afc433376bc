// Reads arbitrary bytes as a competition file. Whatever opens must save, and what is saved must
// open again to the same stream and the same embedded-object entries.
#include "competition/CZudData.h"
#include "competition/CompetitionFile.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

// Children are matched by name through Find, so their order may differ between the two trees. The
// child counts are compared before the loop because it walks only a's children and would not
// notice one more in b.
bool same(const CompoundFile::Entry& a, const CompoundFile::Entry& b) {
    if (a.name != b.name || a.isStorage != b.isStorage || a.data != b.data || a.classId != b.classId ||
        a.children.size() != b.children.size())
        return false;
    for (const CompoundFile::Entry& c : a.children) {
        const CompoundFile::Entry* other = b.Find(c.name);
        if (!other || !same(c, *other)) return false;
    }
    return true;
}

// The two top-level lists are hung under otherwise default roots, so one recursive comparison
// covers them all.
bool sameEntries(const OleItems& a, const OleItems& b) {
    CompoundFile::Entry ra, rb;
    ra.children = a.entries;
    rb.children = b.entries;
    return same(ra, rb);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Built once and copied for both loads, so every input starts from the same record whatever
    // the previous one loaded.
    static const CZudData* const defaults = new CZudData();
    // The array refers to the fuzzer's buffer without copying it, so it must not outlive this
    // call.
    const QByteArray file = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    auto first = std::make_unique<CZudData>(*defaults);
    OleItems items;
    // A refused input is a normal outcome, not a finding.
    if (LoadCompetitionFromBytes(file, *first, items) != kFileOk) return 0;
    QByteArray saved;
    if (!SaveCompetitionToBytes(*first, items, saved)) __builtin_trap();
    auto second = std::make_unique<CZudData>(*defaults);
    OleItems again;
    if (LoadCompetitionFromBytes(saved, *second, again) != kFileOk) __builtin_trap();
    // The two loaded records are compared through their written streams, not against the input,
    // because loading may normalise: a CErgebnis count of 30 is read as 20.
    if (WriteCompetitionStream(*first, items.itemList) != WriteCompetitionStream(*second, again.itemList))
        __builtin_trap();
    if (!sameEntries(items, again)) __builtin_trap();
    return 0;
}
