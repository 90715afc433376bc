#include "ZudDocFixture.h"
#include "competition/CompetitionOptions.h"
#include "fixtures/PictureWindowStandIn.h"
#include "platform/Profile.h"
#include "resources/CommandIds.h"

using zuddoc::DocFixture;

namespace {

using CompetitionOptionsCommand = DocFixture;

// The keys are saved in two groups, each written as a whole: a change to one option writes its
// entire group and leaves the other alone. Ausgabeform belongs to the match group although it
// concerns printing.
const char* const kPrintKeys[] = {"MitZehntel", "SchussRichtung", "EinzelListe", "Position",
                                  "BisRing",    "ScheibenGroesse", "Anzahl10_9_8", "Rahmen"};
const char* const kMatchKeys[] = {"Anzahl",        "Schusszahl",        "AnzeigeSchuss",     "ZeitVorkampf",
                                  "ZeitProbe",     "ZeitWettkampf",     "Ausgabeform",       "LinkerRand",
                                  "Mannschaftspunkte", "Bezirkspunkte", "MannschaftPAnzahl", "PlusMannschaftsergebnis"};

int option(const char* key) {
    // -999 is returned for a missing key and equals none of the values expected here, so an absent
    // key cannot pass for a stored one.
    return Profile::GetProfileInt(QStringLiteral("Option"), QString::fromLatin1(key), -999);
}
bool written(const char* key) {
    return Profile::HasProfileEntry(QStringLiteral("Option"), QString::fromLatin1(key));
}

using fixtures::PictureWindowStandIn;

// The dialog as the operator would use it: sees the preset, changes it, answers.
struct OptionsDialogScript {
    // Copied before the constructor body replaces the hook, so the destructor can put the previous
    // hooks back for later tests.
    DocumentWindows saved = TheDocumentWindows();
    CompetitionOptions preset;
    int runs = 0;
    OptionsDialogScript(std::function<void(CompetitionOptions&)> edit, int answer = IDOK) {
        // The hook captures this, so the script object must stay in place and outlive every
        // command that may open the dialog.
        TheDocumentWindows().runCompetitionOptions = [this, edit, answer](CZudDoc*, CompetitionOptions& o) {
            ++runs;
            // Recorded before edit runs, so preset holds what the document offered and not the
            // answer.
            preset = o;
            edit(o);
            return answer;
        };
    }
    ~OptionsDialogScript() { TheDocumentWindows() = saved; }
};

} // namespace

TEST_F(CompetitionOptionsCommand, ANewCompetitionWithoutOptionValuesPresetsTheDefaults) {
    OptionsDialogScript dialog([](CompetitionOptions&) {}, IDCANCEL);
    CZudDoc* doc = newDoc();
    // Sent through command routing, which also covers the mapping from the identifier to the
    // handler; the other tests call the handler directly.
    doc->OnCmdMsg(ID_CONFIGURE_COMPETITION);
    ASSERT_EQ(dialog.runs, 1);
    const CompetitionOptions& p = dialog.preset;
    EXPECT_EQ(p.Anzahl, 5);
    EXPECT_EQ(p.ZeitWettkampf, 60);
    EXPECT_EQ(p.Ausgabeform, 3); // "Comp. Bericht"
    EXPECT_EQ(p.ZeitVorkampf, 5);
    EXPECT_EQ(p.ZeitProbe, 10);
    EXPECT_EQ(p.AnzeigeSchuss, 3);
    EXPECT_EQ(p.LinkerRand, 180);
    EXPECT_EQ(p.MannschaftPAnzahl, 1);
    EXPECT_EQ(p.EinzelListe, 2);
    EXPECT_EQ(p.BisRing, 0);
    EXPECT_EQ(p.ScheibenGroesse, 1);
    // Five on/off options added up: with values of 0 or 1, a sum of 5 means that all are on.
    EXPECT_EQ(p.MitZehntel + p.SchussRichtung + p.Position + p.Anzahl10_9_8 + p.Rahmen, 5);
    EXPECT_EQ(p.Mannschaftspunkte + p.Bezirkspunkte + p.PlusMannschaftsergebnis, 0);
    // Cancel changes nothing and writes nothing.
    for (const char* key : kPrintKeys)
        EXPECT_FALSE(written(key)) << key;
    EXPECT_EQ(sheetOf(doc)->builds, 0);
}

TEST_F(CompetitionOptionsCommand, OnlyAPrintOptionChangedWritesThePrintKeysAndRebuildsNothing) {
    OptionsDialogScript dialog([](CompetitionOptions& o) { o.Rahmen = 0; });
    CZudDoc* doc = newDoc();
    doc->m_Data.Anzahl = 3; // the preset comes from the record, not from the profile
    PictureWindowStandIn picture;
    doc->m_pGrafik = &picture;
    doc->OnConfigureCompetition();
    doc->m_pGrafik = nullptr;

    EXPECT_EQ(doc->Rahmen, 0);
    EXPECT_EQ(dialog.preset.Anzahl, 3);
    for (const char* key : kPrintKeys)
        EXPECT_TRUE(written(key)) << key;
    EXPECT_EQ(option("Rahmen"), 0);
    EXPECT_EQ(option("EinzelListe"), 2);
    for (const char* key : kMatchKeys)
        EXPECT_FALSE(written(key)) << key;
    EXPECT_EQ(sheetOf(doc)->builds, 0);
    EXPECT_TRUE(picture.calls.empty());
}

TEST_F(CompetitionOptionsCommand, OnlyThePrintLayoutChangedWritesEveryMatchKeyAndRebuildsTheSheets) {
    OptionsDialogScript dialog([](CompetitionOptions& o) { o.Ausgabeform = 1; });
    CZudDoc* doc = newDoc();
    // Set in the record only and left alone by the dialog. Finding 75 in the profile afterwards
    // shows that unchanged settings of the group are saved too, with this competition's values.
    doc->m_Data.ZeitWettkampf = 75;
    PictureWindowStandIn picture;
    doc->m_pGrafik = &picture;
    doc->OnConfigureCompetition();
    doc->m_pGrafik = nullptr;

    EXPECT_EQ(doc->Ausgabeform, 1);
    for (const char* key : kMatchKeys)
        EXPECT_TRUE(written(key)) << key;
    EXPECT_EQ(option("Ausgabeform"), 1);
    EXPECT_EQ(option("ZeitWettkampf"), 75);
    EXPECT_EQ(option("Anzahl"), 5);
    EXPECT_EQ(option("LinkerRand"), 180);
    EXPECT_EQ(sheetOf(doc)->builds, 1);
    // The order counts as well: layout first, then fonts, then the repaint.
    EXPECT_EQ(picture.calls, (std::vector<QString>{"CalcLayout", "CreateFonts", "InvalidateAll"}));
}

TEST_F(CompetitionOptionsCommand, MatchSettingsGoIntoThisRecordAndTheNextNewCompetitionOnly) {
    // Opened before the settings change, so it shows that an answer given for one document does
    // not reach another that is already open.
    CZudDoc* other = newDoc();
    OptionsDialogScript dialog([](CompetitionOptions& o) {
        o.Anzahl = 4;
        o.Schusszahl = 10;
        o.AnzeigeSchuss = 0;
        o.ZeitVorkampf = 2;
        o.ZeitProbe = 7;
        o.ZeitWettkampf = 45;
        o.LinkerRand = 80;
        o.Mannschaftspunkte = 1;
        o.Bezirkspunkte = 1;
        o.MannschaftPAnzahl = 2;
        o.PlusMannschaftsergebnis = 1;
        o.BisRing = 4;
    });
    CZudDoc* doc = newDoc();
    // The name is still only in the sheet's input. It has to be in the record after the command,
    // or rebuilding the sheet would lose what was typed.
    sheetOf(doc)->pendingNames[2] = QStringLiteral("Jansen"); // being typed when the dialog opened
    doc->OnConfigureCompetition();

    const CZudData& d = doc->m_Data;
    EXPECT_EQ(d.Anzahl, 4);
    EXPECT_EQ(d.Schusszahl, 10);
    EXPECT_EQ(d.AnzeigeSchuss, 0);
    EXPECT_EQ(d.ZeitVorkampf, 2);
    EXPECT_EQ(d.ZeitProbe, 7);
    EXPECT_EQ(d.ZeitWettkampf, 45);
    EXPECT_EQ(d.LinkerRand, 80);
    EXPECT_EQ(d.Mannschaftspunkte + d.Bezirkspunkte + d.PlusMannschaftsergebnis, 3);
    EXPECT_EQ(d.MannschaftPAnzahl, 2);
    EXPECT_EQ(doc->BisRing, 4);
    EXPECT_EQ(d.ParticipantName[2], QStringLiteral("Jansen"));
    EXPECT_EQ(other->m_Data.Anzahl, 5);
    EXPECT_EQ(other->m_Data.ZeitWettkampf, 60);
    EXPECT_EQ(sheetOf(other)->builds, 0);

    // Created after the answer was saved, so it starts with Anzahl 4 from the profile instead of
    // the default 5.
    CZudDoc* next = newDoc();
    EXPECT_EQ(next->m_Data.Anzahl, 4);
    EXPECT_EQ(next->m_Data.ZeitWettkampf, 45);
    EXPECT_EQ(next->m_Data.LinkerRand, 80);
    EXPECT_EQ(next->BisRing, 4);
}
