// The list layouts printed by the match sheet's print command to a 600 dpi PDF file, turned into a
// picture by poppler's pdftoppm and read back.
#include "ListMatch.h"
#include "PrintHarness.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>

namespace {

constexpr int kDpi = 100;

// The page as a picture; QUOR_PRINT_OUT names a folder that gets a copy of the PDF and the picture.
QImage PageAsPicture(const QString& pdf, const QString& name) {
    const QString png = testsupport::tempDir() + '/' + name;
    QProcess p;
    p.start("pdftoppm", {"-r", QString::number(kDpi), "-png", "-singlefile", pdf, png});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return QImage();
    const QString out = qEnvironmentVariable("QUOR_PRINT_OUT");
    if (!out.isEmpty()) {
        for (const QString& f : {pdf, png + ".png"}) {
            const QString to = out + '/' + QFileInfo(f).fileName();
            QFile::remove(to);
            QFile::copy(f, to);
        }
    }
    return QImage(png + ".png").convertToFormat(QImage::Format_Grayscale8);
}

bool Inked(const QImage& page, int x, int y) {
    return page.pixelColor(x, y).value() < 160;
}

int InkedInRow(const QImage& page, int y) {
    int n = 0;
    for (int x = 0; x < page.width(); ++x)
        n += Inked(page, x, y);
    return n;
}

TEST(ListLayoutPdf, TheFullestMatchPrintsWithItsRowsAboveTheFooter) {
    SheetHarness harness;
    harness.createAndBuild();
    const auto match = FullListMatch();
    harness.data->PlusMannschaftsergebnis = match->PlusMannschaftsergebnis; // the sheet's rows as the match needs them
    harness.view->BuildSheet();
    *harness.data = *match;
    harness.view->OnRecordLoaded();
    harness.view->RefreshResults();
    ASSERT_EQ(harness.view->m_nHomeWins, 6);

    for (auto [form, name] : {std::pair{0, "kort"}, {1, "lang"}, {2, "competitie40"}}) {
        SCOPED_TRACE(name);
        const QString pdf = printToPdf(QString(name) + ".pdf");
        harness.doc->Ausgabeform = form;
        harness.view->OnFilePrint();
        ASSERT_EQ(pdfPageCount(pdf), 1);
        const QImage page = PageAsPicture(pdf, name);
        ASSERT_FALSE(page.isNull());

        // The footer's line: the lowest row inked across most of the page's width.
        int footerLine = -1;
        for (int y = page.height() - 1; y > 0 && footerLine < 0; --y)
            if (InkedInRow(page, y) > page.width() * 7 / 10) footerLine = y;
        ASSERT_GT(footerLine, page.height() * 3 / 4);
        // A clear band above it, then the content: nothing runs into the footer.
        int lowestContent = footerLine - 2; // the line may be two pixel rows thick
        while (lowestContent > 0 && InkedInRow(page, lowestContent) == 0)
            --lowestContent;
        EXPECT_GE(footerLine - lowestContent, 4) << "content reaches y " << lowestContent;
        // Below the line only the web address, inside the page's bottom margin.
        int lowestInk = page.height() - 1;
        while (lowestInk > footerLine && InkedInRow(page, lowestInk) == 0)
            --lowestInk;
        EXPECT_LT(lowestInk - footerLine, kDpi / 2);
        EXPECT_LT(lowestInk, page.height() - kDpi / 2);
    }
    SetPrintDialogHook(nullptr);
}

} // namespace
