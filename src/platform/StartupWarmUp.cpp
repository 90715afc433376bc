#include "platform/StartupWarmUp.h"

#include "platform/FontSubstitutes.h"

#include <QAccessible>
#include <QFontDatabase>
#include <QStringList>

namespace {

// Accessibility connects to the desktop's session bus when it is first asked, and without a bus
// the bus library forks a process to start one. A fork while another thread holds a lock that the
// child needs can hang the child and with it the connection: so it is asked here, before the
// workers are done or started, rather than by the first widget text.
bool askAccessibilityFirst() {
    FinishFontConfigurationEarly();
    return QAccessible::isActive();
}

} // namespace

StartupWarmUp::StartupWarmUp() : m_fonts((askAccessibilityFirst(), [] { (void)QFontDatabase::families(); })) {}

StartupWarmUp::~StartupWarmUp() {
    m_fonts.join();
}
