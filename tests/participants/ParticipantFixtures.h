#pragma once

// The participant databases of tests/fixtures/participants, and the profile entry that names the one
// the program uses.

#include "fixtures/FixtureFiles.h"
#include "participants/ParticipantTable.h"
#include "platform/Profile.h"
#include "support/TestSupport.h"

#include <QFile>
#include <vector>
#include <QString>
#include <QStringList>
#include <QTest>
#include <ostream>

// Readable texts in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QStringList& l, std::ostream* os) {
    *os << '[' << l.join(QStringLiteral("|")).toStdString() << ']';
}

namespace participanttest {

// Types text as key presses into w; letters outside ASCII as the keyboard sends them (no key code).
inline void typeText(QWidget* w, const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(w, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

inline QString fixture(const char* name) {
    return testsupport::sourceDir() + QStringLiteral("/tests/fixtures/participants/") + QLatin1String(name);
}

inline void useDatabase(const QString& path) {
    Profile::WriteProfileString(QStringLiteral("TeilData"), QStringLiteral("TeilData"), path);
}

// A writable copy in the test's temporary folder.
inline QString copyOf(const char* name, const QString& as = QString()) {
    const QString target = testsupport::tempDir() + QLatin1Char('/') + (as.isEmpty() ? QLatin1String(name) : as);
    QFile::remove(target);
    QFile::copy(fixture(name), target);
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    return target;
}

// Bytes replaced at an offset of a fixture.
struct Patch {
    qsizetype offset;
    QByteArray bytes;
};

// The table definition of td.mdb (page 24) with no variable-length columns: a definition that does
// not hold, under which every row once read with empty texts.
inline Patch noVariableColumns() {
    return {0x1802B, QByteArray(2, '\0')};
}

// A copy of a fixture in the test's temporary folder with the patches applied.
inline QString patchedCopy(const char* name, const QString& as, const std::vector<Patch>& patches) {
    QByteArray bytes = fixtures::readFile(fixture(name));
    if (bytes.isEmpty()) return QString();
    for (const Patch& p : patches)
        bytes.replace(p.offset, p.bytes.size(), p.bytes);
    const QString target = testsupport::tempDir() + QLatin1Char('/') + as;
    return fixtures::writeFile(target, bytes) ? target : QString();
}

// Four patches of td.mdb that crash libmdb, hang it at full load for ever, let it allocate without
// end, and crash it again: the table definition's usage-map pointer (page 24 + 55) to a row that is
// not there, and the catalog row "AccessLayout" made a table, so that its property block is read,
// with a first chunk length 0, a second one 0, or a first one of 2 GB.
struct LibraryBreaker {
    const char* name;
    std::vector<Patch> patches;
};
inline std::vector<LibraryBreaker> libraryBreakers() {
    const Patch layoutIsATable{0xEAE9, QByteArray("\x01\x00", 2)};
    return {
        {"usage-map.mdb", {{0x18037, QByteArray(1, '\xff')}}},
        {"hang.mdb", {layoutIsATable, {0xEB29, QByteArray(4, '\0')}}},
        {"runaway.mdb", {layoutIsATable, {0xEB43, QByteArray(4, '\0')}}},
        {"chunk-crash.mdb", {layoutIsATable, {0xEB29, QByteArray("\x00\x00\xff\x7f", 4)}}},
    };
}

// The messages of the damage the reader finds, and of the reader's end.
inline QString tableDamaged(const QString& path) {
    return QStringLiteral("De tabel 'Teilimport' in het bestand '%1' is beschadigd.").arg(path);
}
inline QString readAborted(const QString& path) {
    return QStringLiteral("Het bestand '%1' is beschadigd: het lezen van de deelnemers is afgebroken.").arg(path);
}
inline QString readTimedOut(const QString& path) {
    return QStringLiteral("Het bestand '%1' is beschadigd: het lezen van de deelnemers duurde te lang en is "
                          "afgebroken.")
        .arg(path);
}
// What each of libraryBreakers() gives.
inline QString breakerMessage(const QString& name, const QString& path) {
    if (name == QLatin1String("usage-map.mdb")) return tableDamaged(path);
    if (name == QLatin1String("hang.mdb")) return readTimedOut(path);
    return readAborted(path);
}

// The reader program named for the test's time.
class ReaderOverride {
public:
    ReaderOverride() : m_before(qgetenv("QUOR_PARTICIPANT_READER")) {}
    ~ReaderOverride() {
        if (m_before.isEmpty())
            qunsetenv("QUOR_PARTICIPANT_READER");
        else
            qputenv("QUOR_PARTICIPANT_READER", m_before);
        ParticipantTable::ClearCache();
    }
    void use(const QString& program) {
        qputenv("QUOR_PARTICIPANT_READER", QFile::encodeName(program));
        ParticipantTable::ClearCache();
    }

private:
    const QByteArray m_before;
};

} // namespace participanttest
