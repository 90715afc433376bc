/*
 * Gathers the subsystems' dialog templates into one constant table and searches it by number. Both
 * functions return pointers into that table, so callers must not delete them.
 */
#include "resources/DialogTemplates.h"

namespace {

// One list per subsystem, so each can add its templates without touching the others.
const DialogTemplate kTemplates[] = {
#include "resources/dialogs/competition.inc"
#include "resources/dialogs/displays.inc"
#include "resources/dialogs/machinelink.inc"
#include "resources/dialogs/matchsheet.inc"
#include "resources/dialogs/participants.inc"
#include "resources/dialogs/printing.inc"
#include "resources/dialogs/publishing.inc"
#include "resources/dialogs/shell.inc"
    {0, "", "", 0, 0, 0, 0, {}}, // end
};

} // namespace

std::vector<const DialogTemplate*> AllDialogTemplates() {
    std::vector<const DialogTemplate*> all;
    for (const DialogTemplate& t : kTemplates)
        if (t.id != 0) all.push_back(&t);
    return all;
}

const DialogTemplate* FindDialogTemplate(unsigned id) {
    // Checking id as well keeps a search for 0 from returning the closing entry. The first match
    // wins.
    for (const DialogTemplate& t : kTemplates)
        if (t.id == id && id != 0) return &t;
    return nullptr;
}
