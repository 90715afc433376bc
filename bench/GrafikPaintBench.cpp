// One full paint of the picture window at 1920 x 1080 (the audience's screen) with five pairings of
// 20 measured shots each: the duel overview, and the spotlight's face with its target, from its layer
// and with the layer drawn anew. Runs offscreen.
#include "competition/CZudDoc.h"
#include "competition/ShotPictureSettings.h"
#include "displays/CGrafik.h"
#include "platform/QPainterDeviceContext.h"
#include "WidgetBenchMain.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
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

// The spotlight when its target layer must be drawn anew on the paint (the settings changed just
// before: a ring colour swaps between two values every time). After a resize the layer is drawn on a
// worker meanwhile, so the spotlight that follows finds it there.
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

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return RunWidgetBenchmarks(argc, argv);
}
