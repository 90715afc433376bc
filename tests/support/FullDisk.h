#pragma once

// Two ways a write meets its limit, for tests that a failed save leaves the old file whole and is
// reported: a small tmpfs filled to its last page (needs the right to mount, as root in CI has),
// and a child process under a file-size limit (RLIMIT_FSIZE, with SIGXFSZ ignored as the program
// does), which needs no rights.

#include "support/TestSupport.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <functional>
#include <gtest/gtest.h>
#include <csignal>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

class FullDisk {
public:
    // Mounts a 64 KiB tmpfs in the test's temporary folder.
    FullDisk() : m_dir(tempDir() + QStringLiteral("/full")) {
        QDir().mkpath(m_dir);
        m_mounted = ::mount("tmpfs", QFile::encodeName(m_dir).constData(), "tmpfs", 0, "size=64k") == 0;
    }
    ~FullDisk() {
        if (m_mounted) ::umount2(QFile::encodeName(m_dir).constData(), MNT_DETACH);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    bool mounted() const { return m_mounted; }
    QString path(const QString& name) const { return m_dir + QLatin1Char('/') + name; }

    // A file that is there before the disk fills.
    void put(const QString& name, const QByteArray& bytes) const {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    // Leaves this many bytes free (rounded down to whole pages by tmpfs), the rest taken by a filler.
    void fill(qint64 leave = 0) const {
        QFile filler(path(QStringLiteral(".filler")));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray page(4096, 'f');
        qint64 written = 0;
        const qint64 room = 64 * 1024 - leave;
        while (written + page.size() <= room && filler.write(page) == page.size())
            written += page.size();
    }
    QByteArray read(const QString& name) const {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // Names in the folder besides the filler (no temporary file may be left behind).
    QStringList entries() const {
        QStringList list = QDir(m_dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        list.removeAll(QStringLiteral(".filler"));
        return list;
    }

private:
    QString m_dir;
    bool m_mounted = false;
};

// Runs work in a child process whose files may not grow past limit bytes, SIGXFSZ ignored; the
// child's exit code is work's result (0..255), or -signal when it was killed.
inline int RunUnderFileSizeLimit(rlim_t limit, const std::function<int()>& work) {
    const pid_t child = ::fork();
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit r{limit, limit};
        ::setrlimit(RLIMIT_FSIZE, &r);
        ::_exit(work());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

} // namespace testsupport
