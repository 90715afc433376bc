// The print preview of the match report: its state after every way of paging, the two-page layout,
// and pages drawn only when they are shown.
#include "printing/PrintHarness.h"
#include "printing/PrintSamples.h"

#include "matchsheet/CErgDialog.h"
#include "matchsheet/CSXButton.h"
#include "platform/widgets/PreviewPages.h"
#include "platform/widgets/PrintPreviewWnd.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <functional>

namespace {

struct PrintPreview : ::testing::Test {
    void SetUp() override {
        harness.create();
        printsamples::fillEvening(*harness.data, 5);
        harness.build();
        harness.view->OnRecordLoaded();
        harness.doc->Ausgabeform = 3;
        printToPdf(QStringLiteral("unused.pdf"));
    }
    void TearDown() override {
        if (g_pErgDialog) g_pErgDialog->OnCancel();
        delete preview;
        SetPrintDialogHook(nullptr);
    }
    // The preview of a report of so many pairings (6 to a page).
    CPrintPreviewWnd* open(int pairings) {
        harness.data->Anzahl = pairings;
        harness.view->OnFilePrintPreview();
        preview = harness.view->findChild<CPrintPreviewWnd*>(QStringLiteral("PrintPreview"));
        if (preview) {
            preview->resize(900, 700);
            QApplication::processEvents();
        }
        return preview;
    }
    QAction* action(const char* name) const { return preview->findChild<QAction*>(QLatin1String(name)); }
    QString label() const { return preview->findChild<QLabel*>(QStringLiteral("PreviewPageText"))->text(); }
    // Label and buttons as the user sees them; right: the page beside it in the two-page view.
    void expectState(int page, int count, bool prev, bool next, int right = 0) const {
        EXPECT_EQ(preview->CurrentPage(), page);
        EXPECT_EQ(label(), right ? QStringLiteral("Pagina %1 en %2 van %3").arg(page).arg(right).arg(count)
                                 : QStringLiteral("Pagina %1 van %2").arg(page).arg(count));
        EXPECT_EQ(action("PreviewPrev")->isEnabled(), prev);
        EXPECT_EQ(action("PreviewNext")->isEnabled(), next);
    }
    void key(int k) const { QTest::keyClick(preview->Preview(), Qt::Key(k)); }
    void wheel(int dy, Qt::KeyboardModifiers mods = Qt::NoModifier) const {
        QWidget* vp = preview->Preview()->viewport();
        const QPointF at(vp->width() / 2, vp->height() / 2);
        QWheelEvent e(at, vp->mapToGlobal(at), QPoint(), QPoint(0, dy), Qt::NoButton, mods, Qt::NoScrollPhase, false);
        QApplication::sendEvent(vp, &e);
    }

    SheetHarness harness;
    CPrintPreviewWnd* preview = nullptr;
};

} // namespace

// Each way of changing the page moves the label and the buttons with it.
TEST_F(PrintPreview, EveryWayOfPagingUpdatesLabelAndButtons) {
    ASSERT_NE(open(20), nullptr); // four pages
    ASSERT_EQ(preview->PageCount(), 4);
    expectState(1, 4, false, true);

    struct Step {
        const char* what;
        std::function<void()> act;
        int page;
    };
    const Step steps[] = {
        {"next button", [&] { action("PreviewNext")->trigger(); }, 2},
        {"next button", [&] { action("PreviewNext")->trigger(); }, 3},
        {"previous button", [&] { action("PreviewPrev")->trigger(); }, 2},
        {"Page Down", [&] { key(Qt::Key_PageDown); }, 3},
        {"Page Down", [&] { key(Qt::Key_PageDown); }, 4},
        {"Page Down at the end", [&] { key(Qt::Key_PageDown); }, 4},
        {"Home", [&] { key(Qt::Key_Home); }, 1},
        {"Page Up at the start", [&] { key(Qt::Key_PageUp); }, 1},
        {"End", [&] { key(Qt::Key_End); }, 4},
        {"Page Up", [&] { key(Qt::Key_PageUp); }, 3},
        {"wheel down on a fitted page", [&] { wheel(-120); }, 4},
        {"wheel up on a fitted page", [&] { wheel(120); }, 3},
        {"zoom in", [&] { action("PreviewZoomIn")->trigger(); }, 3},
        {"zoom out", [&] { action("PreviewZoomOut")->trigger(); }, 3},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        QApplication::processEvents();
        const int p = preview->CurrentPage();
        EXPECT_EQ(p, s.page);
        expectState(s.page, 4, p > 1, p < 4);
    }

    // Zoomed in, the wheel scrolls the page first and turns it only at its end.
    preview->Preview()->SetCurrentPage(1);
    for (int i = 0; i < 4; ++i) action("PreviewZoomIn")->trigger();
    ASSERT_GT(preview->Preview()->verticalScrollBar()->maximum(), 0);
    wheel(-120);
    EXPECT_EQ(preview->CurrentPage(), 1);
    EXPECT_GT(preview->Preview()->verticalScrollBar()->value(), 0);
    for (int i = 0; i < 200 && preview->CurrentPage() == 1; ++i) wheel(-120);
    expectState(2, 4, true, true);
    EXPECT_EQ(preview->Preview()->verticalScrollBar()->value(), 0); // the new page from its top
}

// Two pages stand side by side, 1-2 then 3-4; an odd last page stands alone on the left, and the
// label (naming both pages of a pair) and buttons follow the pairs.
TEST_F(PrintPreview, TwoPagesSideBySideInPairs) {
    ASSERT_NE(open(30), nullptr); // five pages
    ASSERT_EQ(preview->PageCount(), 5);
    action("PreviewNext")->trigger(); // page 2: its pair is 1-2
    action("PreviewTwoPages")->trigger();
    QApplication::processEvents();
    CPreviewPages* pages = preview->Preview();
    EXPECT_EQ(action("PreviewTwoPages")->text(), QStringLiteral("&Eén pagina"));

    struct Pair {
        int left, right; // 0: empty
        bool prev, next;
    };
    for (const Pair pair : {Pair{1, 2, false, true}, Pair{3, 4, true, true}, Pair{5, 0, true, false}}) {
        SCOPED_TRACE(pair.left);
        EXPECT_EQ(pages->PageInSlot(0), pair.left);
        EXPECT_EQ(pages->PageInSlot(1), pair.right);
        expectState(pair.left, 5, pair.prev, pair.next, pair.right); // "Pagina 3 en 4 van 5", "Pagina 5 van 5"
        const QRect l = pages->PageRect(0);
        const QRect vp = pages->viewport()->rect();
        ASSERT_FALSE(l.isEmpty());
        EXPECT_TRUE(vp.contains(l)); // fitted: the whole pair is in the window
        if (pair.right) {
            const QRect r = pages->PageRect(1);
            EXPECT_EQ(r.top(), l.top());
            EXPECT_EQ(r.size(), l.size());
            EXPECT_GT(r.left(), l.right());
            EXPECT_TRUE(vp.contains(r));
            // The pair is centred in the window.
            EXPECT_NEAR(l.left() - vp.left(), vp.right() - r.right(), 2);
        } else {
            EXPECT_TRUE(pages->PageRect(1).isEmpty());
        }
        action("PreviewNext")->trigger();
    }

    // Back to one page: the left page of the pair stays shown, centred.
    pages->SetCurrentPage(3);
    action("PreviewTwoPages")->trigger();
    expectState(3, 5, true, true);
    EXPECT_EQ(pages->PageInSlot(1), 0);
    const QRect one = pages->PageRect(0);
    EXPECT_NEAR(one.left(), pages->viewport()->width() - one.right() - 1, 2);
    if (const QString out = qEnvironmentVariable("QUOR_PRINT_OUT"); !out.isEmpty()) {
        pages->SetCurrentPage(1);
        action("PreviewTwoPages")->trigger();
        QApplication::processEvents();
        preview->grab().save(out + QStringLiteral("/preview-two-pages.png"));
    }
}

// A long report is not drawn whole for the first page: only the pages shown are drawn, when they
// are shown, and a page seen again is not drawn again.
TEST_F(PrintPreview, DrawsOnlyThePagesItShows) {
    ASSERT_NE(open(100), nullptr); // 17 pages
    ASSERT_EQ(preview->PageCount(), 17);
    preview->Preview()->viewport()->repaint();
    PreviewPageSource& source = preview->Pages();
    EXPECT_EQ(source.PagesRecorded(), 1);
    action("PreviewNext")->trigger();
    preview->Preview()->viewport()->repaint();
    EXPECT_EQ(source.PagesRecorded(), 2);
    action("PreviewPrev")->trigger();
    preview->Preview()->viewport()->repaint();
    EXPECT_EQ(source.PagesRecorded(), 2);
    action("PreviewTwoPages")->trigger();
    preview->Preview()->viewport()->repaint();
    EXPECT_EQ(source.PagesRecorded(), 2); // 1 and 2 are kept
    key(Qt::Key_End);
    preview->Preview()->viewport()->repaint();
    EXPECT_EQ(source.PagesRecorded(), 3); // 17 alone
    // Something of the page is on the screen: dark pixels inside the page's rectangle.
    const QImage shot = preview->Preview()->viewport()->grab().toImage();
    const QRect page = preview->Preview()->PageRect(0);
    int dark = 0;
    for (int y = page.top() + 2; y < page.bottom() - 2; ++y)
        for (int x = page.left() + 2; x < page.right() - 2; ++x) dark += qGray(shot.pixel(x, y)) < 128;
    EXPECT_GT(dark, 100);
}

// The main window stays usable beside the preview: when what the sheet prints changes under it, the
// preview shows the pages as they are now, with its label and buttons, at once when a page is
// turned and by itself within a moment otherwise.
TEST_F(PrintPreview, FollowsTheSheetThatChangesUnderIt) {
    ASSERT_NE(open(30), nullptr); // five pages
    expectState(1, 5, false, true);
    // Within two seconds of the change, the label tells so many pages.
    const auto waitForPages = [&](int count) {
        QTest::qWaitFor([&] { return label().endsWith(QStringLiteral(" van %1").arg(count)); }, 2000);
    };

    // A score button: every printout is now the one page of the dialog's participant.
    harness.view->m_Buttons[1]->click();
    ASSERT_NE(g_pErgDialog, nullptr);
    action("PreviewNext")->trigger();
    expectState(1, 1, false, false);
    action("PreviewPrev")->trigger();
    expectState(1, 1, false, false);
    EXPECT_FALSE(action("PreviewTwoPages")->isEnabled());
    if (const QString out = qEnvironmentVariable("QUOR_PRINT_OUT"); !out.isEmpty()) {
        QApplication::processEvents();
        preview->grab().save(out + QStringLiteral("/preview-score-dialog.png"));
    }

    // The dialog closed: the report's five pages again, without a click.
    g_pErgDialog->OnCancel();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    waitForPages(5);
    expectState(1, 5, false, true);

    // The team made smaller while page 4 is shown: the report's last page now, its second.
    preview->Preview()->SetCurrentPage(4);
    harness.data->Anzahl = 10;
    harness.view->BuildSheet();
    waitForPages(2);
    expectState(2, 2, true, false);

    // Side by side, a page count that grows keeps the pair and names both its pages.
    action("PreviewPrev")->trigger();
    action("PreviewTwoPages")->trigger();
    expectState(1, 2, false, false, 2);
    harness.data->Anzahl = 20;
    harness.view->BuildSheet();
    waitForPages(4);
    expectState(1, 4, false, true, 2);

    // A name changed on the sheet: the page on the screen is drawn anew, with the same count.
    preview->Preview()->viewport()->repaint();
    const QImage before = preview->Preview()->viewport()->grab().toImage();
    harness.data->Bezoekers = QStringLiteral("Strzelecki Klub Sportowy Łódź Widzew Bałuty");
    harness.view->OnRecordLoaded();
    QTest::qWaitFor([&] { return preview->Preview()->viewport()->grab().toImage() != before; }, 2000);
    EXPECT_NE(preview->Preview()->viewport()->grab().toImage(), before);
    expectState(1, 4, false, true, 2);
}

// Two pages side by side make the page label its longest: it stays whole beside the bar in a
// narrow window too, where buttons go into the bar's overflow menu instead.
TEST_F(PrintPreview, ThePageLabelOfTwoPagesStaysWholeInANarrowWindow) {
    ASSERT_NE(open(30), nullptr); // five pages
    auto* text = preview->findChild<QLabel*>(QStringLiteral("PreviewPageText"));
    ASSERT_NE(text, nullptr);
    preview->Preview()->SetCurrentPage(3);
    action("PreviewTwoPages")->trigger();
    expectState(3, 5, true, true, 4);
    for (const int width : {900, 760, 620}) {
        SCOPED_TRACE(width);
        preview->resize(width, 600);
        QApplication::processEvents();
        if (const QString out = qEnvironmentVariable("QUOR_PRINT_OUT"); !out.isEmpty())
            preview->grab().save(out + QStringLiteral("/preview-two-pages-%1.png").arg(width));
        EXPECT_TRUE(text->isVisible());
        EXPECT_LE(text->geometry().right(), preview->width() - 1);
        EXPECT_LE(text->fontMetrics().horizontalAdvance(text->text()) + 24, text->width());
    }
}
