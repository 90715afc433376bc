// The print preview of "Comp. Bericht" for five pairings of 20 shots, offscreen on the 600 dpi PDF
// printer: from the preview command of the match sheet to its first page painted on the screen.
#include "competition/CZudDoc.h"
#include "matchsheet/CZudView.h"
#include "platform/widgets/PrintPreviewWnd.h"
#include "platform/widgets/Printing.h"
#include "printing/PrintSamples.h"
#include "WidgetBenchMain.h"

#include <QApplication>
#include <QGraphicsView>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

void BM_MatchReportPreviewFirstPage(benchmark::State& state) {
    auto doc = std::make_unique<CZudDoc>();
    auto view = std::make_unique<CZudView>();
    doc->AddView(view.get());
    view->OnCreate();
    printsamples::fillEvening(*doc->m_pData, 5, 20);
    doc->Ausgabeform = 3;
    view->OnInitialUpdate();
    view->OnRecordLoaded();
    view->resize(700, 500);
    view->show();
    QApplication::processEvents();
    MakePdfPrinter(ThePrinter());

    for (auto _ : state) {
        view->OnFilePrintPreview();
        auto* preview = view->findChild<CPrintPreviewWnd*>(QStringLiteral("PrintPreview"));
        if (!preview || preview->PageCount() != 1) {
            state.SkipWithError("no preview");
            break;
        }
        QApplication::processEvents(); // its layout and fit to the window
        // The first page on the screen: the preview's page view painted now.
        if (auto* pages = preview->Preview()->findChild<QGraphicsView*>()) pages->viewport()->repaint();
        state.PauseTiming();
        delete preview;
        QApplication::processEvents();
        state.ResumeTiming();
    }
    view.reset();
}
BENCHMARK(BM_MatchReportPreviewFirstPage)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return RunWidgetBenchmarks(argc, argv);
}
