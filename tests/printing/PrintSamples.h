/*
 * Builds repeatable test data: texts are constants, and shots, numbers and licences follow from
 * slot and shot index by arithmetic, with no random source. fillEvening writes the header fields,
 * then both teams' slots, and finally overwrites the last pairing to make the tie; each shot it
 * sets itself goes through measured.
 */
#pragma once

// A league evening as the printouts get it: five pairings of 20 measured shots, names, numbers and
// licences, and a tied last pairing settled by shoot-off shots.

#include "competition/CZudData.h"
#include "fixtures/ShotBuilders.h"

#include <cstdint>

namespace printsamples {

inline CSchuss measured(std::uint16_t value, int x, int y) {
    return fixtures::MeasuredShot(value, x, y, std::uint32_t(std::abs(x) + std::abs(y)) * 10, 0, 10);
}

// Needs at least one pairing, since the tie is written to index pairings - 1, and at most
// kTeamSlots, or home slots would run into the visitors'.
inline void fillEvening(CZudData& d, int pairings = 5, int shots = 20) {
    static const char* const home[] = {"Jan de Vries", "Marieke Jansen", "Pieter van den Berg", "Sanne Bakker",
                                       "Henk Visser"};
    static const char* const visitors[] = {"Klaas Smit", "Anouk Meijer", "Willem de Boer", "Femke Mulder",
                                           "Gerrit de Groot"};
    d.Anzahl = pairings;
    d.Schusszahl = shots;
    d.Poule = QStringLiteral("A");
    d.Discipline = QStringLiteral("Luchtgeweer 10 m");
    d.Klasse = QStringLiteral("Hoofdklasse");
    d.Locatie = QStringLiteral("Schietsportcentrum De Roos");
    d.Datum = COleDateTime(2026, 12, 18, 0, 0, 0);
    d.Thuisteam = QStringLiteral("SV De Roos 1");
    d.Bezoekers = QStringLiteral("SV Willem Tell 2");
    for (int i = 0; i < pairings; ++i) {
        for (int side = 0; side < 2; ++side) {
            const int slot = side * CZudData::kTeamSlots + i;
            // Not (side ? visitors : home)[i % 5]: GCC 12 with -fsanitize=undefined gets that wrong.
            const char* const* names = side ? visitors : home;
            d.ParticipantName[slot] = QString::fromLatin1(names[i % 5]);
            // Home numbers start at 1 and visitors' at 11, so they stay distinct up to ten
            // pairings.
            d.ParticipantNumber[slot] = QString::number(side * 10 + i + 1);
            d.LicenceNumber[slot] = QString::number(40012345 + slot * 7);
            CErgebnis& r = d.Results[slot];
            r.m_nCount = shots;
            for (int k = 0; k < shots; ++k) {
                // 5 and 21 share no factor, so 21 successive shots all differ: slot 0 starts 88,
                // 93, 98, 103, 108, 92.
                const int v = 88 + (slot * 7 + k * 5) % 21; // 8.8 .. 10.8
                // x stays within -300..299 and y within -250..249; shot 1 of slot 0 lies at (-263,
                // -197).
                r.m_Shots[k] = measured(std::uint16_t(v), (k * 37 + slot * 11) % 600 - 300, (k * 53 + slot) % 500 - 250);
            }
            r.Recompute();
        }
    }
    // The last pairing is tied and shot off: 10, 9, 10.4 against 10, 9, 9.8.
    const int last = pairings - 1;
    // Must follow the loop, which would otherwise refill the visitor's slot with its own shots.
    d.Results[CZudData::kTeamSlots + last].AssignKeepingCount(d.Results[last]);
    CErgebnis& h = d.Results[last];
    CErgebnis& v = d.Results[CZudData::kTeamSlots + last];
    const std::uint16_t homeOff[] = {100, 90, 104};
    const std::uint16_t visitorOff[] = {100, 90, 98};
    // The first two shots are equal, so only the third, 104 against 98, separates the two.
    for (int j = 0; j < 3; ++j) {
        h.m_ShootOff[j] = measured(homeOff[j], 0, 0);
        v.m_ShootOff[j] = measured(visitorOff[j], 0, 0);
    }
}

} // namespace printsamples
