#pragma once

// How the shot picture looks: which panels the live picture shows, the face of its texts, a screen and a
// print set of twelve colours, the colours in force, and the print scale. One instance,
// TheShotPictureSettings, read directly by the target drawer, the shot-picture windows and the
// printouts. It lives in profile section "Schussbild" (BisRing and ScheibenGroesse excepted: the
// competition document copies its own into them).

#include "platform/DeviceContext.h"

#include <QString>
#include <cstdint>

// The twelve colour slots of a colour set.
enum ShotPictureColour : int {
    Hintergrund = 0,
    ScheibeWeiss = 1,
    ScheibeSchwarz = 2,
    ZiffernWeiss = 3,
    ZiffernSchwarz = 4,
    Schuss = 5,
    SchussAktiv = 6,
    SchussRand = 7,
    SchussZentrum = 8,
    Text = 9,
    TextAktiv = 10,
    HintergrundText = 11,
    kColourSlots = 12,
};

// The slot names as the profile keys use them ("Anzeige" or "Ausdruck" before each).
extern const char* const kShotPictureColourNames[kColourSlots];
extern const ColorRef kDefaultScreenColours[kColourSlots];
extern const ColorRef kDefaultPrintColours[kColourSlots];

class ShotPictureSettings {
public:
    ShotPictureSettings();

    // Both colour sets to their defaults; switches, faces and current colours stay.
    void SetDefaults();
    // 0 the screen set, any other value the print set, into the current colours.
    void SelectColourSet(int set);
    void Load();
    void Save() const;

    // The current colours.
    ColorRef Background = 0xC8D0D4;
    ColorRef NameBack = 0xFFFFFF;
    ColorRef NameText = 0x000000;
    ColorRef SerieBack = 0xFFFFFF;
    ColorRef SerieText = 0x000000;
    ColorRef TextActive = 0x0000FF;
    ColorRef ResultBack = 0xFFFFFF;
    ColorRef ResultText = 0x000000;
    ColorRef PositionBack = 0xFFFFFF;
    ColorRef PositionText = 0x000000;
    // Switches, 0 off.
    std::int32_t Name = 0;
    std::int32_t Serie10 = 0; // profile key "10erSerie"
    std::int32_t Ergebnis = 0;
    std::int32_t Schuss = 0;  // the reserved single-shot column
    std::int32_t Position = 0;
    std::int32_t Zehntel = 0;
    // Print scale, from the competition document.
    std::int32_t BisRing = 0;
    std::int32_t ScheibenGroesse = 0;
    // 0 the name panel and corner text, 1 the series, 2 the result, 3 the position panel.
    QString FontNames[4];
    ColorRef ScreenColours[kColourSlots] = {};
    ColorRef PrintColours[kColourSlots] = {};
};

extern ShotPictureSettings TheShotPictureSettings;
