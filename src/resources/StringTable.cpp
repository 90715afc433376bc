/*
 * Finds a text by number with a binary search in a copy of the list, which the first lookup sorts
 * and later ones reuse.
 */
#include "resources/StringTable.h"

#include <algorithm>
#include <vector>

namespace {

struct Entry {
    unsigned id;
    const char* text; // UTF-8
};

const Entry kStrings[] = {
#define QUOR_STRING(name, number, text) {number, text},
#include "resources/StringList.inc"
#undef QUOR_STRING
};

const std::vector<Entry>& sorted() {
    static const std::vector<Entry> table = [] {
        std::vector<Entry> v(std::begin(kStrings), std::end(kStrings));
        // Stable, so among rows with equal numbers the first listed is found.
        std::stable_sort(v.begin(), v.end(), [](const Entry& a, const Entry& b) { return a.id < b.id; });
        return v;
    }();
    return table;
}

} // namespace

QString LoadResString(unsigned id) {
    const auto& t = sorted();
    const auto it =
        std::lower_bound(t.begin(), t.end(), id, [](const Entry& e, unsigned v) { return e.id < v; });
    // In a gap the search stops at the next higher number, hence the second test.
    if (it == t.end() || it->id != id) return QString();
    return QString::fromUtf8(it->text);
}
