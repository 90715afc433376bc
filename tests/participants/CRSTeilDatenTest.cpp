#include "ParticipantFixtures.h"

#include "fixtures/FixtureFiles.h"
#include "participants/CRSTeilDaten.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace participanttest;

namespace {

QStringList names(CRSTeilDaten& rs) {
    QStringList n;
    for (; !rs.IsEOF(); rs.MoveNext())
        n << rs.m_Name;
    return n;
}

QString ymd(const COleDateTime& d) {
    return QString::asprintf("%04d-%02d-%02d", d.GetYear(), d.GetMonth(), d.GetDay());
}

// One CSV line of mdb-export (quoted texts, no embedded commas in the fixtures).
QStringList csvFields(const QString& line) {
    QStringList f = line.split(QLatin1Char(','));
    for (QString& s : f)
        if (s.startsWith(QLatin1Char('"')) && s.endsWith(QLatin1Char('"'))) s = s.mid(1, s.size() - 2);
    return f;
}

} // namespace

// Every column of every row reads as mdbtools' own export gives it.
TEST(CRSTeilDaten, ReadsEveryColumnAsTheExportTool) {
    useDatabase(fixture("td.mdb"));
    QProcess tool;
    tool.start(QStringLiteral("mdb-export"),
               {QStringLiteral("-D"), QStringLiteral("%Y-%m-%d"), QStringLiteral("-T"), QStringLiteral("%Y-%m-%d"), fixture("td.mdb"), QStringLiteral("Teilimport")});
    ASSERT_TRUE(tool.waitForFinished(10000));
    QStringList lines = QString::fromUtf8(tool.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 11);
    lines.removeFirst();

    CRSTeilDaten rs;
    rs.Open();
    EXPECT_EQ(rs.GetDefaultSQL(), QStringLiteral("[Teilimport]"));
    EXPECT_EQ(rs.GetRecordCount(), 10);
    for (const QString& line : lines) {
        ASSERT_FALSE(rs.IsEOF());
        const QStringList f = csvFields(line);
        ASSERT_EQ(f.size(), 21) << line.toStdString();
        const QStringList ours = {QString::number(rs.m_Nummer), QString::number(rs.m_Passnummer), rs.m_Name,
                                  rs.m_Vorname, QString::number(rs.m_Anrede), rs.m_Titel, rs.m_Zusatz,
                                  rs.m_Strasse, rs.m_PLZ, rs.m_PLZ2, rs.m_Ort, rs.m_Land,
                                  QString::number(rs.m_Klasse), ymd(rs.m_Geburtstag), ymd(rs.m_Anmeldetag),
                                  QString::number(rs.m_Verein), rs.m_Vereinname, rs.m_Bank, rs.m_BLZ,
                                  rs.m_Kontonr, rs.m_Kontoinhaber};
        EXPECT_EQ(ours, f);
        rs.MoveNext();
    }
    EXPECT_TRUE(rs.IsEOF());
    EXPECT_THROW(rs.MoveNext(), CDaoException);
}

// Surname searches (a contained text, without regard to case, every character literal) in name and
// first-name order; pass-number filters.
TEST(CRSTeilDaten, FiltersAndSortOrder) {
    useDatabase(fixture("td.mdb"));
    struct Case {
        const char* text;
        QStringList expected;
    };
    const Case cases[] = {
        {"Mei", {"Kleinmeier", "Meier", "Meijer", "Meinders", "Obermeister  "}},
        {"MEI", {"Kleinmeier", "Meier", "Meijer", "Meinders", "Obermeister  "}},
        {"d'h", {"D'Hondt"}},
        {"mül", {"Müller"}},
        {"ROSSM", {}}, // ß is no ss when searching
        {"ß", {"Großmann"}},
        {"*", {}},     // no wildcard
        {"M?ier", {}}, // no wildcard
        {"", {"Bakker", "D'Hondt", "Großmann", "Jansen", "Kleinmeier", "Meier", "Meijer", "Meinders", "Müller",
              "Obermeister  "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CRSTeilDaten rs;
        rs.Open();
        rs.SetFilterNameContains(QString::fromUtf8(c.text));
        rs.SetSort(CRSTeilDaten::SortKind::NameFirstName);
        rs.Requery();
        EXPECT_EQ(names(rs), c.expected);
    }
    for (const auto& [number, name] : std::vector<std::pair<long, QString>>{
             {1234, "Jansen"}, {99999999, "Kleinmeier"}, {4711, "Meier"}, {1, QString()}, {0, QString()}}) {
        CRSTeilDaten rs;
        rs.Open();
        rs.SetFilterPassNumber(number);
        rs.Requery();
        EXPECT_EQ(names(rs), name.isEmpty() ? QStringList() : QStringList{name}) << number;
    }
}

// The engine's order of names: case, accents and ß count only where the letters are equal, the
// apostrophe is passed over, a blank comes before letters; first names decide between equal surnames.
TEST(CRSTeilDaten, SortsTheLargeTableByNameThenFirstName) {
    useDatabase(fixture("td-large.mdb"));
    CRSTeilDaten rs;
    rs.Open();
    rs.SetSort(CRSTeilDaten::SortKind::NameFirstName);
    rs.Requery();
    ASSERT_EQ(rs.GetRecordCount(), 5010);
    QStringList surnames;
    QString previousName, previousFirst;
    for (; !rs.IsEOF(); rs.MoveNext()) {
        if (rs.m_Name == previousName) {
            EXPECT_LE(QString::localeAwareCompare(previousFirst.toLower(), rs.m_Vorname.toLower()), 0)
                << previousFirst.toStdString() << " / " << rs.m_Vorname.toStdString();
        }
        if (surnames.isEmpty() || surnames.last() != rs.m_Name) surnames << rs.m_Name;
        previousName = rs.m_Name;
        previousFirst = rs.m_Vorname;
    }
    const QStringList expected = {"Bakker", "Bos", "Brouwer", "de Boer", "de Graaf", "de Groot", "de Vries",
                                  "de Wit", "Dekker", "D'Hondt", "Dijkstra", "Großmann", "Hendriks", "Jansen",
                                  "Janssen", "Kleinmeier", "Meier", "Meijer", "Meinders", "Mulder", "Müller",
                                  "Obermeister  ", "Peters", "Smit", "Smits", "van Dijk", "van Leeuwen", "Visser",
                                  "Vos"};
    EXPECT_EQ(surnames, expected);
}

// Display names: title, surname, first name and suffix with their trailing blanks removed; an empty
// first name leaves the surname's blank; a width cuts or pads.
TEST(CRSTeilDaten, FormatParticipantName) {
    useDatabase(fixture("td.mdb"));
    struct Case {
        long pass;
        bool surnameFirst;
        int width;
        const char* expected;
    };
    const Case cases[] = {
        {3, true, 0, "Dr. Kleinmeier Anna"},     {4, true, 0, "D'Hondt Luc jr."},
        {5, true, 0, "Meinders "},               {7, true, 0, "Prof. Großmann Grete sen."},
        {8, true, 0, "Obermeister Karl"},        {1, true, 0, "Meier Hans"},
        {3, false, 0, "Dr. Anna Kleinmeier"},    {5, false, 0, "Meinders"},
        {4, false, 0, "Luc D'Hondt jr."},        {1, true, 5, "Meier"},
        {1, true, 14, "Meier Hans    "},
        {1, true, 80, "Meier Hans                                          "}, // 42 blanks at most
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        CRSTeilDaten rs;
        rs.Open();
        for (long i = 1; i < c.pass; ++i)
            rs.MoveNext();
        EXPECT_EQ(rs.FormatParticipantName(c.surnameFirst, c.width), QString::fromUtf8(c.expected));
    }
    CRSTeilDaten rs;
    rs.Open();
    for (int i = 1; i < 7; ++i)
        rs.MoveNext();
    rs.FormatParticipantName(true, 0);
    EXPECT_EQ(rs.m_Titel, QStringLiteral("Prof.")); // trimmed in the fields themselves
    EXPECT_EQ(rs.m_Zusatz, QStringLiteral("sen."));
}

// The profile names the database; without it, "Td.mdb" beside the program.
TEST(CRSTeilDaten, DefaultDatabaseName) {
    CRSTeilDaten rs;
    EXPECT_EQ(rs.GetDefaultDBName(), QCoreApplication::applicationDirPath() + QStringLiteral("/Td.mdb"));
    useDatabase(QStringLiteral("/srv/club/leden.mdb"));
    EXPECT_EQ(rs.GetDefaultDBName(), QStringLiteral("/srv/club/leden.mdb"));
}

// A missing file, a file without the table, a table without a column and a file that is no database
// are refused with the engine's message.
TEST(CRSTeilDaten, RefusesWhatItCannotBind) {
    QFile junk(testsupport::tempDir() + QStringLiteral("/junk.mdb"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(8192, 'x'));
    junk.close();
    struct Case {
        QString path;
        const char* message;
    };
    const Case cases[] = {
        {testsupport::tempDir() + QStringLiteral("/none.mdb"), "Kan het bestand '%1' niet vinden."},
        {fixture("td-no-table.mdb"),
         "De invoertabel 'Teilimport' is niet gevonden. Controleer of deze bestaat en of de naam juist gespeld is."},
        {fixture("td-missing-column.mdb"), "Het veld 'Geburtstag' is niet gevonden in de tabel 'Teilimport'."},
        {junk.fileName(), "Kan het bestand '%1' niet openen: het is geen database of het is niet leesbaar."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        useDatabase(c.path);
        CRSTeilDaten rs;
        try {
            rs.Open();
            ADD_FAILURE() << "opened";
        } catch (const CDaoException& e) {
            QString expected = QString::fromUtf8(c.message);
            if (expected.contains(QLatin1String("%1"))) expected = expected.arg(c.path);
            EXPECT_EQ(e.ErrorText(), expected);
        }
        EXPECT_FALSE(rs.IsOpen());
        EXPECT_TRUE(rs.IsEOF());
    }
}

// What was read is kept only while the file is unchanged: a file replaced or removed is seen by the
// next requery.
TEST(CRSTeilDaten, RequerySeesTheFileAsItIsNow) {
    const QString path = copyOf("td.mdb");
    useDatabase(path);
    CRSTeilDaten rs;
    rs.Open();
    EXPECT_EQ(rs.GetRecordCount(), 10);
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QFile::copy(fixture("td-large.mdb"), path));
    rs.Requery();
    EXPECT_EQ(rs.GetRecordCount(), 5010);
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_THROW(rs.Requery(), CDaoException);
}

namespace {

// Writes bytes over the file in place (same inode) and gives it back its modification time.
void overwriteKeepingTime(const QString& path, const QByteArray& bytes, const timespec& modified) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_EQ(f.write(bytes), bytes.size());
    f.close();
    const timespec times[2] = {{0, UTIME_OMIT}, modified};
    ASSERT_EQ(utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

timespec modifiedOf(const QString& path) {
    struct stat st {};
    EXPECT_EQ(stat(QFile::encodeName(path).constData(), &st), 0);
    return st.st_mtim;
}

QString nameOf4711() {
    CRSTeilDaten rs;
    rs.Open();
    rs.SetFilterPassNumber(4711);
    rs.Requery();
    return rs.IsEOF() ? QString() : rs.m_Name;
}

} // namespace

// Another file at the same path is read again though it has the size and the modification time of
// the one read before: one copied in over it keeping the other's time (cp -p), a backup restored by
// renaming it over the file, a damaged copy.
TEST(CRSTeilDaten, SameSizeAndTimeIsStillAnotherFile) {
    const QString path = copyOf("td.mdb");
    useDatabase(path);
    const QByteArray original = fixtures::readFile(path);
    QByteArray other = original;
    ASSERT_EQ(other.mid(0x1af7b, 10), QByteArray("M\0e\0i\0e\0r\0", 10));
    other[0x1af7b + 2] = 'a'; // Meier becomes Maier
    QByteArray damaged = original;
    damaged[0x1802B] = 0; // no variable-length columns
    const timespec modified = modifiedOf(path);
    EXPECT_EQ(nameOf4711(), QStringLiteral("Meier"));

    overwriteKeepingTime(path, other, modified);
    EXPECT_EQ(nameOf4711(), QStringLiteral("Maier"));

    const QString backup = testsupport::tempDir() + QStringLiteral("/backup.mdb");
    ASSERT_TRUE(fixtures::writeFile(backup, original));
    overwriteKeepingTime(backup, original, modified);
    ASSERT_EQ(::rename(QFile::encodeName(backup).constData(), QFile::encodeName(path).constData()), 0);
    ASSERT_EQ(QFileInfo(path).size(), other.size());
    EXPECT_EQ(nameOf4711(), QStringLiteral("Meier"));

    overwriteKeepingTime(path, damaged, modified);
    EXPECT_THROW(nameOf4711(), CDaoException);
}
