// The picture window at 1920 x 1080 with 40-character names and a 46-character team name: in the
// spotlight, the shoot-off view and the duel overview every text keeps to its place. Set
// QUOR_PRINT_OUT to a folder to keep a screenshot of each face.
#include "competition/CAwg.h"
#include "competition/CZudDoc.h"
#include "competition/CompetitionSamples.h"
#include "displays/CGrafik.h"
#include "fixtures/ScriptedDialogs.h"
#include "matchsheet/CStechen.h"
#include "platform/FontSubstitutes.h"
#include "platform/RecordingDeviceContext.h"
#include "support/TextCollisions.h"

#include <QApplication>
#include <QPixmap>
#include <gtest/gtest.h>
#include <set>

namespace {

// Paints a CGrafik that is not shown into a recording device context and judges the positions of
// the texts recorded there. The fixture fills a document with two teams of five and ties it to the
// window; each test then brings up one face and calls paint(). The collision check and boxOf()
// read only the latest recording, so paint() has to come before them. A real window appears only
// when screenshots are asked for, after the checks on that face.
constexpr int kW = 1920, kH = 1080;

class OpenShootOff : public CStechen {
public:
    // Runs the dialog's set-up directly, so a test can use it without showing it or entering a
    // modal loop.
    void open() { OnInitDialog(); }
};

struct LongNames : ::testing::Test {
    fixtures::ScriptedDialogs dialogs;
    std::unique_ptr<CZudDoc> doc = std::make_unique<CZudDoc>();
    // Refers into doc, so it must be declared after doc, and doc must not be replaced during a
    // test.
    CZudData& d = doc->m_Data;
    CGrafik g;
    RecordingDeviceContext rec{kW, kH};

    LongNames() {
        InstallFontSubstitutes();
        static const char* const names[] = {"Marieke van den Berg-Hoogendoorn-Vermeule",
                                            "Łukasz Żółkiewski-Wiśniewski-Kowalczyk",
                                            "Şükrü Yılmaz Ğüneş İçözoğlu-Demirtaşoğlu",
                                            "Johannes Wilhelmus van der Hoeven-Bakker",
                                            "Anna-Maria Kowalczyk-Grzybowska Szymańska"};
        d.Anzahl = 5;
        d.Schusszahl = 20;
        d.Poule = QStringLiteral("Poule A Noord-Oost");
        d.Discipline = QStringLiteral("Luchtgeweer 10 m staand opgelegd");
        d.Thuisteam = QStringLiteral("Schietvereniging Wilhelm Tell Omstreken Zwolle");
        d.Bezoekers = QString::fromUtf8("Strzelecki Klub Sportowy Łódź Widzew Bałuty");
        d.Mannschaftspunkte = 1;
        for (int k = 0; k < 5; ++k)
            for (int side = 0; side < 2; ++side) {
                // Home shooters take slots 0 to 4 and visitors the same places one kTeamSlots
                // further on: pairing 3 is slot 2 against slot 102.
                const int slot = k + side * CZudData::kTeamSlots;
                // The visitors' names are shifted by two, so no one meets a namesake. Pairing 3
                // has names[2] at home and names[4], Anna-Maria, as visitor.
                d.ParticipantName[slot] = QString::fromUtf8(names[(k + 2 * side) % 5]);
                // Home numbers are 1 to 5 and visitors' 11 to 15. Slot 102 gets 13, the number the
                // shoot-off test sends.
                d.ParticipantNumber[slot] = QString::number(side * 10 + k + 1);
                CErgebnis& r = d.Results[slot];
                // Fills all 20 shots of Schusszahl with values from 88 to 108. Slot 0, for
                // example, repeats 88, 95, 102.
                for (int i = 0; i < 20; ++i)
                    r.m_Shots[i] = samples::measuredShot(std::uint16_t(88 + (i * 7 + slot) % 21), 40 * (i % 7) - 120,
                                                         35 * (i % 5) - 70, 1000, 1);
                // The shots went straight into the array, so the sums have to be worked out
                // afterwards.
                r.Recompute();
            }
        // Pairing 3 tied, one shoot-off shot each so far.
        d.Results[102].AssignKeepingCount(d.Results[2]);
        // Set after the copy, so the copy cannot touch them, and equal, so the pairing stays tied.
        d.Results[102].m_ShootOff[0].SetValue(90);
        d.Results[2].m_ShootOff[0].SetValue(90);
        g.SetDocument(doc.get());
        g.resize(kW, kH);
        // A hidden widget gets no resize event until it is shown, so the layout and fonts are made
        // by hand, after the size is set.
        g.CalcLayout();
        g.CreateFonts();
        doc->m_pGrafik = &g;
    }
    // Unties both directions first: g is destroyed before doc, which would otherwise still point
    // to it.
    ~LongNames() override {
        doc->m_pGrafik = nullptr;
        g.SetDocument(nullptr);
    }
    void paint() {
        // Without this the texts of an earlier paint would be found and checked as well.
        rec.Clear();
        g.OnPaint(rec);
    }
    void expectEveryTextInItsPlace() {
        // Reports each finding as its own non-fatal failure, so one run lists them all.
        for (const std::string& f : testsupport::TextCollisions(rec, DcRect{0, 0, kW, kH}, false))
            ADD_FAILURE() << f;
    }
    // The text's columns, or nothing when it was not drawn.
    std::optional<testsupport::TextBox> boxOf(const QString& start) {
        // Takes the first match in the recording; a short start such as "9" also fits "97".
        for (const testsupport::TextBox& b : testsupport::TextBoxes(rec))
            if (b.text.startsWith(start)) return b;
        return std::nullopt;
    }
    void screenshot(const char* name) {
        const QString out = qEnvironmentVariable("QUOR_PRINT_OUT");
        if (out.isEmpty()) return;
        g.show();
        QApplication::processEvents();
        // The folder must already exist, as saving does not create it.
        g.grab().save(out + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"));
    }
};

} // namespace

TEST_F(LongNames, TheSpotlightKeepsTheTeamOnItsBarAndTheNameInsideTheWindow) {
    // Counts 18 of the 20 shots as already shown, leaving two.
    doc->ShownShotCounts[0] = 18;
    g.ShowParticipant(0);
    paint();
    expectEveryTextInItsPlace();
    const int xc = kW / 2;
    const auto team = boxOf(QStringLiteral("Schietvereniging"));
    const auto name = boxOf(QStringLiteral("Marieke"));
    // Both are dereferenced below, so a text that was not drawn ends the test here.
    ASSERT_TRUE(team && name);
    EXPECT_GT(team->left, 1);
    // The middle is 960, so the team must end before 958 and the name must start after 962.
    EXPECT_LT(team->right, xc - 2);
    EXPECT_GT(name->left, xc + 2);
    EXPECT_LT(name->right, kW);
    screenshot("picture-spotlight");
}

TEST_F(LongNames, TheShootOffViewKeepsEachNameBeforeItsValueInsideItsPanel) {
    OpenShootOff dlg;
    dlg.SetDocument(doc.get());
    dlg.open();
    CAwg awg;
    awg.m_nNr = 13;
    awg.m_wAnzahl = 1;
    awg.m_Schuss[0] = samples::measuredShot(97, 150, -220, 2600, 22);
    dlg.ReceiveTransfer(awg); // the visitor's second shoot-off shot of pairing 3
    ASSERT_GE(dlg.PictureField(), 0);
    paint();
    expectEveryTextInItsPlace();
    const int xc = kW / 2;
    const auto home = boxOf(QString::fromUtf8("Şükrü"));
    const auto visitor = boxOf(QStringLiteral("Anna-Maria"));
    // Depends on the drawing order: the first text starting with 9 has to be one to the right of
    // the visitor's name.
    const auto value = boxOf(QStringLiteral("9"));
    ASSERT_TRUE(home && visitor);
    EXPECT_LT(home->right, xc - 1);
    EXPECT_GT(visitor->left, xc + 1);
    ASSERT_TRUE(value);
    EXPECT_LT(visitor->right, value->left);
    // The team names stay on their bars, clear of the winner squares.
    const auto homeTeam = boxOf(QStringLiteral("Schietvereniging"));
    ASSERT_TRUE(homeTeam);
    EXPECT_LT(homeTeam->right, xc - 2);
    screenshot("picture-shootoff");
    // dlg is a local and is gone before the fixture's document, which must not keep a pointer to
    // it.
    doc->m_pStechen = nullptr;
}

TEST_F(LongNames, TheDuelOverviewEndsEveryNameBeforeItsSeriesSums) {
    // No shooter is shown and no shoot-off is open, so this paints the overview. The collision
    // check alone compares the names with the sums.
    paint();
    expectEveryTextInItsPlace();
    screenshot("picture-overview");
}

// A number of four or five digits is wider than its place before the name at the usual sizes: the
// name keeps half a character from it there too, in every window size, and the number stays inside
// the window. The names of all rows start in one column.
TEST_F(LongNames, TheDuelOverviewKeepsHalfACharacterBetweenNumberAndName) {
    const QString numbers[] = {"1000", "7", "20417", "12", "99999"};
    for (int k = 0; k < 5; ++k) {
        d.ParticipantNumber[k] = numbers[k];
        d.ParticipantNumber[CZudData::kTeamSlots + k] = numbers[4 - k];
    }
    for (const QSize size : {QSize(1920, 1080), QSize(1024, 768), QSize(640, 480)}) {
        SCOPED_TRACE(size.width());
        g.resize(size);
        g.CalcLayout();
        g.CreateFonts();
        paint();
        const auto boxes = testsupport::TextBoxes(rec);
        int rows = 0;
        std::set<int> nameLefts;
        for (int k = 0; k < 5; ++k)
            for (int slot : {k, CZudData::kTeamSlots + k}) {
                SCOPED_TRACE(d.ParticipantNumber[slot].toStdString());
                // The slot's row: its number and, on the same line, its name (smaller where it is long).
                bool found = false;
                for (const testsupport::TextBox& number : boxes) {
                    if (number.text != d.ParticipantNumber[slot]) continue;
                    for (const testsupport::TextBox& name : boxes) {
                        if (name.top >= number.bottom || number.top >= name.bottom || name.text.size() < 6 || !d.ParticipantName[slot].startsWith(name.text.left(6)))
                            continue;
                        found = true;
                        EXPECT_GE(number.left, 0);
                        EXPECT_GE(name.left - number.right, g.m_nMiddleCharWidth / 2);
                        nameLefts.insert(name.left);
                    }
                }
                EXPECT_TRUE(found);
                ++rows;
            }
        EXPECT_EQ(rows, 10);
        EXPECT_EQ(nameLefts.size(), 1u);
        if (size.width() == 1024) screenshot("picture-overview-numbers");
    }
}

// A row's winner disc stands beside the row's total, never on its digits, in every window size.
TEST_F(LongNames, TheDuelOverviewKeepsEachWinnerDiscClearOfTheTotal) {
    for (const QSize size : {QSize(1920, 1080), QSize(1024, 768), QSize(800, 600), QSize(640, 480)}) {
        SCOPED_TRACE(size.width());
        g.resize(size);
        g.CalcLayout();
        g.CreateFonts();
        paint();
        int discs = 0;
        for (const DcOp& disc : rec.OpsOf(DcOp::Ellipse))
            for (const testsupport::TextBox& b : testsupport::TextBoxes(rec)) {
                if (b.top >= disc.rect.bottom || disc.rect.top >= b.bottom || b.left >= disc.rect.right) continue;
                bool total = false;
                for (int slot = 0; slot < CZudData::kSlots; ++slot)
                    total = total || b.text == QString::number(d.Results[slot].m_nTotal);
                if (!total) continue;
                ++discs;
                EXPECT_LE(b.right + 2, disc.rect.left) << b.text.toStdString();
            }
        EXPECT_EQ(discs, 4); // pairing 3 is tied
    }
}
