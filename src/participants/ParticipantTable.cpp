#include "participants/ParticipantTable.h"

#include "participants/ParticipantReaderProtocol.h"
#include "resources/StringTable.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QtEndian>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

using namespace participantreader;

namespace {

const char* const kReaderName = "quor_participant_reader";

QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

QString tableName() {
    return QLatin1String(kTableName);
}

QString kindName(ColumnKind kind) {
    switch (kind) {
    case Long:
        return LoadResString(IDS_PARTICIPANT_TYPE_LONG);
    case Text:
        return LoadResString(IDS_PARTICIPANT_TYPE_TEXT);
    case Date:
        return LoadResString(IDS_PARTICIPANT_TYPE_DATE);
    }
    return QString();
}

QString tableDamaged(const QString& path) {
    return LoadResString(IDS_PARTICIPANT_TABLE_DAMAGED).arg(tableName(), native(path));
}

// What tells one file from another at a path: a restored backup or a copy keeping the time of
// another file of the same size still differs in its inode or its change time.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = -1;
    timespec modified{};
    timespec changed{};
    bool operator==(const FileIdentity& o) const {
        return device == o.device && inode == o.inode && size == o.size && modified.tv_sec == o.modified.tv_sec &&
               modified.tv_nsec == o.modified.tv_nsec && changed.tv_sec == o.changed.tv_sec &&
               changed.tv_nsec == o.changed.tv_nsec;
    }
};

bool identify(const QString& path, FileIdentity& id, bool& regular) {
    struct stat st {};
    if (stat(QFile::encodeName(path).constData(), &st) != 0) return false;
    regular = S_ISREG(st.st_mode);
    id = FileIdentity{st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
    return true;
}

bool executable(const QByteArray& path) {
    struct stat st {};
    return !path.isEmpty() && stat(path.constData(), &st) == 0 && S_ISREG(st.st_mode) &&
           access(path.constData(), X_OK) == 0;
}

// The reader program: QUOR_PARTICIPANT_READER when set, else the first one there of: next to the
// running program (the build tree's program), where it is installed beside the running program's
// folder (an installed program never takes a build tree's), the build tree's (the test programs),
// where this build installs it.
QByteArray readerProgram() {
    const QByteArray chosen = qgetenv("QUOR_PARTICIPANT_READER");
    if (!chosen.isEmpty()) return chosen;
    QByteArray self(4096, '\0');
    const ssize_t n = readlink("/proc/self/exe", self.data(), std::size_t(self.size() - 1));
    self.truncate(n > 0 ? int(n) : 0);
    const QByteArray folder = self.left(self.lastIndexOf('/') + 1);
    const QByteArray candidates[] = {
        folder.isEmpty() ? QByteArray() : folder + kReaderName,
        folder.isEmpty() ? QByteArray() : folder + QUOR_PARTICIPANT_READER_RELATIVE,
        QByteArray(QUOR_PARTICIPANT_READER_BUILD),
        QByteArray(QUOR_PARTICIPANT_READER_INSTALL),
    };
    for (const QByteArray& c : candidates)
        if (executable(c)) return c;
    return QByteArray();
}

// Reads the frames of the reader's output as they come and checks every one: a length or a count
// from the pipe sizes nothing before its bytes are there.
class StreamParser {
public:
    explicit StreamParser(qint64 mostBytes) : m_mostBytes(mostBytes) {}

    // False as soon as the stream is no stream of the reader.
    bool feed(const char* data, std::size_t size) {
        m_total += qint64(size);
        if (m_total > m_mostBytes) return m_bad = true, false;
        m_buffer.append(data, qsizetype(size));
        while (!m_bad) {
            const qsizetype left = m_buffer.size() - m_pos;
            if (!m_magic) {
                if (left < qsizetype(sizeof kMagic)) break;
                if (std::memcmp(m_buffer.constData() + m_pos, kMagic, sizeof kMagic) != 0) return m_bad = true, false;
                m_pos += qsizetype(sizeof kMagic);
                m_magic = true;
                continue;
            }
            if (left < 5) break;
            const auto tag = uchar(m_buffer[m_pos]);
            const std::uint32_t length = u32(m_buffer.constData() + m_pos + 1);
            if (m_finished || length > kMaxFramePayload) return m_bad = true, false;
            if (left < qsizetype(5 + length)) break;
            if (!frame(tag, m_buffer.constData() + m_pos + 5, length)) return m_bad = true, false;
            m_pos += qsizetype(5 + length);
        }
        if (m_pos > 64 * 1024) {
            m_buffer.remove(0, m_pos);
            m_pos = 0;
        }
        return !m_bad;
    }
    // The whole stream was read: an End or a Failure frame and nothing after it.
    bool complete() const { return !m_bad && m_finished && m_pos == m_buffer.size(); }
    bool failed() const { return m_failure != 0; }
    FailureCode failure() const { return FailureCode(m_failure); }
    const QString& failureText() const { return m_failureText; }
    std::shared_ptr<ParticipantTable::Rows> takeRows() { return std::move(m_rows); }

private:
    static std::uint32_t u32(const char* p) { return qFromLittleEndian<quint32>(p); }
    static unsigned u16(const char* p) { return qFromLittleEndian<quint16>(p); }

    // The payload's bytes in order, never past its end.
    struct Cursor {
        const char* p;
        const char* end;
        bool take(std::size_t n, const char*& at) {
            if (std::size_t(end - p) < n) return false;
            at = p;
            p += n;
            return true;
        }
    };

    bool frame(unsigned char tag, const char* payload, std::uint32_t length) {
        Cursor c{payload, payload + length};
        const char* at = nullptr;
        switch (tag) {
        case TagRow: {
            ParticipantRow r;
            std::int32_t longs[kColumnCount] = {};
            QString texts[kColumnCount];
            COleDateTime dates[kColumnCount];
            for (int i = 0; i < kColumnCount; ++i) {
                switch (kColumns[i].kind) {
                case Long:
                    if (!c.take(4, at)) return false;
                    longs[i] = std::int32_t(u32(at));
                    break;
                case Text: {
                    if (!c.take(2, at)) return false;
                    const unsigned n = u16(at);
                    if (n > unsigned(kMaxTextBytes) || !c.take(n, at)) return false;
                    texts[i] = n ? QString::fromUtf8(at, qsizetype(n)) : QString();
                    break;
                }
                case Date: {
                    if (!c.take(9, at)) return false;
                    const auto present = uchar(at[0]);
                    if (present > 1) return false;
                    const std::uint64_t bits = qFromLittleEndian<quint64>(at + 1);
                    double days = 0;
                    std::memcpy(&days, &bits, sizeof days);
                    dates[i] = present ? COleDateTime(days) : COleDateTime(0.0, COleDateTime::null);
                    break;
                }
                }
            }
            if (c.p != c.end) return false;
            r.Nummer = longs[0];
            r.Passnummer = longs[1];
            r.Name = texts[2];
            r.Vorname = texts[3];
            r.Anrede = longs[4];
            r.Titel = texts[5];
            r.Zusatz = texts[6];
            r.Strasse = texts[7];
            r.PLZ = texts[8];
            r.PLZ2 = texts[9];
            r.Ort = texts[10];
            r.Land = texts[11];
            r.Klasse = longs[12];
            r.Geburtstag = dates[13];
            r.Anmeldetag = dates[14];
            r.Verein = longs[15];
            r.Vereinname = texts[16];
            r.Bank = texts[17];
            r.BLZ = texts[18];
            r.Kontonr = texts[19];
            r.Kontoinhaber = texts[20];
            m_rows->push_back(std::move(r));
            return true;
        }
        case TagEnd:
            if (!c.take(4, at) || c.p != c.end || u32(at) != m_rows->size()) return false;
            m_finished = true;
            return true;
        case TagFailure: {
            if (!c.take(1, at)) return false;
            const auto code = uchar(at[0]);
            if (code < NotADatabase || code > LibraryMissing || !c.take(2, at)) return false;
            const unsigned n = u16(at);
            if (n > kMaxFailureText || !c.take(n, at) || c.p != c.end) return false;
            m_failure = code;
            m_failureText = QString::fromUtf8(at, qsizetype(n));
            m_finished = true;
            return true;
        }
        }
        return false;
    }

    const qint64 m_mostBytes;
    qint64 m_total = 0;
    QByteArray m_buffer;
    qsizetype m_pos = 0;
    bool m_magic = false;
    bool m_finished = false;
    bool m_bad = false;
    unsigned char m_failure = 0;
    QString m_failureText;
    std::shared_ptr<ParticipantTable::Rows> m_rows = std::make_shared<ParticipantTable::Rows>();
};

// The reader's process: killed and collected when it is not collected otherwise.
class ReaderProcess {
public:
    ~ReaderProcess() {
        if (m_fd >= 0) close(m_fd);
        if (m_pid > 0) {
            kill(m_pid, SIGKILL);
            int status = 0;
            while (waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
            }
        }
    }
    // 0 when started, else the error number.
    int start(const QByteArray& program, const QString& file) {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0) return errno;
        posix_spawn_file_actions_t actions;
        posix_spawnattr_t attributes;
        posix_spawn_file_actions_init(&actions);
        posix_spawnattr_init(&attributes);
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
        // The program's signal mask and ignored signals are no business of the reader's.
        sigset_t none, all;
        sigemptyset(&none);
        sigfillset(&all);
        posix_spawnattr_setsigmask(&attributes, &none);
        posix_spawnattr_setsigdefault(&attributes, &all);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
        const QByteArray name = QFile::encodeName(file);
        char* argv[] = {const_cast<char*>(program.constData()), const_cast<char*>(name.constData()), nullptr};
        const int error = posix_spawn(&m_pid, program.constData(), &actions, &attributes, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
        close(fds[1]);
        if (error != 0) {
            m_pid = -1;
            close(fds[0]);
            return error;
        }
        m_fd = fds[0];
        return 0;
    }
    int fd() const { return m_fd; }
    void closePipe() {
        if (m_fd >= 0) close(m_fd);
        m_fd = -1;
    }
    // Waits for its end until the deadline; true with its status once collected.
    bool collect(std::chrono::steady_clock::time_point deadline, int& status) {
        while (m_pid > 0) {
            const pid_t r = waitpid(m_pid, &status, WNOHANG);
            if (r == m_pid || (r < 0 && errno != EINTR)) {
                m_pid = -1;
                return r > 0;
            }
            if (r == 0 && std::chrono::steady_clock::now() >= deadline) return false;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return false;
    }

private:
    pid_t m_pid = -1;
    int m_fd = -1;
};

// The rows, or null with the message; lasting when that is what the file gives (the reader neither
// missing nor too slow, which another try could change).
std::shared_ptr<const ParticipantTable::Rows> read(const QString& path, qint64 size, QString& error, bool& lasting) {
    lasting = false;
    const QByteArray program = readerProgram();
    ReaderProcess reader;
    if (program.isEmpty() || reader.start(program, path) != 0) {
        error = LoadResString(IDS_PARTICIPANT_READER_MISSING)
                    .arg(program.isEmpty() ? QLatin1String(kReaderName) : QFile::decodeName(program));
        return nullptr;
    }
    lasting = true;
    const QString aborted = LoadResString(IDS_PARTICIPANT_READ_ABORTED).arg(native(path));
    const QString timedOut = LoadResString(IDS_PARTICIPANT_READ_TIMEOUT).arg(native(path));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kWaitSeconds);

    // The stream of a table takes a few times the bytes of its rows in the file, never more.
    StreamParser parser(8 * size + (1 << 20));
    char chunk[64 * 1024];
    bool good = true;
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            error = timedOut;
            lasting = false;
            return nullptr;
        }
        pollfd p{reader.fd(), POLLIN, 0};
        const int ready = poll(&p, 1, int(left.count()) + 1);
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0) break;
        if (ready == 0) continue; // the deadline, checked above
        const ssize_t n = ::read(reader.fd(), chunk, sizeof chunk);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n <= 0) break;
        if (!parser.feed(chunk, std::size_t(n))) {
            good = false;
            break;
        }
    }
    reader.closePipe();
    if (!good) {
        error = aborted; // what the reader wrote is no table; it is ended on return
        return nullptr;
    }
    int status = 0;
    if (!reader.collect(deadline, status)) {
        error = timedOut;
        lasting = false;
        return nullptr;
    }
    const bool exited = WIFEXITED(status);
    const int code = exited ? WEXITSTATUS(status) : -1;
    if (!parser.complete() || !exited) {
        // Killed by its processor limit: a file that kept it busy for ever.
        error = WIFSIGNALED(status) && WTERMSIG(status) == SIGXCPU ? timedOut : aborted;
        return nullptr;
    }
    if (!parser.failed()) {
        if (code != kExitRows) {
            error = aborted;
            return nullptr;
        }
        return parser.takeRows();
    }
    if (code != kExitFailure) {
        error = aborted;
        return nullptr;
    }
    switch (parser.failure()) {
    case NotADatabase:
        error = LoadResString(IDS_PARTICIPANT_NOT_A_DATABASE).arg(native(path));
        break;
    case TableMissing:
        error = LoadResString(IDS_PARTICIPANT_TABLE_MISSING).arg(tableName());
        break;
    case TableDamaged:
        error = tableDamaged(path);
        break;
    case CatalogDamaged:
        error = LoadResString(IDS_PARTICIPANT_CATALOG_DAMAGED).arg(native(path));
        break;
    case FieldMissing:
        error = LoadResString(IDS_PARTICIPANT_FIELD_MISSING).arg(parser.failureText(), tableName());
        break;
    case FieldOfOtherType: {
        ColumnKind kind = Text;
        for (const ColumnSpec& c : kColumns)
            if (QString::fromUtf8(c.name) == parser.failureText()) kind = c.kind;
        error = LoadResString(IDS_PARTICIPANT_FIELD_TYPE).arg(parser.failureText(), tableName(), kindName(kind));
        break;
    }
    case LibraryMissing:
        error = parser.failureText();
        break;
    }
    return nullptr;
}

struct CacheEntry {
    FileIdentity file;
    std::shared_ptr<const ParticipantTable::Rows> rows;
    QString error; // when there are no rows
};

// Created at the first call, so it is ready whenever Load is first used.
QHash<QString, CacheEntry>& cache() {
    static QHash<QString, CacheEntry> c;
    return c;
}

} // namespace

std::shared_ptr<const ParticipantTable::Rows> ParticipantTable::Load(const QString& path, QString& error) {
    const QString key = QFileInfo(path).absoluteFilePath();
    FileIdentity before;
    bool regular = false;
    if (!identify(path, before, regular)) {
        cache().remove(key);
        error = LoadResString(IDS_PARTICIPANT_FILE_MISSING).arg(native(path));
        return nullptr;
    }
    const auto it = cache().constFind(key);
    if (it != cache().constEnd() && it->file == before) {
        if (!it->rows) error = it->error;
        return it->rows;
    }
    cache().remove(key);
    // A pipe or a device would block the reader, or never end.
    if (!regular) {
        error = LoadResString(IDS_PARTICIPANT_NOT_A_DATABASE).arg(native(path));
        return nullptr;
    }
    bool lasting = false;
    std::shared_ptr<const Rows> rows = read(path, before.size, error, lasting);
    // What the file gave is kept while it stays as it is, a refusal too: a keystroke does not run the
    // reader again on a damaged file. A file changed while it was read, and a read that did not end
    // in time (a slow disk may be quicker next time), are tried again.
    FileIdentity after;
    if (lasting && identify(path, after, regular) && after == before)
        cache().insert(key, CacheEntry{before, rows, rows ? QString() : error});
    return rows;
}

// Drops only the cache's share of the rows; open recordsets keep theirs until they load again or
// close.
void ParticipantTable::ClearCache() {
    cache().clear();
}
