/*
 * Fills, resets, copies and compares the competition record and answers questions about its slots.
 * The constructor goes through LoadDefaults, which takes the settings from the profile and leaves
 * the results alone; ResetScores clears results and visitors but keeps the settings and the home
 * names. Shots enter through InsertShots, which finds the slot by participant number and
 * recomputes its result, and the pairing functions read the totals and shoot-off shots from there.
 */
#include "competition/CZudData.h"

#include "competition/CAwg.h"
#include "platform/Clock.h"
#include "platform/DecimalScan.h"
#include "platform/Profile.h"
#include "resources/StringTable.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {
const QString kSection = QStringLiteral("Option");

// The same stored date: status and day count alike. As dates, two invalid ones never compare
// equal, but an unchanged record holds the same invalid date it held before.
bool sameStoredDate(const COleDateTime& a, const COleDateTime& b) {
    // The bytes are compared, not the values, so a NaN matches an identical NaN, which == would
    // deny.
    const double x = a.GetValue(), y = b.GetValue();
    return a.GetStatus() == b.GetStatus() && std::memcmp(&x, &y, sizeof x) == 0;
}

int profileInt(const char* entry, int defaultValue) {
    return Profile::GetProfileInt(kSection, QString::fromLatin1(entry), defaultValue);
}
} // namespace

CZudData::CZudData() {
    // Texts are constructed empty, date-times 0.0 and valid, results cleared.
    std::fill(std::begin(ParticipantStatus), std::end(ParticipantStatus), 0);
    LoadDefaults();
}

int CZudData::BoundAnzahl(long long anzahl) {
    // Clamped in 64 bits before the narrowing cast: 5000000000 gives 100 and -3 gives 0.
    return static_cast<int>(std::clamp<long long>(anzahl, 0, kTeamSlots));
}

void CZudData::LoadDefaults() {
    Anzahl = BoundAnzahl(profileInt("Anzahl", 5));
    Schusszahl = profileInt("Schusszahl", 20);
    if (Schusszahl > kMaxSchusszahl) Schusszahl = kMaxSchusszahl;
    AnzeigeSchuss = profileInt("AnzeigeSchuss", 3);
    ZeitVorkampf = profileInt("ZeitVorkampf", 5);
    ZeitProbe = profileInt("ZeitProbe", 10);
    ZeitWettkampf = profileInt("ZeitWettkampf", 60);
    // The default depends on Schusszahl as capped above: 20 shots give 180, 10 shots give 90. A
    // value stored in the profile wins.
    LinkerRand = profileInt("LinkerRand", 9 * Schusszahl);
    Mannschaftspunkte = profileInt("Mannschaftspunkte", 0);
    Bezirkspunkte = profileInt("Bezirkspunkte", 0);
    MannschaftPAnzahl = profileInt("MannschaftPAnzahl", 1);
    Reserved1 = 0;
    Reserved2 = Anzahl;
    PlusMannschaftsergebnis = profileInt("PlusMannschaftsergebnis", 0);

    Poule.clear();
    Discipline.clear();
    Locatie.clear();
    // One clock reading serves both dates, so Datum, and the birth dates set from it, fall on the
    // day that HasBirthDate compares with.
    ReferenceDate = Clock::Now();
    Datum = ReferenceDate.DateOnly();
    Klasse.clear();
    Thuisteam.clear();
    Bezoekers.clear();

    for (int i = 0; i < kSlots; ++i) {
        ParticipantName[i].clear();
        ParticipantNumber[i].clear();
        FirstTarget[i].clear();
        LastTarget[i].clear();
        LicenceNumber[i].clear();
        BirthDate[i] = Datum;
        ParticipantStatus[i] = 1;
    }
    // Home gets the odd numbers and visitors the even ones: pairing 0 has 1 and 2, pairing 4 has 9
    // and 10. Slots beyond the used pairings keep the empty number set above.
    for (int i = 0; i < UsedPairings(); ++i) {
        ParticipantNumber[i] = QString::number(2 * i + 1);
        ParticipantNumber[i + kTeamSlots] = QString::number(2 * i + 2);
    }
    HomeTotal = 0;
    VisitorTotal = 0;
}

void CZudData::ResetScores() {
    Bezoekers.clear();
    ReferenceDate = Clock::Now();
    Datum = ReferenceDate.DateOnly();
    for (int i = 0; i < kTeamSlots; ++i) {
        FirstTarget[i].clear();
        LastTarget[i].clear();
        Results[i].Clear();
    }
    for (int i = kTeamSlots; i < kSlots; ++i) {
        ParticipantName[i].clear();
        FirstTarget[i].clear();
        LastTarget[i].clear();
        LicenceNumber[i].clear();
        BirthDate[i] = Datum;
        ParticipantStatus[i] = 1;
        Results[i].Clear();
    }
    // A fixed five pairings are renumbered whatever Anzahl is; the other slots keep their numbers,
    // unlike in LoadDefaults.
    for (int i = 0; i < kResetPairings; ++i) {
        ParticipantNumber[i] = QString::number(2 * i + 1);
        ParticipantNumber[i + kTeamSlots] = QString::number(2 * i + 2);
    }
}

CZudData& CZudData::operator=(const CZudData& o) {
    if (this == &o) return *this;
    assignBesideResults(o);
    for (int i = 0; i < kSlots; ++i)
        Results[i].AssignKeepingCount(o.Results[i]);
    return *this;
}

CZudData& CZudData::operator=(CZudData&& o) {
    if (this == &o) return *this;
    assignBesideResults(o);
    // Only the results are handed over. takeLoaded still reads m_nCount and m_Extra from the
    // source afterwards, so the handover must leave those two in place.
    for (int i = 0; i < kSlots; ++i)
        Results[i].AssignKeepingCount(std::move(o.Results[i]));
    return *this;
}

// Shared by both assignments. A new field must be added here by hand, or assignment silently
// leaves the old value in the target; the defaulted copy constructor picks it up by itself.
void CZudData::assignBesideResults(const CZudData& o) {
    Anzahl = o.Anzahl;
    Schusszahl = o.Schusszahl;
    AnzeigeSchuss = o.AnzeigeSchuss;
    ZeitVorkampf = o.ZeitVorkampf;
    ZeitProbe = o.ZeitProbe;
    ZeitWettkampf = o.ZeitWettkampf;
    LinkerRand = o.LinkerRand;
    Reserved1 = o.Reserved1;
    Reserved2 = o.Reserved2;
    MannschaftPAnzahl = o.MannschaftPAnzahl;
    Mannschaftspunkte = o.Mannschaftspunkte;
    Bezirkspunkte = o.Bezirkspunkte;
    PlusMannschaftsergebnis = o.PlusMannschaftsergebnis;
    Poule = o.Poule;
    Discipline = o.Discipline;
    Locatie = o.Locatie;
    Datum = o.Datum;
    ReferenceDate = o.ReferenceDate;
    Klasse = o.Klasse;
    Thuisteam = o.Thuisteam;
    Bezoekers = o.Bezoekers;
    for (int i = 0; i < kSlots; ++i) {
        ParticipantName[i] = o.ParticipantName[i];
        ParticipantNumber[i] = o.ParticipantNumber[i];
        FirstTarget[i] = o.FirstTarget[i];
        LastTarget[i] = o.LastTarget[i];
        LicenceNumber[i] = o.LicenceNumber[i];
        BirthDate[i] = o.BirthDate[i];
        ParticipantStatus[i] = o.ParticipantStatus[i];
    }
    HomeTotal = o.HomeTotal;
    VisitorTotal = o.VisitorTotal;
}

// Decides in CZudDoc::SaveModified whether the user is asked to save. Anzahl, the reserved fields,
// ReferenceDate and the two totals take no part. All 200 slots do, so a text in an unused slot
// also makes records differ.
bool CZudData::operator==(const CZudData& o) const {
    if (Poule != o.Poule || Discipline != o.Discipline || Locatie != o.Locatie ||
        !sameStoredDate(Datum, o.Datum) || Klasse != o.Klasse || Thuisteam != o.Thuisteam ||
        Bezoekers != o.Bezoekers)
        return false;
    for (int i = 0; i < kSlots; ++i) {
        if (ParticipantName[i] != o.ParticipantName[i] || ParticipantNumber[i] != o.ParticipantNumber[i] ||
            FirstTarget[i] != o.FirstTarget[i] || LastTarget[i] != o.LastTarget[i] ||
            LicenceNumber[i] != o.LicenceNumber[i] || !sameStoredDate(BirthDate[i], o.BirthDate[i]) ||
            ParticipantStatus[i] != o.ParticipantStatus[i] || Results[i] != o.Results[i])
            return false;
    }
    return Schusszahl == o.Schusszahl && AnzeigeSchuss == o.AnzeigeSchuss && ZeitVorkampf == o.ZeitVorkampf &&
           ZeitProbe == o.ZeitProbe && ZeitWettkampf == o.ZeitWettkampf && LinkerRand == o.LinkerRand &&
           Mannschaftspunkte == o.Mannschaftspunkte && Bezirkspunkte == o.Bezirkspunkte &&
           MannschaftPAnzahl == o.MannschaftPAnzahl && PlusMannschaftsergebnis == o.PlusMannschaftsergebnis;
}

// Gives 1 when the chosen side wins the pairing, else 0. Either slot of the pairing may be passed:
// 3 and 103 give the same answer. A full tie gives 0 for both sides, so one side's 0 does not mean
// the other has won.
int CZudData::pairingWins(int slot, bool home) const {
    if (!IsSlot(slot)) return 0;
    const int p = slot >= kTeamSlots ? slot - kTeamSlots : slot;
    const CErgebnis& a = home ? Results[p] : Results[p + kTeamSlots];
    const CErgebnis& b = home ? Results[p + kTeamSlots] : Results[p];
    if (a.m_nTotal != b.m_nTotal) return a.m_nTotal > b.m_nTotal ? 1 : 0;
    for (int k = 0; k < CErgebnis::kShootOffShots; ++k) {
        // Shoot-off shots 1..3 count whole rings, shots 4 and 5 tenths.
        const int va = k < 3 ? a.m_ShootOff[k].GetRings() : a.m_ShootOff[k].m_wValue;
        const int vb = k < 3 ? b.m_ShootOff[k].GetRings() : b.m_ShootOff[k].m_wValue;
        // The first differing shot decides: 10, 9, 8 beats 10, 8, 10.
        if (va != vb) return va > vb ? 1 : 0;
    }
    return 0;
}

int CZudData::PairingFirstWins(int slot) const {
    return pairingWins(slot, true);
}
int CZudData::PairingSecondWins(int slot) const {
    return pairingWins(slot, false);
}

// Searches in the order 0, 100, 1, 101 and so on over all pairings, used or not. With duplicate
// numbers the lowest pairing wins, home before visitor. Numbers that do not scan as an integer are
// passed over.
int CZudData::FindParticipant(std::int32_t number) const {
    for (int j = 0; j < kTeamSlots; ++j) {
        for (int slot : {j, j + kTeamSlots}) {
            long long v = 0;
            if (DecimalScan::ScanInt(ParticipantNumber[slot], v) && v == number) return slot;
        }
    }
    return -1;
}

int CZudData::InsertShots(CAwg transfer) {
    const int slot = FindParticipant(transfer.m_nNr);
    if (slot < 0) return 1;
    CErgebnis& r = Results[slot];
    const int count = r.CountedShots();
    // Shots are appended up to the counted number and the rest of the transfer is dropped: with 20
    // counted and 18 the next free index, a transfer of 5 fills 18 and 19 and loses three.
    int k = r.GetNextFreeIndex();
    if (k >= count) return 1;
    for (int s = 0; s < transfer.ShotCount(); ++s) {
        r.m_Shots[k] = transfer.m_Schuss[s];
        ++k;
        if (k >= count) break;
    }
    r.Recompute();
    return 1;
}

QString CZudData::GetStatusText(int slot) const {
    if (!IsSlot(slot)) return QString();
    switch (ParticipantStatus[slot]) {
    case 0:
        return LoadResString(IDS_STATUS_RESERVE);
    case 2:
        return LoadResString(IDS_STATUS_EXTRA);
    // Status 1, which LoadDefaults and ResetScores assign, has no text.
    default:
        return QString();
    }
}

bool CZudData::HasBirthDate(int slot) const {
    if (!IsSlot(slot)) return false;
    const COleDateTime& b = BirthDate[slot];
    // LoadDefaults gives each slot the reference day as its birth date, so that day stands for
    // "not entered" and any other counts as a birth date.
    return b.GetDay() != ReferenceDate.GetDay() || b.GetMonth() != ReferenceDate.GetMonth() ||
           b.GetYear() != ReferenceDate.GetYear();
}
