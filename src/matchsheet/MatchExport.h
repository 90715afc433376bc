#pragma once

#include <functional>

class CZudData;

// What a match sheet hands to the text export: the record, the duel wins as the sheet last
// computed them, and the step that takes the sheet's unsaved edits into the record.
struct SheetOutput {
    CZudData* data = nullptr;
    int homeWins = 0;
    int visitorWins = 0;
    std::function<void()> sheetToData;
};

// The "Exporteren" command: the save dialog, the sheet's edits into the record, the file (the
// printing layer's text); a file that cannot be written is reported and nothing of it is left.
void ExportMatch(const SheetOutput& sheet);
