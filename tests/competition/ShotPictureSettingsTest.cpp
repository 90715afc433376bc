// The shot-picture settings: construction values, the profile section "Schussbild", the colour sets,
// and the document's print scale.
#include "competition/CZudDoc.h"
#include "competition/ShotPictureSettings.h"
#include "platform/Profile.h"
#include "support/GlobalGuard.h"

#include <QSettings>
#include <gtest/gtest.h>

namespace {
// The tests read this section directly through Profile, so a section name changed in Save makes
// the key checks fail even if Load still agrees with it.
const QString kSection = QStringLiteral("Schussbild");
}

TEST(ShotPictureSettings, ConstructionHasAllPanelsOffAndTheDefaultColourSets) {
    const ShotPictureSettings s;
    // No Load here: the current colours at construction are not the screen set's. Background is
    // 0xC8D0D4 now and becomes 0xC0C0C0 once Load puts the screen set in force.
    EXPECT_EQ(s.Background, 0xC8D0D4u);
    EXPECT_EQ(s.TextActive, 0x0000FFu);
    EXPECT_EQ(s.Name + s.Serie10 + s.Ergebnis + s.Schuss + s.Position + s.Zehntel, 0);
    for (const QString& face : s.FontNames) EXPECT_EQ(face, QStringLiteral("Arial"));
    EXPECT_EQ(s.ScreenColours[ScheibeSchwarz], 0x000000u);
    EXPECT_EQ(s.PrintColours[ScheibeSchwarz], 0x404040u);
    EXPECT_EQ(s.ScreenColours[SchussZentrum], 0xFFFF00u);
}

TEST(ShotPictureSettings, LoadWithoutASectionGivesPanelsOnTenthsOnArialAndDefaults) {
    const testsupport::GlobalGuard keepSettings(TheShotPictureSettings);
    ShotPictureSettings s;
    s.Load();
    EXPECT_EQ(s.Name, 1);
    EXPECT_EQ(s.Serie10, 1);
    EXPECT_EQ(s.Ergebnis, 1);
    // Schuss is the one display setting here that stays 0 without a stored value; it is also more
    // than an on/off flag, as the save test stores 7 in it.
    EXPECT_EQ(s.Schuss, 0);
    EXPECT_EQ(s.Position, 1);
    EXPECT_EQ(s.Zehntel, 1);
    for (int k = 0; k < kColourSlots; ++k) {
        EXPECT_EQ(s.ScreenColours[k], kDefaultScreenColours[k]);
        EXPECT_EQ(s.PrintColours[k], kDefaultPrintColours[k]);
    }
    // the screen set is in force: light grey background, white text background
    EXPECT_EQ(s.Background, 0xC0C0C0u);
    EXPECT_EQ(s.NameBack, 0xFFFFFFu);
}

TEST(ShotPictureSettings, SaveWritesEveryKeyAndLoadReadsThemBack) {
    const testsupport::GlobalGuard keepSettings(TheShotPictureSettings);
    ShotPictureSettings s;
    // Loading first turns the panels on, so Ergebnis, which is not changed below, must come back
    // as 1 rather than the constructed 0.
    s.Load();
    s.Name = 0;
    s.Serie10 = 0;
    s.Schuss = 7;
    s.Zehntel = 0;
    // Only the first face is changed: Save stores a single Font key, and Load gives that face to
    // every entry of FontNames.
    s.FontNames[0] = QStringLiteral("Courier New");
    for (int k = 0; k < kColourSlots; ++k) {
        // Each slot gets its own colour, and the last digit tells the sets apart: screen slot 11
        // gives 0x0B0001, print slot 8 gives 0x000802. A key paired with the wrong slot or set
        // therefore shows up in the checks below.
        s.ScreenColours[k] = ColorRef(0x010000 * k + 1);
        s.PrintColours[k] = ColorRef(0x000100 * k + 2);
    }
    s.Save();
    // The fallback of -1 separates a stored 0 from a missing key.
    EXPECT_EQ(Profile::GetProfileInt(kSection, QStringLiteral("10erSerie"), -1), 0);
    EXPECT_EQ(Profile::GetProfileInt(kSection, QStringLiteral("AnzeigeHintergrundText"), -1), 0x0B0001);
    EXPECT_EQ(Profile::GetProfileInt(kSection, QStringLiteral("AusdruckSchussZentrum"), -1), 0x000802);
    EXPECT_EQ(Profile::GetProfileString(kSection, QStringLiteral("Font")), QStringLiteral("Courier New"));

    // A fresh object, so the values can only have come through the profile.
    ShotPictureSettings t;
    t.Load();
    EXPECT_EQ(t.Name, 0);
    EXPECT_EQ(t.Serie10, 0);
    EXPECT_EQ(t.Ergebnis, 1);
    EXPECT_EQ(t.Schuss, 7);
    EXPECT_EQ(t.Zehntel, 0);
    for (const QString& face : t.FontNames) EXPECT_EQ(face, QStringLiteral("Courier New"));
    for (int k = 0; k < kColourSlots; ++k) {
        EXPECT_EQ(t.ScreenColours[k], s.ScreenColours[k]);
        EXPECT_EQ(t.PrintColours[k], s.PrintColours[k]);
    }
    // BisRing and ScheibenGroesse belong to the document, not to this section
    EXPECT_FALSE(Profile::HasProfileEntry(kSection, QStringLiteral("BisRing")));
}

TEST(ShotPictureSettings, SelectColourSetFillsTheCurrentColoursFromOneSet) {
    const testsupport::GlobalGuard keepSettings(TheShotPictureSettings);
    ShotPictureSettings s;
    for (int k = 0; k < kColourSlots; ++k) {
        s.ScreenColours[k] = ColorRef(0x100 + k);
        s.PrintColours[k] = ColorRef(0x200 + k);
    }
    // 0 picks the screen set; 1 and 5 both pick the print set, so the argument is not an index.
    // The print set, selected last, stays in force for the checks after the loop.
    for (const int set : {0, 1, 5}) {
        s.SelectColourSet(set);
        const ColorRef base = set == 0 ? 0x100 : 0x200;
        EXPECT_EQ(s.Background, base + Hintergrund);
        for (const ColorRef c : {s.NameBack, s.SerieBack, s.ResultBack, s.PositionBack})
            EXPECT_EQ(c, base + HintergrundText);
        for (const ColorRef c : {s.NameText, s.SerieText, s.ResultText, s.PositionText})
            EXPECT_EQ(c, base + Text);
        EXPECT_EQ(s.TextActive, base + TextAktiv);
    }
    // SetDefaults restores the sets only
    s.Zehntel = 1;
    // The current colours are left alone, so Background still holds the print value 0x200 +
    // Hintergrund until a set is selected again.
    s.SetDefaults();
    EXPECT_EQ(s.ScreenColours[Schuss], 0x0000FFu);
    EXPECT_EQ(s.Background, 0x200u + Hintergrund);
    EXPECT_EQ(s.Zehntel, 1);
}

TEST(ShotPictureSettings, TheDocumentCopiesItsPrintScaleIntoTheSettings) {
    const testsupport::GlobalGuard keepSettings(TheShotPictureSettings);
    // The profile must be filled before the document is constructed, because construction alone
    // has to bring 4 and 0 into the global settings. Those start at 0 and 1, so values left
    // unchanged would fail.
    Profile::WriteProfileInt(QStringLiteral("Option"), QStringLiteral("BisRing"), 4);
    Profile::WriteProfileInt(QStringLiteral("Option"), QStringLiteral("ScheibenGroesse"), 0);
    TheShotPictureSettings.BisRing = 0;
    TheShotPictureSettings.ScheibenGroesse = 1;
    CZudDoc doc;
    EXPECT_EQ(TheShotPictureSettings.BisRing, 4);
    EXPECT_EQ(TheShotPictureSettings.ScheibenGroesse, 0);
    // Assigning the member changes only the document; the call that follows carries the 2 over to
    // the global settings.
    doc.BisRing = 2;
    doc.CopyPrintScaleToShotPictureSettings();
    EXPECT_EQ(TheShotPictureSettings.BisRing, 2);
}
