// Hostile copies of the participant databases: cut short, a row count the file cannot hold, a column
// of another type, a pipe or a device in place of the file. Each is refused with the engine's
// message, at once, and no row of it is ever offered.
#include "ParticipantFixtures.h"

#include "fixtures/FixtureFiles.h"
#include "participants/CRSTeilDaten.h"

#include <QDir>
#include <QtEndian>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>

using namespace participanttest;

namespace {

constexpr int kPageSize = 4096; // Jet 4
constexpr int kRowCountOffset = 16;
constexpr int kRealIndexCountOffset = 0x33;
constexpr int kColumnsOffset = 0x3f;
constexpr int kRealIndexEntrySize = 12;
constexpr int kColumnEntrySize = 25;
constexpr unsigned char kTableDefinitionPage = 0x02;
constexpr unsigned char kMemoType = 0x0c;

// The offset of the table-definition page of "Teilimport": the one that names its columns.
qsizetype tableDefinition(const QByteArray& file) {
    const QByteArray column = QByteArray(reinterpret_cast<const char*>(u"Paßnummer"), 9 * 2);
    for (qsizetype page = 0; page + kPageSize <= file.size(); page += kPageSize)
        if (uchar(file[page]) == kTableDefinitionPage && file.mid(page, kPageSize).contains(column))
            return page;
    return -1;
}

QString hostileCopy(const char* fixtureName, const QString& as,
                    const std::function<void(QByteArray&)>& change) {
    QByteArray bytes = fixtures::readFile(fixture(fixtureName));
    EXPECT_FALSE(bytes.isEmpty());
    change(bytes);
    const QString path = testsupport::tempDir() + QLatin1Char('/') + as;
    EXPECT_TRUE(fixtures::writeFile(path, bytes));
    return path;
}

std::function<void(QByteArray&)> cutAt(qsizetype size) {
    return [size](QByteArray& b) { b.truncate(size); };
}

std::function<void(QByteArray&)> rowCount(quint32 count) {
    return [count](QByteArray& b) {
        const qsizetype page = tableDefinition(b);
        ASSERT_GE(page, 0);
        qToLittleEndian(count, b.data() + page + kRowCountOffset);
    };
}

// Column number `column` (0 = Nummer) stored as another type.
std::function<void(QByteArray&)> columnType(int column, unsigned char type) {
    return [column, type](QByteArray& b) {
        const qsizetype page = tableDefinition(b);
        ASSERT_GE(page, 0);
        const quint32 realIndexes = qFromLittleEndian<quint32>(b.constData() + page + kRealIndexCountOffset);
        b[page + kColumnsOffset + realIndexes * kRealIndexEntrySize + column * kColumnEntrySize] = char(type);
    };
}

// Fails the test and ends the program when call does not return within the limit: a read that
// blocks for ever.
void withinSeconds(int seconds, const char* what, const std::function<void()>& call) {
    std::mutex m;
    std::condition_variable done;
    bool finished = false;
    std::thread watchdog([&] {
        std::unique_lock<std::mutex> lock(m);
        if (!done.wait_for(lock, std::chrono::seconds(seconds), [&] { return finished; })) {
            std::fprintf(stderr, "%s: still blocked after %d s\n", what, seconds);
            std::fflush(stderr);
            std::_Exit(1);
        }
    });
    const auto stop = [&] {
        {
            const std::lock_guard<std::mutex> lock(m);
            finished = true;
        }
        done.notify_one();
        watchdog.join();
    };
    try {
        call();
    } catch (...) {
        stop();
        throw;
    }
    stop();
}

QString openError(const QString& path) {
    useDatabase(path);
    CRSTeilDaten rs;
    QString error;
    withinSeconds(10, path.toLocal8Bit().constData(), [&] {
        try {
            rs.Open();
        } catch (const CDaoException& e) {
            error = e.ErrorText();
        }
    });
    if (error.isEmpty()) {
        ADD_FAILURE() << "opened with " << rs.GetRecordCount() << " rows";
    }
    EXPECT_FALSE(rs.IsOpen());
    return error;
}

} // namespace

// A copy cut short, inside a page or at a page's end, and a row count the table does not hold are
// damaged files; a table with exactly its rows still opens.
TEST(DamagedDatabase, CutOrWrongRowCountIsDamaged) {
    struct Case {
        const char* name;
        const char* fixture;
        std::function<void(QByteArray&)> change;
    };
    const Case cases[] = {
        {"cut-300000.mdb", "td-large.mdb", cutAt(300000)},
        {"cut-800000.mdb", "td-large.mdb", cutAt(800000)},
        {"cut-at-page.mdb", "td-large.mdb", cutAt(200 * kPageSize)},
        {"rows-ffffffff.mdb", "td.mdb", rowCount(0xFFFFFFFFu)},
        {"rows-100000000.mdb", "td.mdb", rowCount(100000000u)},
        {"rows-11.mdb", "td.mdb", rowCount(11)},
        {"rows-9.mdb", "td.mdb", rowCount(9)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = hostileCopy(c.fixture, QString::fromLatin1(c.name), c.change);
        EXPECT_EQ(openError(path),
                  QStringLiteral("De tabel 'Teilimport' in het bestand '%1' is beschadigd.").arg(path));
    }

    useDatabase(hostileCopy("td-large.mdb", QStringLiteral("whole.mdb"), rowCount(5010)));
    CRSTeilDaten rs;
    rs.Open();
    EXPECT_EQ(rs.GetRecordCount(), 5010);
}

// A text column stored as a memo is refused like any column of another type.
TEST(DamagedDatabase, MemoWhereTextIsExpected) {
    for (const auto& [column, name] :
         {std::pair<int, const char*>{2, "Name"}, {3, "Vorname"}, {20, "Kontoinhaber"}}) {
        SCOPED_TRACE(name);
        const QString path = hostileCopy("td.mdb", QStringLiteral("memo-%1.mdb").arg(QLatin1String(name)),
                                         columnType(column, kMemoType));
        EXPECT_EQ(openError(path),
                  QStringLiteral("Het veld '%1' van de tabel 'Teilimport' is geen veld van het type Tekst.")
                      .arg(QLatin1String(name)));
    }
}

// Only a regular file is opened: a pipe nobody writes to, a device and a folder are refused at once
// as unreadable.
TEST(DamagedDatabase, NoRegularFileIsRefusedAtOnce) {
    const QString fifo = testsupport::tempDir() + QStringLiteral("/pipe.mdb");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString folder = testsupport::tempDir() + QStringLiteral("/folder.mdb");
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const QString& path : {fifo, QStringLiteral("/dev/zero"), QStringLiteral("/dev/null"), folder}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_EQ(
            openError(path),
            QStringLiteral("Kan het bestand '%1' niet openen: het is geen database of het is niet leesbaar.")
                .arg(path));
    }
}
