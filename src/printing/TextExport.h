#pragma once

#include <QByteArray>
#include <QString>

class CZudData;

// "Exporteren": the whole match as a plain text file with fixed-width columns, in the program's
// ANSI code page (Windows-1252), every line ended by CR LF.

// The text in Windows-1252, one byte per character, so that padded columns stay in line. A
// character without a byte of its own gets the byte of its base letter when it has one (ő gives o,
// ł gives l), and '?' otherwise (AnsiCodePage::EncodeWithBaseLetters).
QByteArray ExportBytes(const QString& text);

// The file's bytes for the record's used slots and the sheet's duel wins.
QByteArray ExportText(const CZudData& data, int homeWins, int visitorWins);

// Writes the bytes as the file at path, whole or not at all: beside it first, then renamed over it.
// A read-only file is left alone (SaveWhole.h). False with the reason on failure
// (shown by the command, which knows the file's name).
bool WriteFileWhole(const QString& path, const QByteArray& bytes, QString* error = nullptr);

