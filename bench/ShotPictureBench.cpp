// One paint of the live shot picture at 600 x 600 with a full series of ten measured shots and every
// panel on, as when a shot arrives: the whole picture into the off-screen buffer (what a paint does
// before its one copy to the window), the same with the target drawn anew, and the paint event itself
// with that copy.
//
// Then the shown window's paint on the screen (ScreenPaint): as a shot arrives, and right after a
// change of the settings or the size made as the program makes it. Between two paints the window
// settles untimed (the target layer drawn meanwhile is done and shown, then a pause of a few
// milliseconds, as between two shots), the same for each, so that their ratios are what a change
// costs the operator.
#include "competition/CErgebnis.h"
#include "competition/ShotPictureSettings.h"
#include "displays/CSchussbild.h"
#include "platform/QPainterDeviceContext.h"
#include "WidgetBenchMain.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QElapsedTimer>
#include <QThread>
#include <benchmark/benchmark.h>

namespace {

CErgebnis tenShots() {
    CErgebnis r;
    r.SetShotCount(20);
    for (int i = 0; i < 10; ++i) {
        CSchuss& s = r.m_Shots[i];
        s.m_wState = SHOT_MEASURED;
        s.m_wValue = std::uint16_t(95 + i);
        s.m_nX = (i % 5 - 2) * 90;
        s.m_nY = (i % 3 - 1) * 110;
        s.m_dwDistance = 1000;
    }
    r.Recompute();
    return r;
}

struct Picture {
    CErgebnis result = tenShots();
    CSchussbild window;
    Picture() {
        ShotPictureSettings& s = TheShotPictureSettings;
        s.Load();
        s.Name = s.Serie10 = s.Ergebnis = s.Position = s.Zehntel = 1;
        window.resize(600, 600);
        window.SetErgebnis(&result);
        window.SetNames(QStringLiteral("Jan de Vries"), QStringLiteral("SV Willem Tell"));
        window.SetShotRange(0, 10, 9);
    }
};

// Layout and picture into a 600 x 600 buffer, over and over; with anew, the settings change before
// every paint (the background swaps between two colours), so its target layer is drawn anew each time.
void paintToBuffer(benchmark::State& state, Picture& p, bool anew = false) {
    QImage buffer(600, 600, QImage::Format_RGB32);
    ColorRef& background = TheShotPictureSettings.Background;
    const ColorRef colours[2] = {background, background ^ 0x010101};
    int n = 0;
    for (auto _ : state) {
        if (anew) background = colours[++n % 2];
        p.window.CalcLayout();
        QPainter painter(&buffer);
        QPainterDeviceContext dc(painter);
        p.window.DrawPicture(dc);
        benchmark::DoNotOptimize(buffer.constBits());
    }
}

void BM_ShotPicturePaintToBuffer(benchmark::State& state) {
    Picture p;
    paintToBuffer(state, p);
}
BENCHMARK(BM_ShotPicturePaintToBuffer)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same with the target layer drawn anew on the paint's own thread, the settings having changed
// just before (as the picture saved to a file or drawn into any image then gets it): the cost of
// drawing the target, against the one above.
void BM_ShotPicturePaintTargetLayerAnew(benchmark::State& state) {
    Picture p;
    paintToBuffer(state, p, true);
}
BENCHMARK(BM_ShotPicturePaintTargetLayerAnew)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same with the target drawn straight into the buffer on this thread every time, without the
// layer.
void BM_ShotPicturePaintWithTheTarget(benchmark::State& state) {
    Picture p;
    p.window.SetTargetLayer(false);
    paintToBuffer(state, p);
}
BENCHMARK(BM_ShotPicturePaintWithTheTarget)->Unit(benchmark::kMillisecond)->UseRealTime();


void BM_ShotPictureWindowRepaint(benchmark::State& state) {
    Picture p;
    QPixmap screen(600, 600);
    for (auto _ : state) {
        p.window.render(&screen); // the paint event: layout, buffer, one copy
        benchmark::DoNotOptimize(screen.cacheKey());
    }
}
BENCHMARK(BM_ShotPictureWindowRepaint)->Unit(benchmark::kMillisecond)->UseRealTime();

struct ShownPicture : Picture {
    ShownPicture() {
        window.show();
        settle();
    }
    void settle() { SettleTargetLayer(window); }
};

// The picture with the next shot on the screen: its target from the layer.
void BM_ShotPictureScreenPaint(benchmark::State& state) {
    ShownPicture p;
    for (auto _ : state) {
        p.window.SetShotRange(0, 10, 9);
        p.window.repaint();
        state.PauseTiming();
        p.settle();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ShotPictureScreenPaint)->Unit(benchmark::kMillisecond)->UseRealTime();

// The settings dialog's OK (the background swaps between two colours) with what it asks of the open
// picture, then its paint on the screen at once.
void BM_ShotPictureScreenPaintAfterSettingsChange(benchmark::State& state) {
    ShownPicture p;
    ColorRef& background = TheShotPictureSettings.Background;
    const ColorRef colours[2] = {background, background ^ 0x010101};
    int n = 0;
    for (auto _ : state) {
        background = colours[++n % 2];
        p.window.PrepareTargetLayer();
        p.window.repaint();
        state.PauseTiming();
        p.settle();
        state.ResumeTiming();
    }
    background = colours[0];
}
BENCHMARK(BM_ShotPictureScreenPaintAfterSettingsChange)->Unit(benchmark::kMillisecond)->UseRealTime();

// The window resized between 600 and 590 pixels square (untimed: the window system's part and the
// window's resize event), then its paint on the screen at once. With drawnBefore the paint comes only
// once the layer of the new size is done: what a resize costs besides its target (new buffers).
void screenPaintAfterResize(benchmark::State& state, bool drawnBefore) {
    ShownPicture p;
    int n = 0;
    for (auto _ : state) {
        const int side = ++n % 2 ? 590 : 600;
        state.PauseTiming();
        p.window.resize(side, side);
        if (p.window.width() != side) state.SkipWithError("the window kept its size");
        if (drawnBefore) QThread::msleep(30);
        state.ResumeTiming();
        p.window.repaint();
        state.PauseTiming();
        p.settle();
        state.ResumeTiming();
    }
}

void BM_ShotPictureScreenPaintAfterResize(benchmark::State& state) {
    screenPaintAfterResize(state, false);
}
BENCHMARK(BM_ShotPictureScreenPaintAfterResize)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ShotPictureScreenPaintAfterResizeLayerDrawnBefore(benchmark::State& state) {
    screenPaintAfterResize(state, true);
}
BENCHMARK(BM_ShotPictureScreenPaintAfterResizeLayerDrawnBefore)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    return RunWidgetBenchmarks(argc, argv);
}
