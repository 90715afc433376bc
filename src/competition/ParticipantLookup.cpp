/*
 * Builds the one lookup on first use, with its entries empty until installed.
 */
#include "competition/ParticipantLookup.h"

ParticipantLookup& TheParticipantLookup() {
    static ParticipantLookup lookup;
    return lookup;
}
