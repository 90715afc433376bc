// Test entry: an offscreen QApplication and a settings directory of this test process alone,
// so no test reads or writes the user's real profile; the clock stands at a fixed time.
#include "support/TestSupport.h"

#include "platform/Clock.h"

#include <QApplication>
#include <QDirIterator>
#include <QSettings>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>

namespace testsupport {
QString g_tempDir;
}

namespace {

// One process may run many tests (the test program started by hand, --gtest_repeat,
// --gtest_shuffle). Each test starts as if it ran alone: an empty profile and maker key, and
// nothing left in the temporary directory by the tests before it.
class FreshStartPerTest : public ::testing::EmptyTestEventListener {
public:
    FreshStartPerTest(const QString& root, const QString& settings) : m_root(root), m_settings(settings) {}

    void OnTestStart(const ::testing::TestInfo&) override {
        Clock::SetSource([] { return testsupport::kTestNow; });
        // Cleared through QSettings, so that the program's open settings objects see it at once.
        QDirIterator stores(m_settings, {QStringLiteral("*.conf"), QStringLiteral("*.ini")}, QDir::Files,
                            QDirIterator::Subdirectories);
        while (stores.hasNext()) {
            const QString path = stores.next();
            {
                QSettings store(path, QSettings::IniFormat);
                store.clear();
                store.sync();
            }
            // Gone as well: a store that exists at all counts as a key that exists.
            QFile::remove(path);
        }
        const QDir root(m_root);
        for (const QFileInfo& entry :
             root.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
            if (entry.absoluteFilePath() == m_settings) continue;
            if (entry.isDir() && !entry.isSymLink())
                QDir(entry.absoluteFilePath()).removeRecursively();
            else
                QFile::remove(entry.absoluteFilePath());
        }
    }

private:
    QString m_root;
    QString m_settings;
};

} // namespace

int main(int argc, char** argv) {
    // As the program does: a write past a file-size limit fails instead of killing the process.
    std::signal(SIGXFSZ, SIG_IGN);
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
    ::testing::UnitTest::GetInstance()->listeners().Append(
        new FreshStartPerTest(QDir(dir.path()).absolutePath(), QDir(settings).absolutePath()));
    return RUN_ALL_TESTS();
}
