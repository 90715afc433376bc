#include "resources/StringTable.h"

#include <algorithm>
#include <vector>

namespace {

struct Entry {
    unsigned id;
    const char* text; // UTF-8
};

// One list per subsystem, so each can add its texts without touching the others.
const Entry kStrings[] = {
#include "resources/strings/competition.inc"
#include "resources/strings/displays.inc"
#include "resources/strings/framework.inc"
#include "resources/strings/machinelink.inc"
#include "resources/strings/matchsheet.inc"
#include "resources/strings/participants.inc"
#include "resources/strings/printing.inc"
#include "resources/strings/publishing.inc"
#include "resources/strings/shell.inc"
};

const std::vector<Entry>& sorted() {
    static const std::vector<Entry> table = [] {
        std::vector<Entry> v(std::begin(kStrings), std::end(kStrings));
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
    if (it == t.end() || it->id != id) return QString();
    return QString::fromUtf8(it->text);
}
