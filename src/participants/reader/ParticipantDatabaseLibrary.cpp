// libmdb is opened by the first read of the participant database, not at start: an evening that
// types its names never needs it. These functions stand in for the library's own.
#include "participants/reader/ParticipantDatabaseLibrary.h"

#ifdef QUOR_LAZY_MDB
#include "platform/LazyLibrary.h"

#pragma GCC visibility push(hidden)
#include <mdbtools.h>
#pragma GCC visibility pop

QUOR_LAZY_LIBRARY(mdb, QUOR_LAZY_MDB)

QString ParticipantDatabaseLibraryError() {
    // The reader asks for this text before its first mdb_open and sends a non-empty one as
    // LibraryMissing; without that order, a null handle from mdb_open would be reported as
    // NotADatabase.
    return mdb().errorString();
}

// Each signature has to agree with the declaration in mdbtools.h. The last argument is a result
// the reader takes as failure or end, such as a null handle or 0 rows fetched.
QUOR_LAZY_FUNCTION(mdb(), MdbHandle*, mdb_open, (const char* filename, MdbFileFlags flags), (filename, flags),
                   nullptr)
QUOR_LAZY_FUNCTION(mdb(), void, mdb_close, (MdbHandle * handle), (handle), void())
QUOR_LAZY_FUNCTION(mdb(), GPtrArray*, mdb_read_catalog, (MdbHandle * handle, int objType), (handle, objType),
                   nullptr)
QUOR_LAZY_FUNCTION(mdb(), MdbCatalogEntry*, mdb_get_catalogentry_by_name, (MdbHandle * handle, const gchar* name),
                   (handle, name), nullptr)
QUOR_LAZY_FUNCTION(mdb(), MdbTableDef*, mdb_read_table, (MdbCatalogEntry * entry), (entry), nullptr)
QUOR_LAZY_FUNCTION(mdb(), GPtrArray*, mdb_read_columns, (MdbTableDef * table), (table), nullptr)
QUOR_LAZY_FUNCTION(mdb(), void, mdb_free_tabledef, (MdbTableDef * table), (table), void())
QUOR_LAZY_FUNCTION(mdb(), int, mdb_bind_column, (MdbTableDef * table, int colNum, void* bindPtr, int* lenPtr),
                   (table, colNum, bindPtr, lenPtr), 0)
QUOR_LAZY_FUNCTION(mdb(), int, mdb_rewind_table, (MdbTableDef * table), (table), 0)
QUOR_LAZY_FUNCTION(mdb(), int, mdb_fetch_row, (MdbTableDef * table), (table), 0)
QUOR_LAZY_FUNCTION(mdb(), double, mdb_get_double, (void* buf, int offset), (buf, offset), 0.0)

#else
QString ParticipantDatabaseLibraryError() {
    // Always empty, so the reader's LibraryMissing branch is never taken in this build.
    return QString();
}
#endif
