// "Competitie kort" and "Competitie lang": the two list layouts that share every step but the long
// list's fonts, bold rows, detail lines and team-leader block.
#include "competition/CZudData.h"
#include "printing/BirthDateText.h"
#include "printing/ListLayoutParts.h"
#include "resources/StringTable.h"

#include <algorithm>

using namespace listlayout;

namespace {

// Lays out a match as a list in a short and a long form, with longList choosing between them. Draw
// prepares fonts and metrics and passes the drawing methods to PlaceMatch as callbacks, which
// share the member y as the current line. Shooter rows vary in height: a tie adds a line, and the
// long form adds detail lines only where there is something to show. The print functions and the
// page count use the same drawer and scale helper, so the count matches what is printed.
class ListPage {
public:
    // Holds dc and in by reference for the object's whole life. The dereference of in.data relies
    // on the null test in the public functions below.
    ListPage(DeviceContext& dc, const DcRect& page, const ListLayoutInput& in, bool longList)
        : real(dc), d(*in.data), in(in), g(page), longList(longList) {}

    // Draws the page (0: none) of so many and returns how many pages the list takes.
    int Draw(int scale, int page, int pages);

private:
    DeviceContext& dc() { return flow->dc(); }
    void Heading();
    void TeamLine(bool home);
    void ShooterRow(int s);
    void DetailLines(int s);
    void TeamLeaderBlock();
    void EndPage();

    DeviceContext& real;
    PageFlow* flow = nullptr;
    const CZudData& d;
    const ListLayoutInput& in;
    const Geometry g;
    const bool longList;

    Font titleFont, bodyFont, boldFont;
    int hA = 0, cA = 0, hB = 0, cB = 0;
    int y = 0;
    int seriesCount = 0;
    int pages = 0;
    TeamPointsTexts points;
};

int ListPage::Draw(int scale, int page, int pageCount) {
    PageFlow pageFlow(real, page);
    // Points the callbacks to the local pageFlow; it is cleared again before the return, because
    // pageFlow ends with this call.
    flow = &pageFlow;
    pages = pageCount;
    const int pairings = d.UsedPairings();
    seriesCount = std::clamp(d.Schusszahl / 10, 0, 6);
    points = MakeTeamPointsTexts(d, in.homeWins, in.visitorWins);

    // The smaller divisors give the short list larger type: for a height difference of 2000 the
    // title gets 50 in the short list and 40 in the long one, before scaling.
    titleFont = Font::Make(kFace, Scaled((g.T - g.Bt) / (longList ? 50 : 40), scale));
    // The 70 and 50 must stay the same as in smallestScale, which works out the least scale for
    // this body font.
    bodyFont = Font::Make(kFace, Scaled(BodyFontHeight(d, g, longList ? 70 : 50), scale));
    boldFont = Font::Make(kFace, bodyFont.height, 700);
    const Font previous = dc().CurrentFont();
    const LineMetrics a = Measure(dc(), titleFont);
    const LineMetrics b = Measure(dc(), bodyFont);
    hA = a.h, cA = a.c, hB = b.h, cB = b.c;
    const int limit = ContentLimit(g, hB);

    MatchParts parts;
    parts.heading = [&] { Heading(); };
    parts.teamLine = [&](bool home) { TeamLine(home); };
    parts.shooter = [&](int s) { ShooterRow(s); };
    // The short list passes an empty function, as it has no team-leader block. Both branches are
    // spelled out as std::function because a lambda and an empty function share no common type
    // here.
    parts.teamLeaders = longList ? std::function<void()>([&] { TeamLeaderBlock(); }) : std::function<void()>();
    parts.endPage = [&] { EndPage(); };
    parts.visitorGap = hB;
    const int taken = PlaceMatch(pageFlow, y, limit, pairings, parts, previous);
    flow = nullptr;
    return taken;
}

// The title, the date line and their frame, at the top of every page.
void ListPage::Heading() {
    dc().SelectObject(titleFont);
    const int centre = g.L + g.W / 2;
    // The heading's texts stay inside its frame.
    TextWithin(dc(), TA_CENTER, centre, g.T, d.Klasse + ' ' + d.Poule + ' ' + d.Discipline, g.L + cA / 2, g.Rt - cA / 2);
    // Set from g.T, so the heading does not depend on the previous page. With hA = 40 and hB = 24
    // the date line stands at g.T + 50, the frame gets g.T + 78 and the content starts at g.T +
    // 128.
    y = g.T + hA + hA / 4;

    // Stays selected after the heading, which matters when a page begins with a row of the short
    // list: ShooterRow selects no font of its own there.
    dc().SelectObject(bodyFont);
    TextWithin(dc(), TA_CENTER, centre, y,
               LoadResString(IDS_PRINT_ON) + ' ' + d.Datum.Format(QStringLiteral("%d.%m.%y")) + ' ' +
                   LoadResString(IDS_PRINT_IN) + ' ' + d.Locatie,
               g.L + cB / 2, g.Rt - cB / 2);
    y += hB + hB / 6;

    HeadingFrame(dc(), g, y);
    y += hA + hA / 4;
}

void ListPage::TeamLine(bool home) {
    dc().SelectObject(titleFont);
    if (home)
        listlayout::TeamLine(dc(), d, g, cA, y, d.Thuisteam, in.homeWins, points.home, d.HomeTotal, g.Rt - 8 * cA);
    else
        listlayout::TeamLine(dc(), d, g, cA, y, d.Bezoekers, in.visitorWins, points.visitor, d.VisitorTotal, g.Rt - 8 * cA);
    y += hA + hA / 2;
    // Goes back to the body font for the rows that follow; without it the short list would draw
    // its shooters in the title font.
    dc().SelectObject(bodyFont);
}

void ListPage::EndPage() {
    PageFooter(*flow, g, bodyFont, in.webAddress, hB, cB, pages);
}

void ListPage::ShooterRow(int s) {
    const int o = Opponent(s);
    const CErgebnis& r = d.Results[s];
    // Selected before any width is taken, since the limits below are measured in the font the row
    // is drawn in.
    if (longList) dc().SelectObject(boldFont);

    // Each text ends a character before the next one on its line.
    const bool tied = r.m_nTotal == d.Results[o].m_nTotal;
    const QString total = QString::number(r.m_nTotal);
    // The last column stands 10 * cB from g.Rt. With four series and cB = 10 the sums end at 250,
    // 200, 150 and 100 from the edge.
    const auto seriesX = [&](int k) { return g.Rt - 5 * cB * (seriesCount + 1 - k); };
    const auto seriesText = [&](int k) { return QString::number(r.m_Series[k]); };
    // The name may run up to the first series sum. Without series it stops before the total,
    // unless the pairing is tied: then the total moves to the next line and the name can use the
    // width up to g.Rt.
    const int nameEnd = seriesCount > 0 ? seriesX(0) - WidthOf(dc(), seriesText(0))
                        : tied         ? g.Rt
                                       : g.Rt - cA - WidthOf(dc(), total);
    TextWithin(dc(), TA_LEFT, g.L + 11 * cB, y, d.ParticipantName[s], g.L + 11 * cB, nameEnd - cB);
    // Only the short list marks a reserve in front of the number; the long list names it in
    // DetailLines instead.
    const QString mark = !longList && d.ParticipantStatus[s] == 0 ? LoadResString(IDS_STATUS_RESERVE) : QString();
    TextAt(dc(), TA_LEFT, g.L, y, mark);
    // The number is right-aligned, and its left limit moves past the mark so that a long number
    // does not run over it.
    TextWithin(dc(), TA_RIGHT, g.L + 10 * cB, y, d.ParticipantNumber[s], mark.isEmpty() ? g.L : g.L + WidthOf(dc(), mark) + cB / 2,
               g.L + 10 * cB);
    for (int k = 0; k < seriesCount; ++k)
        TextAt(dc(), TA_RIGHT, seriesX(k), y, seriesText(k));
    // A tied pairing (also one that has not shot yet) gets its shoot-off shots on a line of their
    // own, with the total beside them.
    int totalLeft = seriesCount > 0 ? seriesX(seriesCount - 1) + cB / 2 : g.L + 11 * cB;
    if (tied) {
        // Makes a tied row taller: with hB = 40 it takes 45 + 50 = 95 instead of 50. The total
        // below uses the moved y and so lands beside the shoot-off shots.
        y += hB + hB / 8;
        ShootOffLine(dc(), d, s, o, g.Rt - 7 * cB - cA, y, cB);
        totalLeft = g.Rt - 7 * cB - cA + cB / 2;
    }
    TextWithin(dc(), TA_RIGHT, g.Rt - cA, y, total, totalLeft, g.Rt);
    y += hB + hB / 4;

    if (longList) {
        // Replaces the bold font before DetailLines, which measures and draws with whatever font
        // is selected.
        dc().SelectObject(bodyFont);
        DetailLines(s);
    }
}

void ListPage::DetailLines(int s) {
    const bool hasLicence = !d.LicenceNumber[s].isEmpty();
    const bool isReserve = d.ParticipantStatus[s] == 0;
    const QString licence = hasLicence ? LoadResString(IDS_PRINT_LICENCE) + ' ' + d.LicenceNumber[s] : QString();
    const QString reserve = isReserve ? LoadResString(IDS_RESERVE) : QString();
    // The licence is kept clear of the reserve text on its left. The reserve text's width is added
    // only when there is one, so otherwise the licence may start at the text column.
    TextWithin(dc(), TA_RIGHT, g.Rt - 2 * cA, y, licence,
               isReserve ? g.L + 11 * cB + WidthOf(dc(), reserve) + cB : g.L + 11 * cB, g.Rt);
    TextAt(dc(), TA_LEFT, g.L + 11 * cB, y, reserve);
    // An absent line takes no room: with hB = 40 a shooter with both detail lines uses 50 + 50 +
    // 50 = 150 here, one with neither only the closing 50.
    if (hasLicence || isReserve) y += hB + hB / 4;

    const bool hasTargets = !d.FirstTarget[s].isEmpty() || !d.LastTarget[s].isEmpty();
    const bool hasBirth = HasPrintableBirthDate(d, s);
    QString birth;
    if (hasBirth) {
        birth = LoadResString(IDS_BIRTH_DATE);
        // A birth date in the same year as the reference date gets the label alone: with a
        // reference in 2000, 5 May 2000 prints no date, 5 May 1999 prints 05.05.99.
        if (YearOf(d.BirthDate[s]) != YearOf(d.ReferenceDate))
            birth += ' ' + d.BirthDate[s].Format(QStringLiteral("%d.%m.%y"));
    }
    if (hasTargets)
        TextWithin(dc(), TA_LEFT, g.L + 11 * cB, y,
                   LoadResString(IDS_TARGET_NUMBERS) + ' ' + d.FirstTarget[s] + QStringLiteral(" - ") + d.LastTarget[s],
                   g.L + 11 * cB, g.Rt - 2 * cA - WidthOf(dc(), birth) - cB);
    TextAt(dc(), TA_RIGHT, g.Rt - 2 * cA, y, birth);
    if (hasTargets || hasBirth) y += hB + hB / 4;

    y += hB + hB / 4;
}

void ListPage::TeamLeaderBlock() {
    // The label is in the title font, hence the step of hA below it, where the gap above it is
    // counted in body lines.
    dc().SelectObject(titleFont);
    y += hB + hB / 4;
    TextAt(dc(), TA_LEFT, g.L, y, LoadResString(IDS_TEAM_LEADER));
    y += hA;
    SignatureLines(dc(), g, cA, y, y + hA / 4);
}

} // namespace

namespace {

int smallestScale(const ListLayoutInput& in, const DcRect& page, bool longList) {
    return SmallestScale(*in.data, Geometry(page), longList ? 70 : 50);
}

PagedDrawer listDrawer(const DcRect& page, const ListLayoutInput& in, bool longList) {
    // longList is captured by value because the parameter ends when this function returns; page
    // and in are the caller's objects and must live as long as the drawer is used.
    return [&page, &in, longList](DeviceContext& to, int scale, int p, int pages) {
        return ListPage(to, page, in, longList).Draw(scale, p, pages);
    };
}

} // namespace

void PrintCompetitieKort(DeviceContext& dc, const DcRect& page, const ListLayoutInput& in) {
    // This test has to come before smallestScale, which dereferences in.data as its argument is
    // built.
    if (!in.data) return;
    DrawPage(dc, in.page, smallestScale(in, page, false), listDrawer(page, in, false));
}

void PrintCompetitieLang(DeviceContext& dc, const DcRect& page, const ListLayoutInput& in) {
    if (!in.data) return;
    DrawPage(dc, in.page, smallestScale(in, page, true), listDrawer(page, in, true));
}

int CompetitieListPages(DeviceContext& dc, const DcRect& page, const ListLayoutInput& in, bool longList) {
    // Reports one page when there is no data, so a caller gets a usable count even though nothing
    // would be drawn.
    if (!in.data) return 1;
    return PlanPages(dc, smallestScale(in, page, longList), listDrawer(page, in, longList)).pages;
}
