// Saving and loading a full competition: 200 slots with 20 measured shots each, every text set.
// The file variants go through the disk (the save with its write-beside-and-rename); the stream
// variants show the archive alone.
#include "competition/CZudData.h"
#include "competition/CompetitionFile.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Every value comes from the slot and shot index alone, with no random part, so each benchmark and
// each run works on the same competition.
std::unique_ptr<CZudData> fullCompetition() {
    auto d = std::make_unique<CZudData>();
    d->Poule = QStringLiteral("Poule A");
    d->Discipline = QStringLiteral("Luchtgeweer 10 m");
    d->Locatie = QStringLiteral("Schietvereniging De Roos");
    d->Klasse = QStringLiteral("Hoofdklasse");
    d->Thuisteam = QStringLiteral("SV De Roos 1");
    d->Bezoekers = QStringLiteral("SV Willem Tell 2");
    for (int i = 0; i < CZudData::kSlots; ++i) {
        d->ParticipantName[i] = QStringLiteral("Deelnemer met een naam %1").arg(i);
        d->ParticipantNumber[i] = QString::number(100000 + i);
        d->FirstTarget[i] = QString::number(i % 40 + 1);
        d->LastTarget[i] = QString::number(i % 40 + 2);
        d->LicenceNumber[i] = QString::number(9000000 + i);
        // The remainders keep each date valid: years 1960 to 1999, and days up to 28, which every
        // month has. Slot 59 gets 4 December 1979.
        d->BirthDate[i] = COleDateTime(1960 + i % 40, 1 + i % 12, 1 + i % 28, 0, 0, 0);
        CErgebnis& r = d->Results[i];
        r.m_nCount = 20;
        for (int k = 0; k < 20; ++k) {
            CSchuss& s = r.m_Shots[k];
            s.m_wState = SHOT_MEASURED;
            // Gives 85 to 109: slot 1, shot 2 has 7 + 6 = 13, so 98.
            s.m_wValue = std::uint16_t(85 + (i * 7 + k * 3) % 25);
            // Both coordinates run from -250 to 249, so shots fall on either side of zero.
            s.m_nX = (i * 13 + k * 29) % 500 - 250;
            s.m_nY = (i * 17 + k * 31) % 500 - 250;
            s.m_wFactor = 10;
            s.m_dwDistance = std::uint32_t(100 + (i * 37 + k * 41) % 4000);
            s.m_nNumber = 100000 + i;
        }
        // Has to follow the shot loop, since the result is worked out from the shots and count set
        // above.
        r.Recompute();
    }
    return d;
}

void BM_SaveCompetitionFile(benchmark::State& state) {
    const auto d = fullCompetition();
    QTemporaryDir dir;
    // The path stays the same, so from the second iteration on a save replaces an existing file.
    // The directory goes when dir is destroyed.
    const QString path = dir.filePath(QStringLiteral("full.qor"));
    for (auto _ : state)
        if (SaveCompetition(path, *d, OleItems()) != kFileOk) state.SkipWithError("save failed");
}
BENCHMARK(BM_SaveCompetitionFile)->Unit(benchmark::kMillisecond);

void BM_LoadCompetitionFile(benchmark::State& state) {
    const auto d = fullCompetition();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("full.qor"));
    // An error set before the loop makes it run no iterations, so a missing file isn't timed as a
    // load.
    if (SaveCompetition(path, *d, OleItems()) != kFileOk) state.SkipWithError("save failed");
    const CZudData defaults;
    for (auto _ : state) {
        // Each load starts from a fresh copy of the defaults, not from the previous load's data;
        // making and freeing that copy is part of the time.
        auto loaded = std::make_unique<CZudData>(defaults);
        OleItems items;
        if (LoadCompetition(path, *loaded, items) != kFileOk) state.SkipWithError("load failed");
    }
}
BENCHMARK(BM_LoadCompetitionFile)->Unit(benchmark::kMillisecond);

void BM_WriteCompetitionStream(benchmark::State& state) {
    const auto d = fullCompetition();
    for (auto _ : state)
        benchmark::DoNotOptimize(WriteCompetitionStream(*d, QByteArray()));
    // The stream is written once more, after the timing, just to learn its length.
    state.SetBytesProcessed(state.iterations() * WriteCompetitionStream(*d, QByteArray()).size());
}
BENCHMARK(BM_WriteCompetitionStream)->Unit(benchmark::kMillisecond);

void BM_ReadCompetitionStream(benchmark::State& state) {
    const QByteArray stream = WriteCompetitionStream(*fullCompetition(), QByteArray());
    // One object takes every read, so its allocation stays out of the figure, unlike in the file
    // load above.
    auto loaded = std::make_unique<CZudData>();
    for (auto _ : state) {
        QByteArray items;
        if (ReadCompetitionStream(stream, *loaded, items) != kFileOk) state.SkipWithError("read failed");
    }
    state.SetBytesProcessed(state.iterations() * stream.size());
}
BENCHMARK(BM_ReadCompetitionStream)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
