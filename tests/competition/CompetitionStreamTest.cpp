#include "CompetitionSamples.h"
#include "competition/CompetitionFile.h"

#include <QDate>
#include <cstring>
#include <numeric>
#include <vector>
#include <gtest/gtest.h>

namespace {

QByteArray hex(const char* text) {
    return QByteArray::fromHex(text);
}

QByteArray u32(std::uint32_t v) {
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i)
        b[i] = char(v >> (8 * i));
    return b;
}

// Offsets in the stream of a record whose header texts are all empty.
constexpr int kPouleAt = 16;
constexpr int kDatumAt = 19;
constexpr int kWord14At = 50;

// Where the 200 result entries start in the stream of a record whose results all have 20 shots.
qsizetype resultsStart(const QByteArray& stream) {
    return stream.size() - 4 - CZudData::kSlots * samples::resultEntrySize(20);
}

QByteArray u16(std::uint16_t v) {
    return u32(v).left(2);
}

// Slot 0's participant entry follows the header of a record whose header texts are all empty.
constexpr int kFirstParticipantAt = 62;

// A shot record laid out field by field, in the order and widths of the file's table.
QByteArray shotRecord(std::uint32_t reserved, std::int32_t number, std::uint16_t state, std::uint16_t type,
                      std::uint16_t value, std::int32_t x, std::int32_t y, std::uint16_t factor,
                      std::uint32_t distance) {
    return u32(reserved) + u32(std::uint32_t(number)) + u16(state) + u16(type) + u16(value) +
           u32(std::uint32_t(x)) + u32(std::uint32_t(y)) + u16(factor) + u32(distance);
}

// Shot i of the result fixture below: every field different from every other shot's and field's.
CSchuss distinctShot(int i) {
    CSchuss s;
    s.m_dwReserved = 0x1000u + i;
    s.m_nNumber = 200 + i;
    s.m_wState = std::uint16_t(i % 4);
    s.m_wTargetType = std::uint16_t(i % 7);
    s.m_wValue = std::uint16_t(30 + i);
    s.m_nX = -(300 + i);
    s.m_nY = 400 + i;
    s.m_wFactor = std::uint16_t(500 + i);
    s.m_dwDistance = 6000u + i;
    return s;
}

QByteArray distinctShotRecord(int i) {
    return shotRecord(0x1000u + i, 200 + i, std::uint16_t(i % 4), std::uint16_t(i % 7), std::uint16_t(30 + i),
                      -(300 + i), 400 + i, std::uint16_t(500 + i), 6000u + i);
}

// Reads a stream into a new record with the defaults; expects success.
std::unique_ptr<CZudData> read(const QByteArray& stream, unsigned expected = kFileOk) {
    auto d = std::make_unique<CZudData>();
    QByteArray items;
    EXPECT_EQ(ReadCompetitionStream(stream, *d, items), expected);
    return d;
}

} // namespace

TEST(CompetitionStream, NewCompetitionBytes) {
    CZudData d;
    const QByteArray s = WriteCompetitionStream(d, QByteArray());
    EXPECT_EQ(s.left(kDatumAt).toHex(' '), hex("05000000 14000000 00000000 05000000 000000").toHex(' '));
    // The match date: valid, today at 00:00 as a day count since 30 December 1899.
    const double today = double(QDate(1899, 12, 30).daysTo(QDate(2025, 11, 15))); // the test clock's day
    QByteArray date = u32(0) + QByteArray(8, '\0');
    std::memcpy(date.data() + 4, &today, 8);
    EXPECT_EQ(s.mid(kDatumAt, 12).toHex(' '), date.toHex(' '));
    // No embedded objects: four zero bytes end the stream.
    EXPECT_EQ(s.right(4), hex("00000000"));

    d.Datum = COleDateTime(2010, 1, 1, 0, 0, 0);
    EXPECT_EQ(WriteCompetitionStream(d, QByteArray()).mid(kDatumAt, 12).toHex(' '),
              hex("00000000 00000000 609EE340").toHex(' '));
}

TEST(CompetitionStream, MeasuredShotRecord) {
    CSchuss shot = samples::measuredShot(104, 120, -35, 1250, 7);
    CArchive ar;
    shot.Serialize(ar);
    EXPECT_EQ(ar.GetBuffer().toHex(' '),
              hex("00000000 07000000 0300 0000 6800 78000000 DDFFFFFF 0A00 E2040000").toHex(' '));
    CArchive in(ar.GetBuffer());
    CSchuss back;
    back.Serialize(in);
    EXPECT_TRUE(in.IsOk());
    EXPECT_EQ(back, shot);
}

TEST(CompetitionStream, RecordSurvivesAWriteAndARead) {
    const auto saved = samples::filledCompetition();
    const QByteArray stream = WriteCompetitionStream(*saved, QByteArray());
    auto d = std::make_unique<CZudData>();
    d->MannschaftPAnzahl = 3; // not in the file: stays
    d->Mannschaftspunkte = 1;
    QByteArray items;
    ASSERT_EQ(ReadCompetitionStream(stream, *d, items), kFileOk);
    EXPECT_EQ(items, hex("00000000"));
    EXPECT_EQ(d->MannschaftPAnzahl, 3);
    EXPECT_EQ(d->Mannschaftspunkte, 1);
    d->MannschaftPAnzahl = saved->MannschaftPAnzahl;
    d->Mannschaftspunkte = saved->Mannschaftspunkte;
    EXPECT_TRUE(*d == *saved);
    // What the comparison leaves out.
    EXPECT_EQ(d->Anzahl, 4);
    EXPECT_EQ(d->Reserved1, 123456);
    EXPECT_EQ(d->Reserved2, 2);
    EXPECT_EQ(d->ReferenceDate.GetValue(), saved->ReferenceDate.GetValue());
    for (int i = 0; i < CZudData::kSlots; ++i) {
        EXPECT_EQ(d->Results[i].m_nCount, saved->Results[i].m_nCount) << i;
        EXPECT_EQ(d->Results[i].m_nInnerTens, saved->Results[i].m_nInnerTens) << i;
        for (int k = 0; k < CErgebnis::kExtraShots; ++k)
            EXPECT_EQ(d->Results[i].m_Extra[k], saved->Results[i].m_Extra[k]) << i;
    }
    EXPECT_EQ(WriteCompetitionStream(*d, items), stream);
}

TEST(CompetitionStream, ObjectListAfterTheRecord) {
    const QByteArray withoutObjects = WriteCompetitionStream(CZudData(), QByteArray());
    const QByteArray record = withoutObjects.left(withoutObjects.size() - 4);
    const QByteArray oneObject = hex("01000000 FFFF0000 0C00") + "CZudCntrItem" + hex("5A5A");
    const struct {
        QByteArray tail, items;
    } cases[] = {
        {hex("00000000"), hex("00000000")},
        // Without objects nothing after the count belongs to the competition: a save ends with it.
        {hex("00000000 DEADBEEF"), hex("00000000")},
        {oneObject, oneObject}, // objects are kept as they stand
    };
    for (const auto& c : cases) {
        auto d = std::make_unique<CZudData>();
        QByteArray items;
        ASSERT_EQ(ReadCompetitionStream(record + c.tail, *d, items), kFileOk) << c.tail.toHex().constData();
        EXPECT_EQ(items.toHex(' '), c.items.toHex(' '));
        EXPECT_EQ(WriteCompetitionStream(*d, items), record + c.items) << c.tail.toHex().constData();
    }
}

TEST(CompetitionStream, HeaderAdjustmentsOnReading) {
    const QByteArray base = WriteCompetitionStream(CZudData(), QByteArray());
    const struct Case {
        int offset;
        std::uint32_t value;
        int anzahl, plus, bezirk, schusszahl, reserved2, probe, vorkampf;
    } cases[] = {
        {0, 0x0303, 3, 1, 1, 20, 3, 10, 5},       // flags from bits 8 and 9
        {0, 0xFFFFFC05, 5, 0, 0, 20, 5, 10, 5},   // higher bits ignored
        {0, 0x000000C8, 100, 0, 0, 20, 5, 10, 5}, // 200 pairings: the record holds 100
        {4, 40, 5, 0, 0, 20, 5, 10, 5},           {4, 10, 5, 0, 0, 10, 5, 10, 5},
        {12, 9, 5, 0, 0, 20, 5, 10, 5}, // never above Anzahl
        {12, 2, 5, 0, 0, 20, 2, 10, 5},           {kWord14At, 10005, 5, 0, 0, 20, 5, 10, 5},
        {kWord14At, 3002, 5, 0, 0, 20, 5, 3, 2},
    };
    for (const Case& c : cases) {
        QByteArray s = base;
        s.replace(c.offset, 4, u32(c.value));
        const auto d = read(s);
        EXPECT_EQ(d->Anzahl, c.anzahl) << c.offset << " " << c.value;
        EXPECT_EQ(d->PlusMannschaftsergebnis, c.plus) << c.value;
        EXPECT_EQ(d->Bezirkspunkte, c.bezirk) << c.value;
        EXPECT_EQ(d->Schusszahl, c.schusszahl) << c.value;
        EXPECT_EQ(d->Reserved2, c.reserved2) << c.value;
        EXPECT_EQ(d->ZeitProbe, c.probe) << c.value;
        EXPECT_EQ(d->ZeitVorkampf, c.vorkampf) << c.value;
    }
    // Preparation 5 and sighting 10 are stored as 10005.
    EXPECT_EQ(base.mid(kWord14At, 4), u32(10005));
}

TEST(CompetitionStream, ResultCountsOnReadingKeepTheStreamInStep) {
    const QByteArray base = WriteCompetitionStream(CZudData(), QByteArray());
    const qsizetype first = resultsStart(base);
    const struct Case {
        std::int32_t count, records, expectedCount, total;
    } cases[] = {
        {30, 30, 20, 10},   // shots 10..19 count one ring each
        {150, 150, 20, 10}, // more records than the result holds: the rest are skipped
        {5, 5, 5, 0},       {0, 0, 0, 0}, {-3, 0, 0, 0}, // no records follow a negative count
    };
    for (const Case& c : cases) {
        QByteArray s = base;
        // Slot 0 gets the case, slot 1 a result of 7 shots that must still be read right.
        s.replace(first, 2 * samples::resultEntrySize(20),
                  samples::resultEntry(c.count, c.records) + samples::resultEntry(7, 7));
        const auto d = read(s);
        const CErgebnis& r = d->Results[0];
        EXPECT_EQ(r.m_nCount, c.expectedCount) << c.count;
        EXPECT_EQ(r.m_nTotal, c.total) << c.count;
        for (int k = 0; k < std::min(c.records, 140); ++k)
            EXPECT_EQ(r.m_Shots[k].m_wValue, k) << c.count << " shot " << k;
        EXPECT_EQ(d->Results[1].m_nCount, 7) << c.count;
        EXPECT_EQ(d->Results[1].m_Shots[6].m_wValue, 6) << c.count;
        EXPECT_EQ(d->Results[2].m_nCount, 20) << c.count;
    }
}

TEST(CompetitionStream, SixteenBitTextsFromAnotherWriter) {
    QByteArray s = WriteCompetitionStream(CZudData(), QByteArray());
    // "Café" as 16-bit characters in place of the empty Poule.
    s.replace(kPouleAt, 1, hex("FF FEFF 04 4300 6100 6600 E900"));
    auto d = read(s);
    EXPECT_EQ(d->Poule, QString::fromUtf8("Café"));
    EXPECT_TRUE(d->Discipline.isEmpty());
    EXPECT_EQ(d->Datum.GetValue(), CZudData().Datum.GetValue());
    // It fits the code page, so it is written back as bytes.
    EXPECT_EQ(WriteCompetitionStream(*d, QByteArray()).mid(kPouleAt, 5), hex("04 436166E9"));
}

// The fields of a participant entry, each with its own value, in the file's order: the same order
// mistaken on both the writing and the reading side would still read back, but not match these bytes.
TEST(CompetitionStream, ParticipantEntryBytes) {
    const QByteArray entry = hex("03 416E6E"           // ParticipantName "Ann"
                                 "02 3137"             // ParticipantNumber "17"
                                 "01 33"               // FirstTarget "3"
                                 "01 38"               // LastTarget "8"
                                 "04 4C2D3535"         // LicenceNumber "L-55"
                                 "05000000 00000000609EE340" // BirthDate: status 5, day 40179
                                 "02000000");          // ParticipantStatus 2
    auto d = std::make_unique<CZudData>();
    d->Poule.clear();
    d->Discipline.clear();
    d->Locatie.clear();
    d->Klasse.clear();
    d->Thuisteam.clear();
    d->Bezoekers.clear();
    for (int i = 0; i < CZudData::kSlots; ++i) {
        d->ParticipantName[i].clear();
        d->ParticipantNumber[i].clear();
    }
    auto blank = std::make_unique<CZudData>(*d);
    d->ParticipantName[0] = QStringLiteral("Ann");
    d->ParticipantNumber[0] = QStringLiteral("17");
    d->FirstTarget[0] = QStringLiteral("3");
    d->LastTarget[0] = QStringLiteral("8");
    d->LicenceNumber[0] = QStringLiteral("L-55");
    d->BirthDate[0] = COleDateTime(40179.0, static_cast<COleDateTime::DateTimeStatus>(5));
    d->ParticipantStatus[0] = 2;
    const QByteArray written = WriteCompetitionStream(*d, QByteArray());
    EXPECT_EQ(written.mid(kFirstParticipantAt, entry.size()).toHex(' '), entry.toHex(' '));

    // Read: the blank record's slot 0 (five empty texts, a date-time, a status) replaced by the entry.
    blank->BirthDate[0] = COleDateTime(1.0);
    QByteArray stream = WriteCompetitionStream(*blank, QByteArray());
    stream.replace(kFirstParticipantAt, 5 + 12 + 4, entry);
    const auto back = read(stream);
    EXPECT_EQ(back->ParticipantName[0], QStringLiteral("Ann"));
    EXPECT_EQ(back->ParticipantNumber[0], QStringLiteral("17"));
    EXPECT_EQ(back->FirstTarget[0], QStringLiteral("3"));
    EXPECT_EQ(back->LastTarget[0], QStringLiteral("8"));
    EXPECT_EQ(back->LicenceNumber[0], QStringLiteral("L-55"));
    EXPECT_EQ(static_cast<std::uint32_t>(back->BirthDate[0].GetStatus()), 5u);
    EXPECT_EQ(back->BirthDate[0].GetValue(), 40179.0);
    EXPECT_EQ(back->ParticipantStatus[0], 2);
    EXPECT_TRUE(back->ParticipantName[1].isEmpty());
    // The status a file brought goes back out unchanged.
    EXPECT_EQ(WriteCompetitionStream(*back, QByteArray()).mid(kFirstParticipantAt, entry.size()).toHex(' '),
              entry.toHex(' '));
}

// A result entry: the count, the counted shots, the 5 shoot-off shots, the 10 further shots, every
// shot record different.
TEST(CompetitionStream, ResultEntryBytes) {
    QByteArray entry = u32(3);
    for (int i = 0; i < 3 + CErgebnis::kShootOffShots + CErgebnis::kExtraShots; ++i)
        entry += distinctShotRecord(i);
    ASSERT_EQ(entry.size(), 4 + 18 * 28);

    CErgebnis r;
    r.SetShotCount(3);
    for (int i = 0; i < 3; ++i)
        r.SetShot(i, distinctShot(i));
    for (int k = 0; k < CErgebnis::kShootOffShots; ++k)
        r.m_ShootOff[k] = distinctShot(3 + k);
    for (int k = 0; k < CErgebnis::kExtraShots; ++k)
        r.m_Extra[k] = distinctShot(3 + CErgebnis::kShootOffShots + k);
    CArchive out;
    r.Serialize(out);
    EXPECT_EQ(out.GetBuffer().toHex(' '), entry.toHex(' '));

    CArchive in(entry);
    CErgebnis back;
    back.Serialize(in);
    ASSERT_TRUE(in.IsOk());
    EXPECT_EQ(in.Remaining(), 0);
    EXPECT_EQ(back.GetShotCount(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(back.GetShot(i), distinctShot(i)) << i;
    EXPECT_EQ(back.GetShot(3), CSchuss()) << "past the count";
    for (int k = 0; k < CErgebnis::kShootOffShots; ++k)
        EXPECT_EQ(back.m_ShootOff[k], distinctShot(3 + k)) << k;
    for (int k = 0; k < CErgebnis::kExtraShots; ++k)
        EXPECT_EQ(back.m_Extra[k], distinctShot(3 + CErgebnis::kShootOffShots + k)) << k;
}

// A file's empty places are read without shot storage, its shooters' places with theirs, and a
// record written again gives the same bytes.
TEST(CompetitionStream, EmptyPlacesAreReadWithoutShotStorage) {
    auto saved = std::make_unique<CZudData>();
    saved->Results[1].SetShot(4, distinctShot(4));
    saved->Results[150].SetShot(0, distinctShot(0));
    saved->Results[150].Recompute();
    const QByteArray stream = WriteCompetitionStream(*saved, QByteArray());
    const auto d = read(stream);
    ASSERT_TRUE(d);
    for (int i = 0; i < CZudData::kSlots; ++i)
        EXPECT_EQ(d->Results[i].m_Shots.IsHeld(), i == 1 || i == 150) << i;
    EXPECT_EQ(d->Results[1].GetShot(4), distinctShot(4));
    EXPECT_EQ(d->Results[150].GetShot(0), distinctShot(0));
    EXPECT_EQ(d->Results[150].m_nTotal, saved->Results[150].m_nTotal);
    EXPECT_EQ(WriteCompetitionStream(*d, QByteArray()), stream);
}

// A result's counted shots read the same whether the place had no storage (taken at the first
// shot that is not empty, wherever it comes) or held shots already; shots past the count are left
// as they were, and a place whose records are all empty stays without storage.
TEST(CompetitionStream, ResultShotsReadAlikeIntoPlacesWithAndWithoutStorage) {
    std::vector<int> every(20);
    std::iota(every.begin(), every.end(), 0);
    const struct Case {
        const char* name;
        std::vector<int> written; // the counted shots that are not empty
    } cases[] = {
        {"none", {}}, {"first", {0}}, {"after-empty-ones", {13, 14, 19}}, {"last", {19}}, {"every", every},
    };
    for (const Case& c : cases) {
        CErgebnis saved;
        for (int i : c.written)
            saved.SetShot(i, distinctShot(i));
        saved.Recompute();
        CArchive out;
        saved.Serialize(out);

        CErgebnis fresh;
        CErgebnis holding; // shots inside and past the count, all to be read over or kept
        holding.SetShot(5, distinctShot(40));
        holding.SetShot(20, distinctShot(41));
        holding.SetShot(139, distinctShot(42));
        for (CErgebnis* r : {&fresh, &holding}) {
            CArchive in(out.GetBuffer());
            r->Serialize(in);
            ASSERT_TRUE(in.IsOk()) << c.name;
            EXPECT_EQ(in.Remaining(), 0) << c.name;
            for (int i = 0; i < 20; ++i)
                EXPECT_EQ(r->GetShot(i), saved.GetShot(i)) << c.name << " shot " << i;
            EXPECT_EQ(r->m_nTotal, saved.m_nTotal) << c.name;
        }
        EXPECT_EQ(fresh.m_Shots.IsHeld(), !c.written.empty()) << c.name;
        for (int i = 20; i < CErgebnis::kShots; ++i)
            EXPECT_EQ(fresh.GetShot(i), CSchuss()) << c.name << " shot " << i;
        EXPECT_EQ(holding.GetShot(20), distinctShot(41)) << c.name;
        EXPECT_EQ(holding.GetShot(139), distinctShot(42)) << c.name;
        CArchive again;
        fresh.Serialize(again);
        EXPECT_EQ(again.GetBuffer(), out.GetBuffer()) << c.name;
    }
}

// A shot record the stream ends inside gives the fields that are there, zeros after them, and the
// stream's end as the failure; a whole record after it is not read.
TEST(CompetitionStream, ShotRecordCutShort) {
    const QByteArray record = distinctShotRecord(1);
    CArchive in(record.left(10));
    CSchuss s;
    s.Read(in);
    EXPECT_EQ(in.GetError(), CArchive::endOfFile);
    EXPECT_EQ(s.m_dwReserved, 0x1001u);
    EXPECT_EQ(s.m_nNumber, 201);
    EXPECT_EQ(s.m_wState, 1);
    EXPECT_EQ(s.m_wTargetType, 0);
    EXPECT_EQ(s.m_nX, 0);
    EXPECT_EQ(s.m_dwDistance, 0u);

    // After an earlier failure every field reads as 0 and nothing is consumed.
    CArchive failed(record);
    EXPECT_FALSE(failed.Require(29));
    CSchuss after = distinctShot(3);
    after.Read(failed);
    CSchuss zeros;
    zeros.m_wState = 0;
    EXPECT_EQ(after, zeros);
    EXPECT_EQ(failed.GetPosition(), 0);
}
