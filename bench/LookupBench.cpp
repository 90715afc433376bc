// The participant lookup on the 5,010 rows of td-large.mdb: what one keystroke in the name field
// costs (search, sort and the list filled), what a pass number costs, and the first read of the file
// that the kept table saves on every later keystroke. Each keystroke must stay well under 50 ms.
#include "participants/CComboTeil.h"
#include "participants/CRSTeilDaten.h"
#include "participants/ParticipantTable.h"
#include "platform/Profile.h"

#include <QApplication>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

QString largeTable() {
    return QStringLiteral(QUOR_SOURCE_DIR "/tests/fixtures/participants/td-large.mdb");
}

// The recordset as the name field uses it: surnames containing the text, in name order.
void NameSearch(benchmark::State& state, const char* text) {
    std::size_t rows = 0;
    for (auto _ : state) {
        CRSTeilDaten rs;
        rs.Open();
        rs.SetFilterNameContains(QString::fromUtf8(text));
        rs.SetSort(CRSTeilDaten::SortKind::NameFirstName);
        rs.Requery();
        rows = 0;
        for (; !rs.IsEOF(); rs.MoveNext())
            ++rows;
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK_CAPTURE(NameSearch, Mei, "Mei")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(NameSearch, de_, "de ")->Unit(benchmark::kMillisecond);   // 1,250 rows
BENCHMARK_CAPTURE(NameSearch, Dijk, "Dijk")->Unit(benchmark::kMillisecond); // 500 rows

void PassNumberSearch(benchmark::State& state) {
    for (auto _ : state) {
        CRSTeilDaten rs;
        rs.Open();
        rs.SetFilterPassNumber(4711);
        rs.Requery();
        benchmark::DoNotOptimize(rs.IsEOF());
    }
}
BENCHMARK(PassNumberSearch)->Unit(benchmark::kMillisecond);

// A keystroke in the name field, list included.
void ComboKeystroke(benchmark::State& state, const char* text) {
    CComboTeil combo;
    for (auto _ : state) {
        combo.lineEdit()->setText(QString::fromUtf8(text));
        combo.OnCbnEditUpdate();
        benchmark::DoNotOptimize(combo.count());
    }
    state.counters["rows"] = double(combo.count());
}
BENCHMARK_CAPTURE(ComboKeystroke, Mei, "Mei")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ComboKeystroke, de_V, "de V")->Unit(benchmark::kMillisecond); // 250 rows
BENCHMARK_CAPTURE(ComboKeystroke, Dijk, "Dijk")->Unit(benchmark::kMillisecond); // 500 rows

// The whole file read, as the first keystroke after a change of the file does it: the reader program
// started, the table read there and its rows taken over the pipe.
void FirstRead(benchmark::State& state) {
    for (auto _ : state) {
        ParticipantTable::ClearCache();
        QString error;
        benchmark::DoNotOptimize(ParticipantTable::Load(largeTable(), error));
    }
}
BENCHMARK(FirstRead)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir settings;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    QApplication app(argc, argv);
    Profile::WriteProfileString(QStringLiteral("TeilData"), QStringLiteral("TeilData"), largeTable());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
