#pragma once

#include <QString>

// The program version: text (at most 20 characters) and number, from the program file's own
// version record at start-up.
extern QString g_szVersion; // "0.01" until read
extern int g_nVersion;      // 410 until read; only ever raised

// Reads "FileVersion" ("a, b, c, d") of the program's version record: g_szVersion becomes
// "a.bc" with the letter 'a'+d-1 after it when d is not 0, g_nVersion 100a + 10b + c when that
// is larger. 0 when read; 1 when the file has no record or no four numbers (g_szVersion
// "unknown").
int ReadProgramVersion();
int ReadProgramVersion(const QString& programPath);
