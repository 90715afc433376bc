#pragma once

// Records and stream pieces shared by the competition-file tests.

#include "competition/CZudData.h"
#include "platform/Archive.h"
#include "fixtures/ShotBuilders.h"

#include <QByteArray>
#include <QString>
#include <memory>

namespace samples {

inline CSchuss measuredShot(std::uint16_t value, int x, int y, std::uint32_t distance, std::int32_t number) {
    return fixtures::MeasuredShot(value, x, y, distance, 0, 10, number);
}

// Every field the file holds set to something other than its default, in every one of the 200 slots.
inline std::unique_ptr<CZudData> filledCompetition() {
    auto d = std::make_unique<CZudData>();
    d->Anzahl = 4;
    d->Schusszahl = 10;
    d->AnzeigeSchuss = 7;
    d->ZeitVorkampf = 3;
    d->ZeitProbe = 15;
    d->ZeitWettkampf = 45;
    d->LinkerRand = 77;
    d->Reserved1 = 123456;
    d->Reserved2 = 2;
    d->Bezirkspunkte = 1;
    d->PlusMannschaftsergebnis = 1;
    d->Poule = QStringLiteral("Poule A");
    d->Discipline = QStringLiteral("Luchtgeweer");
    d->Locatie = QString::fromUtf8("Café „De Roos“"); // Windows-1252 holds the quotes
    d->Datum = COleDateTime(2010, 1, 1, 0, 0, 0);
    d->ReferenceDate = COleDateTime(2009, 12, 31, 18, 30, 15);
    d->Klasse = QStringLiteral("Hoofdklasse");
    d->Thuisteam = QString::fromUtf8("Łódź");      // does not fit: written as 16-bit characters
    d->Bezoekers = QString(300, QLatin1Char('b')); // needs the 3-byte length prefix
    for (int i = 0; i < CZudData::kSlots; ++i) {
        d->ParticipantName[i] = QStringLiteral("Deelnemer %1").arg(i);
        d->ParticipantNumber[i] = QString::number(1000 + i);
        d->FirstTarget[i] = QString::number(i % 30);
        d->LastTarget[i] = QString::number(i % 30 + 1);
        d->LicenceNumber[i] = QStringLiteral("L%1").arg(i * 13);
        d->BirthDate[i] = COleDateTime(1950 + i % 50, 1 + i % 12, 1 + i % 28, 0, 0, 0);
        d->ParticipantStatus[i] = i % 3;
        CErgebnis& r = d->Results[i];
        r.m_nCount = i % 2 ? 10 : 20;
        // Only the counted shots are stored.
        for (int k = 0; k < r.m_nCount; ++k)
            r.m_Shots[k] =
                measuredShot(std::uint16_t(80 + (i + k) % 30), i - k, k - i, 1000u + i + k, 1000 + i);
        r.m_ShootOff[i % 5].FromChar('9');
        r.m_Extra[i % 10].SetValue(std::uint16_t(i));
        r.Recompute();
    }
    d->BirthDate[7].SetStatus(COleDateTime::null);
    d->HomeTotal = 0;
    d->VisitorTotal = 0;
    return d;
}

// One result entry as a writer would store it: the count, that many shot records (shot k with value
// k), then 15 empty shoot-off and further records.
inline QByteArray resultEntry(std::int32_t count, std::int32_t records) {
    CArchive ar;
    ar << count;
    for (int k = 0; k < records; ++k) {
        CSchuss s;
        s.SetValue(std::uint16_t(k));
        s.Serialize(ar);
    }
    CSchuss empty;
    for (int k = 0; k < 15; ++k)
        empty.Serialize(ar);
    return ar.GetBuffer();
}

// Size of a result entry holding n shot records.
inline qsizetype resultEntrySize(int n) {
    return 4 + (n + 15) * 28;
}

} // namespace samples
