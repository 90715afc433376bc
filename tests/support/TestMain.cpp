// Test entry: an offscreen QApplication and a settings directory of this test process alone,
// so no test reads or writes the user's real profile.
#include "support/TestSupport.h"

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace testsupport {
QString g_tempDir;
}

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/quor-test-XXXXXX"));
    testsupport::g_tempDir = dir.path();
    const QString settings = dir.path() + QStringLiteral("/settings");
    QDir().mkpath(settings);
    qputenv("XDG_CONFIG_HOME", settings.toLocal8Bit());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings);

    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
