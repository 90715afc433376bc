#pragma once

// The main of a benchmark that paints widgets: an application with the font substitutes the
// printouts and windows expect, an optional set-up, then the benchmarks the command line selects.
// The caller chooses the platform (QT_QPA_PLATFORM) before calling.

#include "platform/FontSubstitutes.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <benchmark/benchmark.h>

// Untimed between two paints of a window with a target layer: the layer drawn on the worker is done
// and the window has painted with it, then a pause, awake, as the program between two shots.
template <class Window>
void SettleTargetLayer(Window& window) {
    for (int i = 0; i < 5000 && window.TargetLayerBusy(); ++i) {
        QThread::usleep(200);
        QCoreApplication::processEvents();
    }
    QCoreApplication::processEvents();
    QElapsedTimer pause;
    pause.start();
    while (pause.elapsed() < 3) QCoreApplication::processEvents();
}

inline int RunWidgetBenchmarks(int argc, char** argv, void (*setUp)() = nullptr) {
    QApplication app(argc, argv);
    InstallFontSubstitutes();
    if (setUp) setUp();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
