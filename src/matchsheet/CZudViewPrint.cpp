// The match sheet's printing: fonts and pagination of a job, and the page dispatch to the layouts
// of the printing layer.
#include "matchsheet/CZudView.h"

#include "competition/CZudData.h"
#include "competition/CZudDoc.h"
#include "competition/DocumentWindows.h"
#include "platform/DeviceContext.h"
#include "platform/PrintInfo.h"
#include "platform/AppSettings.h"
#include "printing/PrintSchussbild.h"

#include <QApplication>

namespace {

// These values are compared with the document's Ausgabeform and handed on unchanged to
// PrintSheetLayout, so renumbering one here changes which layout is drawn.
enum : int { kCompetitieKort = 0, kCompetitieLang = 1, kCompetitie40 = 2, kCompBericht = 3 };

QString webAddress() {
    return g_strWebAddress;
}

// What the match sheet's layouts read; the sheet's edits are taken into the record first.
SheetPrintInputs sheetInputs(CZudView& view) {
    return SheetPrintInputs{view.Data(), *view.GetDocument(), view.m_nHomeWins, view.m_nVisitorWins,
                            view, view, webAddress()};
}

} // namespace

bool CZudView::OnPreparePrinting(CPrintInfo* pInfo) {
    // The shot-picture page is one page, so the print dialog offers no other; the match sheet's
    // layouts count their pages once the job knows its printer.
    if (g_pErgDialog || !GetDocument() || GetDocument()->Ausgabeform < kCompetitieKort ||
        GetDocument()->Ausgabeform > kCompBericht)
        pInfo->SetMaxPage(1);
    return DoPreparePrinting(pInfo);
}

void CZudView::OnBeginPrinting(DeviceContext* pDC, CPrintInfo* pInfo) {
    const CZudData& d = Data();
    const int vertres = pDC->GetDeviceCaps(VERTRES);

    const auto arial = [](int height, int weight) { return Font::Make(QStringLiteral("Arial"), height, weight); };
    m_fontPrintTitle = arial(vertres / 40, 400);
    const Font previous = pDC->SelectObject(m_fontPrintTitle);
    TextMetric tm = pDC->GetTextMetrics();
    m_nTitleLineHeight = tm.height + tm.externalLeading;
    m_nTitleCharWidth = tm.aveCharWidth;

    m_fontPrintText = arial(vertres / 75, 400);
    pDC->SelectObject(m_fontPrintText);
    tm = pDC->GetTextMetrics();
    m_nTextCharWidth = tm.aveCharWidth;
    m_nTextLineHeight = tm.height + 3;

    m_fontPrintHeading = arial((vertres / 75) * 4 / 3, 700);
    pDC->SelectObject(m_fontPrintHeading);
    tm = pDC->GetTextMetrics();
    m_nHeadingCharWidth = tm.aveCharWidth;
    m_nHeadingLineHeight = tm.height + 3;

    m_fontPrintBold = arial(vertres / 75, 700);
    pDC->SelectObject(m_fontPrintBold);
    tm = pDC->GetTextMetrics();
    m_nBoldCharWidth = tm.aveCharWidth;
    m_nBoldLineHeight = tm.height + tm.externalLeading;

    if (!g_pErgDialog && GetDocument()->Ausgabeform == kCompBericht) {
        const ReportPagination p =
            ComputeReportPagination(vertres, m_nTitleLineHeight, m_nTextLineHeight, d.UsedPairings(), d.Schusszahl);
        m_nPrintRowsPerPage = p.rowsPerPage;
        m_nPrintPageCount = p.pageCount;
        pInfo->SetMaxPage(m_nPrintPageCount);
    } else if (!g_pErgDialog && GetDocument()->Ausgabeform >= kCompetitieKort &&
               GetDocument()->Ausgabeform <= kCompetitie40) {
        // A list with more pairings than a page holds goes on over further pages.
        SheetToData();
        const DcRect page{0, 0, pDC->GetDeviceCaps(HORZRES), vertres};
        pInfo->SetMaxPage(SheetLayoutPageCount(GetDocument()->Ausgabeform, *pDC, page, sheetInputs(*this)));
    }
    pDC->SelectObject(previous);
}

void CZudView::OnEndPrinting(DeviceContext* pDC, CPrintInfo* pInfo) {
    // The fonts are values of the drawing layer: letting go of them is all there is to do.
    for (Font* font : {&m_fontPrintBold, &m_fontPrintText, &m_fontPrintHeading, &m_fontPrintTitle})
        *font = Font();
}

// An open score dialog takes precedence over Ausgabeform, the same test as in OnPreparePrinting
// and OnBeginPrinting; the three must agree, or the page count would belong to another printout.
void CZudView::OnPrint(DeviceContext* pDC, CPrintInfo* pInfo) {
    if (g_pErgDialog) {
        PrintSchussbild(pDC, pInfo);
        return;
    }
    switch (GetDocument()->Ausgabeform) {
    case kCompetitieKort:
        PrintCompetitieKort(pDC, pInfo);
        break;
    case kCompetitieLang:
        PrintCompetitieLang(pDC, pInfo);
        break;
    case kCompetitie40:
        PrintCompetitie40(pDC, pInfo);
        break;
    case kCompBericht:
        PrintCompBericht(pDC, pInfo);
        break;
    default: // no such layout: the page stays empty
        break;
    }
}

namespace {

void printSheet(CZudView& view, int form, DeviceContext* pDC, CPrintInfo* pInfo) {
    view.SheetToData();
    PrintSheetLayout(form, *pDC, *pInfo, sheetInputs(view));
}

} // namespace

void CZudView::PrintCompetitieKort(DeviceContext* pDC, CPrintInfo* pInfo) {
    printSheet(*this, kCompetitieKort, pDC, pInfo);
}

void CZudView::PrintCompetitieLang(DeviceContext* pDC, CPrintInfo* pInfo) {
    printSheet(*this, kCompetitieLang, pDC, pInfo);
}

void CZudView::PrintCompetitie40(DeviceContext* pDC, CPrintInfo* pInfo) {
    printSheet(*this, kCompetitie40, pDC, pInfo);
}

void CZudView::PrintCompBericht(DeviceContext* pDC, CPrintInfo* pInfo) {
    printSheet(*this, kCompBericht, pDC, pInfo);
}

void CZudView::PrintSchussbild(DeviceContext* pDC, CPrintInfo* pInfo) {
    IScoreDialog* dlg = g_pErgDialog;
    const CErgebnis* result = dlg ? dlg->GetGridResult() : nullptr;
    CZudDoc* doc = g_pErgDialogDoc;
    if (!result || !doc) return;
    // The preview draws the page again every half second while it stands: no cursor blinks.
    const bool wait = !pInfo->m_bPreview;
    if (wait) QApplication::setOverrideCursor(Qt::WaitCursor);
    // The dialog's own match sheet, whichever sheet got the command.
    if (ICompetitionView* owner = dlg->GetView()) owner->SheetToData();
    const ShotPicturePrintInputs in{*doc->m_pData, *doc, dlg->GetSlot(), *result, webAddress()};
    ::PrintSchussbild(*pDC, *pInfo, in);
    if (wait) QApplication::restoreOverrideCursor();
}
