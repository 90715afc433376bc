#pragma once

#include "platform/DateTime.h"

#include <QString>
#include <functional>

// What the match sheet's lookup button needs of the participant database, which a later layer
// installs at start. Missing entries make the lookup do nothing.
struct ParticipantDetails {
    QString name;          // the display name, surname first
    QString licenceNumber; // the pass number as decimal text
    COleDateTime birthDate;
};

struct ParticipantLookup {
    // The participant database's file.
    std::function<QString()> databaseName;
    // Runs the lookup dialog preset with a pass number; true on OK, with the chosen number.
    std::function<bool(long preset, long& chosen)> choose;
    // The participant with this pass number: 1 found, 0 none, -1 a database error (already shown).
    std::function<int(long passNumber, ParticipantDetails& details)> read;
};

ParticipantLookup& TheParticipantLookup();
