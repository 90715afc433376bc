#include "platform/StartupWarmUp.h"

#include "platform/FontSubstitutes.h"

#include <QAccessible>
#include <QFontDatabase>
#include <QStringList>

StartupWarmUp::StartupWarmUp() {
    // Accessibility connects to the desktop's session bus when it is first asked, and without a bus
    // the bus library forks a process to start one. A fork while another thread holds a lock that the
    // child needs can hang the child and with it the connection: so it is asked here, once the early
    // fontconfig worker is done and before this one starts, rather than by the first widget text.
    FinishFontConfigurationEarly();
    (void)QAccessible::isActive();
    m_fonts = std::thread([] { (void)QFontDatabase::families(); });
}

StartupWarmUp::~StartupWarmUp() {
    m_fonts.join();
}
