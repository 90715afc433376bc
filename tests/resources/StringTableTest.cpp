#include "resources/StringTable.h"

#include <QString>
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace {

struct Row {
    const char* name;
    unsigned number;
    const char* text;
};

const Row kRows[] = {
#define QUOR_STRING(name, number, text) {#name, number, text},
#include "resources/StringList.inc"
#undef QUOR_STRING
};

} // namespace

TEST(StringTable, KnownAndUnknownIds) {
    EXPECT_EQ(LoadResString(IDS_STATUS_RESERVE), QStringLiteral("R"));
    EXPECT_EQ(LoadResString(IDS_STATUS_EXTRA), QStringLiteral("X"));
    EXPECT_EQ(LoadResString(IDS_FAILED_TO_OPEN_DOC), QStringLiteral("Fout bij openen document."));
    EXPECT_EQ(IDS_FAILED_TO_OPEN_DOC, 61697u);
    EXPECT_TRUE(LoadResString(2).isEmpty());
}

// The subsystems add their rows in their own lists: a number given twice would leave one of the
// two texts unreachable, whichever list comes later.
TEST(StringTable, EveryNumberHasOneRowAndEveryRowReadsBackItsText) {
    std::map<unsigned, std::string> seen;
    for (const Row& r : kRows) {
        const auto [it, fresh] = seen.emplace(r.number, r.name);
        EXPECT_TRUE(fresh) << r.name << " has the number " << r.number << " of " << it->second;
        EXPECT_EQ(LoadResString(r.number), QString::fromUtf8(r.text)) << r.name;
    }
    EXPECT_GT(seen.size(), 50u);
}
