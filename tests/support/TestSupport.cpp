#include "support/TestSupport.h"

#include <QDir>

namespace testsupport {

extern QString g_tempDir;

QString tempDir() {
    return g_tempDir;
}

QString sourceDir() {
    const QByteArray env = qgetenv("QUOR_SOURCE_DIR");
    return env.isEmpty() ? QDir::currentPath() : QString::fromLocal8Bit(env);
}

QString sharedDir() {
    // The build names it (the folder beside the checkout unless configured otherwise); the
    // environment may name another.
    const QByteArray env = qgetenv("QUOR_SHARED_DIR");
    if (!env.isEmpty()) return QDir(QString::fromLocal8Bit(env)).absolutePath();
#ifdef QUOR_SHARED_DIR
    return QDir(QStringLiteral(QUOR_SHARED_DIR)).absolutePath();
#endif
    return QDir(sourceDir() + QStringLiteral("/../shared")).absolutePath();
}

} // namespace testsupport
