#pragma once

#include <QString>

// The start-up checks of the platform the program stands on.

// The major version of the web browser that opens online help: on Windows the "Version" of
// Internet Explorer's key; elsewhere 4 when the desktop can open a web address (a URL handler
// such as xdg-open is on the PATH) and 3 when it cannot.
int GetInternetExplorerVersion();
// The leading number of a version text, read as "%i" does; 3 when there is none.
int LeadingVersionNumber(const QString& text);

// The version text of the database engine: the DAO version the Jet reader stands for.
QString DaoEngineVersion();
// The number before the first '.' of a version text (the whole text when it has none); 0 when
// that is not a number.
int MajorVersionOf(const QString& version);

// The widget toolkit's version as major << 16 | minor, in place of the common controls'.
quint32 CommonControlsVersion();
