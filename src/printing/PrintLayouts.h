#pragma once

#include "platform/DeviceContext.h"

#include <QString>
#include <functional>

class CErgebnis;
class CPrintInfo;
class CZudData;
class CZudDoc;

// Where the match sheet's printing meets the page layouts: the match sheet's print overrides make
// the inputs below and call the layouts.

// The print fonts' metrics and the match report's pagination of one print job, as OnBeginPrinting
// measured and computed them (valid until OnEndPrinting). The font objects are the view's.
struct PrintMetrics {
    int m_nTitleLineHeight = 0;   // title font: character height + external leading
    int m_nHeadingLineHeight = 0; // heading font: character height + 3
    int m_nTextCharWidth = 0;
    int m_nBoldCharWidth = 0;
    int m_nTitleCharWidth = 0;
    int m_nHeadingCharWidth = 0;
    int m_nTextLineHeight = 0;    // text font: character height + 3
    int m_nBoldLineHeight = 0;    // bold font: character height + external leading
    int m_nPrintPageCount = 0;    // pages of the match report
    int m_nPrintRowsPerPage = 0;  // pairings per page of the match report
};

// The match report's pairings per page and pages for a page of VERTRES device pixels.
struct ReportPagination {
    int header; // above the first pairing
    int footer; // below the last one, the match result included
    int block;  // one pairing
    int rowsPerPage;
    int pageCount;
};
ReportPagination ComputeReportPagination(int vertres, int titleLineHeight, int textLineHeight, int shooters,
                                         int shotsPerShooter);

// The four fonts of the view for one print job, selected by the layouts that use them (the match
// report).
struct PrintFonts {
    Font m_fontPrintTitle;
    Font m_fontPrintHeading;
    Font m_fontPrintText;
    Font m_fontPrintBold;
};

// What a match-sheet layout reads: the record (the sheet's edits already in it), the document's
// print options, the sheet's duel wins, the view's print fonts and metrics, and the web address of
// the footers.
struct SheetPrintInputs {
    const CZudData& data;
    const CZudDoc& doc;
    int homeWins;
    int visitorWins;
    const PrintFonts& fonts;
    const PrintMetrics& metrics;
    QString webAddress;
};

// What the shot-picture page reads: the score dialog's competition and its options, the slot it
// edits, the result its grid holds (unconfirmed edits included) and the web address.
struct ShotPicturePrintInputs {
    const CZudData& data;
    const CZudDoc& doc;
    int slot;
    const CErgebnis& result;
    QString webAddress;
};

// One page of the match-sheet layout of an Ausgabeform (0 "Competitie kort", 1 "Competitie lang",
// 2 "Competitie 40", 3 "Comp. Bericht") on the device context; the print info gives the page
// rectangle m_rectDraw and the page number m_nCurPage. Any other form leaves the page empty.
void PrintSheetLayout(int form, DeviceContext& dc, const CPrintInfo& info, const SheetPrintInputs& in);
// How many pages the layout takes on the device, on a page of the given rectangle (the match
// report: as its pagination in the metrics says).
int SheetLayoutPageCount(int form, DeviceContext& dc, const DcRect& page, const SheetPrintInputs& in);
// The shot-picture page: printing/PrintSchussbild.h.
