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
QImage PageAsPicture(const QString& pdf, const QString& name, int pageNumber = 1) {
    const QString png = testsupport::tempDir() + '/' + name;
    QProcess p;
    p.start("pdftoppm", {"-r", QString::number(kDpi), "-f", QString::number(pageNumber), "-l", QString::number(pageNumber),
                         "-png", "-singlefile", pdf, png});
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

// The footer's line on a page: the lowest row inked across most of the page's width; -1 for none.
int FooterLine(const QImage& page) {
    for (int y = page.height() - 1; y > 0; --y)
        if (InkedInRow(page, y) > page.width() * 7 / 10) return y;
    return -1;
}

// A clear band above the footer's line, then the content; below it only the web address (and the
// page number), inside the page's bottom margin.
void ExpectClearFooter(const QImage& page) {
    const int footerLine = FooterLine(page);
    ASSERT_GT(footerLine, page.height() * 3 / 4);
    int lowestContent = footerLine - 2; // the line may be two pixel rows thick
    while (lowestContent > 0 && InkedInRow(page, lowestContent) == 0)
        --lowestContent;
    EXPECT_GE(footerLine - lowestContent, 4) << "content reaches y " << lowestContent;
    int lowestInk = page.height() - 1;
    while (lowestInk > footerLine && InkedInRow(page, lowestInk) == 0)
        --lowestInk;
    EXPECT_LT(lowestInk - footerLine, kDpi / 2);
    EXPECT_LT(lowestInk, page.height() - kDpi / 2);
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

        ExpectClearFooter(page);
    }
    SetPrintDialogHook(nullptr);
}

// Thirty pairings with 40-character names in Polish and Turkish letters: each list goes on over
// further pages, every page with its heading, its footer clear of the rows and its page number; the
// team leaders' block on the last page.
TEST(ListLayoutPdf, ThirtyPairingsGoOnOverFurtherPages) {
    SheetHarness harness;
    harness.createAndBuild();
    auto match = FullListMatch(30);
    static const char* const names[] = {"Łukasz Żółkiewski-Wiśniewski van Kampen", "Şükrü Yılmaz Ğüneş İçözoğlu-Demirtaş",
                                        "Marieke van den Berg-Hoogendoorn Smits", "Małgorzata Szczęsna-Brzęczyszczykiewicz"};
    for (int j = 0; j < 30; ++j)
        for (int side = 0; side < 2; ++side)
            match->ParticipantName[j + 100 * side] = QString::fromUtf8(names[(j + side) % 4]).left(37) + QString::number(j + 1);
    match->Thuisteam = QString::fromUtf8("Schietvereniging Wilhelm Tell Omstreken Zwolle");
    match->Bezoekers = QString::fromUtf8("Strzelecki Klub Sportowy Łódź Widzew Bałuty");
    harness.data->PlusMannschaftsergebnis = match->PlusMannschaftsergebnis;
    harness.data->Anzahl = 30;
    harness.view->BuildSheet();
    *harness.data = *match;
    harness.view->OnRecordLoaded();
    harness.view->RefreshResults();

    for (auto [form, name] : {std::pair{0, "kort30"}, {1, "lang30"}, {2, "competitie40_30"}}) {
        SCOPED_TRACE(name);
        const QString pdf = printToPdf(QString(name) + ".pdf");
        harness.doc->Ausgabeform = form;
        harness.view->OnFilePrint();
        const int pages = pdfPageCount(pdf);
        ASSERT_GE(pages, 2);
        for (int p = 1; p <= pages; ++p) {
            SCOPED_TRACE(p);
            const QString text = pdfPageText(pdf, p);
            EXPECT_TRUE(text.contains(form == 2 ? QStringLiteral("Competitie") : QStringLiteral("Hoofdklasse Poule A")));
            EXPECT_TRUE(text.contains(QStringLiteral("Pagina %1 van %2").arg(p).arg(pages)));
            EXPECT_EQ(text.contains(QStringLiteral("Teamleider:")), form != 0 && p == pages);
            const QImage page = PageAsPicture(pdf, QStringLiteral("%1-%2").arg(name).arg(p), p);
            ASSERT_FALSE(page.isNull());
            ExpectClearFooter(page);
        }
    }
    SetPrintDialogHook(nullptr);
}

} // namespace
