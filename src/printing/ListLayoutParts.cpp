/*
 * Lays a match list out over pages and draws the pieces the lists share. PlaceMatch hands blocks
 * to PageFlow, which tries a block on a measuring device, breaks the page if it would pass the
 * limit, then runs it on the current target: the real device for the page asked for, a sink for
 * the others. PlanPages runs whole layouts undrawn to find a scale, and DrawPage draws one page at
 * it. Blocks must draw through the flow's dc() and may run twice, so they must change nothing
 * lasting but y and the device state.
 */
#include "printing/ListLayoutParts.h"

#include "competition/CZudData.h"
#include "printing/BirthDateText.h"
#include "resources/StringTable.h"

#include <algorithm>

namespace listlayout {

namespace {

// Measures what a page would draw, with the fonts and metrics of the real device, and draws
// nothing: it only keeps the lowest pixel row a text or line would reach.
class MeasuringDeviceContext : public DeviceContext {
public:
    explicit MeasuringDeviceContext(DeviceContext& real) : m_real(real) {}
    int GetDeviceCaps(int index) const override { return m_real.GetDeviceCaps(index); }
    int Bottom() const { return m_bottom; }

protected:
    void DoRectangle(const DcRect& r) override { reach(r.bottom); }
    void DoEllipse(const DcRect& r) override { reach(r.bottom); }
    void DoPolygon(const std::vector<DcPoint>& points) override {
        // A point at y fills that row, so its bottom edge is y + 1, like a rectangle's exclusive
        // bottom: a line at 99 reaches 100 and still fits a limit of 100.
        for (const DcPoint& p : points)
            reach(p.y + 1);
    }
    void DoLine(DcPoint from, DcPoint to) override { reach(std::max(from.y, to.y) + 1); }
    void DoText(int x, int y, unsigned, const DcRect*, const QString& text) override {
        reach(TextOrigin(x, y, text).y() + GetTextMetrics().height);
    }
    void DoFillSolidRect(const DcRect& r, ColorRef) override { reach(r.bottom); }
    void DoImage(int, int y, const QImage&) override { reach(y); }
    void ClipChanged() override {}
    TextMetric MetricsOf(const Font& font) const override {
        // The real device lends its font measuring and gets its own font back, since it may be in
        // the middle of a page.
        const Font previous = m_real.SelectObject(font);
        const TextMetric tm = m_real.GetTextMetrics();
        m_real.SelectObject(previous);
        return tm;
    }
    int TextWidth(const Font& font, const QString& text) const override {
        const Font previous = m_real.SelectObject(font);
        const int w = m_real.GetTextExtent(text).cx;
        m_real.SelectObject(previous);
        return w;
    }

private:
    void reach(int y) { m_bottom = std::max(m_bottom, y); }

    DeviceContext& m_real;
    int m_bottom = 0;
};

} // namespace

namespace {

// The state a block draws with, carried from one device to the other.
void copyState(const DeviceContext& from, DeviceContext& to) {
    // The current position and the clip are not carried over, so a block must begin its lines with
    // a MoveTo, as Line does.
    to.SelectObject(from.CurrentFont());
    to.SelectObject(from.CurrentPen());
    to.SelectObject(from.CurrentBrush());
    to.SetTextAlign(from.GetTextAlign());
    to.SetTextColor(from.GetTextColor());
    to.SetBkColor(from.GetBkColor());
    to.SetBkMode(from.GetBkMode());
}

} // namespace

PageFlow::PageFlow(DeviceContext& real, int page)
    : m_real(real), m_wanted(page), m_sink(std::make_unique<MeasuringDeviceContext>(real)) {
    m_target = OnPageAskedFor() ? &m_real : m_sink.get();
    copyState(m_real, *m_target);
}

PageFlow::~PageFlow() {
    // The real device keeps the state the layout left, as if it had drawn every page there.
    if (m_target != &m_real) copyState(*m_target, m_real);
}

void PageFlow::retarget(DeviceContext& to) {
    if (&to == m_target) return;
    copyState(*m_target, to);
    m_target = &to;
}

void PageFlow::NextPage() {
    // The number must move before OnPageAskedFor compares it. The old page's footer has to be
    // drawn before this call, while dc() still belongs to that page.
    ++m_page;
    m_atTop = true;
    retarget(OnPageAskedFor() ? m_real : *m_sink);
}

void PageFlow::Place(int& y, int limit, const std::function<void()>& block, const std::function<void()>& breakPage) {
    // The first block of a page is not measured: another break would leave an empty page and gain
    // no room, so a block that is too tall runs past the limit.
    if (!m_atTop) {
        MeasuringDeviceContext measure(m_real);
        DeviceContext* const drawing = m_target;
        copyState(*drawing, measure);
        m_target = &measure;
        const int y0 = y;
        block();
        // The trial run moved y; without this the real run would start a block too low.
        y = y0;
        m_target = drawing;
        if (measure.Bottom() > limit) breakPage();
    }
    block();
    m_atTop = false;
}

int PlaceMatch(PageFlow& flow, int& y, int limit, int pairings, const MatchParts& parts, const Font& previous) {
    parts.heading();
    // continuedTeam names the team line to repeat after a break: 0 home, 1 visitors, -1 none, for
    // blocks that bring their own team line or need none.
    const auto place = [&](const std::function<void()>& block, int continuedTeam) {
        flow.Place(y, limit, block, [&] {
            parts.endPage();
            flow.NextPage();
            parts.heading();
            if (continuedTeam >= 0) parts.teamLine(continuedTeam == 0);
        });
    };
    const int visitors = CZudData::kTeamSlots;
    // Each team line stays with its team's first shooter.
    place(
        [&] {
            parts.teamLine(true);
            if (pairings > 0) parts.shooter(0);
        },
        -1);
    for (int j = 1; j < pairings; ++j)
        place([&] { parts.shooter(j); }, 0);
    place(
        [&] {
            // AtTop is false in the trial run, so the gap is measured too; if a break follows,
            // NextPage has set it and the second run drops the gap.
            if (!flow.AtTop()) y += parts.visitorGap;
            parts.teamLine(false);
            if (pairings > 0) parts.shooter(visitors);
        },
        -1);
    // The team leaders sign under the last visitor, not alone on a page of their own.
    for (int j = 1; j < pairings; ++j)
        place(
            [&] {
                parts.shooter(visitors + j);
                if (parts.teamLeaders && j == pairings - 1) parts.teamLeaders();
            },
            1);
    // With one pairing or none the loop above has no round to carry the signatures, so they become
    // a block of their own.
    if (parts.teamLeaders && pairings <= 1) place(parts.teamLeaders, -1);
    parts.endPage();
    // This reaches the current target; if the last page was not the one asked for, PageFlow's
    // destructor passes it on to the real device.
    flow.dc().SetTextAlign(TA_LEFT);
    flow.dc().SelectObject(previous);
    return flow.Page();
}

void PageFooter(PageFlow& flow, const Geometry& g, const Font& font, const QString& webAddress, int hB, int cB,
                int pages) {
    if (!flow.OnPageAskedFor()) return;
    flow.dc().SelectObject(font);
    Footer(flow.dc(), g, webAddress, hB, cB, flow.Page(), pages);
}

PagePlan PlanPages(DeviceContext& dc, int smallestScale, const PagedDrawer& drawPage) {
    // Page 0 only counts, and the total is not known yet. With smallestScale 65 a long list is
    // laid out up to eight times: at 100, then from 95 down to 65.
    const int full = drawPage(dc, 100, 0, 0);
    if (full <= 1) return {100, 1};
    for (int scale = 95; scale >= smallestScale; scale -= 5)
        if (drawPage(dc, scale, 0, 0) <= 1) return {scale, 1};
    return {100, full};
}

void DrawPage(DeviceContext& dc, int page, int smallestScale, const PagedDrawer& drawPage) {
    const PagePlan plan = PlanPages(dc, smallestScale, drawPage);
    if (page >= 1 && page <= plan.pages) drawPage(dc, plan.scale, page, plan.pages);
}

const QString kFace = QStringLiteral("Arial");

Geometry::Geometry(const DcRect& page) {
    const int m = (page.right - page.left) / 10;
    L = page.left + m;
    T = page.top + m;
    Rt = page.right - m;
    Bt = page.bottom - m;
    W = Rt - L;
    H = Bt - T;
}

int BodyFontHeight(const CZudData& d, const Geometry& g, int normalDivisor) {
    // Started sixties count in full: 60 shots give 119 / 60 = 1, 61 give 2. With Anzahl 7, 61
    // shots make 14 blocks, over 12, and so the small font. T is above Bt, so the height is
    // negative.
    const long long blocks = (static_cast<long long>(d.Schusszahl) + 59) / 60 * d.Anzahl;
    return (g.T - g.Bt) / (blocks > 12 ? 100 : normalDivisor);
}

LineMetrics Measure(DeviceContext& dc, const Font& font) {
    dc.SelectObject(font);
    const TextMetric tm = dc.GetTextMetrics();
    return {tm.height + tm.externalLeading, tm.aveCharWidth};
}

void TextAt(DeviceContext& dc, unsigned align, int x, int y, const QString& text) {
    if (text.isEmpty()) return;
    dc.SetTextAlign(align);
    dc.TextOut(x, y, text);
}

void TextWithin(DeviceContext& dc, unsigned align, int x, int y, const QString& text, int left, int right) {
    if (text.isEmpty()) return;
    dc.SetTextAlign(align);
    dc.TextOutWithin(x, y, text, left, right);
}

int WidthOf(DeviceContext& dc, const QString& text) {
    return text.isEmpty() ? 0 : dc.GetTextExtent(text).cx;
}

void Line(DeviceContext& dc, int x1, int y1, int x2, int y2) {
    dc.MoveTo(x1, y1);
    dc.LineTo(x2, y2);
}

void TeamLine(DeviceContext& dc, const CZudData& d, const Geometry& g, int cA, int y, const QString& name,
              int wins, const QString& pointsText, int total, int totalX) {
    const QString winsText =
        d.Mannschaftspunkte ? QStringLiteral("%1 %2").arg(wins).arg(pointsText) : QString::number(wins);
    const QString totalText = QString::number(total);
    // The name is bounded by the number that follows it: the total where it is printed, otherwise
    // the wins. Widths are taken in the selected font, so the caller must select it first.
    const int nextLeft = d.PlusMannschaftsergebnis ? totalX - WidthOf(dc, totalText) : g.Rt - cA - WidthOf(dc, winsText);
    TextWithin(dc, TA_LEFT, g.L, y, name, g.L, nextLeft - cA);
    TextWithin(dc, TA_RIGHT, g.Rt - cA, y, winsText, d.PlusMannschaftsergebnis ? totalX + cA : g.L, g.Rt);
    if (d.PlusMannschaftsergebnis) TextAt(dc, TA_RIGHT, totalX, y, totalText);
}

namespace {

// Where the shoot-off line's "S:" stands: one column of 5 x cB for every shot that counts.
int ShootOffLabelX(const CZudData& d, int s, int o, int x, int cB) {
    // This must skip the same shots as ShootOffLine, or the space reserved would not match the
    // line drawn. With rings in two shots and cB = 10 the label stands at x - 100.
    for (int k = CErgebnis::kShootOffShots - 1; k >= 0; --k)
        if (d.Results[s].m_ShootOff[k].GetRings() > 0 || d.Results[o].m_ShootOff[k].GetRings() > 0) x -= 5 * cB;
    return x;
}

} // namespace

int ShootOffLineLeft(DeviceContext& dc, const CZudData& d, int s, int o, int x, int cB) {
    return ShootOffLabelX(d, s, o, x, cB) - WidthOf(dc, QStringLiteral("S:"));
}

int ShootOffLine(DeviceContext& dc, const CZudData& d, int s, int o, int x, int y, int cB) {
    const CErgebnis& mine = d.Results[s];
    const CErgebnis& theirs = d.Results[o];
    for (int k = CErgebnis::kShootOffShots - 1; k >= 0; --k) {
        // A column stays when only the opponent has a ring, so the lines of both shooters match
        // when they start from the same x.
        if (mine.m_ShootOff[k].GetRings() <= 0 && theirs.m_ShootOff[k].GetRings() <= 0) continue;
        // Shots 4 and 5 are shot with tenths; each keeps to its column.
        TextWithin(dc, TA_RIGHT, x, y, mine.m_ShootOff[k].Format(k >= 3), x - 5 * cB + cB / 2, x);
        x -= 5 * cB;
    }
    TextAt(dc, TA_RIGHT, x, y, QStringLiteral("S:"));
    return x - WidthOf(dc, QStringLiteral("S:"));
}

void HeadingFrame(DeviceContext& dc, const Geometry& g, int bottom) {
    Line(dc, g.L, g.T, g.Rt, g.T);
    Line(dc, g.L, bottom, g.Rt, bottom);
    Line(dc, g.L, g.T, g.L, bottom);
    Line(dc, g.Rt, g.T, g.Rt, bottom);
}

void SignatureLines(DeviceContext& dc, const Geometry& g, int cA, int lineY, int captionY) {
    // The left third stays free. With L = 0, W = 900 and cA = 10 the lines run from 320 to 580 and
    // from 620 to 880, with captions centred at 450 and 750.
    Line(dc, g.L + g.W / 3 + 2 * cA, lineY, g.L + (2 * g.W) / 3 - 2 * cA, lineY);
    Line(dc, g.L + (2 * g.W) / 3 + 2 * cA, lineY, g.Rt - 2 * cA, lineY);
    TextAt(dc, TA_CENTER, g.L + g.W / 3 + g.W / 6, captionY, LoadResString(IDS_PRINT_HOME_TEAM));
    TextAt(dc, TA_CENTER, g.L + (2 * g.W) / 3 + g.W / 6, captionY, LoadResString(IDS_PRINT_VISITOR_TEAM));
}

void Footer(DeviceContext& dc, const Geometry& g, const QString& webAddress, int hB, int cB, int page, int pages) {
    // ContentLimit repeats this offset to stay half a line above; change both together.
    const int lineY = g.Bt - 2 * hB - 3;
    Line(dc, g.L, lineY, g.Rt, lineY);
    int webRight = g.Rt;
    if (pages > 1) {
        // The resource must hold two integer placeholders, first the page, then the total.
        const QString text = QString::asprintf(LoadResString(IDS_PRINT_PAGE_OF).toUtf8().constData(), page, pages);
        TextAt(dc, TA_RIGHT, g.Rt - cB, g.Bt - hB, text);
        webRight = g.Rt - cB - WidthOf(dc, text) - 2 * cB;
    }
    TextWithin(dc, TA_LEFT, g.L + cB, g.Bt - hB, webAddress, g.L + cB, webRight);
}

int SmallestScale(const CZudData& d, const Geometry& g, int normalDivisor) {
    // Makes the negative font height positive. A big match already has the small font, so body
    // equals smallest and 100 comes back, which leaves PlanPages no smaller step to try.
    const int body = -BodyFontHeight(d, g, normalDivisor);
    const int smallest = g.H / 100;
    if (body <= 0 || smallest >= body) return 100;
    // Up to the next step of 5 %.
    const int percent = (smallest * 100 + body - 1) / body;
    // Both divisions round up: H = 1000 and body 16 give 1015 / 16 = 63, then 65. At 65 % the 16
    // becomes 10, the smallest allowed; at 60 % it would be 9.
    return std::min(100, (percent + 4) / 5 * 5);
}

int YearOf(const COleDateTime& date) {
    return date.GetStatus() == COleDateTime::valid ? date.GetYear() : -1;
}

} // namespace listlayout

bool HasPrintableBirthDate(const CZudData& data, int slot) {
    return data.HasBirthDate(slot) && data.BirthDate[slot].GetStatus() == COleDateTime::valid;
}

TeamPointsTexts MakeTeamPointsTexts(const CZudData& d, int homeWins, int visitorWins) {
    const QString points = QStringLiteral("(%1)").arg(d.MannschaftPAnzahl);
    TeamPointsTexts t{QStringLiteral("(-)"), QStringLiteral("(-)")};
    // With MannschaftPAnzahl 2, wins of 3 to 1 give "(2)" and "(0)". With team points off,
    // TeamLine leaves these texts out.
    if (d.Mannschaftspunkte) {
        if (homeWins > visitorWins) t = {points, QStringLiteral("(0)")};
        else if (homeWins < visitorWins) t = {QStringLiteral("(0)"), points};
    }
    return t;
}
