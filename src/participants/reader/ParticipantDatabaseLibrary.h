#pragma once

#include <QString>

// Why libmdb (the participant database) could not be opened, for the user; empty while it is open
// or where it is linked. The first call opens it.
QString ParticipantDatabaseLibraryError();
