#pragma once

#include "competition/CZudData.h"

#include <QString>
#include <memory>

// The header texts and date of the list layouts' match, no birth dates, every shooter a regular.
inline std::unique_ptr<CZudData> ListMatchHeader(int anzahl, int shots) {
    auto d = std::make_unique<CZudData>();
    d->Anzahl = anzahl;
    d->Schusszahl = shots;
    d->Klasse = "1e klasse";
    d->Poule = "B";
    d->Discipline = "Luchtgeweer";
    d->Locatie = "Zwolle";
    d->Datum.SetDate(2017, 3, 7);
    d->ReferenceDate.SetDateTime(2017, 3, 7, 19, 30, 0);
    d->Thuisteam = "De Schutters";
    d->Bezoekers = "Willem Tell";
    for (int s = 0; s < CZudData::kSlots; ++s) {
        d->BirthDate[s] = d->ReferenceDate; // no birth date
        d->ParticipantStatus[s] = 1;
    }
    return d;
}

// A match for the list layouts: header texts, a date, shooters with numbers and names, no results.
inline std::unique_ptr<CZudData> ListMatch(int anzahl, int shots) {
    auto d = ListMatchHeader(anzahl, shots);
    for (int s = 0; s < CZudData::kSlots; ++s)
        d->Results[s].m_nTotal = 0;
    for (int j = 0; j < anzahl; ++j) {
        d->ParticipantNumber[j] = QString::number(2 * j + 1);
        d->ParticipantNumber[100 + j] = QString::number(2 * j + 2);
        d->ParticipantName[j] = QStringLiteral("Thuis %1").arg(j + 1);
        d->ParticipantName[100 + j] = QStringLiteral("Gast %1").arg(j + 1);
    }
    return d;
}

inline void SetShootOff(CZudData& d, int slot, std::initializer_list<int> tenths) {
    int k = 0;
    for (int v : tenths) {
        CSchuss& shot = d.Results[slot].m_ShootOff[k++];
        if (v > 0) {
            shot.m_wState = SHOT_MANUAL;
            shot.m_wValue = std::uint16_t(v);
        }
    }
}

// Five shooters of 20 shots a side with every detail line filled, long names, and pairing 2 tied
// with shoot-off shots: the fullest page a league evening gives.
inline std::unique_ptr<CZudData> FullListMatch(int anzahl = 5) {
    auto d = ListMatch(anzahl, 20);
    d->Klasse = "Hoofdklasse";
    d->Poule = "Poule A";
    d->Discipline = "Luchtgeweer staand";
    d->Locatie = "Schietvereniging De Roos, Zwolle";
    d->Thuisteam = "SV De Schutters Zwolle 1";
    d->Bezoekers = "Willem Tell Kampen 2";
    d->Mannschaftspunkte = 1;
    d->MannschaftPAnzahl = 2;
    d->PlusMannschaftsergebnis = 1;
    const char* names[] = {"Johannes van der Berg-Hoekstra", "Maria Jansen", "Pieter de Vries",
                           "Anneke Bakker-Smit", "Willem Hendriks"};
    for (int j = 0; j < anzahl; ++j) {
        for (int s : {j, 100 + j}) {
            d->ParticipantName[s] = QString::fromLatin1(names[j % 5]);
            d->LicenceNumber[s] = QStringLiteral("NL%1").arg(204711 + s);
            d->FirstTarget[s] = QString::number(10 + j * 2);
            d->LastTarget[s] = QString::number(11 + j * 2);
            d->BirthDate[s].SetDate(1970 + j * 5 + s / 100, 5, 12);
            // Twenty shots of 9 and 10 rings; the visitors a little weaker, pairing 2 tied.
            CErgebnis& r = d->Results[s];
            r.SetShotCount(20);
            for (int i = 0; i < 20; ++i) {
                CSchuss shot;
                shot.m_wState = SHOT_MANUAL;
                const bool ten = (i * 7 + j * 3) % 5 != 0 && !(s >= 100 && j != 2 && i % 9 == 1);
                shot.m_wValue = std::uint16_t(ten ? 100 + i % 9 : 90 + i % 10);
                r.SetShot(i, shot);
            }
            r.Recompute();
        }
        d->ParticipantStatus[j] = j == 4 ? 0 : 1;
    }
    if (anzahl > 4) d->ParticipantStatus[104] = 2;
    if (anzahl > 2) {
        SetShootOff(*d, 2, {100, 90, 100, 103, 97});
        SetShootOff(*d, 102, {100, 90, 100, 103, 95});
    }
    d->HomeTotal = 0;
    d->VisitorTotal = 0;
    for (int j = 0; j < anzahl; ++j) {
        d->HomeTotal += d->Results[j].m_nTotal;
        d->VisitorTotal += d->Results[100 + j].m_nTotal;
    }
    return d;
}
