// The print preview of "Comp. Bericht" for 5 and for 100 pairings of 20 shots, offscreen on the
// 600 dpi PDF printer: from the preview command of the match sheet to its first page painted on the
// screen. The figure should not grow with the report's page count.
#include "competition/CZudDoc.h"
#include "matchsheet/CZudView.h"
#include "platform/widgets/PrintPreviewWnd.h"
#include "platform/widgets/Printing.h"
#include "printing/PrintSamples.h"
#include "WidgetBenchMain.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QPrinter>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// The widget that shows the pages, painted now (a scroll area paints its viewport).
void paintPagesNow(CPrintPreviewWnd& preview) {
    QWidget* pages = preview.findChild<QWidget*>(QStringLiteral("PreviewPages"));
    if (!pages) return;
    if (auto* area = pages->findChild<QAbstractScrollArea*>()) pages = area->viewport();
    else if (auto* self = qobject_cast<QAbstractScrollArea*>(pages)) pages = self->viewport();
    pages->repaint();
}

void BM_MatchReportPreviewFirstPage(benchmark::State& state) {
    const int pairings = int(state.range(0));
    auto doc = std::make_unique<CZudDoc>();
    auto view = std::make_unique<CZudView>();
    doc->AddView(view.get());
    view->OnCreate();
    printsamples::fillEvening(*doc->m_pData, pairings, 20);
    doc->Ausgabeform = 3;
    view->OnInitialUpdate();
    view->OnRecordLoaded();
    view->resize(700, 500);
    view->show();
    QApplication::processEvents();
    MakePdfPrinter(ThePrinter());

    int pages = 0;
    for (auto _ : state) {
        view->OnFilePrintPreview();
        auto* preview = view->findChild<CPrintPreviewWnd*>(QStringLiteral("PrintPreview"));
        if (!preview || preview->PageCount() < 1) {
            state.SkipWithError("no preview");
            break;
        }
        QApplication::processEvents(); // its layout and fit to the window
        paintPagesNow(*preview);        // the first page on the screen
        state.PauseTiming();
        pages = preview->PageCount();
        delete preview;
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["pages"] = pages;
    view.reset();
}
BENCHMARK(BM_MatchReportPreviewFirstPage)->Arg(5)->Arg(100)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return RunWidgetBenchmarks(argc, argv);
}
