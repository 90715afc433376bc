/*
 * Registers the page layouts in the shared table, so that printing code can call them through it
 * without naming the drawing functions.
 */
#include "printing/PrintLayoutTable.h"

#include "competition/PrintLayouts.h"
#include "platform/PrintInfo.h"
#include "printing/ListLayouts.h"
#include "printing/PrintCompBericht.h"
#include "printing/PrintSchussbild.h"

namespace {

using ListLayout = void (*)(DeviceContext&, const DcRect&, const ListLayoutInput&);

// Wraps a list layout, which takes a page rectangle and its own input struct, into the common call
// signature of the table.
SheetLayout listLayout(ListLayout layout) {
    return [layout](DeviceContext& dc, const CPrintInfo& info, const SheetPrintInputs& in) {
        layout(dc, info.m_rectDraw, ListLayoutInput{&in.data, in.homeWins, in.visitorWins, in.webAddress});
    };
}

} // namespace

void InstallPrintLayouts() {
    PrintLayoutTable& table = ThePrintLayouts();
    table.sheet[0] = listLayout(PrintCompetitieKort);
    table.sheet[1] = listLayout(PrintCompetitieLang);
    table.sheet[2] = listLayout(PrintCompetitie40);
    table.sheet[3] = PrintCompBericht;
    table.shotPicture = PrintSchussbild;
}
