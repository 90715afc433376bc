/*
 * Keeps the shot picture's look and moves it between memory and the profile. Two stored colour
 * sets feed one set of current colours, which changes only when SelectColourSet copies from a set.
 * Load ends with that step for the screen, so code that prints has to select the print set itself
 * and the screen set again afterwards.
 */
#include "competition/ShotPictureSettings.h"

#include "platform/Profile.h"

#include <algorithm>

ShotPictureSettings TheShotPictureSettings;

// The order must follow ShotPictureColour, since the slot number picks the name. The names are
// part of the profile keys, so changing one loses the colour stored under it.
const char* const kShotPictureColourNames[kColourSlots] = {
    "Hintergrund", "ScheibeWeiss", "ScheibeSchwarz", "ZiffernWeiss", "ZiffernSchwarz", "Schuss",
    "SchussAktiv", "SchussRand",  "SchussZentrum",  "Text",         "TextAktiv",      "HintergrundText",
};

const ColorRef kDefaultScreenColours[kColourSlots] = {
    0xC0C0C0, 0xFFFFFF, 0x000000, 0xFFFFFF, 0x000000, 0x0000FF,
    0x00FF00, 0x00FFFF, 0xFFFF00, 0x000000, 0x0000FF, 0xFFFFFF,
};

// Differs from the screen set only in ScheibeSchwarz, 0x404040 instead of 0x000000.
const ColorRef kDefaultPrintColours[kColourSlots] = {
    0xC0C0C0, 0xFFFFFF, 0x404040, 0xFFFFFF, 0x000000, 0x0000FF,
    0x00FF00, 0x00FFFF, 0xFFFF00, 0x000000, 0x0000FF, 0xFFFFFF,
};

namespace {

const QString kSection = QStringLiteral("Schussbild");

// Slot 0 gives "AnzeigeHintergrund" here and "AusdruckHintergrund" in PrintKey.
QString ScreenKey(int slot) {
    return QStringLiteral("Anzeige") + QLatin1String(kShotPictureColourNames[slot]);
}

QString PrintKey(int slot) {
    return QStringLiteral("Ausdruck") + QLatin1String(kShotPictureColourNames[slot]);
}

int Read(const char* key, int defaultValue) {
    return Profile::GetProfileInt(kSection, QString::fromLatin1(key), defaultValue);
}

void Write(const char* key, int value) {
    Profile::WriteProfileInt(kSection, QString::fromLatin1(key), value);
}

} // namespace

// The current colours keep their member initialisers until SelectColourSet runs.
ShotPictureSettings::ShotPictureSettings() {
    std::fill(std::begin(FontNames), std::end(FontNames), QStringLiteral("Arial"));
    SetDefaults();
}

void ShotPictureSettings::SetDefaults() {
    std::copy(std::begin(kDefaultScreenColours), std::end(kDefaultScreenColours), ScreenColours);
    std::copy(std::begin(kDefaultPrintColours), std::end(kDefaultPrintColours), PrintColours);
}

void ShotPictureSettings::SelectColourSet(int set) {
    const ColorRef* c = set == 0 ? ScreenColours : PrintColours;
    Background = c[Hintergrund];
    NameBack = SerieBack = ResultBack = PositionBack = c[HintergrundText];
    NameText = SerieText = ResultText = PositionText = c[Text];
    TextActive = c[TextAktiv];
}

void ShotPictureSettings::Load() {
    Name = Read("Name", 1);
    Serie10 = Read("10erSerie", 1);
    Ergebnis = Read("Ergebnis", 1);
    Schuss = Read("Schuss", 0);
    Position = Read("Position", 1);
    Zehntel = Read("Zehntel", 1);
    const QString face = Profile::GetProfileString(kSection, QStringLiteral("Font"), QStringLiteral("Arial"));
    std::fill(std::begin(FontNames), std::end(FontNames), face);
    // Each read below falls back on the entry already in the array. Without this reset, a second
    // Load would keep old colours for keys the profile lacks.
    SetDefaults();
    for (int k = 0; k < kColourSlots; ++k) {
        ScreenColours[k] = ColorRef(Profile::GetProfileInt(kSection, ScreenKey(k), int(ScreenColours[k])));
        PrintColours[k] = ColorRef(Profile::GetProfileInt(kSection, PrintKey(k), int(PrintColours[k])));
    }
    SelectColourSet(0);
}

void ShotPictureSettings::Save() const {
    Write("Name", Name);
    Write("10erSerie", Serie10);
    Write("Ergebnis", Ergebnis);
    Write("Schuss", Schuss);
    Write("Position", Position);
    Write("Zehntel", Zehntel);
    // One face is stored for all four texts: Load spreads it again, so differences in entries 1 to
    // 3 do not survive.
    Profile::WriteProfileString(kSection, QStringLiteral("Font"), FontNames[0]);
    for (int k = 0; k < kColourSlots; ++k) {
        Profile::WriteProfileInt(kSection, ScreenKey(k), int(ScreenColours[k]));
        Profile::WriteProfileInt(kSection, PrintKey(k), int(PrintColours[k]));
    }
}
