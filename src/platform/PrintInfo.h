#pragma once

#include "platform/DeviceContext.h"

class QPrinter;

// One print job as the view's printing overrides see it: how it runs, the page range and, for each
// page, the page number and the printable area in device pixels (origin at its top left).
class CPrintInfo {
public:
    enum : int { kNoLastPage = 0xFFFF };

    void SetMinPage(int page) { m_nMinPage = page; }
    // The job's last page; until it is set the job prints page 1 only.
    void SetMaxPage(int page) { m_nMaxPage = page; }
    int GetMinPage() const { return m_nMinPage; }
    int GetMaxPage() const { return m_nMaxPage; }
    bool HasMaxPage() const { return m_nMaxPage != kNoLastPage; }

    // The pages the loop prints: the range the print dialog chose (0 = all), within first and last.
    int GetFromPage() const;
    int GetToPage() const;

    bool m_bPreview = false; // print preview
    bool m_bDirect = false;  // no print dialog: the default printer
    bool m_bContinuePrinting = true;
    int m_nCurPage = 1;
    int m_nFromPage = 0; // chosen in the print dialog; 0 = from the first page
    int m_nToPage = 0;   // 0 = to the last page
    DcRect m_rectDraw;
    QPrinter* m_pPrinter = nullptr; // the job's printer, set by the framework

private:
    int m_nMinPage = 1;
    int m_nMaxPage = kNoLastPage;
};
