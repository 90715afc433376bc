/*
 * Works out page counts for the report from device units, and holds the one print layout table.
 */
#include "competition/PrintLayouts.h"

#include <algorithm>

ReportPagination ComputeReportPagination(int vertres, int t, int x, int shooters, int shotsPerShooter) {
    const int series = (std::clamp(shotsPerShooter, 0, 140) + 9) / 10;
    const int header = 3 * x + 2 * t + 4;
    const int footer = t / 4 + x + 4 * t;
    int block = (x / 4 + x) * (series + 4) - x + t;
    if (shooters < 4) block += t; // small teams get a title line more per pairing
    ReportPagination p;
    p.header = header;
    p.footer = footer;
    p.block = block;
    // With vertres 6000, t 100, x 80, 7 shooters and 40 shots, header 444, footer 505 and block
    // 820 give 6 rows and 2 pages.
    p.rowsPerPage = block > 0 ? std::max(1, (vertres - header - footer) / block) : 1;
    p.pageCount = std::max(1, (p.rowsPerPage + shooters - 1) / p.rowsPerPage);
    return p;
}

PrintLayoutTable& ThePrintLayouts() {
    static PrintLayoutTable table;
    return table;
}
