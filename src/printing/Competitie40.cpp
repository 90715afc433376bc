// "Competitie 40": a form with a header grid and a three-line block per shooter (name and licence
// number; status, series sums and total; birth year).
#include "competition/CZudData.h"
#include "printing/BirthDateText.h"
#include "printing/ListLayoutParts.h"
#include "resources/StringTable.h"

#include <algorithm>

using namespace listlayout;

namespace {

// Lays out one match as a form over one or more pages: a heading with a grid of match data, a
// block of three lines per shooter, signature lines for the team leaders and a footer. Draw sets
// up fonts and line metrics, then hands the drawing methods to PlaceMatch as callbacks. The
// methods share the member y: those that lay out content start at it and move it down for the next
// one. Printing and page counting run the same drawer with the same scale arguments, so both
// follow one layout.
class Form40 {
public:
    // Keeps references to dc and in, which must outlive the object, and dereferences in.data
    // without a test, so the callers check for null data first.
    Form40(DeviceContext& dc, const DcRect& page, const ListLayoutInput& in) : real(dc), d(*in.data), in(in), g(page) {}

    // Draws the page (0: none) of so many and returns how many pages the form takes.
    int Draw(int scale, int page, int pages);

private:
    // Usable only while Draw runs: flow is null before and after it, and the drawing methods reach
    // their device context through it.
    DeviceContext& dc() { return flow->dc(); }
    void Heading();
    void HeaderGrid();
    void TeamLine(bool home);
    void ShooterBlock(int s);
    void TeamLeaderBlock();
    void EndPage();

    DeviceContext& real;
    PageFlow* flow = nullptr;
    const CZudData& d;
    const ListLayoutInput& in;
    const Geometry g;

    Font titleFont, bodyFont, boldFont, largeFont;
    int hA = 0, cA = 0, hB = 0, cB = 0;
    int dLarge = 0; // how much higher the large bold texts stand than their line
    int y = 0;
    int seriesCount = 0;
    int pages = 0;
    TeamPointsTexts points;
};

int Form40::Draw(int scale, int page, int pageCount) {
    PageFlow pageFlow(real, page);
    flow = &pageFlow;
    pages = pageCount;
    const int pairings = d.UsedPairings();
    // One series per ten shots, at most six: 40 shots give 4, 45 also 4 and 100 give 6. Fewer than
    // ten give 0, and then no series columns are drawn.
    seriesCount = std::clamp(d.Schusszahl / 10, 0, 6);
    points = MakeTeamPointsTexts(d, in.homeWins, in.visitorWins);

    titleFont = Font::Make(kFace, Scaled((g.T - g.Bt) / 50, scale));
    bodyFont = Font::Make(kFace, Scaled(BodyFontHeight(d, g, 70), scale));
    // bodyFont.height is scaled already, so this and the large font are derived from it without
    // passing through Scaled a second time.
    boldFont = Font::Make(kFace, bodyFont.height, 700);
    largeFont = Font::Make(kFace, 5 * bodyFont.height / 4, 700);
    // Read before the measuring below, so that PlaceMatch is given the font that was selected when
    // the drawing began.
    const Font previous = dc().CurrentFont();
    const LineMetrics a = Measure(dc(), titleFont);
    const LineMetrics b = Measure(dc(), bodyFont);
    const int hC = Measure(dc(), boldFont).h;
    const int hD = Measure(dc(), largeFont).h;
    hA = a.h, cA = a.c, hB = b.h, cB = b.c;
    // Half the difference centres a large text on a bold line: with heights of 50 and 40 it is
    // drawn 5 higher and reaches 5 below.
    dLarge = (hD - hC) / 2;
    const int limit = ContentLimit(g, hB);

    MatchParts parts;
    parts.heading = [&] { Heading(); };
    parts.teamLine = [&](bool home) { TeamLine(home); };
    parts.shooter = [&](int s) { ShooterBlock(s); };
    parts.teamLeaders = [&] { TeamLeaderBlock(); };
    parts.endPage = [&] { EndPage(); };
    parts.visitorGap = 0;
    const int taken = PlaceMatch(pageFlow, y, limit, pairings, parts, previous);
    flow = nullptr;
    return taken;
}

// The title, its frame and the header grid, at the top of every page.
void Form40::Heading() {
    dc().SelectObject(titleFont);
    // Sets y from g.T instead of advancing it, so a new page does not depend on where the last one
    // ended. With hA = 40 the title stands at g.T + 10, the frame gets g.T + 60 and the grid
    // starts at g.T + 110.
    y = g.T + hA / 4;
    TextAt(dc(), TA_CENTER, g.L + g.W / 2, y, LoadResString(IDS_COMPETITION_TITLE));
    y += hA + hA / 4;
    HeadingFrame(dc(), g, y);
    y += hA + hA / 4;
    HeaderGrid();
}

void Form40::TeamLine(bool home) {
    dc().SelectObject(titleFont);
    // The namespace qualifier is needed: inside the class the plain name TeamLine finds this
    // member, which takes only a bool.
    if (home)
        listlayout::TeamLine(dc(), d, g, cA, y, d.Thuisteam, in.homeWins, points.home, d.HomeTotal, g.Rt - 12 * cA);
    else
        listlayout::TeamLine(dc(), d, g, cA, y, d.Bezoekers, in.visitorWins, points.visitor, d.VisitorTotal, g.Rt - 12 * cA);
    y += hA + hA / 2;
}

void Form40::EndPage() {
    // The footer shows the count that was handed to Draw, since the count Draw itself returns is
    // known only after the pages are placed.
    PageFooter(*flow, g, bodyFont, in.webAddress, hB, cB, pages);
}

void Form40::HeaderGrid() {
    dc().SelectObject(bodyFont);
    const int col2 = g.L + 20 * cB;
    const int col3 = g.L + g.W / 2;
    const int col4 = col3 + 20 * cB;
    // Every field ends a character before the next column, the last one at the frame's right edge.
    const auto field = [&](int x, int end, const QString& text) { TextWithin(dc(), TA_LEFT, x, y, text, x, end - cB); };
    // The lambda reads y at each call, so the steps between the rows move it along. With cB = 10
    // and g.L = 100 the second column starts at 300 and a label must end by 290.
    field(g.L, col2, LoadResString(IDS_POOL));
    field(col2, col3, d.Poule);
    field(col3, col4, LoadResString(IDS_DATE));
    field(col4, g.Rt + cB, d.Datum.Format(QStringLiteral("%d.%m.%y")));
    y += hB + hB / 4;
    field(g.L, col2, LoadResString(IDS_DISCIPLINE));
    field(col2, col3, d.Discipline);
    field(col3, col4, LoadResString(IDS_PLACE));
    field(col4, g.Rt + cB, d.Locatie);
    y += hB + hB / 4;
    field(g.L, col2, LoadResString(IDS_CLASS));
    field(col2, g.Rt + cB, d.Klasse);
    y += 2 * hB + hB / 2;
}

void Form40::ShooterBlock(int s) {
    const int o = Opponent(s);
    const CErgebnis& r = d.Results[s];

    // Each text ends a character before the next one on its line.
    dc().SelectObject(bodyFont);
    const QString targets =
        LoadResString(IDS_TARGET_NUMBERS) + ' ' + d.FirstTarget[s] + QStringLiteral(" - ") + d.LastTarget[s];
    // Measured while bodyFont is selected, the font the targets are drawn in below; after the
    // switch to bold the width would no longer match.
    const int targetsLeft = g.Rt - 2 * cA - WidthOf(dc(), targets);
    dc().SelectObject(boldFont);
    TextWithin(dc(), TA_LEFT, g.L + 13 * cB, y, d.ParticipantName[s], g.L + 13 * cB, targetsLeft - cB);
    dc().SelectObject(largeFont);
    TextWithin(dc(), TA_RIGHT, g.L + 12 * cB, y - dLarge, d.LicenceNumber[s], g.L, g.L + 12 * cB);
    dc().SelectObject(bodyFont);
    TextWithin(dc(), TA_RIGHT, g.Rt - 2 * cA, y, targets, g.L + 13 * cB, g.Rt);
    y += hB + hB / 4;

    // Equal totals count as a tie even at 0 against 0.
    const bool tied = r.m_nTotal == d.Results[o].m_nTotal;
    // The last column stands 20 * cB from g.Rt whatever the number of series, and further series
    // are added on the left. With cB = 10, four series end at 350, 300, 250 and 200 from the edge.
    const auto seriesX = [&](int k) { return g.Rt - 5 * cB * (seriesCount + 3 - k); };
    const auto seriesText = [&](int k) { return QString::number(r.m_Series[k]); };
    dc().SelectObject(boldFont);
    // Finds where the status text must stop: at the total when there are no series, else at the
    // first series sum, or at the shoot-off line if that begins further left.
    int statusEnd = g.Rt - cA - WidthOf(dc(), QString::number(r.m_nTotal));
    if (seriesCount > 0) statusEnd = seriesX(0) - WidthOf(dc(), seriesText(0));
    if (tied) statusEnd = std::min(statusEnd, ShootOffLineLeft(dc(), d, s, o, g.Rt - 45 * cB - cA, cB));
    dc().SelectObject(bodyFont);
    TextWithin(dc(), TA_LEFT, g.L + 4 * cB, y,
               d.ParticipantStatus[s] == 0 ? QStringLiteral("STS:    ES: X") : QStringLiteral("STS: X  ES:"),
               g.L + 4 * cB, statusEnd - cB);
    dc().SelectObject(boldFont);
    for (int k = 0; k < seriesCount; ++k)
        TextAt(dc(), TA_RIGHT, seriesX(k), y, seriesText(k));
    // The shoot-off position is fixed: 45 * cB is where the first column stands with six series,
    // and cA more keeps it left of that. It must equal the one given to ShootOffLineLeft above.
    if (tied) ShootOffLine(dc(), d, s, o, g.Rt - 45 * cB - cA, y, cB);
    dc().SelectObject(largeFont);
    TextWithin(dc(), TA_RIGHT, g.Rt - cA, y - dLarge, QString::number(r.m_nTotal),
               seriesCount > 0 ? seriesX(seriesCount - 1) + cB / 2 : g.L + 4 * cB, g.Rt);
    y += hB + hB / 4;

    dc().SelectObject(bodyFont);
    const int year = YearOf(d.BirthDate[s]);
    // The status test keeps an invalid date out, whose year could differ from the reference year.
    // A valid date within the reference year counts as not set and prints nothing.
    if (d.BirthDate[s].GetStatus() == COleDateTime::valid && year != YearOf(d.ReferenceDate)) {
        const QString text = s < CZudData::kTeamSlots
                                 ? QStringLiteral("%1 %2").arg(LoadResString(IDS_BIRTH_YEAR)).arg(year)
                                 : QStringLiteral("Geb.jahr: %1").arg(year);
        TextAt(dc(), TA_LEFT, g.L + 4 * cB, y, text);
    }
    // The step is taken with or without a birth year, so blocks keep equal heights within a match:
    // with hB = 40 a block takes 50 + 50 + 100 = 200 when Anzahl is 3, else 160.
    y += d.Anzahl == 3 ? 2 * hB + hB / 2 : hB + hB / 2;
}

void Form40::TeamLeaderBlock() {
    dc().SelectObject(bodyFont);
    y += hA;
    TextAt(dc(), TA_LEFT, g.L, y, LoadResString(IDS_TEAM_LEADER));
    y += hB;
    SignatureLines(dc(), g, cA, y, y + hB / 4);
}

} // namespace

namespace {

PagedDrawer formDrawer(const DcRect& page, const ListLayoutInput& in) {
    // Builds a new Form40 for each call, so no y or font carries over from one pass to the next.
    // The lambda holds page and in by reference and must not outlive them.
    return [&page, &in](DeviceContext& to, int scale, int p, int pages) { return Form40(to, page, in).Draw(scale, p, pages); };
}

} // namespace

void PrintCompetitie40(DeviceContext& dc, const DcRect& page, const ListLayoutInput& in) {
    if (!in.data) return;
    // The 70 has to agree with the one Draw gives to BodyFontHeight and the one in
    // Competitie40Pages; otherwise the scale is worked out for another font size than the one
    // drawn.
    DrawPage(dc, in.page, SmallestScale(*in.data, Geometry(page), 70), formDrawer(page, in));
}

int Competitie40Pages(DeviceContext& dc, const DcRect& page, const ListLayoutInput& in) {
    // Without data the form still counts as one page, although printing it draws nothing.
    if (!in.data) return 1;
    return PlanPages(dc, SmallestScale(*in.data, Geometry(page), 70), formDrawer(page, in)).pages;
}
