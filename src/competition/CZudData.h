#pragma once

#include "competition/CErgebnis.h"
#include "platform/DateTime.h"

#include <QString>
#include <cstdint>

class CArchive;
class CAwg;

// The competition record: settings, header and 200 participant slots (0..99 home,
// 100..199 visitors; slot i meets slot i + 100). Fields public, in the file order.
//
// About 1 MB: build it on the heap (std::make_unique / new), not on a thread's stack.
//
// Bounding of Anzahl: the record holds at most 100 participants per team. Anzahl is bounded to 0..100
// where it is read (LoadDefaults from the profile, and the file reader through BoundAnzahl), and every
// walk over the used slots goes through UsedPairings(), which bounds again, so that an Anzahl set
// directly out of range never makes a slot number past 199.
class CZudData {
public:
    enum : int { kSlots = 200, kTeamSlots = 100, kResetPairings = 5 };
    // The most shots per participant a competition counts (Schusszahl).
    static constexpr std::int32_t kMaxSchusszahl = 20;

    CZudData();
    CZudData(const CZudData&) = default; // a full copy (results with their own counts)
    // Every field, but each slot's result by CErgebnis::AssignKeepingCount: the slots keep their
    // shot counts and further shots.
    CZudData& operator=(const CZudData& other);
    // The same, with the other's shot storage handed over instead of copied (its results are left
    // without shots).
    CZudData& operator=(CZudData&& other);
    virtual ~CZudData() = default;

    void LoadDefaults();
    void ResetScores();

    bool operator==(const CZudData& o) const;
    bool operator!=(const CZudData& o) const { return !(*this == o); }

    int PairingFirstWins(int slot) const;
    int PairingSecondWins(int slot) const;
    int FindParticipant(std::int32_t number) const;
    int InsertShots(CAwg transfer);
    QString GetStatusText(int slot) const;
    bool HasBirthDate(int slot) const;
    // The record's part of the competition file (CZudDataSerialize.cpp).
    void Serialize(CArchive& ar);

    // Anzahl bounded to what the record holds: 0..100.
    static int BoundAnzahl(long long anzahl);
    // The pairings in use: Anzahl bounded to 0..100. Used slots are 0 .. UsedPairings() - 1 and
    // 100 .. 100 + UsedPairings() - 1.
    int UsedPairings() const { return BoundAnzahl(Anzahl); }
    static bool IsSlot(int slot) { return slot >= 0 && slot < kSlots; }

    std::int32_t Anzahl = 5;
    std::int32_t Schusszahl = 20;
    std::int32_t AnzeigeSchuss = 3;
    std::int32_t ZeitVorkampf = 5;
    std::int32_t ZeitProbe = 10;
    std::int32_t ZeitWettkampf = 60;
    std::int32_t LinkerRand = 180;
    std::int32_t Reserved1 = 0;
    std::int32_t Reserved2 = 5;
    std::int32_t MannschaftPAnzahl = 1;
    std::int32_t Mannschaftspunkte = 0;
    std::int32_t Bezirkspunkte = 0;
    std::int32_t PlusMannschaftsergebnis = 0;
    QString Poule;
    QString Discipline;
    QString Locatie;
    COleDateTime Datum;
    COleDateTime ReferenceDate;
    QString Klasse;
    QString Thuisteam;
    QString Bezoekers;
    QString ParticipantName[kSlots];
    QString ParticipantNumber[kSlots];
    QString FirstTarget[kSlots];
    QString LastTarget[kSlots];
    QString LicenceNumber[kSlots];
    COleDateTime BirthDate[kSlots];
    std::int32_t ParticipantStatus[kSlots];
    CErgebnis Results[kSlots];
    std::int32_t HomeTotal = 0;
    std::int32_t VisitorTotal = 0;

private:
    void assignBesideResults(const CZudData& o);
    int pairingWins(int slot, bool home) const;
};
