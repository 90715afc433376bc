#include "platform/StartupWarmUp.h"

#include <QDBusConnection>
#include <QFontDatabase>
#include <QStringList>

StartupWarmUp::StartupWarmUp()
    : m_fonts([] { (void)QFontDatabase::families(); }), m_bus([] { (void)QDBusConnection::sessionBus(); }) {}

StartupWarmUp::~StartupWarmUp() {
    m_fonts.join();
    m_bus.join();
}
