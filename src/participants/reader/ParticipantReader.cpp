// quor_participant_reader FILE: reads the table "Teilimport" of the Access database FILE through
// libmdb and writes its rows to standard output (ParticipantReaderProtocol.h). libmdb trusts the
// file: a damaged one can crash it, loop for ever or allocate without end, so it runs here, in a
// process of its own with hard limits, and the program only reads what this one writes.
#include "participants/ParticipantReaderProtocol.h"
#include "participants/reader/ParticipantDatabaseLibrary.h"

#include <QString>
#include <QtEndian>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

extern "C" {
#include <mdbtools.h>
}

using namespace participantreader;

namespace {

void limit(int resource, rlim_t soft, rlim_t hard) {
    const rlimit r{soft, hard};
    setrlimit(resource, &r);
}

// Before the file is opened: what the process may take, and its end with the program's.
void applyLimits() {
    limit(RLIMIT_AS, rlim_t(kMemoryLimitMiB) << 20, rlim_t(kMemoryLimitMiB) << 20);
    limit(RLIMIT_CPU, kProcessorSeconds, kProcessorSeconds + 1);
    limit(RLIMIT_CORE, 0, 0);
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() == 1) _exit(1); // the program ended before the line above
}

class Output {
public:
    void frame(Tag tag, const std::string& payload) {
        m_buffer.push_back(char(tag));
        putU32(m_buffer, std::uint32_t(payload.size()));
        m_buffer += payload;
        if (m_buffer.size() >= 64 * 1024) flush();
    }
    void raw(const char* data, std::size_t size) { m_buffer.append(data, size); }
    void flush() {
        std::size_t done = 0;
        while (done < m_buffer.size()) {
            const ssize_t n = write(STDOUT_FILENO, m_buffer.data() + done, m_buffer.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) _exit(1);
            done += std::size_t(n);
        }
        m_buffer.clear();
    }
    static void putU32(std::string& s, std::uint32_t v) { put<quint32>(s, v); }
    static void putU16(std::string& s, unsigned v) { put<quint16>(s, quint16(v)); }
    static void putU64(std::string& s, std::uint64_t v) { put<quint64>(s, v); }

private:
    template <typename T> static void put(std::string& s, T v) {
        char bytes[sizeof(T)];
        qToLittleEndian(v, bytes);
        s.append(bytes, sizeof(T));
    }

    std::string m_buffer;
};

Output out;

// Ends the process at once: nothing of libmdb is cleaned up, a damaged file's state is never walked
// again.
[[noreturn]] void finish(int status) {
    out.flush();
    _exit(status);
}

[[noreturn]] void fail(FailureCode code, const std::string& text = std::string()) {
    std::string payload(1, char(code));
    const std::string t = text.substr(0, kMaxFailureText);
    Output::putU16(payload, unsigned(t.size()));
    payload += t;
    out.frame(TagFailure, payload);
    finish(kExitFailure);
}

bool kindAccepts(ColumnKind kind, int type) {
    switch (kind) {
    case Long:
        return type == MDB_LONGINT || type == MDB_INT || type == MDB_BYTE;
    case Text:
        return type == MDB_TEXT;
    case Date:
        return type == MDB_DATETIME;
    }
    return false;
}

// The stored size and the fixed flag the column's type demands.
bool shapeFits(const MdbColumn* col) {
    switch (col->col_type) {
    case MDB_BYTE:
        return col->is_fixed && col->col_size == 1;
    case MDB_INT:
        return col->is_fixed && col->col_size == 2;
    case MDB_LONGINT:
        return col->is_fixed && col->col_size == 4;
    case MDB_DATETIME:
        return col->is_fixed && col->col_size == 8;
    case MDB_TEXT:
        return !col->is_fixed && col->col_size > 0 && col->col_size <= 2 * 255;
    }
    return true; // a column the program does not read
}

MdbColumn* column(MdbTableDef* table, unsigned i) {
    return static_cast<MdbColumn*>(g_ptr_array_index(table->columns, i));
}

// Names compare as the engine compares them, without regard to case (umlauts and ß included).
bool sameName(const char* a, const char* b) {
    return QString::fromUtf8(a).compare(QString::fromUtf8(b), Qt::CaseInsensitive) == 0;
}

// The table definition holds together: its columns are there, each with a name of its own, their
// numbers and variable-column indexes within the counts the definition gives and used once, as many
// variable columns as it says, and a usage map libmdb can walk. libmdb checks none of it and reads
// rows through whatever it finds.
bool definitionHolds(MdbHandle* mdb, MdbTableDef* table) {
    if (!table->usage_map || table->map_sz < 1) return false;
    if (table->usage_map[0] == 0 ? table->map_sz < 5 : table->usage_map[0] != 1) return false;
    // An Access table has at most 255 columns.
    if (!table->columns || table->num_cols == 0 || table->num_cols > 255 || table->num_var_cols > table->num_cols ||
        table->columns->len != table->num_cols)
        return false;
    std::vector<bool> number(table->num_cols, false);
    std::vector<bool> variable(table->num_var_cols, false);
    unsigned variables = 0;
    for (unsigned i = 0; i < table->num_cols; ++i) {
        const MdbColumn* col = column(table, i);
        if (col->name[0] == '\0') return false;
        for (unsigned j = 0; j < i; ++j)
            if (sameName(column(table, j)->name, col->name)) return false;
        if (col->col_num < 0 || unsigned(col->col_num) >= table->num_cols || number[col->col_num]) return false;
        number[col->col_num] = true;
        if (col->is_fixed) {
            if (col->fixed_offset < 0 || col->fixed_offset + col->col_size > mdb->fmt->pg_size) return false;
        } else {
            if (col->var_col_num >= table->num_var_cols || variable[col->var_col_num]) return false;
            variable[col->var_col_num] = true;
            ++variables;
        }
    }
    return variables == table->num_var_cols;
}

// The file's list of its tables could not be read whole: fewer rows than its own count, a table
// whose definition page lies outside the file or is none, a name that is no name. Then a table not
// found there says nothing about the table.
bool catalogDamaged(MdbHandle* mdb, const char* path) {
    if (mdb->num_catalog == 0) return true; // a database always lists its system tables
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (fd < 0 || fstat(fd, &st) != 0) return true;
    const off_t pages = st.st_size / mdb->fmt->pg_size;
    bool damaged = false;
    for (unsigned i = 0; i < mdb->num_catalog && !damaged; ++i) {
        const auto* entry = static_cast<const MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
        unsigned char kind = 0;
        damaged = entry->object_name[0] == '\0' || off_t(entry->table_pg) >= pages ||
                  pread(fd, &kind, 1, off_t(entry->table_pg) * mdb->fmt->pg_size) != 1 || kind != 0x02;
        for (const char* c = entry->object_name; *c && !damaged; ++c)
            damaged = (unsigned char)*c < 0x20;
    }
    close(fd);
    if (damaged) return true;

    // The catalog table itself, page 2: all the rows its definition counts.
    MdbCatalogEntry objects{};
    objects.mdb = mdb;
    objects.object_type = MDB_TABLE;
    objects.table_pg = 2;
    std::strcpy(objects.object_name, "MSysObjects");
    MdbTableDef* table = mdb_read_table(&objects);
    if (!table) return true;
    if (!mdb_read_columns(table) || !definitionHolds(mdb, table)) return true;
    unsigned rows = 0;
    mdb_rewind_table(table);
    while (rows < table->num_rows && mdb_fetch_row(table))
        ++rows;
    return rows < table->num_rows;
}

struct Bound {
    std::vector<char> buffer;
    int length = 0;
    MdbColumn* column = nullptr;
};

[[noreturn]] void read(const char* path) {
    // Only a regular file: a pipe would block libmdb's reads for ever.
    struct stat st {};
    if (stat(path, &st) != 0 || !S_ISREG(st.st_mode)) fail(NotADatabase);
    const QString library = ParticipantDatabaseLibraryError();
    if (!library.isEmpty()) fail(LibraryMissing, library.toStdString());

    MdbHandle* mdb = mdb_open(path, MDB_NOFLAGS);
    if (!mdb) fail(NotADatabase);
    // The file is made of whole pages; one that ends inside a page was cut short.
    if (mdb->fmt->pg_size <= 0 || st.st_size % mdb->fmt->pg_size != 0) fail(TableDamaged);
    // libmdb knew the file for a database: a list of tables it cannot read is damage.
    if (!mdb_read_catalog(mdb, MDB_TABLE)) fail(CatalogDamaged);
    MdbCatalogEntry* entry = mdb_get_catalogentry_by_name(mdb, kTableName);
    if (!entry || entry->object_type != MDB_TABLE) fail(catalogDamaged(mdb, path) ? CatalogDamaged : TableMissing);
    MdbTableDef* table = mdb_read_table(entry);
    if (!table || !mdb_read_columns(table) || !definitionHolds(mdb, table)) fail(TableDamaged);

    std::vector<Bound> bound(kColumnCount);
    for (int i = 0; i < kColumnCount; ++i) {
        MdbColumn* found = nullptr;
        int number = 0;
        for (unsigned j = 0; j < table->num_cols && !found; ++j)
            if (sameName(column(table, j)->name, kColumns[i].name)) {
                found = column(table, j);
                number = int(j) + 1;
            }
        if (!found) fail(FieldMissing, kColumns[i].name);
        if (!kindAccepts(kColumns[i].kind, found->col_type)) fail(FieldOfOtherType, kColumns[i].name);
        if (!shapeFits(found)) fail(TableDamaged);
        bound[i].column = found;
        bound[i].buffer.assign(mdb->bind_size + 1, '\0');
        mdb_bind_column(table, number, bound[i].buffer.data(), &bound[i].length);
    }

    // The header's row count can be lower than the rows the table holds (a database that was not
    // closed properly, libmdb's notes say): those rows are read. Fewer rows than it says mean pages
    // missing or unreadable. A table never holds more rows than its pages can.
    const std::uint64_t mostRows = std::uint64_t(st.st_size / mdb->fmt->pg_size) * 255;
    std::uint64_t rows = 0;
    std::string payload;
    mdb_rewind_table(table);
    while (mdb_fetch_row(table)) {
        if (++rows > mostRows) fail(TableDamaged);
        payload.clear();
        for (int i = 0; i < kColumnCount; ++i) {
            const Bound& b = bound[i];
            const int length = b.length > 0 ? b.length : 0;
            switch (kColumns[i].kind) {
            case Long: {
                const std::string text(b.buffer.data(), std::size_t(length));
                Output::putU32(payload, std::uint32_t(std::int32_t(std::strtol(text.c_str(), nullptr, 10))));
                break;
            }
            case Text:
                if (length > kMaxTextBytes) fail(TableDamaged);
                Output::putU16(payload, unsigned(length));
                payload.append(b.buffer.data(), std::size_t(length));
                break;
            case Date: {
                // The engine's day count, taken from the row's bytes; a missing value is no date.
                const bool present = b.column->cur_value_len == 8;
                const double days = present ? mdb_get_double(mdb->pg_buf, b.column->cur_value_start) : 0.0;
                std::uint64_t bits = 0;
                std::memcpy(&bits, &days, sizeof bits);
                payload.push_back(char(present ? 1 : 0));
                Output::putU64(payload, bits);
                break;
            }
            }
        }
        out.frame(TagRow, payload);
    }
    if (rows < table->num_rows) fail(TableDamaged);
    payload.clear();
    Output::putU32(payload, std::uint32_t(rows));
    out.frame(TagEnd, payload);
    finish(kExitRows);
}

} // namespace

int main(int argc, char** argv) {
    applyLimits();
    if (argc != 2) return 2;
    out.raw(kMagic, sizeof kMagic);
    read(argv[1]);
}
