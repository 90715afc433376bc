/*
 * Picks the sheet's layout by form number, for drawing and for counting pages, so both switches
 * must keep the same numbering, and works out how many report blocks fit a page.
 */
#include "printing/PrintLayouts.h"

#include "platform/PrintInfo.h"
#include "printing/ListLayouts.h"
#include "printing/PrintCompBericht.h"

#include <algorithm>

ReportPagination ComputeReportPagination(int vertres, int t, int x, int shooters, int shotsPerShooter) {
    // A started ten counts as a series: 45 shots give 5, and more than 140 stay at 14.
    const int series = (std::clamp(shotsPerShooter, 0, 140) + 9) / 10;
    const int header = 3 * x + 2 * t + 4;
    const int footer = t / 4 + x + 4 * t;
    int block = (x / 4 + x) * (series + 4) - x + t;
    if (shooters < 4) block += t; // small teams get a title line more per pairing
    ReportPagination p;
    p.header = header;
    p.footer = footer;
    p.block = block;
    // With vertres 3000, header 174, footer 200 and block 306, 2626 / 306 gives 8 rows, and 10
    // shooters need 17 / 8 = 2 pages. At least one row is kept because the next line divides by
    // it.
    p.rowsPerPage = block > 0 ? std::max(1, (vertres - header - footer) / block) : 1;
    p.pageCount = std::max(1, (p.rowsPerPage + shooters - 1) / p.rowsPerPage);
    return p;
}

void PrintSheetLayout(int form, DeviceContext& dc, const CPrintInfo& info, const SheetPrintInputs& in) {
    const ListLayoutInput list{&in.data, in.homeWins, in.visitorWins, in.webAddress, info.m_nCurPage};
    switch (form) {
    case 0:
        PrintCompetitieKort(dc, info.m_rectDraw, list);
        break;
    case 1:
        PrintCompetitieLang(dc, info.m_rectDraw, list);
        break;
    case 2:
        PrintCompetitie40(dc, info.m_rectDraw, list);
        break;
    case 3:
        PrintCompBericht(dc, info, in);
        break;
    default: // no such layout: the page stays empty
        break;
    }
}

int SheetLayoutPageCount(int form, DeviceContext& dc, const DcRect& page, const SheetPrintInputs& in) {
    const ListLayoutInput list{&in.data, in.homeWins, in.visitorWins, in.webAddress};
    switch (form) {
    case 0: return CompetitieListPages(dc, page, list, false);
    case 1: return CompetitieListPages(dc, page, list, true);
    case 2: return Competitie40Pages(dc, page, list);
    // The count comes from the metrics in the inputs; dc and page play no part.
    case 3: return std::max(1, in.metrics.m_nPrintPageCount);
    default: return 1;
    }
}
