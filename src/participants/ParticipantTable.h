#pragma once

#include "platform/DateTime.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

// One row of the participant table "Teilimport", in its column order.
struct ParticipantRow {
    std::int32_t Nummer = 0;
    std::int32_t Passnummer = 0;
    QString Name;
    QString Vorname;
    std::int32_t Anrede = 0;
    QString Titel;
    QString Zusatz;
    QString Strasse;
    QString PLZ;
    QString PLZ2;
    QString Ort;
    QString Land;
    std::int32_t Klasse = 0;
    COleDateTime Geburtstag;
    COleDateTime Anmeldetag;
    std::int32_t Verein = 0;
    QString Vereinname;
    QString Bank;
    QString BLZ;
    QString Kontonr;
    QString Kontoinhaber;
};

// The table "Teilimport" of an Access database file, read whole through mdbtools in a process of its
// own (the program quor_participant_reader), which a damaged file may crash, hang or fill up without
// harm to the program: each of those is a damaged file. What was read is kept while the file stays
// the same file unchanged (device, inode, size, modification and change time), so that a lookup
// while typing does not read the file again for every key.
class ParticipantTable {
public:
    using Rows = std::vector<ParticipantRow>;

    // The rows in the order of the file, or null with the engine's message in error (a missing or
    // unreadable file, a file without the table, a table that lacks one of the 21 columns or has
    // one of another type, a damaged file, a missing reader).
    static std::shared_ptr<const Rows> Load(const QString& path, QString& error);
    // Forgets what was kept.
    static void ClearCache();
};
