// One full paint of the picture window at 1920 x 1080 (the audience's screen) with five pairings of
// 20 measured shots each: the duel overview, and the spotlight's face with its target, from its layer
// and with the layer drawn anew. Runs offscreen.
//
// Then the shown window on the screen (ScreenPaint): the overview, and the spotlight right after a
// change of the settings or the size made as the program makes it. Between two paints the window
// settles untimed (the target layer drawn meanwhile is done and shown, then a pause of a few
// milliseconds), the same for each, so that their ratios are what a change costs the audience.
#include "competition/CZudDoc.h"
#include "competition/ShotPictureSettings.h"
#include "displays/CGrafik.h"
#include "platform/QPainterDeviceContext.h"
#include "WidgetBenchMain.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QElapsedTimer>
#include <QThread>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

struct Fixture {
    std::unique_ptr<CZudDoc> doc = std::make_unique<CZudDoc>();
    CGrafik window;
    QImage image{1920, 1080, QImage::Format_RGB32};

    Fixture() {
        CZudData& d = doc->m_Data;
        d.Poule = QStringLiteral("Poule A");
        d.Discipline = QStringLiteral("Luchtgeweer 10 m");
        d.Thuisteam = QStringLiteral("SV De Roos 1");
        d.Bezoekers = QStringLiteral("SV Willem Tell 2");
        d.Anzahl = 5;
        d.Schusszahl = 20;
        d.Mannschaftspunkte = 1;
        for (int k = 0; k < 5; ++k)
            for (int slot : {k, k + 100}) {
                d.ParticipantName[slot] = QStringLiteral("Deelnemer %1").arg(slot);
                d.ParticipantNumber[slot] = QString::number(slot + 1);
                CErgebnis& r = d.Results[slot];
                for (int i = 0; i < 20; ++i) {
                    CSchuss& s = r.m_Shots[i];
                    s.m_wState = SHOT_MEASURED;
                    s.m_wValue = std::uint16_t(85 + (i * 7 + slot) % 24);
                    s.m_nX = 40 * ((i * 13) % 21 - 10);
                    s.m_nY = 40 * ((i * 7) % 21 - 10);
                    s.m_dwDistance = 1000;
                }
                r.Recompute();
            }
        d.HomeTotal = d.VisitorTotal = 0;
        for (int k = 0; k < 5; ++k) {
            d.HomeTotal += d.Results[k].m_nTotal;
            d.VisitorTotal += d.Results[k + 100].m_nTotal;
        }
        window.SetDocument(doc.get());
        window.resize(1920, 1080);
        window.CalcLayout();
        window.CreateFonts();
    }
    ~Fixture() { window.SetDocument(nullptr); }

    void paint() {
        QPainter p(&image);
        QPainterDeviceContext dc(p);
        window.OnPaint(dc);
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void BM_OverviewPaint1920x1080(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        f.paint();
        benchmark::DoNotOptimize(f.image.constBits());
    }
}
BENCHMARK(BM_OverviewPaint1920x1080)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SpotlightPaint1920x1080(benchmark::State& state) {
    Fixture& f = fixture();
    f.doc->ShownShotCounts[2] = 0;
    f.window.ShowParticipant(2); // the face with its first shot; the paint below draws it whole
    for (auto _ : state) {
        f.paint();
        benchmark::DoNotOptimize(f.image.constBits());
    }
    f.window.InvalidateAll();
}
BENCHMARK(BM_SpotlightPaint1920x1080)->Unit(benchmark::kMillisecond)->UseRealTime();

// The spotlight with its target layer drawn anew on the paint's own thread, the settings having
// changed just before (a ring colour swaps between two values every time), as a face drawn into an
// image gets it: the cost of drawing the target, against the spotlight above.
void BM_SpotlightPaintTargetAnew1920x1080(benchmark::State& state) {
    Fixture& f = fixture();
    f.doc->ShownShotCounts[2] = 0;
    f.window.ShowParticipant(2);
    ColorRef& ring = TheShotPictureSettings.ScreenColours[0];
    const ColorRef colours[2] = {ring, ring ^ 0x010101};
    int n = 0;
    for (auto _ : state) {
        ring = colours[++n % 2];
        f.paint();
        benchmark::DoNotOptimize(f.image.constBits());
    }
    ring = colours[0];
    f.window.InvalidateAll();
}
BENCHMARK(BM_SpotlightPaintTargetAnew1920x1080)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same pairings in a window shown at 1920 x 1080.
Fixture& shownFixture() {
    static Fixture f;
    static const bool shown = (f.window.show(), true);
    (void)shown;
    return f;
}

void settle(CGrafik& window) {
    SettleTargetLayer(window);
}

void BM_OverviewScreenPaint1920x1080(benchmark::State& state) {
    Fixture& f = shownFixture();
    settle(f.window);
    for (auto _ : state) {
        f.window.InvalidateAll();
        f.window.repaint();
        state.PauseTiming();
        settle(f.window);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OverviewScreenPaint1920x1080)->Unit(benchmark::kMillisecond)->UseRealTime();

// The settings dialog's OK (a ring colour swaps) with what it asks of the picture window, then the
// next spotlight (its face drawn, then shown) at once.
void BM_SpotlightScreenPaintAfterSettingsChange1920x1080(benchmark::State& state) {
    Fixture& f = shownFixture();
    settle(f.window);
    ColorRef& ring = TheShotPictureSettings.ScreenColours[0];
    const ColorRef colours[2] = {ring, ring ^ 0x010101};
    int n = 0;
    for (auto _ : state) {
        ring = colours[++n % 2];
        f.window.PrepareSpotlightTarget();
        f.doc->ShownShotCounts[2] = 0;
        f.window.ShowParticipant(2);
        f.window.repaint();
        state.PauseTiming();
        settle(f.window);
        f.window.InvalidateAll();
        settle(f.window);
        state.ResumeTiming();
    }
    ring = colours[0];
}
BENCHMARK(BM_SpotlightScreenPaintAfterSettingsChange1920x1080)->Unit(benchmark::kMillisecond)->UseRealTime();

// The spotlight showing while the window is resized between 1920 x 1080 and 1900 x 1060 (untimed: the
// window system's part and the resize event, with the new fonts), then its paint on the screen at
// once. With drawnBefore the paint comes only once the layer of the new size is done: what a resize
// costs besides its target (new buffers).
void spotlightAfterResize(benchmark::State& state, bool drawnBefore) {
    Fixture& f = shownFixture();
    f.doc->ShownShotCounts[2] = 0;
    f.window.ShowParticipant(2);
    settle(f.window);
    int n = 0;
    for (auto _ : state) {
        const bool small = ++n % 2;
        state.PauseTiming();
        f.window.resize(small ? 1900 : 1920, small ? 1060 : 1080);
        if (f.window.width() != (small ? 1900 : 1920) || f.window.SpotlightSlot() != 2)
            state.SkipWithError("the window kept its size or left the spotlight");
        if (drawnBefore) QThread::msleep(30);
        state.ResumeTiming();
        f.window.repaint();
        state.PauseTiming();
        settle(f.window);
        state.ResumeTiming();
    }
    f.window.resize(1920, 1080);
    f.window.InvalidateAll();
    settle(f.window);
}

void BM_SpotlightScreenPaintAfterResize1920x1080(benchmark::State& state) {
    spotlightAfterResize(state, false);
}
BENCHMARK(BM_SpotlightScreenPaintAfterResize1920x1080)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SpotlightScreenPaintAfterResizeLayerDrawnBefore1920x1080(benchmark::State& state) {
    spotlightAfterResize(state, true);
}
BENCHMARK(BM_SpotlightScreenPaintAfterResizeLayerDrawnBefore1920x1080)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return RunWidgetBenchmarks(argc, argv);
}
