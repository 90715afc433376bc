/*
 * Stores and loads the record as packed settings, header, participant slots and finally the
 * results. Both branches must keep the same order and packing. Loading also bounds the counts that
 * other methods rely on. Mannschaftspunkte, MannschaftPAnzahl and the two team totals are not
 * transferred here and keep their values on loading.
 */
#include "competition/CZudData.h"

#include "platform/Archive.h"

namespace {
constexpr std::uint32_t kPlusFlag = 0x100;
constexpr std::uint32_t kBezirkFlag = 0x200;
} // namespace

void CZudData::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        // The number of pairings takes the low byte and the flags the bits above it: 5 pairings
        // with both flags give 0x305. The flags keep only zero or not zero, so any other value
        // comes back as 1.
        std::uint32_t word1 = static_cast<std::uint32_t>(UsedPairings()) & 0xFF;
        if (PlusMannschaftsergebnis) word1 |= kPlusFlag;
        if (Bezirkspunkte) word1 |= kBezirkFlag;
        ar << word1 << Schusszahl << Reserved1 << Reserved2;
        ar << Poule << Discipline << Locatie << Datum << Klasse << Thuisteam << Bezoekers << ReferenceDate;
        // Two times share one number: 10 and 5 are stored as 10005 and split again by / 1000 and %
        // 1000. This holds only while ZeitVorkampf is within 0..999.
        const std::uint32_t times =
            static_cast<std::uint32_t>(ZeitProbe) * 1000u + static_cast<std::uint32_t>(ZeitVorkampf);
        ar << AnzeigeSchuss << times << ZeitWettkampf << LinkerRand;
        for (int i = 0; i < kSlots; ++i)
            ar << ParticipantName[i] << ParticipantNumber[i] << FirstTarget[i] << LastTarget[i]
               << LicenceNumber[i] << BirthDate[i] << ParticipantStatus[i];
    } else {
        std::uint32_t word1 = 0;
        ar >> word1;
        Anzahl = BoundAnzahl(word1 & 0xFF);
        PlusMannschaftsergebnis = (word1 & kPlusFlag) ? 1 : 0;
        Bezirkspunkte = (word1 & kBezirkFlag) ? 1 : 0;
        ar >> Schusszahl >> Reserved1 >> Reserved2;
        if (Schusszahl > kMaxSchusszahl) Schusszahl = kMaxSchusszahl;
        // Anzahl is already bounded here, so Reserved2 cannot exceed the pairings held.
        if (Reserved2 > Anzahl) Reserved2 = Anzahl;
        ar >> Poule >> Discipline >> Locatie >> Datum >> Klasse >> Thuisteam >> Bezoekers >> ReferenceDate;
        std::uint32_t times = 0;
        ar >> AnzeigeSchuss >> times >> ZeitWettkampf >> LinkerRand;
        ZeitProbe = static_cast<std::int32_t>(times / 1000);
        ZeitVorkampf = static_cast<std::int32_t>(times % 1000);
        for (int i = 0; i < kSlots; ++i)
            ar >> ParticipantName[i] >> ParticipantNumber[i] >> FirstTarget[i] >> LastTarget[i] >>
                LicenceNumber[i] >> BirthDate[i] >> ParticipantStatus[i];
    }
    for (CErgebnis& r : Results)
        r.Serialize(ar);
}
