#pragma once

#include <thread>

// What the main window's first paint would otherwise wait for, done on worker threads while the
// window is built: Qt's font database (the first text measured fills it) and the connection to the
// desktop's session bus (the first widget text tells accessibility, which connects to it, and
// without a bus the system tries to start one). Make one right after the application object, in the
// same scope, so that the workers are joined before the application goes.
class StartupWarmUp {
public:
    StartupWarmUp();
    ~StartupWarmUp();
    StartupWarmUp(const StartupWarmUp&) = delete;
    StartupWarmUp& operator=(const StartupWarmUp&) = delete;

private:
    std::thread m_fonts;
    std::thread m_bus;
};
