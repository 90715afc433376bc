#pragma once

#include <QString>

// Texts of the application that start-up sets.

extern QString g_strEdition; // the edition word, string 40046

// The maker's web address (shown on screens and printouts) and the results service's host and
// base path below it. Kept in the profile section "Web" ("WebAdresse", "PublishHost",
// "PublishPfad"); the defaults are written there on the first start so they can be edited.
extern QString g_strWebAddress;
extern QString g_strPublishHost;
extern QString g_strPublishPath;
void LoadWebSettings();

inline constexpr const char* kWebSection = "Web";
inline constexpr const char* kDefaultWebAddress = "www.telvaris.example";
inline constexpr const char* kDefaultPublishHost = "uitslagen.telvaris.example";
inline constexpr const char* kDefaultPublishPath = "/results/duruz";

// The two notice lines under the version on the splash window and the about box.
inline constexpr const char* kNoticeLine1 = "Copyright \u00a9 Telvaris";
inline constexpr const char* kNoticeLine2 = "Alle rechten voorbehouden";

// Where the prerequisite notices send the user for an update.
inline constexpr const char* kDaoUpdateAddress = "https://www.telvaris.example/treiber";
inline constexpr const char* kComCtlUpdateAddress = "https://www.telvaris.example/comctl";

// The installation's number (0..9999) that ends every publication id: "Installationsnummer" in
// the section "Web", "0000" when absent or not a number of up to four digits.
extern int g_nInstallationNumber;
inline constexpr const char* kDefaultInstallationNumber = "0000";
