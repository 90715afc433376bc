#pragma once

#include "platform/DateTime.h"

#include <QString>

// What the match sheet's lookup button asks of the participant database.
struct ParticipantDetails {
    QString name;          // the display name, surname first
    QString licenceNumber; // the pass number as decimal text
    COleDateTime birthDate;
};

// The participant database's file.
QString ParticipantDatabaseName();
// Runs the lookup dialog preset with a pass number; true on OK, with the chosen number.
bool ChooseParticipant(long preset, long& chosen);
// The participant with this pass number: 1 found, 0 none, -1 a database error (already shown).
int ReadParticipant(long passNumber, ParticipantDetails& details);
