// Real printouts: the match sheet printed through the framework to a 600 dpi PDF file, turned into
// pictures by poppler's pdftoppm and read back.
#include "printing/PrintHarness.h"
#include "fixtures/ScriptedDialogs.h"
#include "support/PilReader.h"
#include "printing/PrintSamples.h"

#include "platform/widgets/PreviewPages.h"
#include "platform/widgets/PrintPreviewWnd.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

namespace {

// Page pictures of a PDF at the given resolution, top to bottom, made by pdftoppm and read by PIL; copied to $QUOR_PRINT_OUT when set.
std::vector<QImage> renderPages(const QString& pdf, int dpi) {
    const QString prefix = pdf.left(pdf.size() - 4);
    QProcess p;
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"), pdf, prefix});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return {};
    std::vector<QImage> pages;
    const QFileInfo info(pdf);
    QStringList files = QDir(info.absolutePath()).entryList({info.completeBaseName() + QStringLiteral("-*.png")}, QDir::Files, QDir::Name);
    const QString out = qEnvironmentVariable("QUOR_PRINT_OUT");
    if (!out.isEmpty()) {
        QFile::remove(out + QLatin1Char('/') + info.fileName());
        QFile::copy(pdf, out + QLatin1Char('/') + info.fileName());
    }
    for (const QString& f : files) {
        const QString path = info.absolutePath() + QLatin1Char('/') + f;
        // Read back by an independent reader.
        const testsupport::PilImage pil = testsupport::ReadWithPil(path);
        if (!pil.ok) return {};
        pages.push_back(QImage(reinterpret_cast<const uchar*>(pil.rgb.constData()), pil.width, pil.height,
                               3 * pil.width, QImage::Format_RGB888)
                            .convertToFormat(QImage::Format_RGB32));
        if (!out.isEmpty()) {
            QFile::remove(out + QLatin1Char('/') + f);
            QFile::copy(path, out + QLatin1Char('/') + f);
        }
    }
    return pages;
}

// The dark pixels' bounding box.
QRect inkBox(const QImage& image) {
    int l = image.width(), t = image.height(), r = -1, b = -1;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qGray(row[x]) < 160) {
                l = std::min(l, x);
                r = std::max(r, x);
                t = std::min(t, y);
                b = std::max(b, y);
            }
    }
    return r < 0 ? QRect() : QRect(QPoint(l, t), QPoint(r, b));
}

// Answers the page-range dialog of a PDF job when it opens: the range (from 0: all pages), the
// copies, then OK or Cancel.
void answerPdfDialog(int from, int to, int copies, bool ok = true) {
    QTimer::singleShot(0, [=] {
        QWidget* dlg = QApplication::activeModalWidget();
        ASSERT_NE(dlg, nullptr);
        ASSERT_EQ(dlg->objectName(), QStringLiteral("PdfPrintDialog"));
        if (const QString out = qEnvironmentVariable("QUOR_PRINT_OUT"); !out.isEmpty())
            dlg->grab().save(out + QStringLiteral("/pdf-print-dialog.png"));
        if (from > 0) {
            dlg->findChild<QSpinBox*>(QStringLiteral("FromPage"))->setValue(from);
            dlg->findChild<QSpinBox*>(QStringLiteral("ToPage"))->setValue(to);
            EXPECT_TRUE(dlg->findChild<QRadioButton*>(QStringLiteral("PageRange"))->isChecked());
        } else {
            EXPECT_TRUE(dlg->findChild<QRadioButton*>(QStringLiteral("AllPages"))->isChecked());
        }
        dlg->findChild<QSpinBox*>(QStringLiteral("Copies"))->setValue(copies);
        dlg->findChild<QPushButton*>(ok ? QStringLiteral("OK") : QStringLiteral("Cancel"))->click();
    });
}

// The text of pages first..last of a PDF file.
QString pdfPagesText(const QString& pdf, int first, int last) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QString::number(first), QStringLiteral("-l"),
                                          QString::number(last), QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(20000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

struct PrintToPdf : ::testing::Test {
    void SetUp() override {
        harness.create();
        printsamples::fillEvening(*harness.data);
        harness.build();
        harness.view->OnRecordLoaded(); // the header fields from the record, as after opening a file
        harness.view->UpdateTeamScore();
    }
    void TearDown() override {
        SetPrintDialogHook(nullptr);
    }
    SheetHarness harness;
};

TEST_F(PrintToPdf, TheMatchReportFillsOneA4PageWithinItsMargins) {
    harness.doc->Ausgabeform = 3;
    for (int withTotals : {0, 1}) {
        harness.data->PlusMannschaftsergebnis = withTotals;
        harness.data->Mannschaftspunkte = withTotals;
        harness.data->MannschaftPAnzahl = 2;
        harness.view->BuildSheet();
        harness.view->UpdateTeamScore();
        const QString pdf = printToPdf(QStringLiteral("report%1.pdf").arg(withTotals));
        harness.view->OnFilePrint();
        ASSERT_EQ(pdfPageCount(pdf), 1);
        const auto pages = renderPages(pdf, 100);
        ASSERT_EQ(pages.size(), 1u);
        const QImage& page = pages[0];
        EXPECT_NEAR(page.width(), 827, 1); // A4 at 100 dpi
        EXPECT_NEAR(page.height(), 1169, 1);
        const QRect ink = inkBox(page);
        ASSERT_FALSE(ink.isNull());
        // Within the printable area (4.2 mm = 17 px) and the report's own margin of a title line.
        EXPECT_GE(ink.left(), 17 + 5);
        EXPECT_GE(ink.top(), 17 + 5);
        EXPECT_LE(ink.right(), 827 - 17 - 5);
        EXPECT_LE(ink.bottom(), 1169 - 17 - 5);
        // Five pairing blocks and the match result use most of the page.
        EXPECT_GT(ink.height(), 1169 * 3 / 4);
        EXPECT_GT(ink.width(), 827 * 3 / 4);
    }
}

TEST_F(PrintToPdf, TheShotPicturePageOfTheOpenScoreDialog) {
    StubScoreDialog dialog;
    dialog.slot = 102;
    dialog.result.AssignKeepingCount(harness.data->Results[102]);
    dialog.view = harness.view.get();
    g_pErgDialog = &dialog;
    g_pErgDialogDoc = harness.doc.get();
    // Everything the options can show, then the plain page: one target, no tenths, marks or frames.
    for (int all : {1, 0}) {
        CZudDoc& doc = *harness.doc;
        doc.MitZehntel = doc.SchussRichtung = doc.Rahmen = doc.Anzahl10_9_8 = doc.Position = all;
        doc.EinzelListe = all ? 2 : 1;
        const QString pdf = printToPdf(QStringLiteral("shotpicture%1.pdf").arg(all));
        harness.view->OnFilePrint();
        ASSERT_EQ(pdfPageCount(pdf), 1);
        const auto pages = renderPages(pdf, 100);
        ASSERT_EQ(pages.size(), 1u);
        const QRect ink = inkBox(pages[0]);
        // Within the margins: 21 mm left (83 px at 100 dpi), 11 mm elsewhere (43 px), from the
        // paper's edge plus the printable area's offset of 4.2 mm (17 px).
        EXPECT_GE(ink.left(), 17 + 83 - 2);
        EXPECT_GE(ink.top(), 17 + 43 - 2);
        EXPECT_LE(ink.right(), 827 - 17 - 43 + 2);
        EXPECT_LE(ink.bottom(), 1169 - 17 - 43 + 2);
        // The targets are printed in the print colours: something that is neither white nor grey.
        int coloured = 0;
        for (int y = ink.top(); y <= ink.bottom(); y += 2)
            for (int x = ink.left(); x <= ink.right(); x += 2) {
                const QColor c = pages[0].pixelColor(x, y);
                coloured += std::abs(c.red() - c.green()) + std::abs(c.green() - c.blue()) > 60;
            }
        EXPECT_GT(coloured, 0);
    }
    g_pErgDialog = nullptr;
}

TEST_F(PrintToPdf, ThePreviewShowsEveryPageAndPrintsFromIt) {
    harness.data->Anzahl = 8; // two pages
    harness.doc->Ausgabeform = 3;
    const QString pdf = printToPdf(QStringLiteral("preview.pdf"));
    harness.view->OnFilePrintPreview();
    auto* preview = harness.view->findChild<CPrintPreviewWnd*>(QStringLiteral("PrintPreview"));
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->isVisible());
    EXPECT_EQ(preview->PageCount(), 2);
    EXPECT_EQ(preview->CurrentPage(), 1);
    EXPECT_FALSE(QFile::exists(pdf)); // the preview prints nothing by itself
    if (const QString out = qEnvironmentVariable("QUOR_PRINT_OUT"); !out.isEmpty()) {
        preview->resize(900, 1000);
        QApplication::processEvents();
        preview->grab().save(out + QStringLiteral("/preview.png"));
    }

    auto trigger = [&](const char* name) {
        auto* action = preview->findChild<QAction*>(QLatin1String(name));
        ASSERT_NE(action, nullptr) << name;
        action->trigger();
        QApplication::processEvents();
    };
    trigger("PreviewNext");
    EXPECT_EQ(preview->CurrentPage(), 2);
    const qreal zoom = preview->Preview()->Zoom();
    trigger("PreviewZoomIn");
    EXPECT_GT(preview->Preview()->Zoom(), zoom);
    trigger("PreviewTwoPages");
    EXPECT_TRUE(preview->Preview()->TwoPages());

    QPointer<CPrintPreviewWnd> alive(preview);
    trigger("PreviewPrint");
    QTest::qWait(50);
    EXPECT_TRUE(alive.isNull()); // the preview closed for the print
    EXPECT_EQ(pdfPageCount(pdf), 2);
}

// The preview shows the pages the print gives: a report of 14 pairings takes three pages, the long
// lists go on to a second page where the short one fits on one.
TEST_F(PrintToPdf, ThePreviewOfEachLayoutHasThePagesItPrints) {
    harness.data->Anzahl = 14;
    const int expected[] = {1, 2, 2, 3};
    for (int form : {0, 1, 2, 3}) {
        SCOPED_TRACE(form);
        harness.doc->Ausgabeform = form;
        const QString pdf = printToPdf(QStringLiteral("layout%1.pdf").arg(form));
        harness.view->OnFilePrintPreview();
        auto* preview = harness.view->findChild<CPrintPreviewWnd*>(QStringLiteral("PrintPreview"));
        ASSERT_NE(preview, nullptr);
        EXPECT_EQ(preview->PageCount(), expected[form]);
        delete preview;
        harness.view->OnFilePrint();
        EXPECT_EQ(pdfPageCount(pdf), expected[form]);
    }
}

TEST_F(PrintToPdf, ThePreviewKeepsTheHairlinesWhenItShrinksThePage) {
    harness.doc->Ausgabeform = 3;
    printToPdf(QStringLiteral("unused.pdf"));
    harness.view->OnFilePrintPreview();
    auto* preview = harness.view->findChild<CPrintPreviewWnd*>(QStringLiteral("PrintPreview"));
    ASSERT_NE(preview, nullptr);
    preview->resize(900, 1000);
    QApplication::processEvents();
    const QImage shot = preview->Preview()->viewport()->grab().toImage();
    // Each pairing block is ruled across both halves: rows of dark pixels without gaps over more
    // than a third of the page's width on the screen. A hairline a printer pixel wide must not
    // fade out when the page is shown at a sixth of its size.
    int ruledRows = 0;
    for (int y = 0; y < shot.height(); ++y) {
        int run = 0, best = 0;
        for (int x = 0; x < shot.width(); ++x) {
            run = qGray(shot.pixel(x, y)) < 140 ? run + 1 : 0;
            best = std::max(best, run);
        }
        if (best > shot.width() / 5) ++ruledRows;
    }
    EXPECT_GE(ruledRows, 5 * 5);
    preview->close();
}

TEST_F(PrintToPdf, WithoutAPrinterThePrintCommandAsksForAPdfFile) {
    if (HasInstalledPrinter()) GTEST_SKIP() << "a printer is installed here";
    ResetThePrinter();
    SetPrintDialogHook(nullptr);
    harness.doc->Ausgabeform = 3;
    fixtures::ScriptedDialogs dialogs;
    dialogs.files = {QString()}; // cancelled: nothing printed
    harness.doc->SetPathName(testsupport::tempDir() + QStringLiteral("/Avond 3.qor"), false);
    answerPdfDialog(0, 0, 1);
    harness.view->OnFilePrint();
    ASSERT_EQ(dialogs.fileDialogs.size(), 1u);
    EXPECT_FALSE(dialogs.fileDialogs[0].open);
    EXPECT_EQ(dialogs.fileDialogs[0].fileName, testsupport::tempDir() + QStringLiteral("/Avond 3.pdf"));
    EXPECT_EQ(dialogs.fileDialogs[0].defaultExt, QStringLiteral("pdf"));
    EXPECT_TRUE(dialogs.fileDialogs[0].filter.contains(QStringLiteral("*.pdf")));

    const QString pdf = testsupport::tempDir() + QStringLiteral("/gekozen.pdf");
    dialogs.files = {pdf};
    answerPdfDialog(0, 0, 1);
    harness.view->OnFilePrint();
    EXPECT_EQ(pdfPageCount(pdf), 1);
    EXPECT_EQ(ThePrinter().resolution(), 600);
}

// Without a printer the print command still offers the page range and the copies: the report of
// 12 pairings printed from its second page, in two copies; a cancelled range prints nothing.
TEST_F(PrintToPdf, WithoutAPrinterThePageRangeAndCopiesAreOffered) {
    if (HasInstalledPrinter()) GTEST_SKIP() << "a printer is installed here";
    harness.data->Anzahl = 12;
    harness.doc->Ausgabeform = 3;
    const QString all = printToPdf(QStringLiteral("all.pdf"));
    harness.view->OnFilePrint();
    ASSERT_EQ(pdfPageCount(all), 2);
    const QString secondPage = pdfPagesText(all, 2, 2);
    ASSERT_FALSE(secondPage.trimmed().isEmpty());

    ResetThePrinter();
    SetPrintDialogHook(nullptr);
    fixtures::ScriptedDialogs dialogs;
    struct Case {
        int from, to, copies;
        bool ok;
        int pages; // -1: no file written
    };
    const Case cases[] = {{2, 2, 1, true, 1}, {2, 9, 2, true, 2}, {0, 0, 2, true, 4}, {1, 2, 1, false, -1}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n);
        const QString pdf = testsupport::tempDir() + QStringLiteral("/range%1.pdf").arg(n++);
        dialogs.files = {pdf};
        dialogs.fileDialogs.clear();
        answerPdfDialog(c.from, c.to, c.copies, c.ok);
        harness.view->OnFilePrint();
        EXPECT_EQ(dialogs.fileDialogs.size(), c.ok ? 1u : 0u); // the file is asked for after the range
        if (c.pages < 0) {
            EXPECT_FALSE(QFile::exists(pdf));
            continue;
        }
        ASSERT_EQ(pdfPageCount(pdf), c.pages);
        if (c.from == 2) {
            EXPECT_EQ(pdfPagesText(pdf, 1, 1), secondPage);
        }
        if (c.copies == 2) {
            EXPECT_EQ(pdfPagesText(pdf, c.pages / 2 + 1, c.pages), pdfPagesText(pdf, 1, c.pages / 2));
        }
    }
}

// A range that starts after the job's last page prints nothing and says so; the PDF file is not
// written and one that was there stays as it was. A printout of one page offers no other page.
TEST_F(PrintToPdf, ARangeBeyondTheLastPagePrintsNothing) {
    if (HasInstalledPrinter()) GTEST_SKIP() << "a printer is installed here";
    harness.data->Anzahl = 12;
    harness.doc->Ausgabeform = 3; // two pages, counted once the job has begun
    struct Case {
        int from, to;
        bool existing;
    };
    const Case cases[] = {{3, 5, false}, {9, 9, true}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n);
        ResetThePrinter();
        fixtures::ScriptedDialogs dialogs;
        const QString pdf = testsupport::tempDir() + QStringLiteral("/beyond%1.pdf").arg(n++);
        const QByteArray before("an old file that must stay");
        if (c.existing) {
            QFile old(pdf);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write(before);
        }
        dialogs.files = {pdf};
        answerPdfDialog(c.from, c.to, 1);
        harness.view->OnFilePrint();
        ASSERT_EQ(dialogs.boxes.size(), 1u);
        const QString text = dialogs.boxes[0].text;
        EXPECT_TRUE(text.contains(QStringLiteral("niets afgedrukt"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("pagina %1").arg(c.from))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("heeft 2 pagina"))) << text.toStdString();
        if (c.existing) {
            QFile old(pdf);
            ASSERT_TRUE(old.open(QIODevice::ReadOnly));
            EXPECT_EQ(old.readAll(), before);
        } else {
            EXPECT_FALSE(QFile::exists(pdf));
        }
        // Nothing left behind beside it either.
        EXPECT_EQ(QDir(testsupport::tempDir()).entryList({QStringLiteral(".beyond*")}, QDir::Files | QDir::Hidden),
                  QStringList());
    }

    // The lists are counted as the job begins too (their pages depend on the printer's page): a
    // range past their last page prints nothing and names their count.
    harness.data->Anzahl = 30;
    for (int layout : {0, 1, 2}) {
        SCOPED_TRACE(layout);
        harness.doc->Ausgabeform = layout;
        ResetThePrinter();
        fixtures::ScriptedDialogs dialogs;
        const QString all = testsupport::tempDir() + QStringLiteral("/list%1.pdf").arg(layout);
        dialogs.files = {all};
        answerPdfDialog(0, 0, 1);
        harness.view->OnFilePrint();
        const int pages = pdfPageCount(all);
        ASSERT_GT(pages, 1);
        ResetThePrinter();
        const QString beyond = testsupport::tempDir() + QStringLiteral("/listbeyond%1.pdf").arg(layout);
        dialogs.files = {beyond};
        answerPdfDialog(pages + 1, pages + 1, 1);
        harness.view->OnFilePrint();
        ASSERT_EQ(dialogs.boxes.size(), 1u);
        EXPECT_TRUE(dialogs.boxes[0].text.contains(QStringLiteral("heeft %1 pagina").arg(pages)))
            << dialogs.boxes[0].text.toStdString();
        EXPECT_FALSE(QFile::exists(beyond));
    }
}

namespace {

// A view that counts its three pages as a job begins, and writes down on which printer each job
// began and which pages it printed.
class ThreePageView : public QWidget, public CWidgetView {
public:
    ThreePageView() : CWidgetView(this) {}
    void OnBeginPrinting(DeviceContext*, CPrintInfo* info) override {
        begun.push_back(info->m_pPrinter);
        info->SetMaxPage(3);
    }
    void OnPrint(DeviceContext* dc, CPrintInfo* info) override {
        pages.push_back(info->m_nCurPage);
        dc->TextOut(100, 100, QString::number(info->m_nCurPage));
    }
    std::vector<QPrinter*> begun;
    std::vector<int> pages;
};

} // namespace

// Where the pages are counted only as the job begins, a range beyond them is found before the
// job's own printer begins anything: a printer cannot take back a page it was sent.
TEST_F(PrintToPdf, ARangeBeyondTheCountedPagesNeverBeginsTheJob) {
    struct Case {
        int from, to;
        std::vector<int> pages;
    } cases[] = {{0, 0, {1, 2, 3}}, {2, 0, {2, 3}}, {3, 9, {3}}, {4, 4, {}}, {7, 0, {}}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n);
        ThreePageView view;
        const QString pdf = printToPdf(QStringLiteral("counted%1.pdf").arg(n++));
        QPrinter& printer = ThePrinter();
        CPrintInfo info;
        info.m_nFromPage = c.from;
        info.m_nToPage = c.to;
        const PrintResult result = PrintPages(view, info, printer);
        const bool printed = !c.pages.empty();
        EXPECT_EQ(result.printed, printed);
        EXPECT_EQ(view.pages, c.pages);
        EXPECT_EQ(std::count(view.begun.begin(), view.begun.end(), &printer), printed ? 1 : 0);
        if (printed) {
            EXPECT_EQ(pdfPageCount(pdf), int(c.pages.size()));
        } else {
            EXPECT_FALSE(QFile::exists(pdf));
            EXPECT_TRUE(result.message.contains(QStringLiteral("heeft 3 pagina"))) << result.message.toStdString();
        }
    }
    SetPrintDialogHook(nullptr);
}

TEST_F(PrintToPdf, PrinterSetupIsRememberedForTheSession) {
    ResetThePrinter();
    MakePdfPrinter(ThePrinter());
    QTimer::singleShot(0, [] {
        QWidget* dlg = QApplication::activeModalWidget();
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->objectName(), QStringLiteral("PrintSetupDialog"));
        if (const QString out = qEnvironmentVariable("QUOR_PRINT_OUT"); !out.isEmpty())
            dlg->grab().save(out + QStringLiteral("/setup.png"));
        dlg->findChild<QRadioButton*>(QStringLiteral("Landscape"))->setChecked(true);
        auto* paper = dlg->findChild<QComboBox*>(QStringLiteral("PaperSize"));
        paper->setCurrentIndex(paper->findText(QStringLiteral("A5")));
        dlg->findChild<QPushButton*>(QStringLiteral("OK"))->click();
    });
    RunPrinterSetup(nullptr);
    EXPECT_EQ(ThePrinter().pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_EQ(ThePrinter().pageLayout().pageSize().id(), QPageSize::A5);
    EXPECT_EQ(ThePrinter().outputFormat(), QPrinter::PdfFormat);

    // The next print uses it.
    harness.doc->Ausgabeform = 3;
    const QString pdf = testsupport::tempDir() + QStringLiteral("/landscape.pdf");
    ThePrinter().setOutputFileName(pdf);
    SetPrintDialogHook([](QPrinter&, CPrintInfo&) { return true; });
    harness.view->OnFilePrint();
    const auto pages = renderPages(pdf, 100);
    ASSERT_FALSE(pages.empty());
    EXPECT_GT(pages[0].width(), pages[0].height());
}

} // namespace
