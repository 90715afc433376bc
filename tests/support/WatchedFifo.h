#pragma once

// A named pipe that tells whether anyone opened it for reading. Opening a pipe to read waits until
// a writer comes, so a program that tries would hang; here a writer stands by and, once a reader
// is there, opens the pipe and closes it again at once: the reader sees an empty file instead of
// hanging, and readerCame() says that it came.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <atomic>
#include <chrono>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace testsupport {

class WatchedFifo {
public:
    explicit WatchedFifo(const QString& path) : m_path(QFile::encodeName(path)) {
        m_made = ::mkfifo(m_path.constData(), 0644) == 0;
        if (m_made) m_writer = std::thread([this] { standBy(); });
    }
    ~WatchedFifo() {
        m_stop = true;
        if (m_writer.joinable()) m_writer.join();
    }
    WatchedFifo(const WatchedFifo&) = delete;
    WatchedFifo& operator=(const WatchedFifo&) = delete;

    bool made() const { return m_made; }
    bool readerCame() const { return m_readerCame; }

private:
    void standBy() {
        while (!m_stop) {
            // Without a reader this fails at once (ENXIO) instead of waiting.
            const int fd = ::open(m_path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                m_readerCame = true;
                ::close(fd);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    QByteArray m_path;
    bool m_made = false;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_readerCame{false};
    std::thread m_writer;
};

} // namespace testsupport
