// The match report "Comp. Bericht" drawn on the recording device context: what stands where on
// which page.
#include "printing/PrintCompBericht.h"
#include "printing/PrintSamples.h"

#include "competition/CZudDoc.h"
#include "platform/PrintInfo.h"
#include "platform/RecordingDeviceContext.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <memory>

namespace {

// The page of 4800 x 6600 pixels with title line 170 and text line 91: half 2230, shot columns of
// 1783 / 10 pixels in each half.
struct MatchReport : ::testing::Test {
    // Edges are taken from these numbers: right is 4800 - 170 = 4630, and hr and vl lie one text
    // line, 91 pixels, either side of the middle at 2400. The tests expect exact pixels, so a
    // changed metric must be changed here and in SetUp together.
    static constexpr int t = 170, x = 91, hh = 120, cx = 40;
    static constexpr int left = 170, right = 4630, hr = 2309, vl = 2491, wp = 1783;
    // Right edge of column k, counted from 0 and measured from the left edge of its half, so
    // callers add left or vl. Multiplying before dividing keeps rounding from adding up:
    // colRight(6) is 7 * 1783 / 10 = 1248, and colRight(9) is exactly 1783.
    static int colRight(int k) { return (k + 1) * wp / 10; }
    // Half a column, 1783 / 20 = 89 pixels, back from the right edge: colCentre(7) is 1426 - 89 =
    // 1337.
    static int colCentre(int k) { return colRight(k) - wp / 20; }

    // The metrics are set by hand and no pagination runs here. Two rows per page and three pages
    // suit the five pairings of the sample evening, split 2, 2 and 1. A test may change metrics or
    // data before it calls page().
    void SetUp() override {
        doc = std::make_unique<CZudDoc>();
        printsamples::fillEvening(*doc->m_pData);
        fonts.m_fontPrintTitle = Font::Make(QStringLiteral("Arial"), 165);
        fonts.m_fontPrintHeading = Font::Make(QStringLiteral("Arial"), 117, 700);
        fonts.m_fontPrintText = Font::Make(QStringLiteral("Arial"), 88);
        fonts.m_fontPrintBold = Font::Make(QStringLiteral("Arial"), 88, 700);
        metrics.m_nTitleLineHeight = t;
        metrics.m_nTextLineHeight = x;
        metrics.m_nHeadingLineHeight = hh;
        metrics.m_nTextCharWidth = cx;
        metrics.m_nPrintRowsPerPage = 2;
        metrics.m_nPrintPageCount = 3;
    }

    // Page p drawn on a fresh recording.
    std::unique_ptr<RecordingDeviceContext> page(int p, int homeWins = 3, int visitorWins = 1) {
        // A new context for each call means that the counts and positions cover one page alone. A
        // recording made earlier does not follow later changes to the data, so tests draw again
        // after a change.
        auto dc = std::make_unique<RecordingDeviceContext>(4800, 6600, 600);
        CPrintInfo info;
        info.m_nCurPage = p;
        info.m_rectDraw = DcRect{0, 0, 4800, 6600};
        // The duel wins come from the caller and are not worked out from the results, so a test
        // can ask for any score.
        const SheetPrintInputs in{*doc->m_pData, *doc, homeWins, visitorWins, fonts, metrics,
                                  QStringLiteral("www.telvaris.example")};
        PrintCompBericht(*dc, info, in);
        return dc;
    }
    // Compares whole texts, so "Handtekening:" does not also count "Handtekening teamleider:".
    static int count(const RecordingDeviceContext& dc, const QString& text) {
        const auto texts = dc.Texts();
        return int(std::count(texts.begin(), texts.end(), text));
    }
    // nth counts from 0 and goes down only on a matching text, because && stops earlier otherwise.
    // The pointer leads into the recording of dc and may be used only while dc lives; the result
    // is null when there is no such text.
    static const DcOp* find(const RecordingDeviceContext& dc, const QString& text, int nth = 0) {
        for (const DcOp& op : dc.Ops())
            if (op.kind == DcOp::Text && op.text == text && nth-- == 0) return &op;
        return nullptr;
    }
    // Returns copies of the texts whose y is exactly the given one, in drawing order. A text even
    // one pixel off the line is left out.
    static std::vector<DcOp> textsAt(const RecordingDeviceContext& dc, int y) {
        std::vector<DcOp> out;
        for (const DcOp& op : dc.OpsOf(DcOp::Text))
            if (op.at.y == y) out.push_back(op);
        return out;
    }
    // The direction counts: a line drawn from the second point to the first does not match, nor
    // does a line of more than two points.
    static bool hasLine(const RecordingDeviceContext& dc, DcPoint from, DcPoint to) {
        for (const DcOp& op : dc.OpsOf(DcOp::Line))
            if (op.points.size() == 2 && op.points[0] == from && op.points[1] == to) return true;
        return false;
    }
    CZudData& data() { return *doc->m_pData; }

    std::unique_ptr<CZudDoc> doc;
    PrintFonts fonts;
    PrintMetrics metrics;
};

TEST_F(MatchReport, ThreePagesOfTwoTwoAndOnePairingWithTheResultOnTheLastPage) {
    // One row per page, home and visitor alternating. The fifth pairing has no visitor name; the
    // empty entry is skipped below, yet that side still has its own name and signature labels.
    const QString names[3][2] = {{QStringLiteral("Jan de Vries"), QStringLiteral("Marieke Jansen")},
                                 {QStringLiteral("Pieter van den Berg"), QStringLiteral("Sanne Bakker")},
                                 {QStringLiteral("Henk Visser"), QString()}};
    for (int p = 1; p <= 3; ++p) {
        const auto dc = page(p);
        // Both participants of a pairing sign, so the pages hold 4, 4 and 2 signature labels.
        const int pairings = p < 3 ? 2 : 1;
        EXPECT_EQ(count(*dc, QStringLiteral("Handtekening:")), 2 * pairings) << "page " << p;
        EXPECT_EQ(count(*dc, QStringLiteral("Naam:")), 2 * pairings) << "page " << p;
        for (const QString& name : names[p - 1])
            if (!name.isEmpty()) {
                EXPECT_EQ(count(*dc, name), 1) << name.toStdString() << " on page " << p;
            }
        EXPECT_EQ(count(*dc, QStringLiteral("Pagina %1 van 3").arg(p)), 1) << "page " << p;
        EXPECT_EQ(count(*dc, QStringLiteral("Handtekening teamleider:")), p == 3 ? 2 : 0) << "page " << p;
        // Header and footer on every page.
        EXPECT_EQ(count(*dc, QStringLiteral("Comp. Bericht")), 1);
        EXPECT_EQ(count(*dc, QStringLiteral("Schietsportcentrum De Roos, 18.12.26")), 1);
        EXPECT_EQ(count(*dc, QStringLiteral("www.telvaris.example")), 1);
    }
}

TEST_F(MatchReport, TheMatchResultShowsDuelWinsWithTheTeamPointsWhenTheyCount) {
    struct Case {
        int points, teamPoints, homeWins, visitorWins;
        QString home, visitor;
    };
    // With Mannschaftspunkte 0 the wins stand alone. With 1, the side with more wins gets
    // MannschaftPAnzahl in brackets and the other 0, so 1 against 4 gives "1 (0)" and "4 (2)";
    // equal wins give "(-)" on both sides.
    const Case cases[] = {
        {0, 2, 3, 1, QStringLiteral("3"), QStringLiteral("1")},
        {1, 2, 3, 1, QStringLiteral("3 (2)"), QStringLiteral("1 (0)")},
        {1, 2, 1, 4, QStringLiteral("1 (0)"), QStringLiteral("4 (2)")},
        {1, 2, 2, 2, QStringLiteral("2 (-)"), QStringLiteral("2 (-)")},
    };
    for (const Case& c : cases) {
        data().Mannschaftspunkte = c.points;
        data().MannschaftPAnzahl = c.teamPoints;
        // Page 3 is drawn because the result stands on the last page only.
        const auto dc = page(3, c.homeWins, c.visitorWins);
        const DcOp* lead = find(*dc, QStringLiteral("Handtekening teamleider:"));
        ASSERT_NE(lead, nullptr);
        // Both win texts stand on the team leaders' line, right-aligned a character before each half's end.
        const auto row = textsAt(*dc, lead->at.y);
        auto at = [&](int xr) -> QString {
            for (const DcOp& op : row)
                if (op.at.x == xr && op.textAlign == unsigned(TA_RIGHT)) return op.text;
            return QStringLiteral("<none>");
        };
        // The two positions are 2309 - 40 = 2269 and 4630 - 40 = 4590.
        EXPECT_EQ(at(hr - cx), c.home) << c.home.toStdString();
        EXPECT_EQ(at(right - cx), c.visitor) << c.visitor.toStdString();
        EXPECT_EQ(lead->at.x, left);
    }
}

TEST_F(MatchReport, ATiedPairingPrintsItsShootOffShotsInTheLastColumnsInWholeRings) {
    const auto dc = page(3);
    // The last pairing's total, in the heading font at the sum column's right.
    const QString total = QString::number(data().Results[4].m_nTotal);
    // Text, font and x must all match, as the same digits may stand elsewhere on the page. The
    // loop does not stop at a hit, so the last one drawn is kept. Its y is the line on which the
    // shoot-off is expected.
    const DcOp* sum = nullptr;
    for (const DcOp& op : dc->Ops())
        if (op.kind == DcOp::Text && op.text == total && op.font == fonts.m_fontPrintHeading && op.at.x == hr - cx)
            sum = &op;
    ASSERT_NE(sum, nullptr);
    const int y = sum->at.y;
    const QString home[] = {QStringLiteral("10"), QStringLiteral("9"), QStringLiteral("10")};
    const QString visitor[] = {QStringLiteral("10"), QStringLiteral("9"), QStringLiteral("9")};
    for (int j = 0; j < 3; ++j) {
        const int c = 7 + j; // columns 8, 9 and 10 counted from 1
        // Both halves use the same columns, shifted by left or vl. The first shot stands at 170 +
        // 1337 = 1507 for the home side and at 2491 + 1337 = 3828 for the visitor.
        for (const auto& [L, expected] : {std::pair{left, home[j]}, std::pair{vl, visitor[j]}}) {
            const DcPoint at{L + colCentre(c), y};
            const auto row = textsAt(*dc, y);
            const auto hit = std::find_if(row.begin(), row.end(), [&](const DcOp& op) { return op.at == at; });
            ASSERT_NE(hit, row.end()) << "shoot-off shot " << j + 1 << " at x " << at.x;
            EXPECT_EQ(hit->text, expected);
            EXPECT_EQ(hit->textAlign, unsigned(TA_CENTER));
            // The left side of the cell runs from 22 pixels above the text's y to 91 below it. The
            // bottom line checked next starts where this one ends.
            EXPECT_TRUE(hasLine(*dc, {L + colRight(c - 1), y - x / 4}, {L + colRight(c - 1), y + x}));
            EXPECT_TRUE(hasLine(*dc, {L + colRight(c - 1), y + x}, {L + colRight(c), y + x}));
        }
    }
    // Column 7 stays free: nothing else of the shoot-off.
    for (const DcOp& op : textsAt(*dc, y))
        EXPECT_NE(op.at.x, left + colCentre(6)) << op.text.toStdString();

    // Fourth and fifth shots keep their tenths.
    data().Results[4].m_ShootOff[3] = printsamples::measured(103, 0, 0);
    // Visitors' results lie 100 places after the home side's, so 4 and 104 are the fifth pairing.
    // Index 3 is the fourth shot; 103 and 97 are tenths of a ring and must appear as 10.3 and 9.7.
    data().Results[104].m_ShootOff[3] = printsamples::measured(97, 0, 0);
    const auto four = page(3);
    EXPECT_EQ(count(*four, QStringLiteral("10.3")), 1);
    EXPECT_EQ(count(*four, QStringLiteral("9.7")), 1);
}

TEST_F(MatchReport, ShotCellsTensEmptyAndInvalidShots) {
    // Slot 0 is the home side of the first pairing, which is drawn on page 1. The reference
    // changes the document's own data, so the shots must be set before page(1).
    CErgebnis& r = data().Results[0];
    r.m_Shots[0] = printsamples::measured(100, 0, 0);
    r.m_Shots[1] = printsamples::measured(109, 0, 0);
    r.m_Shots[2].Reset();
    r.m_Shots[3].FromChar('?');
    r.m_Shots[4] = printsamples::measured(97, 0, 0);
    r.Recompute();
    const auto dc = page(1);
    const DcOp* licence = find(*dc, QStringLiteral("Licentienr.:"));
    ASSERT_NE(licence, nullptr);
    // The series line lies 91 + 22 = 113 pixels below the licence label. It is worked out from the
    // label, so the test does not depend on the height of the page header.
    const int y = licence->at.y + x + x / 4; // the first series line
    auto cell = [&](int k) -> QString {
        for (const DcOp& op : textsAt(*dc, y))
            if (op.at.x == left + colCentre(k)) return op.text;
        return QStringLiteral("<none>");
    };
    // Tenths are cut off, not rounded: 109 prints as 10, and 97 as 9 although 9.7 is nearer to 10.
    // The reset shot at index 2 leaves its cell without any text, while the invalid one shows its
    // question mark.
    EXPECT_EQ(cell(0), QStringLiteral("10"));
    EXPECT_EQ(cell(1), QStringLiteral("10"));
    EXPECT_EQ(cell(2), QStringLiteral("<none>"));
    EXPECT_EQ(cell(3), QStringLiteral("?"));
    EXPECT_EQ(cell(4), QStringLiteral("9"));
}

TEST_F(MatchReport, TheHomeLicenceNumberStandsThreePixelsHigher) {
    const auto dc = page(1);
    const DcOp* home = find(*dc, data().LicenceNumber[0]);
    const DcOp* visitor = find(*dc, data().LicenceNumber[100]);
    ASSERT_TRUE(home && visitor);
    // The number starts eight text line heights from the edge of its half: 170 + 728 = 898 for the
    // home side, 2491 + 728 = 3219 for the visitor.
    EXPECT_EQ(home->at.x, left + 8 * x);
    EXPECT_EQ(visitor->at.x, vl + 8 * x);
    // y grows downwards, so the smaller value is the higher place.
    EXPECT_EQ(home->at.y, visitor->at.y - 3);
}

TEST_F(MatchReport, TeamNamesEndBeforeTheSumColumnWhenTheTeamTotalsCount) {
    data().HomeTotal = 1931;
    data().VisitorTotal = 1925;
    // Asks for a text drawn with a rectangle, which tells a clipped cell from the same words
    // written without one.
    const auto cellOf = [](const RecordingDeviceContext& dc, const QString& text) -> const DcOp* {
        for (const DcOp& op : dc.Ops())
            if (op.kind == DcOp::Text && op.text == text && op.hasRect) return &op;
        return nullptr;
    };
    data().PlusMannschaftsergebnis = 0;
    auto dc = page(1);
    const DcOp* name = cellOf(*dc, data().Thuisteam);
    ASSERT_NE(name, nullptr);
    // Without totals the name's cell takes the whole half less one text line at each end, 261 to
    // 2218. The text's own x equals the right edge because it is right-aligned.
    EXPECT_EQ(name->rect.left, left + x);
    EXPECT_EQ(name->rect.right, hr - x);
    EXPECT_EQ(name->at.x, hr - x);
    EXPECT_EQ(name->rect.bottom - name->rect.top, t);
    EXPECT_EQ(cellOf(*dc, QStringLiteral("1931")), nullptr);

    data().PlusMannschaftsergebnis = 1;
    // Assigning dc destroys the first recording and leaves name pointing into it, so name must be
    // looked up again before it is used.
    dc = page(1);
    name = cellOf(*dc, data().Bezoekers);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->rect.left, vl + x);
    // With totals the name stops one text line before the sum column, at 2491 + 1783 - 91 = 4183.
    // The home total fills the column from 1953 to 2269.
    EXPECT_EQ(name->rect.right, vl + colRight(9) - x);
    const DcOp* home = cellOf(*dc, QStringLiteral("1931"));
    const DcOp* visitor = cellOf(*dc, QStringLiteral("1925"));
    ASSERT_TRUE(home && visitor);
    EXPECT_EQ(home->font, fonts.m_fontPrintHeading);
    EXPECT_EQ(home->rect.left, left + colRight(9));
    EXPECT_EQ(home->rect.right, hr - cx);
    EXPECT_EQ(visitor->rect.right, right - cx);
    // The total's cell is a whole heading line, ending with the team name's line: nothing cut off.
    EXPECT_EQ(home->rect.bottom, name->rect.bottom);
    EXPECT_EQ(home->rect.bottom - home->rect.top, hh);
    EXPECT_EQ(home->at.y, home->rect.top);
}

TEST_F(MatchReport, OnePageHasNoPageNumberAndEveryBlockTwoSeriesRows) {
    // Six rows per page hold all five pairings, so page 1 is also the last page and carries the
    // team leaders' lines.
    metrics.m_nPrintRowsPerPage = 6;
    metrics.m_nPrintPageCount = 1;
    const auto dc = page(1);
    for (const QString& text : dc->Texts())
        EXPECT_FALSE(text.startsWith(QStringLiteral("Pagina"))) << text.toStdString();
    EXPECT_EQ(count(*dc, QStringLiteral("Handtekening:")), 10);
    EXPECT_EQ(count(*dc, QStringLiteral("Handtekening teamleider:")), 2);
    // Two series sums per participant, right-aligned a character before the half's end.
    int sums = 0;
    // The font keeps out the pairings' totals, which stand at the same x in the heading font. Only
    // the home half is counted: five participants with two series each give 10.
    for (const DcOp& op : dc->OpsOf(DcOp::Text))
        if (op.font == fonts.m_fontPrintText && op.textAlign == unsigned(TA_RIGHT) && op.at.x == hr - cx) ++sums;
    EXPECT_EQ(sums, 5 * 2);
    // The frame closes below the last block, above the match result.
    const DcOp* lead = find(*dc, QStringLiteral("Handtekening teamleider:"));
    ASSERT_NE(lead, nullptr);
    // The closing line of the home half runs from 170 to 2309, 91 / 4 = 22 pixels above the team
    // leaders' line.
    EXPECT_TRUE(hasLine(*dc, {left, lead->at.y - x / 4}, {hr, lead->at.y - x / 4}));
}

} // namespace
