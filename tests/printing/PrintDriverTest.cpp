// The print driver: the match report's pagination, the page loop and its dispatch to the layouts,
// and the cell text.
#include "printing/DrawCell.h"
#include "printing/PrintHarness.h"

#include "platform/QPainterDeviceContext.h"
#include "platform/RecordingDeviceContext.h"

#include <QFile>
#include <QImage>
#include <QPainter>

namespace {

TEST(ReportPagination, HeaderFooterBlockRowsAndPagesFollowTheLineHeights) {
    struct Case {
        int vertres, title, text, shooters, shots;
        int header, footer, block, rows, pages;
    };
    // Rows are the height left after header and footer, divided by the block and rounded down:
    // (6600 - 617 - 813) / 757 gives 6. At 2944 exactly 1514 = 2 * 757 pixels are left, so two
    // blocks just fit and five shooters need three pages. At 1500 only 70 are left, and the count
    // is raised from 0 to 1.
    const Case cases[] = {
        {6600, 170, 91, 5, 20, 617, 813, 757, 6, 1},
        {6600, 170, 91, 3, 20, 617, 813, 927, 5, 1}, // fewer than 4 shooters: a title line more
        {6600, 170, 91, 4, 20, 617, 813, 757, 6, 1},
        {2944, 170, 91, 5, 20, 617, 813, 757, 2, 3},
        {6600, 170, 91, 5, 10, 617, 813, 644, 8, 1}, // one series
        {6600, 170, 91, 5, 15, 617, 813, 757, 6, 1}, // a started series counts whole
        {1500, 170, 91, 5, 20, 617, 813, 757, 1, 5}, // page too short for a block: one per page
        {6600, 170, 91, 0, 20, 617, 813, 927, 5, 1}, // no shooters: still one page
    };
    for (const Case& c : cases) {
        const ReportPagination p = ComputeReportPagination(c.vertres, c.title, c.text, c.shooters, c.shots);
        // Added to every check, so a failure names the row of the table it belongs to.
        const auto at = ::testing::Message() << "VERTRES " << c.vertres << ", " << c.shooters << " shooters, "
                                             << c.shots << " shots";
        EXPECT_EQ(p.header, c.header) << at;
        EXPECT_EQ(p.footer, c.footer) << at;
        EXPECT_EQ(p.block, c.block) << at;
        EXPECT_EQ(p.rowsPerPage, c.rows) << at;
        EXPECT_EQ(p.pageCount, c.pages) << at;
    }
}

TEST(DrawCellText, RightAlignedEndsAtTheRightEdgeClippedToTheCellThenLeftAligned) {
    RecordingDeviceContext dc;
    // Starts from centre and baseline, so that the checks can tell the two parts apart: the text
    // itself is drawn with TA_RIGHT alone, and afterwards the baseline flag is back without the
    // horizontal one.
    dc.SetTextAlign(TA_CENTER | TA_BASELINE);
    DrawCellText(dc, 100, 50, 300, 80, QStringLiteral("SV De Roos"), true);
    const auto texts = dc.OpsOf(DcOp::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].at, (DcPoint{300, 50}));
    EXPECT_EQ(texts[0].textAlign, unsigned(TA_RIGHT));
    EXPECT_EQ(texts[0].options, unsigned(ETO_CLIPPED));
    ASSERT_TRUE(texts[0].hasRect);
    EXPECT_EQ(texts[0].rect, (DcRect{100, 50, 300, 80}));
    EXPECT_EQ(dc.GetTextAlign(), unsigned(TA_BASELINE)); // horizontal part cleared

    // The left-aligned call starts from TA_RIGHT to show that it changes the alignment only after
    // the text. A caller who wants the text to run right from the left edge must have left
    // alignment set beforehand.
    dc.SetTextAlign(TA_RIGHT);
    DrawCellText(dc, 100, 50, 300, 80, QStringLiteral("links"), false);
    // Index 1 is the second call's text, since the recording goes on over both calls.
    EXPECT_EQ(dc.OpsOf(DcOp::Text)[1].at, (DcPoint{100, 50}));
    EXPECT_EQ(dc.OpsOf(DcOp::Text)[1].textAlign, unsigned(TA_RIGHT)); // left as it was for the text
    EXPECT_EQ(dc.GetTextAlign(), unsigned(TA_LEFT));
}

TEST(DrawCellText, LongTextIsCutAtTheCellNotWrapped) {
    // Drawn through a real painter, because a recording shows only the clip rectangle asked for,
    // not which pixels are really coloured.
    QImage image(400, 120, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the pixels are read.
        QPainter painter(&image);
        QPainterDeviceContext dc(painter);
        dc.SetBkMode(TRANSPARENT);
        dc.SelectObject(Font::Make(QStringLiteral("Arial"), 30));
        DrawCellText(dc, 100, 40, 220, 70, QStringLiteral("Schietvereniging Willem Tell"), true);
    }
    int inkRight = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // Pale pixels from smoothed glyph edges count as background.
            if (qGray(image.pixel(x, y)) > 128) continue;
            // The right and bottom edges lie outside the cell. ASSERT stops at the first stray
            // pixel instead of reporting each one.
            ASSERT_TRUE(x >= 100 && x < 220 && y >= 40 && y < 70) << "ink at " << x << "," << y;
            inkRight = std::max(inkRight, x);
        }
    // Leaves 8 pixels before the edge at 220 for the space beside the last letter. It also fails
    // when nothing was drawn, as inkRight is then still -1.
    EXPECT_GE(inkRight, 212); // the text's end stands at the right edge
}

// The page loop of a match sheet printed to PDF; which layout printed each page is read back from
// the file.
struct PrintDispatch : ::testing::Test {
    // The data, with the licence number by which LayoutCalls knows form 1, is filled in before the
    // sheet is built. printToPdf also sets the hook that confirms the print dialog.
    void SetUp() override {
        harness.create();
        harness.data->Anzahl = 5;
        harness.data->Schusszahl = 20;
        LayoutCalls::prepare(*harness.data);
        harness.build();
        pdf = printToPdf(QStringLiteral("dispatch.pdf"));
    }
    // The globals outlive the test, while a stub dialog is a local of its test, so a pointer left
    // here would dangle for the next one.
    void TearDown() override {
        g_pErgDialog = nullptr;
        g_pErgDialogDoc = nullptr;
        SetPrintDialogHook(nullptr);
    }
    SheetHarness harness;
    QString pdf;
};

TEST_F(PrintDispatch, EachLayoutByItsFormAnEmptyPageOutsideTheRange) {
    using Call = LayoutCalls::Call;
    struct Case {
        int form;
        std::vector<Call> expected;
    };
    // Forms 4 and -1 have no layout. Their page has no text, so no call is read back, yet the file
    // must still have one page.
    const Case cases[] = {
        {0, {{0, 1}}}, {1, {{1, 1}}}, {2, {{2, 1}}}, {3, {{3, 1}}}, {4, {}}, {-1, {}},
    };
    for (const Case& c : cases) {
        // Without this, a job that wrote nothing would be judged by the file of the case before.
        QFile::remove(pdf);
        harness.doc->Ausgabeform = c.form;
        harness.view->OnFilePrint();
        EXPECT_EQ(LayoutCalls::of(pdf), c.expected) << "Ausgabeform " << c.form;
        EXPECT_EQ(pdfPageCount(pdf), 1) << "Ausgabeform " << c.form;
    }
}

TEST_F(PrintDispatch, TheMatchReportPrintsEveryPageOfItsPagination) {
    // Eight pairings at six to a page make two pages, 6 and 2.
    harness.data->Anzahl = 8; // six pairings fit an A4 page
    harness.doc->Ausgabeform = 3;
    harness.view->OnFilePrint();
    EXPECT_EQ(harness.view->m_nPrintRowsPerPage, 6);
    EXPECT_EQ(harness.view->m_nPrintPageCount, 2);
    EXPECT_EQ(LayoutCalls::of(pdf), (std::vector<LayoutCalls::Call>{{3, 1}, {3, 2}}));
    EXPECT_EQ(pdfPageCount(pdf), 2);
    // Metrics of the 600 dpi page: the fonts follow VERTRES.
    const int vertres = ThePrinter().height();
    // Allows a quarter either way: for a height of 6600 the title line would have to be within 41
    // pixels of 165.
    EXPECT_NEAR(harness.view->m_nTitleLineHeight, vertres / 40, vertres / 40 / 4);
    EXPECT_GT(harness.view->m_nHeadingLineHeight, harness.view->m_nTextLineHeight);
}

TEST_F(PrintDispatch, AnOpenScoreDialogPrintsItsShotPicturePageOnce) {
    harness.data->Anzahl = 8;
    // Form 3 would print two pages here, so the single shot-picture page shows that the open
    // dialog goes before the chosen form.
    harness.doc->Ausgabeform = 3;
    // A pagination run would replace 77 by 2, so finding 77 afterwards proves that none took
    // place.
    harness.view->m_nPrintPageCount = 77; // left from an earlier job: not the dialog's business
    StubScoreDialog dialog;
    g_pErgDialog = &dialog;
    g_pErgDialogDoc = harness.doc.get();
    harness.view->OnFilePrint();
    EXPECT_EQ(LayoutCalls::of(pdf), (std::vector<LayoutCalls::Call>{{-1, 1}}));
    EXPECT_EQ(harness.view->m_nPrintPageCount, 77);
    EXPECT_EQ(pdfPageCount(pdf), 1);
}

TEST_F(PrintDispatch, ACancelledDialogEndsTheJobAndAChosenRangeIsKept) {
    harness.data->Anzahl = 14; // three pages
    harness.doc->Ausgabeform = 3;
    // Returning false from the hook stands for Cancel; no file may be created.
    SetPrintDialogHook([](QPrinter&, CPrintInfo&) { return false; });
    harness.view->OnFilePrint();
    EXPECT_FALSE(QFile::exists(pdf));

    // The range asked for, 2 to 9, is cut to the last page. The pages keep their own numbers, so
    // the file starts with page 2.
    SetPrintDialogHook([](QPrinter&, CPrintInfo& info) {
        info.m_nFromPage = 2;
        info.m_nToPage = 9;
        return true;
    });
    harness.view->OnFilePrint();
    EXPECT_EQ(LayoutCalls::of(pdf), (std::vector<LayoutCalls::Call>{{3, 2}, {3, 3}}));
}

TEST_F(PrintDispatch, DirectPrintNeedsNoDialogAndWritesBesideTheCompetition) {
    // The hook fails the test as soon as it is called, so a dialog cannot go unnoticed.
    SetPrintDialogHook([](QPrinter&, CPrintInfo&) -> bool { ADD_FAILURE() << "no dialog on direct print"; return false; });
    const QString qor = testsupport::tempDir() + QStringLiteral("/Avond 3.qor");
    harness.doc->SetPathName(qor, false);
    harness.doc->Ausgabeform = 3;
    harness.view->OnFilePrintDirect();
    // The PDF takes the competition's folder and base name, with .pdf in place of .qor. The output
    // name set in SetUp is not used.
    const QString beside = testsupport::tempDir() + QStringLiteral("/Avond 3.pdf");
    EXPECT_EQ(LayoutCalls::of(beside), (std::vector<LayoutCalls::Call>{{3, 1}}));
    EXPECT_EQ(pdfPageCount(beside), 1);
}

} // namespace
