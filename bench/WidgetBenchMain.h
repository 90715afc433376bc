#pragma once

// The main of a benchmark that paints widgets: an application with the font substitutes the
// printouts and windows expect, an optional set-up, then the benchmarks the command line selects.
// The caller chooses the platform (QT_QPA_PLATFORM) before calling.

#include "platform/FontSubstitutes.h"

#include <QApplication>
#include <benchmark/benchmark.h>

inline int RunWidgetBenchmarks(int argc, char** argv, void (*setUp)() = nullptr) {
    QApplication app(argc, argv);
    InstallFontSubstitutes();
    if (setUp) setUp();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
