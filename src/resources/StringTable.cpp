#include "resources/StringTable.h"

#include <algorithm>
#include <iterator>

namespace {

struct Entry {
    unsigned id;
    const char* text; // UTF-8
};

// Keep sorted by id.
const Entry kStrings[] = {
    {40057, "R"},
    {40103, "X"},
};

} // namespace

QString LoadResString(unsigned id) {
    const auto it = std::lower_bound(std::begin(kStrings), std::end(kStrings), id,
                                     [](const Entry& e, unsigned v) { return e.id < v; });
    if (it == std::end(kStrings) || it->id != id)
        return QString();
    return QString::fromUtf8(it->text);
}
