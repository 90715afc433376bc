/*
 * Reads the participant table through libmdb into plain rows and keeps them per file. Load answers
 * from the cache when size and modification time still match; otherwise read() checks the file,
 * finds and binds the columns, and copies row after row. A failure gives null with a Dutch message
 * for the user and is not cached, so the next Load tries again. The cache has no lock, so calls
 * must come from one thread.
 */
#include "participants/ParticipantTable.h"

#include "participants/ParticipantDatabaseLibrary.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

// glib's headers come only into this file.
extern "C" {
#include <mdbtools.h>
}

namespace {

enum ColumnKind { Long, Text, Date };

struct ColumnSpec {
    const char* name; // UTF-8
    ColumnKind kind;
};

// The columns in bind order.
const ColumnSpec kColumns[] = {
    {"Nummer", Long},     {"Paßnummer", Long},  {"Name", Text},         {"Vorname", Text},
    {"Anrede", Long},     {"Titel", Text},      {"Zusatz", Text},       {"Straße", Text},
    {"PLZ", Text},        {"PLZ2", Text},       {"Ort", Text},          {"Land", Text},
    {"Klasse", Long},     {"Geburtstag", Date}, {"Anmeldetag", Date},   {"Verein", Long},
    {"Vereinname", Text}, {"Bank", Text},       {"BLZ", Text},          {"Kontonr", Text},
    {"Kontoinhaber", Text},
};
// The position in kColumns is the index into bound in read(): a column added or moved there needs
// the same change in the row copying below.
constexpr int kColumnCount = int(sizeof(kColumns) / sizeof(kColumns[0]));
const char* const kTableName = "Teilimport";

bool kindAccepts(ColumnKind kind, int type) {
    switch (kind) {
    case Long:
        // The smaller integer types fit into the 32-bit fields without loss.
        return type == MDB_LONGINT || type == MDB_INT || type == MDB_BYTE;
    case Text:
        return type == MDB_TEXT;
    case Date:
        return type == MDB_DATETIME;
    }
    return false;
}

const char* kindName(ColumnKind kind) {
    switch (kind) {
    case Long:
        return "Long Integer";
    case Text:
        return "Tekst";
    case Date:
        return "Datum/tijd";
    }
    return "";
}

// Closes what was opened on every return from read(). The table definition goes first, since it
// belongs to the open database.
struct Handle {
    MdbHandle* mdb = nullptr;
    MdbTableDef* table = nullptr;
    ~Handle() {
        if (table) mdb_free_tabledef(table);
        if (mdb) mdb_close(mdb);
    }
};

// Where libmdb puts one column's value at each fetch: the text in buffer, its length in length.
// column points into the table definition and is valid only while the Handle lives.
struct Bound {
    std::vector<char> buffer;
    int length = 0;
    MdbColumn* column = nullptr;
};

std::int32_t toLong(const Bound& b) {
    // The bound value is decimal text, "1234" for 1234. A missing value and text that is no number
    // both give 0.
    return b.length > 0 ? std::int32_t(QByteArray(b.buffer.data(), b.length).toLong()) : 0;
}

QString toText(const Bound& b) {
    return b.length > 0 ? QString::fromUtf8(b.buffer.data(), b.length) : QString();
}

// The engine's day count, taken from the row's bytes; a missing value is the null date.
COleDateTime toDate(MdbHandle* mdb, const Bound& b) {
    // Reads the 8-byte floating-point number straight from the current page instead of the bound
    // text, so no date format plays a part: 1.5 is a day and a half after day zero. It must run
    // before the next fetch, which may replace the page.
    if (b.column->cur_value_len != 8) return COleDateTime(0.0, COleDateTime::null);
    return COleDateTime(mdb_get_double(mdb->pg_buf, b.column->cur_value_start));
}

QString unreadable(const QString& path) {
    return QStringLiteral("Kan het bestand '%1' niet openen: het is geen database of het is niet leesbaar.")
        .arg(QDir::toNativeSeparators(path));
}

QString damaged(const QString& path) {
    return QStringLiteral("De tabel '%1' in het bestand '%2' is beschadigd.")
        .arg(QLatin1String(kTableName), QDir::toNativeSeparators(path));
}

std::shared_ptr<const ParticipantTable::Rows> read(const QString& path, QString& error) {
    const QFileInfo file(path);
    if (!file.exists()) {
        error = QStringLiteral("Kan het bestand '%1' niet vinden.").arg(QDir::toNativeSeparators(path));
        return nullptr;
    }
    // A pipe or a device would block the engine's reads for ever, or never end.
    if (!file.isFile()) {
        error = unreadable(path);
        return nullptr;
    }
    const QString library = ParticipantDatabaseLibraryError();
    if (!library.isEmpty()) {
        error = library;
        return nullptr;
    }
    Handle h;
    h.mdb = mdb_open(QFile::encodeName(path).constData(), MDB_NOFLAGS);
    if (!h.mdb) {
        error = unreadable(path);
        return nullptr;
    }
    // The file is made of whole pages; one that ends inside a page was cut short.
    if (h.mdb->fmt->pg_size <= 0 || file.size() % h.mdb->fmt->pg_size != 0) {
        error = damaged(path);
        return nullptr;
    }
    if (!mdb_read_catalog(h.mdb, MDB_TABLE)) {
        error = unreadable(path);
        return nullptr;
    }
    MdbCatalogEntry* entry = mdb_get_catalogentry_by_name(h.mdb, kTableName);
    if (!entry || entry->object_type != MDB_TABLE) {
        error = QStringLiteral("De invoertabel '%1' is niet gevonden. Controleer of deze bestaat en of de "
                               "naam juist gespeld is.")
                    .arg(QLatin1String(kTableName));
        return nullptr;
    }
    h.table = mdb_read_table(entry);
    if (!h.table || !mdb_read_columns(h.table)) {
        error = damaged(path);
        return nullptr;
    }

    // Sized once, before binding: libmdb keeps the addresses of each buffer and length, so neither
    // the vector nor a buffer may be resized until the last row is read.
    std::vector<Bound> bound(kColumnCount);
    for (int i = 0; i < kColumnCount; ++i) {
        const QString wanted = QString::fromUtf8(kColumns[i].name);
        int found = -1;
        for (unsigned j = 0; j < h.table->num_cols; ++j) {
            auto* col = static_cast<MdbColumn*>(g_ptr_array_index(h.table->columns, j));
            // Columns are found by name without regard to case, so their order in the file does
            // not matter and additional columns are ignored.
            if (QString::fromUtf8(col->name).compare(wanted, Qt::CaseInsensitive) == 0) {
                found = int(j);
                break;
            }
        }
        if (found < 0) {
            error = QStringLiteral("Het veld '%1' is niet gevonden in de tabel '%2'.")
                        .arg(wanted, QLatin1String(kTableName));
            return nullptr;
        }
        auto* col = static_cast<MdbColumn*>(g_ptr_array_index(h.table->columns, found));
        if (!kindAccepts(kColumns[i].kind, col->col_type)) {
            error = QStringLiteral("Het veld '%1' van de tabel '%2' is geen veld van het type %3.")
                        .arg(wanted, QLatin1String(kTableName), QLatin1String(kindName(kColumns[i].kind)));
            return nullptr;
        }
        bound[i].column = col;
        bound[i].buffer.assign(h.mdb->bind_size + 1, '\0');
        // libmdb counts columns from 1, found from 0: the first column is bound as 1.
        mdb_bind_column(h.table, found + 1, bound[i].buffer.data(), &bound[i].length);
    }

    // The row count of the table's header is checked against the rows found, never trusted to size
    // anything: fewer rows than it says (pages missing or unreadable) or more is a damaged table.
    auto rows = std::make_shared<ParticipantTable::Rows>();
    mdb_rewind_table(h.table);
    // Each fetch overwrites the bound buffers, so the values are copied into a row of their own at
    // once.
    while (mdb_fetch_row(h.table)) {
        ParticipantRow r;
        r.Nummer = toLong(bound[0]);
        r.Passnummer = toLong(bound[1]);
        r.Name = toText(bound[2]);
        r.Vorname = toText(bound[3]);
        r.Anrede = toLong(bound[4]);
        r.Titel = toText(bound[5]);
        r.Zusatz = toText(bound[6]);
        r.Strasse = toText(bound[7]);
        r.PLZ = toText(bound[8]);
        r.PLZ2 = toText(bound[9]);
        r.Ort = toText(bound[10]);
        r.Land = toText(bound[11]);
        r.Klasse = toLong(bound[12]);
        r.Geburtstag = toDate(h.mdb, bound[13]);
        r.Anmeldetag = toDate(h.mdb, bound[14]);
        r.Verein = toLong(bound[15]);
        r.Vereinname = toText(bound[16]);
        r.Bank = toText(bound[17]);
        r.BLZ = toText(bound[18]);
        r.Kontonr = toText(bound[19]);
        r.Kontoinhaber = toText(bound[20]);
        rows->push_back(std::move(r));
    }
    // If the header says 120 and 118 rows were read, the whole result is dropped: callers get a
    // complete table or none.
    if (rows->size() != std::size_t(h.table->num_rows)) {
        error = damaged(path);
        return nullptr;
    }
    return rows;
}

struct CacheEntry {
    qint64 size = -1;
    QDateTime modified;
    std::shared_ptr<const ParticipantTable::Rows> rows;
};

// Created at the first call, so it is ready whenever Load is first used.
QHash<QString, CacheEntry>& cache() {
    static QHash<QString, CacheEntry> c;
    return c;
}

} // namespace

std::shared_ptr<const ParticipantTable::Rows> ParticipantTable::Load(const QString& path, QString& error) {
    const QFileInfo file(path);
    // The absolute path makes a relative and a full spelling of the same file share one entry.
    const QString key = file.absoluteFilePath();
    if (file.exists()) {
        const auto it = cache().constFind(key);
        if (it != cache().constEnd() && it->size == file.size() && it->modified == file.lastModified())
            return it->rows;
    }
    // The outdated entry goes before the new read, so a failed read cannot leave old rows behind.
    // A recordset still using those rows keeps them alive through its own shared pointer.
    cache().remove(key);
    std::shared_ptr<const Rows> rows = read(path, error);
    if (rows) cache().insert(key, CacheEntry{file.size(), file.lastModified(), rows});
    return rows;
}

// Drops only the cache's share of the rows; open recordsets keep theirs until they load again or
// close.
void ParticipantTable::ClearCache() {
    cache().clear();
}
