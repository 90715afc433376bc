// Hostile copies of the participant databases: cut short, a row count the file cannot hold, a column
// of another type, a table definition that does not hold together, a file that crashes, hangs or
// fills up the library, a pipe or a device in place of the file. Each is refused with a message
// within seconds, no row of it is ever offered, and the program goes on.
#include "ParticipantFixtures.h"

#include "fixtures/FixtureFiles.h"
#include "participants/CRSTeilDaten.h"
#include "participants/ParticipantReaderProtocol.h"
#include "participants/ParticipantTable.h"

#include <QDir>
#include <QtEndian>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <mutex>
#include <sys/resource.h>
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
constexpr int kVariableColumnCountOffset = 0x2b;
constexpr int kColumnCountOffset = 0x2d;
// In a column's entry.
constexpr int kColumnNumber = 5;
constexpr int kVariableIndex = 7;
constexpr int kColumnFlags = 15;
constexpr int kColumnSize = 23;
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

// The bytes at offset, as they are patched into the file.
std::function<void(QByteArray&)> bytesAt(qsizetype offset, const QByteArray& bytes) {
    return [offset, bytes](QByteArray& b) {
        ASSERT_LE(offset + bytes.size(), b.size());
        b.replace(offset, bytes.size(), bytes);
    };
}

// The bytes at offset of the table definition of "Teilimport".
std::function<void(QByteArray&)> definition(int offset, const QByteArray& bytes) {
    return [offset, bytes](QByteArray& b) {
        const qsizetype page = tableDefinition(b);
        ASSERT_GE(page, 0);
        b.replace(page + offset, bytes.size(), bytes);
    };
}

// The bytes at offset of column `column`'s entry (0 = Nummer).
std::function<void(QByteArray&)> columnEntry(int column, int offset, const QByteArray& bytes) {
    return [column, offset, bytes](QByteArray& b) {
        const qsizetype page = tableDefinition(b);
        ASSERT_GE(page, 0);
        const quint32 realIndexes = qFromLittleEndian<quint32>(b.constData() + page + kRealIndexCountOffset);
        b.replace(page + kColumnsOffset + realIndexes * kRealIndexEntrySize + column * kColumnEntrySize + offset,
                  bytes.size(), bytes);
    };
}

template <typename T> QByteArray le(T v) {
    QByteArray b(sizeof(T), '\0');
    qToLittleEndian(v, b.data());
    return b;
}

QByteArray le16(quint16 v) {
    return le(v);
}

std::function<void(QByteArray&)> rowCount(quint32 count) {
    return definition(kRowCountOffset, le(count));
}

// Column number `column` (0 = Nummer) stored as another type.
std::function<void(QByteArray&)> columnType(int column, unsigned char type) {
    return columnEntry(column, 0, QByteArray(1, char(type)));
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

// A copy cut short, inside a page or at a page's end, and a table that ends before its header's row
// count are damaged files. A count lower than the rows the table holds (a database not closed
// properly can have 0 there) is no damage: the table is read whole.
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = hostileCopy(c.fixture, QString::fromLatin1(c.name), c.change);
        EXPECT_EQ(openError(path), tableDamaged(path));
    }

    const Case whole[] = {
        {"rows-0.mdb", "td.mdb", rowCount(0)},
        {"rows-9.mdb", "td.mdb", rowCount(9)},
        {"rows-10.mdb", "td.mdb", rowCount(10)},
        {"large-rows-0.mdb", "td-large.mdb", rowCount(0)},
        {"large-rows-5010.mdb", "td-large.mdb", rowCount(5010)},
    };
    for (const Case& c : whole) {
        SCOPED_TRACE(c.name);
        useDatabase(hostileCopy(c.fixture, QString::fromLatin1(c.name), c.change));
        CRSTeilDaten rs;
        rs.Open();
        EXPECT_EQ(rs.GetRecordCount(), QByteArray(c.fixture) == "td.mdb" ? 10 : 5010);
        EXPECT_EQ(rs.m_Name, QStringLiteral("Meier"));
    }
}

// A definition that does not hold together is a damaged table, refused before any row is read:
// without it every row read with empty names, and a lookup wrote the empty name onto the sheet.
TEST(DamagedDatabase, DefinitionThatDoesNotHold) {
    struct Case {
        const char* name;
        std::function<void(QByteArray&)> change;
    };
    const Case cases[] = {
        {"no-variable-columns.mdb", bytesAt(noVariableColumns().offset, noVariableColumns().bytes)},
        {"variable-columns-13.mdb", definition(kVariableColumnCountOffset, le16(13))},
        {"variable-columns-15.mdb", definition(kVariableColumnCountOffset, le16(15))},
        {"one-column.mdb", definition(kColumnCountOffset, le16(1))},
        {"name-column-number-255.mdb", columnEntry(2, kColumnNumber, le16(255))},
        {"nummer-column-number-21.mdb", columnEntry(0, kColumnNumber, le16(21))},
        {"two-columns-number-3.mdb", columnEntry(2, kColumnNumber, le16(3))},
        {"name-variable-index-255.mdb", columnEntry(2, kVariableIndex, le16(255))},
        {"two-variable-index-1.mdb", columnEntry(2, kVariableIndex, le16(1))},
        {"birthday-2-bytes.mdb", columnEntry(13, kColumnSize, le16(2))},
        {"birthday-not-fixed.mdb", columnEntry(13, kColumnFlags, QByteArray(1, '\x02'))},
        {"passnumber-not-fixed.mdb", columnEntry(1, kColumnFlags, QByteArray(1, '\x02'))},
        {"passnumber-8-bytes.mdb", columnEntry(1, kColumnSize, le16(8))},
        {"name-fixed.mdb", columnEntry(2, kColumnFlags, QByteArray(1, '\x03'))},
        {"name-0-bytes.mdb", columnEntry(2, kColumnSize, le16(0))},
        {"name-4096-bytes.mdb", columnEntry(2, kColumnSize, le16(4096))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = hostileCopy("td.mdb", QString::fromLatin1(c.name), c.change);
        EXPECT_EQ(openError(path), tableDamaged(path));
    }
}

// A field of another type names the type as the Dutch engine does.
TEST(DamagedDatabase, FieldOfAnotherType) {
    constexpr unsigned char kLong = 0x04, kText = 0x0a, kDate = 0x08;
    struct Case {
        int column;
        const char* name;
        unsigned char type;
        const char* typeName;
    };
    const Case cases[] = {
        {1, "Paßnummer", kText, "Lange integer"},
        {0, "Nummer", kDate, "Lange integer"},
        {13, "Geburtstag", kLong, "Datum/tijd"},
        {3, "Vorname", kLong, "Tekst"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path =
            hostileCopy("td.mdb", QStringLiteral("type-%1.mdb").arg(c.column), columnType(c.column, c.type));
        EXPECT_EQ(openError(path), QStringLiteral("Het veld '%1' van de tabel 'Teilimport' is geen veld van het type %2.")
                                       .arg(QString::fromUtf8(c.name), QString::fromUtf8(c.typeName)));
    }
}

// A file whose list of tables cannot be read whole (cut short, the table's entry in it unreadable)
// is named as damaged: the table may well be there. A table that
// is really missing is still reported so.
TEST(DamagedDatabase, DamagedCatalogIsNoMissingTable) {
    struct Case {
        const char* name;
        std::function<void(QByteArray&)> change;
    };
    const Case cases[] = {
        {"cut-at-page-10.mdb", cutAt(10 * kPageSize)},
        // The catalog's data page 14: the row offset of the entry "Teilimport" outside the page.
        {"catalog-row-lost.mdb", bytesAt(0xE032, le16(0x1fff))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = hostileCopy("td.mdb", QString::fromLatin1(c.name), c.change);
        EXPECT_EQ(openError(path),
                  QStringLiteral("Het bestand '%1' is beschadigd: de lijst van de tabellen erin is niet leesbaar.")
                      .arg(path));
    }
    EXPECT_EQ(openError(fixture("td-no-table.mdb")),
              QStringLiteral("De invoertabel 'Teilimport' is niet gevonden. Controleer of deze bestaat en of de naam "
                             "juist gespeld is."));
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

namespace {

rusage children() {
    rusage u{};
    getrusage(RUSAGE_CHILDREN, &u);
    return u;
}

double seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

void readsTheGoodFile() {
    useDatabase(fixture("td.mdb"));
    CRSTeilDaten rs;
    rs.Open();
    EXPECT_EQ(rs.GetRecordCount(), 10);
}

} // namespace

// The four patches of td.mdb that crashed libmdb, hung it at full load or let it take all memory in
// the program itself. Now each ends the reader at most: a message within seconds, the reader killed
// by its limits (processor time, address space), and the program reads the next file.
TEST(DamagedDatabase, CrashHangOrRunawayEndsOnlyTheReader) {
    using namespace participantreader;
    for (const LibraryBreaker& c : libraryBreakers()) {
        SCOPED_TRACE(c.name);
        const QString path = patchedCopy("td.mdb", QString::fromLatin1(c.name), c.patches);
        const QString message = breakerMessage(QString::fromLatin1(c.name), path);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(openError(path), message);
        const double took = seconds(start);
        EXPECT_LT(took, kWaitSeconds + 1.0);
        // Once refused, the unchanged file is refused again at once; but not a reader that only ran
        // out of time (on a machine too busy to give the hung one its processor seconds first).
        const bool outOfTime = took >= kWaitSeconds - 0.1;
        const auto again = std::chrono::steady_clock::now();
        EXPECT_EQ(openError(path), message);
        if (!outOfTime) {
            EXPECT_LT(seconds(again), 0.5);
        }
        readsTheGoodFile();
    }
    // The runaway reader grew until its address space ran out, and no further.
    const rusage used = children();
    EXPECT_GT(used.ru_maxrss, 100L * 1024);
    EXPECT_LE(used.ru_maxrss, long(kMemoryLimitMiB) * 1024);
    // The hung one was stopped by its processor limit.
    EXPECT_LE(used.ru_utime.tv_sec + used.ru_stime.tv_sec, long(kProcessorSeconds) + 2);
}

// What the program takes from the reader: a reader that never ends is killed at the deadline and
// collected; one that writes what is no table, or ends without its end, gives the damaged file.
TEST(DamagedDatabase, WhatTheReaderWritesIsChecked) {
    using namespace participantreader;
    ReaderOverride reader;
    const QString pidFile = testsupport::tempDir() + QStringLiteral("/reader.pid");
    struct Case {
        const char* name;
        const char* script;
        bool timesOut;
    };
    const Case cases[] = {
        {"sleeps", "exec sleep 60", true},
        {"frame-too-long", "printf 'QuorPTR1R\\377\\377\\377\\377'; exec sleep 60", false},
        {"no-magic", "printf 'QuorPTR2E\\000\\000\\000\\000\\000\\000\\000\\000'", false},
        {"no-end", "printf 'QuorPTR1'", false},
        {"end-miscounted", "printf 'QuorPTR1E\\004\\000\\000\\000\\005\\000\\000\\000'", false},
        {"end-then-more", "printf 'QuorPTR1E\\004\\000\\000\\000\\000\\000\\000\\000E'", false},
        {"row-cut-short", "printf 'QuorPTR1R\\003\\000\\000\\000\\001\\002\\003'", false},
        {"failure-unknown", "printf 'QuorPTR1F\\003\\000\\000\\000\\077\\000\\000'; exit 3", false},
        {"end-and-crash", "printf 'QuorPTR1E\\004\\000\\000\\000\\000\\000\\000\\000'; kill -SEGV $$", false},
        {"end-and-exit-1", "printf 'QuorPTR1E\\004\\000\\000\\000\\000\\000\\000\\000'; exit 1", false},
    };
    const QString path = hostileCopy("td.mdb", QStringLiteral("checked.mdb"), [](QByteArray&) {});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString script = testsupport::tempDir() + QStringLiteral("/reader-%1.sh").arg(QLatin1String(c.name));
        ASSERT_TRUE(fixtures::writeFile(script, QByteArray("#!/bin/sh\necho $$ > ") + QFile::encodeName(pidFile) +
                                                    "\n" + c.script + "\n"));
        QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        reader.use(script);
        const auto start = std::chrono::steady_clock::now();
        QString error;
        EXPECT_EQ(ParticipantTable::Load(path, error), nullptr);
        const double took = seconds(start);
        EXPECT_EQ(error, c.timesOut ? readTimedOut(path) : readAborted(path));
        if (c.timesOut) {
            EXPECT_GE(took, kWaitSeconds - 0.1);
            EXPECT_LT(took, kWaitSeconds + 1.0);
        } else {
            EXPECT_LT(took, 1.0);
        }
        // Gone and collected: no process of that number is left, not even a zombie.
        const QByteArray pid = fixtures::readFile(pidFile).trimmed();
        ASSERT_FALSE(pid.isEmpty());
        EXPECT_FALSE(QFile::exists(QStringLiteral("/proc/") + QString::fromLatin1(pid)));
        QFile::remove(pidFile);
    }
}
