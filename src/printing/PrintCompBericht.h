#pragma once

#include "printing/PrintLayouts.h"

// Layout 3, "Comp. Bericht": the match report, one page of it. Home participants in the left half,
// visitors in the right, one block per pairing with every shot, the series sums, the total and a
// tied pairing's shoot-off shots; the match result and the team leaders' signatures on the last
// page. Reads the view's print fonts, metrics and pagination from the inputs.
void PrintCompBericht(DeviceContext& dc, const CPrintInfo& info, const SheetPrintInputs& in);
