#pragma once

#include <QString>

// The application profile: "Software\Telvaris\Telvaris Quor" on Windows, an INI file elsewhere.
// Sections and entries as the program names them ("Option", "Schusszahl", ...).
namespace Profile {

int GetProfileInt(const QString& section, const QString& entry, int defaultValue);
QString GetProfileString(const QString& section, const QString& entry,
                         const QString& defaultValue = QString());
bool WriteProfileInt(const QString& section, const QString& entry, int value);
bool WriteProfileString(const QString& section, const QString& entry, const QString& value);
bool HasProfileEntry(const QString& section, const QString& entry);

// Binary values (bar states). Empty when absent.
QByteArray GetProfileBinary(const QString& section, const QString& entry);
bool WriteProfileBinary(const QString& section, const QString& entry, const QByteArray& value);

} // namespace Profile

// Organisation and application names of the settings stores.
inline constexpr const char* kCompanyName = "Telvaris";
inline constexpr const char* kProfileAppName = "Telvaris Quor";
inline constexpr const char* kMakerKeyAppName = "Config";
