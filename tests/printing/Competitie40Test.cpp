// "Competitie 40" on the recording layer.
#include "ListPageProbe.h"

namespace {

// Works out the expected positions from font metrics instead of fixed numbers. ListPageProbe has
// to stay a base class, since the members below are initialised from its values, and they are
// initialised in the order they are declared: dLarge needs hC and hD, row needs b.
struct Form40 : ListPageProbe, ::testing::Test {
    Metrics a = metricsOf(-(H / 50)), b = metricsOf(-(H / 70));
    int hC = metricsOf(-(H / 70), 700).h;
    // Multiplies before dividing, as whole numbers are cut: if H / 70 were 42, this gives -210 / 4
    // = -52, while dividing first would give -50. The font check for the licence uses the same
    // expression.
    int hD = metricsOf(5 * -(H / 70) / 4, 700).h;
    // Half the difference in height. Text in the larger font is drawn this much higher, so that it
    // sits centred on the line of the smaller bold text.
    int dLarge = (hD - hC) / 2;
    int row = b.h + b.h / 4;
    // Adds up a gap, two title lines, two grid rows, and the third grid row with one and a half
    // lines of space. Each quarter and half is cut to a whole number on its own, so merging the
    // terms could shift the result.
    int homeTeamY() const {
        return T + a.h / 4 + a.h + a.h / 4 + a.h + a.h / 4 + 2 * (b.h + b.h / 4) + 2 * b.h + b.h / 2;
    }
    int firstBlockY() const { return homeTeamY() + a.h + a.h / 2; }
};

TEST_F(Form40, HeaderGridAndTheThreeLinesOfABlock) {
    auto d = ListMatch(1, 20);
    d->LicenceNumber[0] = "NL4711";
    d->Results[0].m_Series[0] = 97;
    d->Results[0].m_Series[1] = 95;
    d->Results[0].m_nTotal = 192;
    d->BirthDate[0].SetDate(1990, 4, 2);
    // Index 100 is the first visitor, as index 0 is the first home shooter.
    d->BirthDate[100].SetDate(1990, 4, 2);
    print(PrintCompetitie40, *d);

    ExpectAt(text("Competitie"), L + W / 2, T + a.h / 4, TA_CENTER, "title");
    // The grid starts below two lines in the title's font, each followed by a quarter line of
    // space.
    const int gridY = T + a.h / 4 + 2 * (a.h + a.h / 4);
    ExpectAt(text("Poule:"), L, gridY, TA_LEFT, "pool label");
    ExpectAt(text("B"), L + 20 * b.c, gridY, TA_LEFT, "pool");
    ExpectAt(text("Datum:"), L + W / 2, gridY, TA_LEFT, "date label");
    ExpectAt(text("07.03.17"), L + W / 2 + 20 * b.c, gridY, TA_LEFT, "date");
    ExpectAt(text("Locatie:"), L + W / 2, gridY + row, TA_LEFT, "place label");
    ExpectAt(text("Luchtgeweer"), L + 20 * b.c, gridY + row, TA_LEFT, "discipline");
    ExpectAt(text("1e klasse"), L + 20 * b.c, gridY + 2 * row, TA_LEFT, "class");
    ExpectAt(text("De Schutters"), L, homeTeamY(), TA_LEFT, "home team");

    const int y = firstBlockY();
    ExpectAt(text("Thuis 1"), L + 13 * b.c, y, TA_LEFT, "name");
    EXPECT_EQ(text("Thuis 1")->font.weight, 700);
    ExpectAt(text("NL4711"), L + 12 * b.c, y - dLarge, TA_RIGHT, "licence raised by d");
    EXPECT_EQ(text("NL4711")->font, Font::Make("Arial", 5 * -(H / 70) / 4, 700));
    // No target numbers: the label, a blank, nothing, " - ", nothing.
    ExpectAt(textOn("Schijvennummer:  - ", y), Rt - 2 * a.c, y, TA_RIGHT, "empty targets");

    ExpectAt(text("STS: X  ES:"), L + 4 * b.c, y + row, TA_LEFT, "status");
    // The series stand in right-aligned columns 5 * b.c apart, the first at 25 and the second at
    // 20.
    ExpectAt(text("97"), Rt - 25 * b.c, y + row, TA_RIGHT, "first series");
    ExpectAt(text("95"), Rt - 20 * b.c, y + row, TA_RIGHT, "second series");
    EXPECT_EQ(text("95")->font.weight, 700);
    ExpectAt(text("192"), Rt - a.c, y + row - dLarge, TA_RIGHT, "total raised by d");
    EXPECT_EQ(text("192")->font.weight, 700);

    ExpectAt(text("Geb.jaar: 1990"), L + 4 * b.c, y + 2 * row, TA_LEFT, "home birth year");
    ASSERT_TRUE(text("Geb.jahr: 1990").has_value());
    EXPECT_EQ(text("Geb.jahr: 1990")->at.x, L + 4 * b.c);

    // The visitors' line right after the home block, the leaders' block and the footer below.
    const int visitorTeamY = y + 2 * row + b.h + b.h / 2;
    ExpectAt(text("Willem Tell"), L, visitorTeamY, TA_LEFT, "visitor team");
    // Passes the visitors' team line and their single block, then one more line in the larger
    // font.
    const int leaderY = visitorTeamY + a.h + a.h / 2 + 2 * row + b.h + b.h / 2 + a.h;
    ExpectAt(text("Teamleider:"), L, leaderY, TA_LEFT, "team leader");
    EXPECT_EQ(text("Teamleider:")->font.height, -(H / 70));
    ExpectAt(text("Thuisteam"), L + W / 3 + W / 6, leaderY + b.h + b.h / 4, TA_CENTER, "home signature");
    // Takes the last line recorded, so the footer rule has to be the last one drawn.
    EXPECT_EQ(dc.OpsOf(DcOp::Line).back().points[0], (DcPoint{L, Bt - 2 * b.h - 3}));
}

TEST_F(Form40, StatusBirthYearAndTheTiedPairingsShootOffOnLineTwo) {
    auto d = ListMatch(2, 20);
    // Status 0 puts the X behind ES, and both 1 and 2 put it behind STS. That is why three of the
    // four shooters match the STS text below.
    d->ParticipantStatus[0] = 0;
    d->ParticipantStatus[1] = 1;
    d->ParticipantStatus[100] = 2;
    d->ParticipantStatus[101] = 1;
    d->BirthDate[1].SetDate(2017, 8, 1); // the match's year: no line 3 text
    d->Results[1].m_nTotal = 190;        // pairing 0 is tied (0 : 0), pairing 1 is not
    // Shots are given in tenths: 97 prints as 9.7 and 103 as 10.3.
    SetShootOff(*d, 0, {100, 90, 100, 103, 97});
    SetShootOff(*d, 100, {100, 90, 100, 103, 95});
    print(PrintCompetitie40, *d);

    const int y = firstBlockY();
    // The distance from one block to the next: two rows down to the third line, then that line's
    // height and half of it again.
    const int pitch = 2 * row + b.h + b.h / 2;
    EXPECT_EQ(textOn("STS:    ES: X", y + row)->at.x, L + 4 * b.c);
    EXPECT_EQ(texts("STS: X  ES:").size(), 3u);

    const int x = Rt - 45 * b.c - a.c;
    ExpectAt(text("9.7"), x, y + row, TA_RIGHT, "shot 5");
    ExpectAt(text("10.3"), x - 5 * b.c, y + row, TA_RIGHT, "shot 4");
    // The five shots take columns 5 * b.c apart going left from x, so the fifth step, 25, is the
    // place of the label.
    ExpectAt(text("S:"), x - 25 * b.c, y + row, TA_RIGHT, "S:");
    // The block keeps its three lines; the second shooter has no shoot-off.
    ExpectAt(text("Thuis 2"), L + 13 * b.c, y + pitch, TA_LEFT, "next block");
    EXPECT_TRUE(textOn("S:", y + pitch + row) == std::nullopt);
    for (const QString& t : textsAt(y + pitch + 2 * row))
        EXPECT_FALSE(t.startsWith("Geb.")) << t.toStdString();
}

TEST_F(Form40, ThreeShootersPerTeamGetAWiderGapBetweenBlocks) {
    for (const auto& [anzahl, gap] : {std::pair{1, 0}, {2, 0}, {3, 1}, {4, 0}, {5, 0}}) {
        auto d = ListMatch(anzahl, 20);
        print(PrintCompetitie40, *d);
        // A team of three ends each block with two and a half lines instead of one and a half.
        const int end = gap ? 2 * b.h + b.h / 2 : b.h + b.h / 2;
        if (anzahl > 1) {
            EXPECT_EQ(text("Thuis 2")->at.y - text("Thuis 1")->at.y, 2 * row + end) << anzahl;
        }
        // The last home block has the wider end as well, so the visitors follow after anzahl full
        // blocks, for three shooters 3 * (2 * row + end).
        EXPECT_EQ(text("Willem Tell")->at.y, firstBlockY() + anzahl * (2 * row + end)) << anzahl;
    }
}

} // namespace

namespace {

// A birth date that is not a date (a damaged file, a cleared field) prints no year -1 and no empty
// date; a real one does.
TEST(BirthDateText, OnlyARealDateIsPrinted) {
    ListPageProbe probe;
    auto d = ListMatch(1, 20);
    // Covers both ways a COleDateTime can lack a date, null for the home shooter and invalid for
    // the visitor.
    d->BirthDate[0].SetStatus(COleDateTime::null);
    d->BirthDate[100].SetStatus(COleDateTime::invalid);
    for (auto layout : {PrintCompetitieLang, PrintCompetitie40}) {
        probe.print(layout, *d);
        // The prefix Geb covers the year labels of the one layout and Geboortedatum of the other.
        for (const QString& t : probe.dc.Texts())
            EXPECT_FALSE(t.startsWith("Geb")) << t.toStdString();
    }
    d->BirthDate[0].SetDate(1990, 4, 2);
    probe.print(PrintCompetitie40, *d);
    // The same date prints as a year only here and as a full date in the long layout.
    EXPECT_TRUE(probe.text("Geb.jaar: 1990").has_value());
    probe.print(PrintCompetitieLang, *d);
    EXPECT_TRUE(probe.text("Geboortedatum: 02.04.90").has_value());
}

} // namespace
