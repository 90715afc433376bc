#pragma once

#include <cstdint>

// What the competition options dialog edits: the eleven match settings of the record and the nine
// print and display options of the document. The command presets them and takes them back on OK.
struct CompetitionOptions {
    std::int32_t Anzahl = 5;
    std::int32_t Schusszahl = 20;
    std::int32_t Ausgabeform = 3; // selection index of the print layout
    std::int32_t AnzeigeSchuss = 3;
    std::int32_t ZeitVorkampf = 5;
    std::int32_t ZeitWettkampf = 60;
    std::int32_t LinkerRand = 180;
    std::int32_t Mannschaftspunkte = 0;
    std::int32_t Bezirkspunkte = 0;
    std::int32_t ZeitProbe = 10;
    std::int32_t MannschaftPAnzahl = 1;
    std::int32_t MitZehntel = 1;
    std::int32_t EinzelListe = 2; // selection index
    std::int32_t Position = 1;
    std::int32_t SchussRichtung = 1;
    std::int32_t Anzahl10_9_8 = 1;
    std::int32_t Rahmen = 1;
    std::int32_t BisRing = 0;         // selection index: 0 automatic, 1..7
    std::int32_t ScheibenGroesse = 1; // selection index: 0 automatic, 1 standard
    std::int32_t PlusMannschaftsergebnis = 0;
};
