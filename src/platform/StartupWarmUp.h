#pragma once

#include <thread>

// What the main window's first text would otherwise wait for, done on a worker thread while the
// window is built: Qt's font database. Make one right after the application object, in the same
// scope, so that the worker is joined before the application goes.
class StartupWarmUp {
public:
    StartupWarmUp();
    ~StartupWarmUp();
    StartupWarmUp(const StartupWarmUp&) = delete;
    StartupWarmUp& operator=(const StartupWarmUp&) = delete;

private:
    std::thread m_fonts;
};
