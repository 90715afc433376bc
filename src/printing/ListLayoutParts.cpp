/*
 * Supplies the drawing steps the list layouts have in common and fits a page onto one sheet.
 * DrawFitted runs a layout against a measuring context at falling scales until its lowest row
 * clears the footer, then once against the real device. The drawing helpers use whatever font is
 * selected and set the text alignment themselves, so callers select a font, take its metrics with
 * Measure and pass these on. Two functions outside the namespace decide which birth dates and team
 * points are printed.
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
    // Font and alignment are kept by this context's own base class; the real device is asked just
    // for capabilities and text sizes. It must outlive this object.
    explicit MeasuringDeviceContext(DeviceContext& real) : m_real(real) {}
    int GetDeviceCaps(int index) const override { return m_real.GetDeviceCaps(index); }
    int Bottom() const { return m_bottom; }

protected:
    void DoRectangle(const DcRect& r) override { reach(r.bottom); }
    void DoEllipse(const DcRect& r) override { reach(r.bottom); }
    void DoPolygon(const std::vector<DcPoint>& points) override {
        // A point fills its pixel row, so the extent ends one row further: a point at 99 gives
        // 100. Lines count the same way, which matches the bottom edge of a rectangle.
        for (const DcPoint& p : points)
            reach(p.y + 1);
    }
    void DoLine(DcPoint from, DcPoint to) override { reach(std::max(from.y, to.y) + 1); }
    void DoText(int x, int y, unsigned, const DcRect*, const QString& text) override {
        // The cell height counts, without the external leading that Measure adds to a line. The
        // clip rectangle is ignored, so clipped text still counts in full.
        reach(TextOrigin(x, y, text).y() + GetTextMetrics().height);
    }
    void DoFillSolidRect(const DcRect& r, ColorRef) override { reach(r.bottom); }
    void DoImage(int, int y, const QImage&) override { reach(y); }
    void ClipChanged() override {}
    TextMetric MetricsOf(const Font& font) const override {
        // The real device measures with its selected font, so the font is swapped in for the query
        // and put back; measuring thus leaves the device's font as it was.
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

// Tries 100, 95 and so on down to 55. If none of them fits, the loop ends at 50, which is drawn
// without being measured.
void DrawFitted(DeviceContext& dc, const PageDrawer& drawPage) {
    int scale = 100;
    for (; scale > 50; scale -= 5) {
        // A new context for each scale, because the lowest row it keeps can only grow.
        MeasuringDeviceContext measure(dc);
        // The limit comes from the same run, as it depends on the line height at that scale.
        const int limit = drawPage(measure, scale, true);
        if (measure.Bottom() <= limit) break;
    }
    drawPage(dc, scale, false);
}

const QString kFace = QStringLiteral("Arial");

Geometry::Geometry(const DcRect& page) {
    // The margin comes from the width on all four sides: a page of 2100 x 2970 from 0, 0 gets 210,
    // so L and T are 210, Rt is 1890 and Bt is 2760.
    const int m = (page.right - page.left) / 10;
    L = page.left + m;
    T = page.top + m;
    Rt = page.right - m;
    Bt = page.bottom - m;
    W = Rt - L;
    H = Bt - T;
}

int BodyFontHeight(const CZudData& d, const Geometry& g, int normalDivisor) {
    // The division comes first, so shots count in started sixties: 7 shooters with 61 shots make 2
    // * 7 = 14 and get the small font, while 12 shooters with 60 shots make 12 and do not.
    const long long blocks = (static_cast<long long>(d.Schusszahl) + 59) / 60 * d.Anzahl;
    return (g.T - g.Bt) / (blocks > 12 ? 100 : normalDivisor);
}

// The font stays selected afterwards, so a caller measuring several fonts must select the one it
// wants to draw with.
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

// x is the anchor for the given alignment; left and right are only limits, so a right-aligned text
// can have x inside them.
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
    // The name must stop before the number that comes next: the total if it is shown, otherwise
    // the wins. Both are measured in the font selected now.
    const int nextLeft = d.PlusMannschaftsergebnis ? totalX - WidthOf(dc, totalText) : g.Rt - cA - WidthOf(dc, winsText);
    TextWithin(dc, TA_LEFT, g.L, y, name, g.L, nextLeft - cA);
    // With Rt = 1000, cA = 20 and totalX = 840 the wins end at 980 and may reach left to 860.
    TextWithin(dc, TA_RIGHT, g.Rt - cA, y, winsText, d.PlusMannschaftsergebnis ? totalX + cA : g.L, g.Rt);
    if (d.PlusMannschaftsergebnis) TextAt(dc, TA_RIGHT, totalX, y, totalText);
}

namespace {

// Where the shoot-off line's "S:" stands: one column of 5 x cB for every shot that counts.
int ShootOffLabelX(const CZudData& d, int s, int o, int x, int cB) {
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
    // Runs from the last shot back, so the shots read from left to right and the last counting one
    // ends at x.
    for (int k = CErgebnis::kShootOffShots - 1; k >= 0; --k) {
        // One shooter's ring is enough to keep the column, so both shooters' lines have the same
        // columns.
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

// With L = 0, W = 900 and cA = 10 the lines run from 320 to 580 and from 620 to 880, with the
// captions centred at 450 and 750.
void SignatureLines(DeviceContext& dc, const Geometry& g, int cA, int lineY, int captionY) {
    Line(dc, g.L + g.W / 3 + 2 * cA, lineY, g.L + (2 * g.W) / 3 - 2 * cA, lineY);
    Line(dc, g.L + (2 * g.W) / 3 + 2 * cA, lineY, g.Rt - 2 * cA, lineY);
    TextAt(dc, TA_CENTER, g.L + g.W / 3 + g.W / 6, captionY, LoadResString(IDS_PRINT_HOME_TEAM));
    TextAt(dc, TA_CENTER, g.L + (2 * g.W) / 3 + g.W / 6, captionY, LoadResString(IDS_PRINT_VISITOR_TEAM));
}

void Footer(DeviceContext& dc, const Geometry& g, const QString& webAddress, int hB, int cB) {
    // ContentLimit builds on this same distance, so the two must change together. With Bt = 1000
    // and hB = 20 the line is at 957 and content must end by 947.
    const int lineY = g.Bt - 2 * hB - 3;
    Line(dc, g.L, lineY, g.Rt, lineY);
    TextWithin(dc, TA_LEFT, g.L + cB, g.Bt - hB, webAddress, g.L + cB, g.Rt);
}

int YearOf(const COleDateTime& date) {
    // The year is read from valid dates only. The -1 is unequal to a valid date's year, so
    // comparing years does not replace a validity test.
    return date.GetStatus() == COleDateTime::valid ? date.GetYear() : -1;
}

} // namespace listlayout

bool HasPrintableBirthDate(const CZudData& data, int slot) {
    return data.HasBirthDate(slot) && data.BirthDate[slot].GetStatus() == COleDateTime::valid;
}

TeamPointsTexts MakeTeamPointsTexts(const CZudData& d, int homeWins, int visitorWins) {
    const QString points = QStringLiteral("(%1)").arg(d.MannschaftPAnzahl);
    // Equal wins keep these dashes. With 2 points at stake, 3 wins to 2 give "(2)" and "(0)".
    TeamPointsTexts t{QStringLiteral("(-)"), QStringLiteral("(-)")};
    if (d.Mannschaftspunkte) {
        if (homeWins > visitorWins) t = {points, QStringLiteral("(0)")};
        else if (homeWins < visitorWins) t = {QStringLiteral("(0)"), points};
    }
    return t;
}
