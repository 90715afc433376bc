#pragma once

// What the participant reader (the program quor_participant_reader, reader/) writes to its standard
// output, read by ParticipantTable: the magic, then frames of a tag byte, a 32-bit little-endian
// payload length and the payload, ended by one End or Failure frame.
//
//   Row      the 21 columns in bind order: Long a 32-bit little-endian integer; Text a 16-bit
//            little-endian byte count and that many bytes of UTF-8; Date a byte (1 a value, 0 none)
//            and a little-endian IEEE double (the engine's day count)
//   End      the number of rows written, 32-bit little-endian
//   Failure  a FailureCode byte, a 16-bit little-endian byte count and that many bytes of UTF-8 (the
//            field's name, or the library's message)
//
// libmdb runs only in the reader, under the limits below: a file that crashes it, hangs it or lets
// it take all memory ends the reader, never the program.

#include <cstdint>

namespace participantreader {

constexpr char kMagic[8] = {'Q', 'u', 'o', 'r', 'P', 'T', 'R', '1'};

enum Tag : unsigned char { TagRow = 'R', TagEnd = 'E', TagFailure = 'F' };

enum FailureCode : unsigned char {
    NotADatabase = 1,
    TableMissing = 2,
    TableDamaged = 3,
    CatalogDamaged = 4, // the file's list of its tables
    FieldMissing = 5,   // text: the field
    FieldOfOtherType = 6, // text: the field
    LibraryMissing = 7, // text: why
};

enum ColumnKind : unsigned char { Long, Text, Date };

struct ColumnSpec {
    const char* name; // UTF-8
    ColumnKind kind;
};

// The columns of "Teilimport" in bind order.
inline constexpr ColumnSpec kColumns[] = {
    {"Nummer", Long},     {"Paßnummer", Long},  {"Name", Text},       {"Vorname", Text},
    {"Anrede", Long},     {"Titel", Text},      {"Zusatz", Text},     {"Straße", Text},
    {"PLZ", Text},        {"PLZ2", Text},       {"Ort", Text},        {"Land", Text},
    {"Klasse", Long},     {"Geburtstag", Date}, {"Anmeldetag", Date}, {"Verein", Long},
    {"Vereinname", Text}, {"Bank", Text},       {"BLZ", Text},        {"Kontonr", Text},
    {"Kontoinhaber", Text},
};
constexpr int kColumnCount = int(sizeof(kColumns) / sizeof(kColumns[0]));
constexpr char kTableName[] = "Teilimport";

// A text column holds at most 255 characters: 765 bytes of UTF-8 (a character outside the BMP takes
// two of the 255 and 4 bytes).
constexpr int kMaxTextBytes = 765;
constexpr std::uint32_t kMaxFramePayload = 32 * 1024;
constexpr std::uint32_t kMaxFailureText = 4096;

// The reader's limits: address space, processor time (its own), and the time the program waits for
// it (wall clock, from its start to its end).
constexpr unsigned kMemoryLimitMiB = 384;
constexpr unsigned kProcessorSeconds = 3;
constexpr unsigned kWaitSeconds = 5;

// The reader's exit status after an End frame and after a Failure frame.
constexpr int kExitRows = 0;
constexpr int kExitFailure = 3;

} // namespace participantreader
