#pragma once

#include "printing/PrintLayouts.h"

class CErgebnis;
class CZudDoc;

// The shot-picture page of one participant: header, name and team, the shot table, the count
// table, one or two targets with mean point and position block, the logo and the footer, within
// the margins of the profile section "Raender". Draws page 1 of a job.
void PrintSchussbild(DeviceContext& dc, const CPrintInfo& info, const ShotPicturePrintInputs& in);

// The position block of the shots first .. first + count - 1 (mean and spread of X and Y), its text
// starting at x and its last line ending at bottom; nothing unless the document's print option
// Position is set. Draws in the font the caller selected.
void DrawPositionStats(DeviceContext& dc, const CZudDoc& doc, int first, int count, int x, int bottom,
                       int lineHeight, const CErgebnis* result);

// The page margins in device pixels: "Oben", "Links", "Unten", "Rechts" of the profile section
// "Raender" (defaults 10, 20, 10, 10), a value v meaning v + 1 millimetres.
struct PageMargins {
    int left, top, right, bottom;
};
PageMargins ReadPageMargins(int logPixelsX, int logPixelsY);
