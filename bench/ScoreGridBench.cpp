// The shot grid of the score dialog with 140 shots, offscreen: one typed shot (the character
// handler with its recompute and its immediate repaint, and the same as a key press through the
// application's filter), and a run of 140 machine shots followed by the one repaint they cause.
#include "competition/DocumentWindows.h"
#include "matchsheet/CErgEdit.h"
#include "shell/CZudApp.h"
#include "WidgetBenchMain.h"

#include <QApplication>
#include <QTest>
#include <benchmark/benchmark.h>

namespace {

// What the filter needs of an open score dialog: here the grid alone.
struct GridKeys : IScoreDialog {
    CErgEdit* grid;
    explicit GridKeys(CErgEdit* g) : grid(g) {}
    void OnCancel() override {}
    QWidget* GridWindow() const override { return grid; }
    bool HandleChar(unsigned c, unsigned r, unsigned f) override { return grid->HandleChar(c, r, f); }
    bool HandleKeyDown(unsigned k, unsigned r, unsigned f) override { return grid->HandleKeyDown(k, r, f); }
};

struct Grid {
    QWidget window;
    CErgEdit* grid;
    Grid() : grid(new CErgEdit(&window)) {
        grid->Create(140);
        grid->setGeometry(10, 10, 15 * grid->CharWidth(), 15 * grid->LineHeight() + 20);
        window.resize(400, 420);
        window.show();
        QApplication::setActiveWindow(&window);
        grid->setFocus();
        QApplication::processEvents();
    }
};

void BM_TypeShot(benchmark::State& state) {
    Grid g;
    const char shots[] = "987*6";
    int i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(g.grid->HandleChar(shots[i++ % 5], 1, 0));
}
BENCHMARK(BM_TypeShot)->Unit(benchmark::kMicrosecond);

void BM_TypeShotAsKeyPress(benchmark::State& state) {
    Grid g;
    GridKeys keys(g.grid);
    g_pErgDialog = &keys;
    CZudApp::InstallMessageFilter();
    const char shots[] = "987*6";
    int i = 0;
    for (auto _ : state)
        QTest::keyClick(g.grid, shots[i++ % 5]);
    g_pErgDialog = nullptr;
}
BENCHMARK(BM_TypeShotAsKeyPress)->Unit(benchmark::kMicrosecond);

void BM_AddShotRun140(benchmark::State& state) {
    Grid g;
    CSchuss s;
    s.SetValue(97);
    s.m_wState = SHOT_MEASURED;
    for (auto _ : state) {
        for (int k = 0; k < 140; ++k)
            g.grid->AddShot(s);
        QApplication::sendPostedEvents();
        g.grid->repaint(); // the update the run asked for
    }
}
BENCHMARK(BM_AddShotRun140)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return RunWidgetBenchmarks(argc, argv);
}
