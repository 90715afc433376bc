/*
 * Opens a C library at most once per LazyLibrary object and looks up its functions by name. Both
 * resolve() and errorString() go through load(), whose single attempt fixes the outcome: after a
 * failure, later calls get null and the stored reason. A table of substitute files, shared by all
 * instances under its own lock, is consulted just before opening.
 */
#include "platform/LazyLibrary.h"

#include "resources/StringTable.h"

#include <map>
#include <string>

namespace {

std::mutex g_testFilesLock;

std::map<std::string, QString>& testFiles() {
    static std::map<std::string, QString> files;
    return files;
}

QString fileFor(const char* fileName) {
    std::lock_guard<std::mutex> lock(g_testFilesLock);
    const auto it = testFiles().find(fileName);
    return it != testFiles().end() ? it->second : QString::fromLatin1(fileName);
}

} // namespace

void LazyLibrary::SetFileForTesting(const char* fileName, const QString& file) {
    std::lock_guard<std::mutex> lock(g_testFilesLock);
    testFiles()[fileName] = file;
}

bool LazyLibrary::load() {
    std::call_once(m_once, [this] {
        auto* library = new QLibrary(fileFor(m_fileName));
        if (library->load()) {
            m_library = library;
            return;
        }
        std::lock_guard<std::mutex> lock(m_mutex);
        // The text takes the library's own error string, so it is built before the delete below.
        m_error = LoadResString(IDS_LIBRARY_MISSING)
                      .arg(QString::fromLatin1(m_fileName), library->errorString());
        delete library;
    });
    return m_library != nullptr;
}

QFunctionPointer LazyLibrary::resolve(const char* symbol) {
    if (!load()) return nullptr;
    QFunctionPointer f = m_library->resolve(symbol);
    if (!f) {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The first failure is kept; later missing functions leave its message in place.
        if (m_error.isEmpty())
            m_error = LoadResString(IDS_LIBRARY_FUNCTION_MISSING)
                          .arg(QString::fromLatin1(m_fileName), QString::fromLatin1(symbol));
    }
    return f;
}

QString LazyLibrary::errorString() {
    // Must come before the lock: a failing load() takes m_mutex itself, and the mutex is not
    // recursive.
    load();
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_error;
}
