/*
 * Tells tests which folder they may write in and where the fixtures are.
 */
#include "support/TestSupport.h"

#include <QDir>

namespace testsupport {

// Set by main before the tests run; empty until then.
extern QString g_tempDir;

QString tempDir() {
    return g_tempDir;
}

QString sourceDir() {
    const QByteArray env = qgetenv("QUOR_SOURCE_DIR");
    return env.isEmpty() ? QDir::currentPath() : QString::fromLocal8Bit(env);
}

} // namespace testsupport
