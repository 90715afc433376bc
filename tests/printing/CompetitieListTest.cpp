// "Competitie kort" and "Competitie lang" on the recording layer.
#include "ListPageProbe.h"

namespace {

// The base ListPageProbe is constructed before these members, so its font substitutes are
// installed and its recording context exists when the member initialisers measure the fonts. With
// H = 5640 the title font is 141 pixels high and the body font 112, integer division dropping the
// rest.
struct ShortList : ListPageProbe, ::testing::Test {
    // Title and body font of the short list, and the y of the home team line and its first row.
    Metrics a = metricsOf(-(H / 40)), b = metricsOf(-(H / 50));
    // Adds up the lines from the top margin: title with a quarter line of space, date with a
    // sixth, then the gap down to the team line. Each fraction is divided on its own, since
    // combining the terms would round differently and could miss the drawn position by a pixel.
    int homeTeamY() const { return T + a.h + a.h / 4 + b.h + b.h / 6 + a.h + a.h / 4; }
    int firstRowY() const { return homeTeamY() + a.h + a.h / 2; }
};

// One pairing with all results at zero is enough to reach each element of the page: the frame,
// both team lines, a reserve, two series columns and the shoot-off line of a tie.
TEST_F(ShortList, HeaderRowsAndAnUnshotPairingWithItsShootOffLine) {
    auto d = ListMatch(1, 20);
    d->ParticipantStatus[0] = 0;
    print(PrintCompetitieKort, *d);

    ExpectAt(text("1e klasse B Luchtgeweer"), L + W / 2, T, TA_CENTER, "title");
    EXPECT_EQ(text("1e klasse B Luchtgeweer")->font.height, -(H / 40));
    ExpectAt(text("op 07.03.17 in Zwolle"), L + W / 2, T + a.h + a.h / 4, TA_CENTER, "date line");
    EXPECT_EQ(text("op 07.03.17 in Zwolle")->font.height, -(H / 50));
    // The frame closes where the date line ends, which is homeTeamY() without its last two terms.
    const int frameBottom = T + a.h + a.h / 4 + b.h + b.h / 6;
    std::vector<std::vector<DcPoint>> lines;
    for (const DcOp& op : dc.OpsOf(DcOp::Line))
        lines.push_back(op.points);
    const std::vector<std::vector<DcPoint>> frame = {{{L, T}, {Rt, T}},
                                                     {{L, frameBottom}, {Rt, frameBottom}},
                                                     {{L, T}, {L, frameBottom}},
                                                     {{Rt, T}, {Rt, frameBottom}}};
    // Must stop the test here when there are fewer lines, because the next statement takes an
    // iterator four past the beginning. Lines after the first four, such as the footer's, are left
    // to other tests.
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(std::vector(lines.begin(), lines.begin() + 4), frame);

    ExpectAt(text("De Schutters"), L, homeTeamY(), TA_LEFT, "home team");
    const int y = firstRowY();
    ExpectAt(text("Thuis 1"), L + 11 * b.c, y, TA_LEFT, "name");
    ExpectAt(text("R"), L, y, TA_LEFT, "reserve mark");
    ExpectAt(text("1"), L + 10 * b.c, y, TA_RIGHT, "number");
    // "0" stands on the page several times, so it is looked up by line and by drawing order.
    // Twenty shots make two series of ten, the earlier one further left.
    ExpectAt(textOn("0", y), Rt - 15 * b.c, y, TA_RIGHT, "first series");
    ExpectAt(textOn("0", y, 1), Rt - 10 * b.c, y, TA_RIGHT, "second series");
    // Both totals 0: a tie, so "S:" alone on a lower line and the total beside it.
    const int lower = y + b.h + b.h / 8;
    ExpectAt(text("S:"), Rt - 7 * b.c - a.c, lower, TA_RIGHT, "S:");
    ExpectAt(textOn("0", lower), Rt - a.c, lower, TA_RIGHT, "total");
    // Comparing the whole line also proves that no shoot-off shot is printed when none was fired.
    EXPECT_EQ(textsAt(lower), (std::vector<QString>{"S:", "0"}));

    // The visitors follow one body line further down, their row with "S:" again; no "R" for status 1.
    const int visitorTeamY = lower + b.h + b.h / 4 + b.h;
    ExpectAt(text("Willem Tell"), L, visitorTeamY, TA_LEFT, "visitor team");
    ExpectAt(text("Gast 1"), L + 11 * b.c, visitorTeamY + a.h + a.h / 2, TA_LEFT, "visitor name");
    EXPECT_EQ(texts("R").size(), 1u);
    EXPECT_EQ(texts("S:").size(), 2u);
    // The layout switches to right and centred alignment on the way and has to leave the context
    // at left alignment for whoever draws next.
    EXPECT_EQ(dc.GetTextAlign(), unsigned(TA_LEFT));
}

// Values are tenths of a ring: 103 prints as "10.3", while the whole ring 90 prints as "9". The
// shots fill columns from the right, five body characters apart, so leaving out the fifth shot,
// zero on both sides, puts the fourth in the rightmost column.
TEST_F(ShortList, ShootOffShotsFromTheRightSkippingAShotNeitherHas) {
    auto d = ListMatch(1, 20);
    // Equal totals are what bring up the shoot-off line.
    d->Results[0].m_nTotal = d->Results[100].m_nTotal = 190;
    SetShootOff(*d, 0, {100, 90, 80, 103, 0});
    SetShootOff(*d, 100, {100, 90, 80, 98, 0});
    print(PrintCompetitieKort, *d);

    const int homeLower = firstRowY() + b.h + b.h / 8;
    const int x = Rt - 7 * b.c - a.c;
    ExpectAt(text("10.3"), x, homeLower, TA_RIGHT, "shot 4");
    ExpectAt(text("8"), x - 5 * b.c, homeLower, TA_RIGHT, "shot 3");
    ExpectAt(text("9"), x - 10 * b.c, homeLower, TA_RIGHT, "shot 2");
    ExpectAt(text("10"), x - 15 * b.c, homeLower, TA_RIGHT, "shot 1");
    ExpectAt(text("S:"), x - 20 * b.c, homeLower, TA_RIGHT, "S:");
    EXPECT_EQ(textsAt(homeLower), (std::vector<QString>{"10.3", "8", "9", "10", "S:", "190"}));
    // The second "S:" is the visitor's, so its y gives his lower line without working out the
    // layout again.
    ExpectAt(text("9.8"), x, text("S:", 1)->at.y, TA_RIGHT, "visitor's shot 4");
}

// Covers the number at the right of each team line: duel wins, followed in brackets by the team
// points when these are switched on. The winner gets all the points and the loser 0, so 3 to 2
// with 2 points reads "3 (2)" and "2 (0)"; equal wins give a dash on both sides.
TEST_F(ShortList, TeamLinesShowDuelWinsPointsAndTotals) {
    struct Case {
        const char* what;
        int teamPoints, district, points, homeWins, visitorWins;
        const char *home, *visitor;
    };
    const Case cases[] = {
        {"wins alone", 0, 0, 2, 3, 2, "3", "2"},
        {"points to the winner", 1, 0, 2, 3, 2, "3 (2)", "2 (0)"},
        {"points to the visitors", 1, 0, 1, 1, 4, "1 (0)", "4 (1)"},
        {"equal wins", 1, 0, 2, 2, 2, "2 (-)", "2 (-)"},
        {"district points print nothing", 0, 1, 2, 3, 2, "3", "2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without shooters there are no rows whose numbers could be mistaken for the wins, and the
        // visitors' team line follows the home line directly.
        auto d = ListMatch(0, 20);
        d->Mannschaftspunkte = c.teamPoints;
        d->Bezirkspunkte = c.district;
        d->MannschaftPAnzahl = c.points;
        print(PrintCompetitieKort, *d, c.homeWins, c.visitorWins);
        ExpectAt(text(c.home), Rt - a.c, homeTeamY(), TA_RIGHT, "home wins");
        const int visitorY = homeTeamY() + a.h + a.h / 2 + b.h;
        // With equal wins both sides print the same text, and the visitors' is then the second one
        // drawn. Comparing through QString compares the characters, not the two pointers.
        ExpectAt(text(c.visitor, c.home == QString(c.visitor) ? 1 : 0), Rt - a.c, visitorY, TA_RIGHT, "visitor wins");
        EXPECT_EQ(text(c.home)->font.height, -(H / 40));
    }

    auto d = ListMatch(0, 20);
    // Switches on the team totals, which stand on the same line as the wins, eight title
    // characters in from the right margin.
    d->PlusMannschaftsergebnis = 1;
    d->HomeTotal = 961;
    d->VisitorTotal = 955;
    print(PrintCompetitieKort, *d, 3, 2);
    ExpectAt(text("961"), Rt - 8 * a.c, homeTeamY(), TA_RIGHT, "home total");
    ExpectAt(text("955"), Rt - 8 * a.c, homeTeamY() + a.h + a.h / 2 + b.h, TA_RIGHT, "visitor total");
}

TEST_F(ShortList, SeriesColumnsFollowTheShotCountAndManyShotsMakeTheBodySmall) {
    // The last series stands ten body characters from the right margin and each earlier one five
    // further left, so 60 shots start at 35. The first pair spells out its type so that the braces
    // after it can be converted to it.
    for (const auto& [shots, columns] : {std::pair{20, std::vector<int>{15, 10}}, {10, {10}}, {60, {35, 30, 25, 20, 15, 10}}}) {
        SCOPED_TRACE(shots);
        auto d = ListMatch(1, shots);
        d->Results[0].m_nTotal = 1; // no tie
        // All six series get a value whatever the shot count, so a column too many would show up.
        // The values 90 to 95 begin with a 9, which tells them apart from the number, name and
        // total on the row.
        for (int k = 0; k < 6; ++k)
            d->Results[0].m_Series[k] = 90 + k;
        print(PrintCompetitieKort, *d);
        std::vector<int> xs;
        for (const DcOp& op : dc.OpsOf(DcOp::Text))
            if (op.at.y == firstRowY() && op.text.startsWith("9")) xs.push_back((Rt - op.at.x) / b.c);
        EXPECT_EQ(xs, columns);
    }
    // ((shots + 59) / 60) x shooters above 12 takes a body font of a hundredth of the height.
    for (const auto& [anzahl, shots, height] : {std::tuple{12, 20, -(H / 50)}, {13, 20, -(H / 100)}, {7, 70, -(H / 100)}, {6, 120, -(H / 50)}}) {
        // Integer division makes 20 shots count as 1 and both 70 and 120 as 2. So 12 x 1 and 6 x 2
        // give 12 and keep the large font, while 13 x 1 and 7 x 2 exceed it.
        auto d = ListMatch(anzahl, shots);
        for (int j = 0; j < anzahl; ++j)
            d->Results[j].m_nTotal = 1;
        print(PrintCompetitieKort, *d);
        EXPECT_EQ(text("Thuis 1")->font.height, height) << anzahl << " x " << shots;
    }
}

TEST_F(ShortList, FooterLineAndWebAddressAtTheBottom) {
    auto d = ListMatch(1, 20);
    print(PrintCompetitieKort, *d, 0, 0, "www.quor.nl");
    // The footer line is the last one drawn. The copy stays valid when the second print clears the
    // recording.
    const DcOp footerLine = dc.OpsOf(DcOp::Line).back();
    EXPECT_EQ(footerLine.points, (std::vector<DcPoint>{{L, Bt - 2 * b.h - 3}, {Rt, Bt - 2 * b.h - 3}}));
    ExpectAt(text("www.quor.nl"), L + b.c, Bt - b.h, TA_LEFT, "web address");

    // An empty address leaves out only the text; the line above it stays where it was.
    print(PrintCompetitieKort, *d, 0, 0, "");
    EXPECT_EQ(dc.OpsOf(DcOp::Line).back().points, footerLine.points);
    EXPECT_TRUE(textsAt(Bt - b.h).empty());
}

struct LongList : ListPageProbe, ::testing::Test {
    // Smaller fonts than the short list's, 112 and 80 pixels, leave room for the detail lines.
    Metrics a = metricsOf(-(H / 50)), b = metricsOf(-(H / 70));
    int firstRowY() const { return T + a.h + a.h / 4 + b.h + b.h / 6 + a.h + a.h / 4 + a.h + a.h / 2; }
    // The distance between two text lines. It is declared after b because members are initialised
    // in order of declaration.
    int row = b.h + b.h / 4;
};

TEST_F(LongList, BoldRowsWithTheirDetailLines) {
    auto d = ListMatch(2, 20);
    // A home shooter in slot s meets the visitor in slot s + 100, so 2 against 1 decides both
    // pairings and no shoot-off line shifts the rows.
    for (int s : {0, 1, 100, 101})
        d->Results[s].m_nTotal = s < 100 ? 2 : 1; // no ties
    d->ParticipantStatus[0] = 0;                   // reserve, no licence: the first line alone
    d->BirthDate[0].SetDate(2017, 1, 1);           // the match's year: the label alone
    d->LicenceNumber[1] = "NL4711";
    d->FirstTarget[1] = "12";
    d->LastTarget[1] = "14";
    d->BirthDate[1].SetDate(1987, 5, 12);
    d->BirthDate[100].SetDate(2017, 3, 7); // the reference date: no birth text
    d->FirstTarget[101] = "3";
    print(PrintCompetitieLang, *d);

    // From here y walks down the page line by line. The first shooter takes four lines: name,
    // reserve mark, birth label and an empty one.
    int y = firstRowY();
    ExpectAt(text("Thuis 1"), L + 11 * b.c, y, TA_LEFT, "name");
    EXPECT_EQ(text("Thuis 1")->font.weight, 700);
    EXPECT_EQ(text("1")->font.weight, 700);
    EXPECT_TRUE(texts("R").empty());
    y += row;
    // Nothing else may stand on this line, so a missing licence number prints no label either.
    EXPECT_EQ(textsAt(y), (std::vector<QString>{"Reserve"}));
    ExpectAt(text("Reserve"), L + 11 * b.c, y, TA_LEFT, "reserve");
    EXPECT_EQ(text("Reserve")->font.weight, 400);
    y += row;
    ExpectAt(text("Geboortedatum:"), Rt - 2 * a.c, y, TA_RIGHT, "birth label without a date");
    y += row + row; // the birth line and the empty line

    ExpectAt(text("Thuis 2"), L + 11 * b.c, y, TA_LEFT, "second shooter");
    y += row;
    ExpectAt(text("Licentienr.: NL4711"), Rt - 2 * a.c, y, TA_RIGHT, "licence");
    y += row;
    ExpectAt(text("Schijvennummer: 12 - 14"), L + 11 * b.c, y, TA_LEFT, "targets");
    ExpectAt(text("Geboortedatum: 12.05.87"), Rt - 2 * a.c, y, TA_RIGHT, "birth date");

    // Visitor 1: nothing to detail, only the empty line; visitor 2: targets alone.
    const int visitorRow = text("Gast 1")->at.y;
    EXPECT_EQ(text("Gast 2")->at.y, visitorRow + 2 * row);
    // Without a last target the dash is still printed, with nothing after it.
    ExpectAt(text("Schijvennummer: 3 - "), L + 11 * b.c, visitorRow + 3 * row, TA_LEFT, "targets alone");
    EXPECT_EQ(texts("Geboortedatum:").size(), 1u);

    // The team leaders sign below the visitors in the title font.
    const int leaderY = visitorRow + 5 * row + b.h + b.h / 4;
    ExpectAt(text("Teamleider:"), L, leaderY, TA_LEFT, "team leader");
    EXPECT_EQ(text("Teamleider:")->font.height, -(H / 50));
    // W / 3 is 1280, so the signature lines fill the middle and right thirds, starting at x 1760
    // and 3040 and drawn in by two title characters at each end. The captions are centred in their
    // thirds, at 2400 and 3680.
    const int signY = leaderY + a.h;
    std::vector<std::vector<DcPoint>> lines;
    for (const DcOp& op : dc.OpsOf(DcOp::Line))
        lines.push_back(op.points);
    ASSERT_EQ(lines.size(), 7u); // frame, two signature lines, footer
    EXPECT_EQ(lines[4], (std::vector<DcPoint>{{L + W / 3 + 2 * a.c, signY}, {L + 2 * W / 3 - 2 * a.c, signY}}));
    EXPECT_EQ(lines[5], (std::vector<DcPoint>{{L + 2 * W / 3 + 2 * a.c, signY}, {Rt - 2 * a.c, signY}}));
    ExpectAt(text("Thuisteam"), L + W / 3 + W / 6, signY + a.h / 4, TA_CENTER, "home signature");
    ExpectAt(text("Bezoekers"), L + 2 * W / 3 + W / 6, signY + a.h / 4, TA_CENTER, "visitor signature");
}

TEST_F(LongList, APageThatWouldRunIntoTheFooterIsDrawnSmallerAndFitsAboveIt) {
    const auto d = FullListMatch();
    print(PrintCompetitieLang, *d, 3, 2);
    const DcOp footerLine = dc.OpsOf(DcOp::Line).back();
    const int lineY = footerLine.points[0].y;
    int lowest = 0;
    // Measures each text's bottom edge from its top left corner plus the line height of its own
    // font. The web address is skipped because it belongs below the footer line.
    for (const DcOp& op : dc.OpsOf(DcOp::Text))
        if (op.text != "www.quor.nl") lowest = std::max(lowest, op.textTopLeft.y() + metricsOf(op.font.height, op.font.weight).h);
    EXPECT_LT(lowest, lineY);
    const int body = text("Licentienr.: NL204711")->font.height;
    // Font heights are negative, so a greater value is a smaller font: the body has to lie between
    // 40 and 79 pixels.
    EXPECT_GT(body, -(H / 70)); // smaller than the full size...
    EXPECT_LE(body, -(H / 70) / 2); // ...but at least half of it
    // The short list of the same match fits as laid out.
    print(PrintCompetitieKort, *d, 3, 2);
    EXPECT_EQ(text("Pieter de Vries")->font.height, -(H / 50));
}

} // namespace
