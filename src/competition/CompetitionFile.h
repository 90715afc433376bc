#pragma once

#include "platform/CompoundFile.h"
#include "resources/StringTable.h"

#include <QByteArray>
#include <QString>
#include <vector>

class CZudData;

// The competition file (.qor): a compound file whose root storage carries the application's class
// identifier, with a stream "Contents" (the record, then the embedded-object list) and one sub-storage
// per embedded object. A file that is not a compound file is read as the bare stream.

// The application's OLE class identifier. It never changes.
inline constexpr char kQuorClassIdText[] = "{3C9131EF-1CD7-4AA2-A657-9193035FB77A}";
// The same in the file's byte order (the first three groups little-endian).
inline constexpr CompoundFile::ClassId kQuorClassId = {0xEF, 0x31, 0x91, 0x3C, 0xD7, 0x1C, 0xA2, 0x4A,
                                                       0xA6, 0x57, 0x91, 0x93, 0x03, 0x5F, 0xB7, 0x7A};

inline constexpr char kContentsStreamName[] = "Contents";

// Results of reading and writing. The readers and the writer show nothing: the document's open and
// save commands tell the user, with the message whose string-table number is the failure's value.
enum CompetitionFileResult : unsigned {
    kFileOk = 0,
    kFileOpenFailed = IDS_FAILED_TO_OPEN_DOC,
    kFileSaveFailed = IDS_FAILED_TO_SAVE_DOC,
    kFileInvalidFormat = IDS_UNEXPECTED_FILE_FORMAT, // the stream ends inside the record
};

// Embedded OLE objects. This platform cannot show them, so a file's objects are kept as read and
// written back unchanged.
struct OleItems {
    // The stream's bytes after the record: the object count, then the objects. Empty: no objects,
    // written as a count of 0.
    QByteArray itemList;
    // Every entry of the root storage but "Contents" (the objects' sub-storages), as read.
    std::vector<CompoundFile::Entry> entries;

    // The object count at the head of the list.
    unsigned Count() const;
    void Clear() {
        itemList.clear();
        entries.clear();
    }
};

// Reads a competition file into data, which holds the new document's defaults: settings the file does
// not hold keep them, and an empty stream leaves data as it is. A compound file without "Contents"
// reads like one with an empty stream only when the file can be written. A compound file that
// lost any entry of its directory, a "Contents" that is no stream, or two of them, fail as a damaged
// file. On failure neither data nor items is touched. Returns kFileOk, kFileInvalidFormat or
// kFileOpenFailed.
CompetitionFileResult LoadCompetition(const QString& path, CZudData& data, OleItems& items);
// The same from the file's bytes; writable tells whether the file could be written to.
CompetitionFileResult LoadCompetitionFromBytes(const QByteArray& file, CZudData& data, OleItems& items,
                                  bool writable = true);
// The same from the bare stream (also what an embedded competition stores); itemList receives the
// embedded-object list.
CompetitionFileResult ReadCompetitionStream(const QByteArray& stream, CZudData& data, QByteArray& itemList);

// Writes the competition. The file is replaced only once the new one is complete, so a failing save
// leaves the old file whole, and a read-only file is not written over (SaveWhole.h). Returns kFileOk
// or kFileSaveFailed, with the reason when the file could not be written.
CompetitionFileResult SaveCompetition(const QString& path, const CZudData& data, const OleItems& items,
                                      QString* reason = nullptr);
// The whole file's bytes; false when the compound file cannot be built.
bool SaveCompetitionToBytes(const CZudData& data, const OleItems& items, QByteArray& file);
// The stream alone: the record, then the object list.
QByteArray WriteCompetitionStream(const CZudData& data, const QByteArray& itemList);
