#pragma once

#include <QLibrary>
#include <QString>
#include <mutex>

// A C library that a session may never need (publishing's HTTP and TLS, its QR codes, JPEG),
// opened when one of its functions is first called instead of at start, and never closed again.
// The program is not linked against it; a file of forwarding functions with the library's own names
// stands in its place (QUOR_LAZY_FUNCTION). Thread-safe.
class LazyLibrary {
public:
    explicit LazyLibrary(const char* fileName) : m_fileName(fileName) {}
    // The handle goes; the library stays loaded (QLibrary unloads only when told), so functions
    // already resolved stay valid.
    ~LazyLibrary() { delete m_library; }
    LazyLibrary(const LazyLibrary&) = delete;
    LazyLibrary& operator=(const LazyLibrary&) = delete;

    // Opens the library the first time; true while it is open.
    bool load();
    // A function of the library; null when the library or the function is missing.
    QFunctionPointer resolve(const char* symbol);
    // Why the library or a function could not be had, for the user: empty while all is well.
    QString errorString();

    // For tests: the library fileName is opened from file instead (an empty file stands for one
    // that is damaged or gone). Holds for a library not opened yet; the messages keep its name.
    static void SetFileForTesting(const char* fileName, const QString& file);

private:
    const char* m_fileName;
    std::once_flag m_once;
    std::mutex m_mutex;
    QLibrary* m_library = nullptr;
    QString m_error;
};

// Defines `LazyLibrary& accessor()`, the one instance of the library fileName, made on first use.
#define QUOR_LAZY_LIBRARY(accessor, fileName)                                                         \
    static LazyLibrary& accessor() {                                                                 \
        static LazyLibrary library(fileName);                                                        \
        return library;                                                                              \
    }

// Defines the C function `name` with the signature `ret params` that calls the function of the same
// name in `lib` with `args`, or gives `fail` when the library or the function cannot be had.
#define QUOR_LAZY_FUNCTION(lib, ret, name, params, args, fail)                                        \
    extern "C" ret name params {                                                                     \
        using Fn = ret(*) params;                                                                    \
        static const Fn fn = reinterpret_cast<Fn>((lib).resolve(#name));                             \
        return fn ? fn args : fail;                                                                  \
    }
