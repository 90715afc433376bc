/*
 * Checks a competition record of 200 participant slots, in which home slot j and visitor slot j +
 * 100 form one pairing. The record takes its defaults from the "Option" profile section while it
 * is built, so a test writes its profile entries before it calls makeRecord, or calls LoadDefaults
 * afterwards. The helpers then put shots and totals straight into the results, or build a transfer
 * that InsertShots matches to a slot by participant number. Around this the tests cover choosing a
 * pairing's winner, copying and moving, comparing, and clearing for a new match. The profile is
 * the state the tests share, and the fixture empties it before and after each one.
 */
#include "competition/CZudData.h"
#include "competition/CAwg.h"
#include "platform/Profile.h"

#include <QSettings>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {
// Each test starts from an empty "Option" section, also when the tests run in one process.
class CZudDataTest : public ::testing::Test {
protected:
    void SetUp() override { clearOptions(); }
    void TearDown() override { clearOptions(); }
    // Removes the whole section rather than single keys, so an entry that a new test writes needs
    // no cleanup of its own. The sync writes the removal out before a record reads the profile
    // again.
    static void clearOptions() {
        QSettings s(QSettings::NativeFormat, QSettings::UserScope, kCompanyName, kProfileAppName);
        s.remove(QStringLiteral("Option"));
        s.sync();
    }
};

// Build the record only after the profile entries a test needs are written: the constructor has
// already read them when this returns.
std::unique_ptr<CZudData> makeRecord() {
    return std::make_unique<CZudData>();
}

// Values are in tenths of a ring: 98 is 9.8 and counts as 9 whole rings in a total. Only state and
// value are set; the other fields keep what CSchuss gives them.
CSchuss shotValue(std::uint16_t value, std::uint16_t state = SHOT_MEASURED) {
    CSchuss s;
    s.m_wState = state;
    s.m_wValue = value;
    return s;
}

// Sets a total with no shots behind it, so a pairing can be given any score directly.
void setTotal(CErgebnis& r, int total) {
    r.m_nTotal = total;
}

// Builds a transfer whose shots can be told apart: shot i has x 1000 + i and y -i, so a test can
// see which shot landed where. The values run from 100 to 109 and repeat, so each shot counts 10
// whole rings. The loop does not bound the index, so shots must not exceed the 140 the transfer
// holds.
std::unique_ptr<CAwg> transferFor(int number, int shots) {
    auto t = std::make_unique<CAwg>();
    t->m_nNr = number;
    t->m_nNr2 = number;
    t->m_wAnzahl = static_cast<std::uint16_t>(shots);
    for (int i = 0; i < shots; ++i) {
        CSchuss& s = t->m_Schuss[i];
        s.m_wState = SHOT_MEASURED;
        s.m_nNumber = number;
        s.m_wValue = static_cast<std::uint16_t>(100 + i % 10);
        s.m_nX = 1000 + i;
        s.m_nY = -i;
        s.m_wFactor = 10;
        s.m_dwDistance = 500;
    }
    return t;
}
} // namespace

TEST_F(CZudDataTest, DefaultsWithAnEmptyProfile) {
    auto d = makeRecord();
    EXPECT_EQ(d->Anzahl, 5);
    EXPECT_EQ(d->Schusszahl, 20);
    EXPECT_EQ(d->AnzeigeSchuss, 3);
    EXPECT_EQ(d->ZeitVorkampf, 5);
    EXPECT_EQ(d->ZeitProbe, 10);
    EXPECT_EQ(d->ZeitWettkampf, 60);
    EXPECT_EQ(d->LinkerRand, 180);
    EXPECT_EQ(d->Mannschaftspunkte, 0);
    EXPECT_EQ(d->Bezirkspunkte, 0);
    EXPECT_EQ(d->MannschaftPAnzahl, 1);
    EXPECT_EQ(d->PlusMannschaftsergebnis, 0);
    EXPECT_EQ(d->Reserved1, 0);
    EXPECT_EQ(d->Reserved2, 5);
    EXPECT_EQ(d->HomeTotal, 0);
    EXPECT_EQ(d->VisitorTotal, 0);
    EXPECT_TRUE(d->Poule.isEmpty());
    EXPECT_TRUE(d->Bezoekers.isEmpty());
    // The expected day is a constant, so the record's idea of today has to be this same day for
    // the date checks to hold.
    const COleDateTime today = COleDateTime(2025, 11, 15, 0, 0, 0);
    EXPECT_EQ(d->Datum, today);
    EXPECT_EQ(d->Datum, d->ReferenceDate.DateOnly());
    for (int i = 0; i < 200; ++i) {
        // With Anzahl at 5, slots 0 to 4 and 100 to 104 are in use; the others have an empty
        // number but are still fully initialised.
        const bool used = (i < 5) || (i >= 100 && i < 105);
        // Home shooters get the odd numbers and visitors the even ones: slot 2 gives 2 * 2 + 1 =
        // 5, and its opponent in slot 102 gives 2 * 2 + 2 = 6.
        const QString expected = !used ? QString() : QString::number(i < 100 ? 2 * i + 1 : 2 * (i - 100) + 2);
        EXPECT_EQ(d->ParticipantNumber[i], expected) << i;
        EXPECT_EQ(d->ParticipantStatus[i], 1) << i;
        EXPECT_EQ(d->BirthDate[i], today) << i;
        // A birth date equal to the reference date means that none was entered, which is why the
        // default of today reads as absent.
        EXPECT_FALSE(d->HasBirthDate(i)) << i;
        EXPECT_EQ(d->Results[i].m_nCount, 20);
    }
}

TEST_F(CZudDataTest, DefaultsReadTheOptionSection) {
    Profile::WriteProfileInt("Option", "Schusszahl", 35);
    Profile::WriteProfileInt("Option", "Anzahl", 3);
    Profile::WriteProfileInt("Option", "ZeitWettkampf", 75);
    Profile::WriteProfileInt("Option", "Bezirkspunkte", 1);
    Profile::WriteProfileInt("Option", "PlusMannschaftsergebnis", 1);
    Profile::WriteProfileInt("Option", "MannschaftPAnzahl", 2);
    Profile::WriteProfileInt("Option", "Mannschaftspunkte", 1);
    Profile::WriteProfileInt("Option", "AnzeigeSchuss", 0);
    Profile::WriteProfileInt("Option", "ZeitVorkampf", 1);
    Profile::WriteProfileInt("Option", "ZeitProbe", 2);
    auto d = makeRecord();
    // The 35 in the profile is not taken over; the record falls back to 20. LinkerRand follows
    // that resolved value, not the entry, and so gives 180.
    EXPECT_EQ(d->Schusszahl, 20);
    EXPECT_EQ(d->LinkerRand, 180);
    EXPECT_EQ(d->Anzahl, 3);
    // Reserved2 has no entry of its own here; it takes the value of Anzahl.
    EXPECT_EQ(d->Reserved2, 3);
    EXPECT_EQ(d->ZeitWettkampf, 75);
    EXPECT_EQ(d->Bezirkspunkte, 1);
    EXPECT_EQ(d->PlusMannschaftsergebnis, 1);
    EXPECT_EQ(d->MannschaftPAnzahl, 2);
    EXPECT_EQ(d->Mannschaftspunkte, 1);
    // A stored 0 is a real setting and does not fall back to the default of 3.
    EXPECT_EQ(d->AnzeigeSchuss, 0);
    EXPECT_EQ(d->ZeitVorkampf, 1);
    EXPECT_EQ(d->ZeitProbe, 2);
    EXPECT_EQ(d->ParticipantNumber[2], QStringLiteral("5"));
    EXPECT_EQ(d->ParticipantNumber[102], QStringLiteral("6"));
    EXPECT_TRUE(d->ParticipantNumber[3].isEmpty());
    // LoadDefaults reads the profile anew on an existing record, so entries changed after
    // construction take effect only through this call.
    Profile::WriteProfileInt("Option", "Schusszahl", 10);
    Profile::WriteProfileInt("Option", "LinkerRand", 44);
    d->LoadDefaults();
    EXPECT_EQ(d->Schusszahl, 10);
    // An entry for LinkerRand wins over the value derived from Schusszahl, which would be 90 for
    // 10 shots.
    EXPECT_EQ(d->LinkerRand, 44);
}

TEST_F(CZudDataTest, LinkerRandDefaultFollowsSchusszahl) {
    Profile::WriteProfileInt("Option", "Schusszahl", 10);
    auto d = makeRecord();
    // With no entry of its own the margin depends on the shot count: 90 for 10 shots against 180
    // for 20.
    EXPECT_EQ(d->LinkerRand, 90);
}

TEST_F(CZudDataTest, AnzahlAbove100IsBoundedToTheSlotsTheRecordHolds) {
    // The record has 100 home and 100 visitor slots, so a larger count would run from the home
    // half into the visitor half and then past the end.
    Profile::WriteProfileInt("Option", "Anzahl", 250);
    auto d = makeRecord();
    EXPECT_EQ(d->Anzahl, 100);
    EXPECT_EQ(d->Reserved2, 100);
    EXPECT_EQ(d->UsedPairings(), 100);
    // The last pairing is slots 99 and 199: 2 * 99 + 1 = 199 for home and 2 * 99 + 2 = 200 for the
    // visitor.
    EXPECT_EQ(d->ParticipantNumber[99], QStringLiteral("199"));
    EXPECT_EQ(d->ParticipantNumber[199], QStringLiteral("200"));
    d->Anzahl = 100000; // set directly: the walks bound it again
    EXPECT_EQ(d->UsedPairings(), 100);
    d->LoadDefaults();
    EXPECT_EQ(d->Anzahl, 100);
    // The bound works at both ends: below 0 gives 0, above 100 gives 100, and a value in between
    // passes unchanged.
    EXPECT_EQ(CZudData::BoundAnzahl(-4), 0);
    EXPECT_EQ(CZudData::BoundAnzahl(255), 100);
    EXPECT_EQ(CZudData::BoundAnzahl(5), 5);
}

TEST_F(CZudDataTest, NegativeAnzahlUsesNoSlots) {
    // The count is raised to 0, so the numbering finds no pairing to fill and leaves both halves
    // empty.
    Profile::WriteProfileInt("Option", "Anzahl", -3);
    auto d = makeRecord();
    EXPECT_EQ(d->Anzahl, 0);
    for (int i = 0; i < 200; ++i)
        EXPECT_TRUE(d->ParticipantNumber[i].isEmpty());
}

TEST_F(CZudDataTest, PairingDecision) {
    auto d = makeRecord();
    // Slots 1 and 101 are the two sides of one pairing. The winner functions accept either index
    // and answer for the pairing: "first" is the home side and "second" the visitor, whichever
    // slot is passed.
    CErgebnis& h = d->Results[1];
    CErgebnis& v = d->Results[101];
    setTotal(h, 192);
    setTotal(v, 191);
    EXPECT_EQ(d->PairingFirstWins(1), 1);
    EXPECT_EQ(d->PairingFirstWins(101), 1);
    EXPECT_EQ(d->PairingSecondWins(1), 0);
    // With 192 against 193 the totals decide alone; the shoot-off matters only when they are
    // equal.
    setTotal(v, 193);
    EXPECT_EQ(d->PairingFirstWins(1), 0);
    EXPECT_EQ(d->PairingSecondWins(101), 1);

    setTotal(v, 192); // tie: shoot-off
    EXPECT_EQ(d->PairingFirstWins(1), 0);
    EXPECT_EQ(d->PairingSecondWins(1), 0); // no shoot-off shots at all: nobody
    // In the first three shoot-off shots only whole rings count: 98 and 91 are both 9, so this
    // shot decides nothing. The next one, 100 against 90, is 10 rings to 9 and gives the win to
    // the home side.
    h.m_ShootOff[0] = shotValue(98);
    v.m_ShootOff[0] = shotValue(91); // equal rings
    h.m_ShootOff[1] = shotValue(100);
    v.m_ShootOff[1] = shotValue(90);
    EXPECT_EQ(d->PairingFirstWins(1), 1);
    EXPECT_EQ(d->PairingSecondWins(1), 0);

    // Three level shots: 90, 91, 92 against 99, 98, 97 are 9 rings each, although the visitor has
    // more tenths every time.
    for (int k = 0; k < 3; ++k) {
        h.m_ShootOff[k] = shotValue(static_cast<std::uint16_t>(90 + k));
        v.m_ShootOff[k] = shotValue(static_cast<std::uint16_t>(99 - k));
    }
    // From the fourth shot on the tenths count. 96 against 97 would be level in whole rings, yet
    // here the visitor wins by a tenth.
    h.m_ShootOff[3] = shotValue(96);
    v.m_ShootOff[3] = shotValue(97);
    EXPECT_EQ(d->PairingFirstWins(101), 0);
    EXPECT_EQ(d->PairingSecondWins(101), 1);
    EXPECT_EQ(d->PairingSecondWins(1), 1);

    // Makes the fourth shot level too, so that the fifth one decides.
    v.m_ShootOff[3] = shotValue(96);
    h.m_ShootOff[4] = shotValue(103, SHOT_MANUAL);
    v.m_ShootOff[4] = shotValue(103, SHOT_INVALID); // compared by value, whatever the state
    EXPECT_EQ(d->PairingFirstWins(1), 0);
    EXPECT_EQ(d->PairingSecondWins(1), 0);
    v.m_ShootOff[4].Reset(); // an empty shot counts 0
    EXPECT_EQ(d->PairingFirstWins(1), 1);
    // An index outside 0 to 199 names no pairing, and the answer is 0 instead of a read beyond the
    // results.
    EXPECT_EQ(d->PairingFirstWins(200), 0);
    EXPECT_EQ(d->PairingSecondWins(-1), 0);
}

TEST_F(CZudDataTest, FindParticipantReadsTheNumberText) {
    auto d = makeRecord();
    // Removes the default numbers 1 to 10, which would otherwise be found before the texts under
    // test.
    for (auto& n : d->ParticipantNumber)
        n.clear();
    d->ParticipantNumber[3] = QStringLiteral("7");
    d->ParticipantNumber[103] = QStringLiteral("7");
    // When both sides of a pairing carry the same number, the home slot is found first.
    EXPECT_EQ(d->FindParticipant(7), 3);
    d->ParticipantNumber[3].clear();
    d->ParticipantNumber[103].clear();
    // The text is read as a leading integer: blanks in front are skipped, a sign and leading zeros
    // are accepted, and what follows the digits is ignored, so "12a" is found as 12.
    d->ParticipantNumber[104] = QStringLiteral(" 7");
    EXPECT_EQ(d->FindParticipant(7), 104);
    d->ParticipantNumber[10] = QStringLiteral("12a");
    EXPECT_EQ(d->FindParticipant(12), 10);
    d->ParticipantNumber[11] = QStringLiteral("-3");
    EXPECT_EQ(d->FindParticipant(-3), 11);
    d->ParticipantNumber[12] = QStringLiteral("+0004");
    EXPECT_EQ(d->FindParticipant(4), 12);
    // These texts do not start with a number. They must not be read as 0, or a search for
    // participant 0 would find every such slot; the blank after the sign also keeps "- 5" from
    // matching 5.
    d->ParticipantNumber[13] = QStringLiteral("abc");
    d->ParticipantNumber[14] = QStringLiteral("");
    d->ParticipantNumber[15] = QStringLiteral("- 5");
    EXPECT_EQ(d->FindParticipant(5), -1);
    EXPECT_EQ(d->FindParticipant(0), -1);
    EXPECT_EQ(d->FindParticipant(-1), -1);
    d->ParticipantNumber[150] = QStringLiteral("99999999999999999999"); // saturates, matches nothing
    // A 64-bit maximum cut down to 32 bits reads as -1, so this lookup shows that the oversized
    // text is not narrowed into a match.
    EXPECT_EQ(d->FindParticipant(-1), -1);
    // Home slot j comes before visitor slot j + 100, but visitor j before home j + 1.
    d->ParticipantNumber[120] = QStringLiteral("55");
    d->ParticipantNumber[21] = QStringLiteral("55");
    // The search goes through the slots as 0, 100, 1, 101 and so on, so slot 120 is reached before
    // slot 21 despite its higher index.
    EXPECT_EQ(d->FindParticipant(55), 120);
}

TEST_F(CZudDataTest, InsertShotsAppendsAfterTheLastShotUpToTheCount) {
    auto d = makeRecord();
    // Visitor slot 101 has the default number 2 * 1 + 2 = 4, which is the number the transfer
    // below carries.
    CErgebnis& r = d->Results[101]; // number "4"
    for (int i = 0; i < 10; ++i)
        r.SetShot(i, shotValue(90, SHOT_MANUAL));
    r.Recompute();
    auto t = transferFor(4, 12);
    EXPECT_EQ(d->InsertShots(*t), 1);
    // Ten shots are already there and the count is 20, so transfer shots 0 to 9 go to indices 10
    // to 19 and the last two of the twelve find no room.
    for (int i = 10; i < 20; ++i)
        EXPECT_EQ(r.m_Shots[i], t->m_Schuss[i - 10]) << i;
    EXPECT_EQ(r.GetShotState(20), SHOT_EMPTY); // shots beyond the count are dropped
    // The ten manual shots of 90 count 9 rings each, the ten added ones 10 each. The test does not
    // call Recompute after the insert, so InsertShots has to bring the total up to date itself.
    EXPECT_EQ(r.m_nTotal, 90 + 100);
    EXPECT_EQ(r.m_nInnerTens, 10);

    // Full result: nothing changes.
    const CErgebnis before = r;
    // The return value is 1 here as well, so it does not tell whether a shot was stored; compare
    // the result to find out.
    EXPECT_EQ(d->InsertShots(*transferFor(4, 3)), 1);
    EXPECT_EQ(r, before);
}

TEST_F(CZudDataTest, InsertShotsKeepsGapsAndIgnoresUnknownNumbers) {
    auto d = makeRecord();
    // Keeps the untouched record for comparison, since an unknown number must leave every compared
    // field as it was, not just the results.
    const std::unique_ptr<CZudData> copy = std::make_unique<CZudData>(*d);
    EXPECT_EQ(d->InsertShots(*transferFor(77, 5)), 1);
    EXPECT_EQ(*d, *copy);
    EXPECT_EQ(d->InsertShots(*transferFor(-1, 5)), 1);
    EXPECT_EQ(*d, *copy);

    CErgebnis& r = d->Results[0]; // number "1"
    // Leaves indices 0 and 1 empty in front of a shot at index 2.
    r.SetShot(2, shotValue(80, SHOT_MANUAL));
    d->InsertShots(*transferFor(1, 2));
    EXPECT_EQ(r.GetShotState(0), SHOT_EMPTY);
    EXPECT_EQ(r.GetShotState(1), SHOT_EMPTY);
    // x 1000 and 1001 mark transfer shots 0 and 1. They follow the last shot present instead of
    // filling the gap, so the next free index is one past the last used, not the first empty one.
    EXPECT_EQ(r.m_Shots[3].m_nX, 1000);
    EXPECT_EQ(r.m_Shots[4].m_nX, 1001);
    EXPECT_EQ(r.GetNextFreeIndex(), 5);

    CErgebnis& last = d->Results[100]; // number "2"
    // An invalid shot still occupies its place. At index 19 of 20 it makes the result full, even
    // though the 19 places before it are empty.
    last.SetShot(19, shotValue(80, SHOT_INVALID));
    const CErgebnis before = last;
    d->InsertShots(*transferFor(2, 1));
    EXPECT_EQ(last, before);

    // A transfer count above 140 reads no more than the 140 shots it holds.
    CErgebnis& big = d->Results[1]; // "3"
    // Makes room for as many shots as a transfer can hold, so that the inflated count is the only
    // limit being tried.
    big.SetShotCount(140);
    auto t = transferFor(3, 140);
    t->m_wAnzahl = 60000;
    d->InsertShots(*t);
    EXPECT_EQ(big.GetNextFreeIndex(), 140);
    // A count above 140 stops at the 140 shots the result holds.
    CErgebnis& odd = d->Results[2]; // "5"
    odd.SetShotCount(500);
    d->InsertShots(*transferFor(5, 140));
    EXPECT_EQ(odd.GetNextFreeIndex(), 140);
}

TEST_F(CZudDataTest, AssignmentCopiesEverythingButKeepsTheTargetsCounts) {
    auto a = makeRecord();
    auto b = makeRecord();
    a->Anzahl = 2;
    a->Reserved1 = 9;
    a->Reserved2 = 2;
    a->Poule = QStringLiteral("B2");
    a->ReferenceDate = COleDateTime(2010, 1, 1, 12, 0, 0);
    a->ParticipantName[150] = QStringLiteral("Jansen");
    a->ParticipantStatus[7] = 2;
    a->HomeTotal = 400;
    a->VisitorTotal = 390;
    a->Results[5].SetShotCount(10);
    a->Results[5].SetShot(0, shotValue(95, SHOT_MANUAL));
    a->Results[5].Recompute();
    // Source and target now differ in shot count, 10 against 20. The assignment must leave the
    // target at 20, while the shots and the total come from the source.
    b->Results[5].SetShotCount(20);
    *b = *a;
    EXPECT_EQ(b->Anzahl, 2);
    EXPECT_EQ(b->Reserved1, 9);
    EXPECT_EQ(b->Reserved2, 2);
    EXPECT_EQ(b->Poule, QStringLiteral("B2"));
    EXPECT_EQ(b->ReferenceDate, a->ReferenceDate);
    EXPECT_EQ(b->ParticipantName[150], QStringLiteral("Jansen"));
    EXPECT_EQ(b->ParticipantStatus[7], 2);
    EXPECT_EQ(b->HomeTotal, 400);
    EXPECT_EQ(b->VisitorTotal, 390);
    EXPECT_EQ(b->Results[5].m_nCount, 20);
    // The single shot of 95 counts 9 whole rings.
    EXPECT_EQ(b->Results[5].m_nTotal, 9);
    // The two are equal although their counts are 10 and 20, because the comparison leaves the
    // shot count out.
    EXPECT_EQ(*b, *a);
}

// Assigning a record that goes afterwards hands its shot storage over: the target ends as a copy's
// assignment leaves it, the source keeps everything but its shots.
TEST_F(CZudDataTest, AssignmentFromARecordThatGoesHandsTheShotsOver) {
    auto a = makeRecord();
    a->Poule = QStringLiteral("B2");
    a->ParticipantName[150] = QStringLiteral("Jansen");
    a->Results[5].SetShotCount(10);
    a->Results[5].SetShot(0, shotValue(95, SHOT_MANUAL));
    // Index 139 lies far beyond the count of 10. The hand-over covers the whole storage, so this
    // shot must arrive too.
    a->Results[5].SetShot(139, shotValue(71));
    a->Results[5].m_Extra[2] = shotValue(33);
    a->Results[5].Recompute();
    a->Results[150].SetShot(3, shotValue(88));
    a->Results[150].Recompute();
    auto copied = makeRecord();
    auto moved = makeRecord();
    // Prepares both targets alike, so that any difference found afterwards comes from copying
    // against moving.
    for (CZudData* d : {copied.get(), moved.get()}) {
        d->Results[5].SetShotCount(20);
        d->Results[7].SetShot(1, shotValue(50)); // the source has none there
    }
    *copied = *a;
    // Moves from a second copy, because the assignment takes the shots out of its source and the
    // original should stay intact.
    auto source = std::make_unique<CZudData>(*a);
    *moved = std::move(*source);
    EXPECT_EQ(*moved, *copied);
    EXPECT_EQ(moved->ParticipantName[150], QStringLiteral("Jansen"));
    EXPECT_EQ(moved->Results[5].m_nCount, 20);
    EXPECT_EQ(moved->Results[5].GetShot(139), shotValue(71));
    EXPECT_EQ(moved->Results[5].m_nTotal, copied->Results[5].m_nTotal);
    // The target's own shot in slot 7 has to go. A move that skipped slots for which the source
    // holds no storage would leave it behind.
    EXPECT_FALSE(moved->Results[7].m_Shots.IsHeld());
    for (int i = 0; i < CZudData::kSlots; ++i)
        EXPECT_FALSE(source->Results[i].m_Shots.IsHeld()) << i;
    EXPECT_EQ(source->Poule, QStringLiteral("B2"));
    EXPECT_EQ(source->Results[5].m_nCount, 10);
    // The extra shots are not part of the storage handed over, so the source still has them.
    EXPECT_EQ(source->Results[5].m_Extra[2], shotValue(33));
}

TEST_F(CZudDataTest, EqualityLeavesOutExactlyTheNamedFields) {
    auto a = makeRecord();
    auto b = std::make_unique<CZudData>(*a);
    // Stops here if the copy already differs, since the checks below would then say nothing about
    // single fields.
    ASSERT_EQ(*a, *b);
    // Not compared.
    b->Anzahl = 1;
    b->Reserved1 = 3;
    b->Reserved2 = 4;
    b->ReferenceDate = COleDateTime(2001, 2, 3, 4, 5, 6);
    b->HomeTotal = 10;
    b->VisitorTotal = 11;
    b->Results[3].SetShotCount(10);
    b->Results[3].m_nInnerTens = 5;
    EXPECT_EQ(*a, *b);

    // Compared: each one alone makes the records differ.
    const std::vector<std::function<void(CZudData&)>> changes = {
        [](CZudData& d) { d.Poule = "x"; },
        [](CZudData& d) { d.Discipline = "x"; },
        [](CZudData& d) { d.Locatie = "x"; },
        [](CZudData& d) { d.Datum = COleDateTime(2000, 1, 1, 0, 0, 0); },
        [](CZudData& d) { d.Klasse = "x"; },
        [](CZudData& d) { d.Thuisteam = "x"; },
        [](CZudData& d) { d.Bezoekers = "x"; },
        [](CZudData& d) { d.ParticipantName[150] = "x"; },
        [](CZudData& d) { d.ParticipantNumber[199] = "x"; },
        [](CZudData& d) { d.FirstTarget[0] = "x"; },
        [](CZudData& d) { d.LastTarget[42] = "x"; },
        [](CZudData& d) { d.LicenceNumber[120] = "x"; },
        [](CZudData& d) { d.BirthDate[7] = COleDateTime(1980, 5, 5, 0, 0, 0); },
        [](CZudData& d) { d.ParticipantStatus[180] = 0; },
        [](CZudData& d) { d.Results[199].m_ShootOff[0].FromChar('9'); },
        [](CZudData& d) { d.Results[0].m_nTotal = 1; },
        [](CZudData& d) { d.Schusszahl = 10; },
        [](CZudData& d) { d.AnzeigeSchuss = 9; },
        [](CZudData& d) { d.ZeitVorkampf = 9; },
        [](CZudData& d) { d.ZeitProbe = 9; },
        [](CZudData& d) { d.ZeitWettkampf = 9; },
        [](CZudData& d) { d.LinkerRand = 9; },
        [](CZudData& d) { d.Mannschaftspunkte = 1; },
        [](CZudData& d) { d.Bezirkspunkte = 1; },
        [](CZudData& d) { d.MannschaftPAnzahl = 9; },
        [](CZudData& d) { d.PlusMannschaftsergebnis = 1; },
    };
    for (std::size_t i = 0; i < changes.size(); ++i) {
        // Starts each change from a fresh copy; otherwise an earlier difference would hide a field
        // that is missing from the comparison.
        auto c = std::make_unique<CZudData>(*a);
        changes[i](*c);
        EXPECT_NE(*a, *c) << "change " << i;
    }
    // Texts compare exactly.
    auto c = std::make_unique<CZudData>(*a);
    c->Poule = QStringLiteral("");
    EXPECT_EQ(*a, *c);
    a->Poule = QStringLiteral("Poule A");
    c->Poule = QStringLiteral("poule A");
    EXPECT_NE(*a, *c);
    // Dates compare as stored: an unchanged invalid date is the same record, though as dates two
    // invalid ones are never equal; another status or day count differs.
    a->Datum.SetStatus(COleDateTime::invalid);
    a->BirthDate[7] = COleDateTime(-1.0, COleDateTime::invalid);
    auto e = std::make_unique<CZudData>(*a);
    EXPECT_NE(a->Datum, e->Datum);
    EXPECT_EQ(*a, *e);
    // Changes the status alone and leaves the stored day count as it is.
    e->Datum.SetStatus(COleDateTime::valid);
    EXPECT_NE(*a, *e);
    e = std::make_unique<CZudData>(*a);
    // Here the status stays invalid and only the day count differs, 0 against -1.
    e->BirthDate[7] = COleDateTime(0.0, COleDateTime::invalid);
    EXPECT_NE(*a, *e);
}

TEST_F(CZudDataTest, ResetScores) {
    // With 3 pairings the constructor numbers only slots 0 to 2 and 100 to 102, so the numbers
    // expected further down in slots 3 and 4 can only come from the reset.
    Profile::WriteProfileInt("Option", "Anzahl", 3);
    auto d = makeRecord();
    d->ReferenceDate = COleDateTime(2010, 1, 1, 12, 0, 0);
    d->Poule = "P";
    d->Thuisteam = "Home";
    d->Bezoekers = "Away";
    d->Schusszahl = 10;
    for (int i = 0; i < 200; ++i) {
        d->ParticipantName[i] = QStringLiteral("N%1").arg(i);
        d->FirstTarget[i] = "1";
        d->LastTarget[i] = "2";
        d->LicenceNumber[i] = "L";
        d->BirthDate[i] = COleDateTime(1970, 1, 1, 0, 0, 0);
        d->ParticipantStatus[i] = 0;
        d->Results[i].SetShot(0, shotValue(90, SHOT_MANUAL));
        d->Results[i].SetShotCount(10);
        d->Results[i].Recompute();
    }
    // Slots beyond the first five pairings; the reset does not touch their numbers on either side.
    d->ParticipantNumber[50] = "A50";
    d->ParticipantNumber[150] = "A150";
    d->ResetScores();
    const COleDateTime today = COleDateTime(2025, 11, 15, 0, 0, 0);
    EXPECT_TRUE(d->Bezoekers.isEmpty());
    EXPECT_EQ(d->Poule, QStringLiteral("P"));
    EXPECT_EQ(d->Thuisteam, QStringLiteral("Home"));
    EXPECT_EQ(d->Schusszahl, 10);
    EXPECT_EQ(d->Datum, today);
    EXPECT_EQ(d->ReferenceDate.DateOnly(), today);
    // The home team stays for the next match: names, licences, birth dates and status are kept,
    // while targets and results are cleared. The shot count returns to 20 even though Schusszahl
    // remains 10.
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(d->ParticipantName[i], QStringLiteral("N%1").arg(i));
        EXPECT_TRUE(d->FirstTarget[i].isEmpty());
        EXPECT_TRUE(d->LastTarget[i].isEmpty());
        EXPECT_EQ(d->LicenceNumber[i], QStringLiteral("L"));
        EXPECT_EQ(d->BirthDate[i], COleDateTime(1970, 1, 1, 0, 0, 0));
        EXPECT_EQ(d->ParticipantStatus[i], 0);
        EXPECT_EQ(d->Results[i].m_nCount, 20);
        EXPECT_EQ(d->Results[i].m_nTotal, 0);
    }
    // The visitors are replaced by others, so their personal data goes back to the defaults. The
    // birth date becomes today, which matches the renewed reference date and so counts as not
    // entered.
    for (int i = 100; i < 200; ++i) {
        EXPECT_TRUE(d->ParticipantName[i].isEmpty());
        EXPECT_TRUE(d->LicenceNumber[i].isEmpty());
        EXPECT_EQ(d->BirthDate[i], today);
        EXPECT_EQ(d->ParticipantStatus[i], 1);
        EXPECT_EQ(d->Results[i].GetShotState(0), SHOT_EMPTY);
    }
    const char* expected[] = {"1", "3", "5", "7", "9"};
    const char* expectedV[] = {"2", "4", "6", "8", "10"};
    // Five pairings are numbered whatever Anzahl says; it is 3 in this test.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(d->ParticipantNumber[i], QString::fromLatin1(expected[i]));
        EXPECT_EQ(d->ParticipantNumber[100 + i], QString::fromLatin1(expectedV[i]));
    }
    EXPECT_EQ(d->ParticipantNumber[50], QStringLiteral("A50"));
    EXPECT_EQ(d->ParticipantNumber[150], QStringLiteral("A150"));
}

TEST_F(CZudDataTest, StatusTextAndBirthDate) {
    auto d = makeRecord();
    d->ParticipantStatus[0] = 0;
    d->ParticipantStatus[1] = 1;
    d->ParticipantStatus[2] = 2;
    d->ParticipantStatus[3] = 7;
    // Only 0 and 2 have a text. The normal status 1, an unknown value such as 7 and a slot outside
    // the record all give an empty one.
    EXPECT_EQ(d->GetStatusText(0), QStringLiteral("R"));
    EXPECT_TRUE(d->GetStatusText(1).isEmpty());
    EXPECT_EQ(d->GetStatusText(2), QStringLiteral("X"));
    EXPECT_TRUE(d->GetStatusText(3).isEmpty());
    EXPECT_TRUE(d->GetStatusText(200).isEmpty());

    d->ReferenceDate = COleDateTime(2010, 3, 4, 15, 30, 0);
    d->BirthDate[5] = COleDateTime(2010, 3, 4, 0, 0, 0);
    EXPECT_FALSE(d->HasBirthDate(5)); // the same date, another time
    // A difference in day, month or year is enough by itself; the three steps here change the day,
    // then the year, then the whole date.
    d->BirthDate[5] = COleDateTime(2010, 3, 5, 0, 0, 0);
    EXPECT_TRUE(d->HasBirthDate(5));
    d->BirthDate[5] = COleDateTime(2009, 3, 4, 0, 0, 0);
    EXPECT_TRUE(d->HasBirthDate(5));
    d->BirthDate[5] = COleDateTime(1975, 6, 7, 0, 0, 0);
    EXPECT_TRUE(d->HasBirthDate(5));
    d->BirthDate[5].SetStatus(COleDateTime::invalid);
    EXPECT_TRUE(d->HasBirthDate(5)); // -1 parts differ from a valid reference date
    // A null date also reads -1 for year, month and day, so it matches the invalid birth date and
    // the slot counts as having none.
    d->ReferenceDate.SetStatus(COleDateTime::null);
    EXPECT_FALSE(d->HasBirthDate(5)); // both read -1 -1 -1
    EXPECT_FALSE(d->HasBirthDate(-1));
}
