/*
 * Keeps the installed link, null until then, without owning it.
 */
#include "competition/ScoringLink.h"

namespace {
IScoringLink* g_link = nullptr;
}

IScoringLink* TheScoringLink() {
    return g_link;
}

void InstallScoringLink(IScoringLink* link) {
    g_link = link;
}
