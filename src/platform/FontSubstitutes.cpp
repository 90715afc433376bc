#include "platform/FontSubstitutes.h"

#include <QFont>
#include <QtGlobal>
#include <thread>
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
#include <dlfcn.h>
#endif

void InstallFontSubstitutes() {
    static bool done = false;
    if (done) return;
    done = true;
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"));
    QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
}

namespace {
std::thread& fontConfigurationWorker() {
    struct Worker {
        std::thread thread;
        ~Worker() {
            if (thread.joinable()) thread.join();
        }
    };
    static Worker worker;
    return worker.thread;
}
} // namespace

void StartFontConfigurationEarly() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // Qt's font database comes from fontconfig, which the program has loaded with Qt: its start-up
    // (some dozens of configuration files and the font caches) is a good part of a window's first
    // text. fontconfig builds its configuration safely when two threads ask at once.
    using Init = int (*)();
    static const auto init = reinterpret_cast<Init>(dlsym(RTLD_DEFAULT, "FcInit"));
    if (init) fontConfigurationWorker() = std::thread([] { init(); });
#endif
}

void FinishFontConfigurationEarly() {
    std::thread& worker = fontConfigurationWorker();
    if (worker.joinable()) worker.join();
}
