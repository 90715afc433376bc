// The picture window's bands, countdown and duel overview.
#include "competition/CZudDoc.h"
#include "displays/CGrafik.h"
#include "resources/StringTable.h"
#include "platform/AppSettings.h"

#include <algorithm>
#include <cmath>

namespace {

// A shooter's total extrapolated to the whole match; 0 with nothing scored.
int projectedTotal(const CZudData& d, const CErgebnis& r) {
    const int scored = r.CountScored();
    // The cast widens the product before the division, so a large total cannot overflow an int.
    // With 40 shots, 95 after 10 gives 380. The division truncates, so 28 after 3 gives 373.
    return scored > 0 ? int((long long)d.Schusszahl * r.m_nTotal / scored) : 0;
}

// Whether the number stands centred in its place before the name, half a character from it.
bool numberFitsCentred(int width, int left, int centre, int nameX, int charWidth) {
    // The right half is width - width / 2, so an odd width loses no pixel: 31 splits into 15 and
    // 16.
    return centre - width / 2 >= left + 2 && centre + width - width / 2 <= nameX - charWidth / 2;
}

} // namespace

// Paints six nested rectangles, each shorter and lighter than the one before, so the edges keep
// the full colour and the middle is palest. At height 24 the insets are 0, 2, 4, 6, 8 and 10; the
// last step adds 212 to each channel, turning 255,0,0 into 255,212,212.
void CGrafik::DrawGradientBar(DeviceContext& dc, const DcRect& r, int red, int green, int blue) {
    const int h = (r.bottom - r.top) / 2;
    const Pen oldPen = dc.CurrentPen();
    const Brush oldBrush = dc.CurrentBrush();
    for (int k = 0; k < 6; ++k) {
        const int d = (255 * k) / 6;
        const ColorRef c = Rgb(std::min(red + d, 255), std::min(green + d, 255), std::min(blue + d, 255));
        dc.SelectObject(Brush::MakeSolid(c));
        dc.SelectObject(Pen::MakeSolid(1, c));
        dc.Rectangle(r.left, r.top + (k * h) / 6, r.right, r.bottom - (k * h) / 6);
    }
    dc.SelectObject(oldPen);
    dc.SelectObject(oldBrush);
}

void CGrafik::DrawWinnerDisc(DeviceContext& dc, const DcRect& r, bool home) {
    const ColorRef colour = home ? Rgb(255, 0, 0) : Rgb(0, 255, 0);
    const Pen oldPen = dc.SelectObject(Pen::MakeSolid(1, colour));
    const Brush oldBrush = dc.SelectObject(Brush::MakeSolid(colour));
    dc.Ellipse(r.left + 4, r.top + 4, r.right - 4, r.bottom - 4);
    dc.SelectObject(oldPen);
    dc.SelectObject(oldBrush);
}

// Measures with the font selected in dc, so the caller must select the drawing font first. With
// left 0, W 1000 and charWidth 10, a number 40 wide fits centred and the name starts at 60; one 56
// wide does not, and the name moves to 0 + 2 + 56 + 5 = 63.
int CGrafik::NameColumn(DeviceContext& dc, int left, const QString& number, int charWidth) const {
    const int W = m_rcClient.Width();
    const int nameX = left + (6 * W) / 100;
    const int width = dc.GetTextExtent(number).cx;
    if (numberFitsCentred(width, left, left + (3 * W) / 100, nameX, charWidth)) return nameX;
    return std::max(nameX, left + 2 + width + charWidth / 2);
}

void CGrafik::DrawNumberAndName(DeviceContext& dc, int left, int y, const QString& number, const QString& name,
                                int nameEnd, int charWidth, int nameColumn) {
    const int W = m_rcClient.Width();
    const int width = dc.GetTextExtent(number).cx;
    const int centre = left + (3 * W) / 100;
    // This must stay the same test as in NameColumn, with the same centre and name place;
    // otherwise a number set at the left could run into its name.
    if (numberFitsCentred(width, left, centre, left + (6 * W) / 100, charWidth)) {
        dc.SetTextAlign(TA_CENTER | TA_TOP);
        dc.TextOut(centre, y, number);
    } else {
        dc.SetTextAlign(TA_LEFT | TA_TOP);
        dc.TextOut(left + 2, y, number);
    }
    // A shared column can only push the name further right, never back over its own number.
    const int nameX = std::max(NameColumn(dc, left, number, charWidth), nameColumn);
    dc.SetTextAlign(TA_LEFT | TA_TOP);
    dc.TextOutWithin(nameX, y, name, nameX, nameEnd);
}

// Leaves the large font and centred alignment selected. DrawShootOff relies on that font for the
// numbers, names and values it measures and draws afterwards.
void CGrafik::DrawTeamBars(DeviceContext& dc, int y) {
    const CZudData& d = *m_pDoc->m_pData;
    const DcRect& C = m_rcClient;
    const int W = C.Width();
    const int xc = C.left + W / 2;
    const int lh = m_nLargeLineHeight;
    dc.SelectObject(m_fontLarge);
    dc.SetTextAlign(TA_CENTER | TA_TOP);
    // Each name stays on its bar, clear of the winner square at the bar's outer end.
    const int gap = m_nLargeCharWidth / 2;
    DrawGradientBar(dc, DcRect{C.left + 1, y, xc - 2, y + lh}, 255, 0, 0);
    dc.TextOutWithin(C.left + W / 4, y, d.Thuisteam, C.left + 1 + lh + gap, xc - 2 - gap);
    DrawGradientBar(dc, DcRect{xc + 2, y, C.right - 1, y + lh}, 0, 255, 0);
    dc.TextOutWithin(C.left + (3 * W) / 4, y, d.Bezoekers, xc + 2 + gap, C.right - 1 - lh - gap);
}

// The squares cover the outer ends of the team bars, so this has to follow DrawTeamBars. Both are
// drawn even when nobody leads. The white brush and pen stay selected, and DrawShootOff paints its
// two panels with them.
void CGrafik::DrawWinnerSquares(DeviceContext& dc, int y, bool homeWon, bool visitorWon) {
    const DcRect& C = m_rcClient;
    const int lh = m_nLargeLineHeight;
    const DcRect home{C.left + 1, y, C.left + 1 + lh, y + lh};
    const DcRect visitor{C.right - 1 - lh, y, C.right - 1, y + lh};
    dc.SelectObject(m_brushWhite);
    dc.SelectObject(m_penWhite);
    dc.Rectangle(home);
    dc.Rectangle(visitor);
    if (homeWon) DrawWinnerDisc(dc, home, true);
    if (visitorWon) DrawWinnerDisc(dc, visitor, false);
}

// Restores the font and alignment but leaves the white brush and pen selected.
void CGrafik::DrawHeader(DeviceContext& dc) {
    if (!m_pDoc) return;
    const CZudData& d = *m_pDoc->m_pData;
    dc.SelectObject(m_brushWhite);
    dc.SelectObject(m_penWhite);
    dc.Rectangle(m_rcHeader);
    const Font old = dc.SelectObject(m_fontLarge);
    const unsigned align = dc.SetTextAlign(TA_CENTER | TA_TOP);
    const QString title = d.Poule.isEmpty() ? LoadResString(IDS_EDITION) : d.Poule + QStringLiteral(" - ") + d.Discipline;
    // Clear of the countdown at the right.
    const int limit = m_rcClient.right - m_nLargeCharWidth - dc.GetTextExtent(QStringLiteral("  00:00")).cx;
    dc.TextOutWithin(m_rcClient.left + m_rcClient.Width() / 2, m_rcHeader.top + m_nLargeLineHeight / 4, title,
                     m_rcClient.left + m_nLargeCharWidth, limit);
    dc.SetTextAlign(align);
    dc.SelectObject(old);
}

void CGrafik::DrawFooter(DeviceContext& dc) {
    dc.SelectObject(m_brushWhite);
    dc.SelectObject(m_penWhite);
    dc.Rectangle(m_rcFooter);
    const Font old = dc.SelectObject(m_fontSmall);
    const unsigned align = dc.SetTextAlign(TA_LEFT | TA_TOP);
    dc.TextOutWithin(m_rcClient.left + m_nMiddleCharWidth, m_rcClient.bottom - m_nMiddleLineHeight + 1, g_strWebAddress,
                     m_rcClient.left + m_nMiddleCharWidth, m_rcClient.right);
    dc.SetTextAlign(align);
    dc.SelectObject(old);
}

// The top must match the y at which DrawCountdown writes, since UpdateCountdown repaints just this
// rectangle.
DcRect CGrafik::countdownRect() const {
    // The right half of the header's first line.
    const int top = m_rcHeader.top + m_nLargeLineHeight / 4;
    return DcRect{m_rcClient.left + m_rcClient.Width() / 2, top, m_rcClient.right, top + m_nLargeLineHeight + 1};
}

void CGrafik::DrawCountdown(DeviceContext& dc) {
    const Font old = dc.SelectObject(m_fontLarge);
    const unsigned align = dc.SetTextAlign(TA_RIGHT | TA_TOP);
    // The opaque white background wipes the previous time without a separate erase. The two
    // leading spaces in m_strCountdown widen it to the left, which helps to cover a digit that
    // drops out, as from 10:00 to 9:59.
    const int mode = dc.SetBkMode(OPAQUE);
    const ColorRef text = dc.SetTextColor(0x000000);
    const ColorRef back = dc.SetBkColor(0xFFFFFF);
    dc.TextOut(m_rcClient.right - m_nLargeCharWidth, m_rcHeader.top + m_nLargeLineHeight / 4, m_strCountdown);
    dc.SetBkColor(back);
    dc.SetTextColor(text);
    dc.SetBkMode(mode);
    dc.SetTextAlign(align);
    dc.SelectObject(old);
}

void CGrafik::UpdateCountdown() {
    if (!m_pDoc || m_pDoc->MatchPhase == 0) return;
    // Rounding comes before the split into minutes and seconds, so 59.6 seconds shows as 1:00 and
    // not 0:60. Minutes are not carried into hours: 4500 seconds gives 75:00.
    const long long seconds = std::llround(RemainingTime.GetTotalSeconds());
    m_strCountdown = QString::asprintf("  %lld:%02lld", seconds / 60, seconds % 60);
    drawNow(countdownRect(), [this](DeviceContext& dc) { DrawCountdown(dc); });
}

void CGrafik::OnPaint(DeviceContext& dc) {
    if (!m_pDoc) return;
    // DrawShootOff returns false before painting anything when the dialog has no valid picture
    // field, so one of the normal views can still be drawn.
    if (m_pDoc->m_pStechen && DrawShootOff(dc)) return;
    if (m_nSpotSlot >= 0)
        DrawSpotlight(dc);
    else
        DrawOverview(dc);
}

void CGrafik::DrawOverview(DeviceContext& dc) {
    const CZudData& d = *m_pDoc->m_pData;
    const DcRect& C = m_rcClient;
    const int W = C.Width();
    // Each pairing takes two rows, so the limit keeps the indexes 2 * k and 2 * k + 1 inside
    // m_rcRows.
    const int pairings = std::min(d.UsedPairings(), kRows / 2);

    // Duel wins, and the extra win of the higher team total (with district points only to break a tie).
    int homeWins = 0, visitorWins = 0;
    for (int k = 0; k < pairings; ++k) {
        homeWins += d.PairingFirstWins(k) ? 1 : 0;
        visitorWins += d.PairingSecondWins(k) ? 1 : 0;
    }
    // With district points, 2:2 in duels and totals of 1480 to 1475 become 3:2, while 3:2 in duels
    // stays as it is. Equal totals add no win to either side.
    if ((d.Bezirkspunkte && homeWins == visitorWins) || (!d.Bezirkspunkte && d.PlusMannschaftsergebnis)) {
        if (d.HomeTotal > d.VisitorTotal)
            ++homeWins;
        else if (d.HomeTotal < d.VisitorTotal)
            ++visitorWins;
    }

    dc.SetTextColor(0x000000);
    dc.SetBkColor(0xFFFFFF);
    dc.SetBkMode(TRANSPARENT);
    dc.SelectObject(m_brushGrey);
    dc.SelectObject(m_penWhite);
    // Grey goes over the whole client first; the white rows drawn on it leave grey in the gaps
    // between them.
    dc.Rectangle(C);
    dc.SelectObject(m_brushWhite);
    for (const DcRect& row : m_rcRows)
        dc.Rectangle(row);
    DrawHeader(dc);
    DrawFooter(dc);

    // Team line.
    const int lh = m_nLargeLineHeight;
    // One large line for the title plus a quarter line above and below it: with lh 22 the bars
    // start 5 + 22 + 5 = 32 pixels below the header's top.
    const int y2 = m_rcHeader.top + lh / 4 + lh + lh / 4;
    DrawTeamBars(dc, y2);
    if (d.Mannschaftspunkte) DrawWinnerSquares(dc, y2, homeWins > visitorWins, visitorWins > homeWins);

    // Shooter rows.
    dc.SelectObject(m_fontMiddle);
    const int r = m_rcRows[0].Height();
    const int ty = (r - m_nMiddleLineHeight) / 2 + 1;
    const int shots = d.Schusszahl;
    // A started series counts as a whole one, so 45 shots give 5 columns. The upper limit keeps
    // the index into m_Series in range.
    const int series = std::clamp((shots + 9) / 10, 0, int(CErgebnis::kSeries));
    // Wide: the left edge comes from the file and may lie anywhere in the int range.
    const long long full = 10LL * shots;
    // A left edge at or beyond ten per shot would leave no room for bars, so nine per shot
    // replaces it: 360 for 40 shots.
    const long long base = d.LinkerRand >= full ? 9LL * shots : d.LinkerRand;
    const int X = C.left + (96 * W) / 100;
    const int discX = C.left + (98 * W) / 100;
    // Maps base to length zero and full to length X. With C.left 0, X 960, base 360 and full 400,
    // a projection of 380 gives a bar of 480 pixels; one at or below base gives none.
    const auto bar = [&](const DcRect& row, int projected, bool home) {
        // A file with no shots per shooter leaves no scale.
        if (full - base <= 0) return;
        // Cut at the client's edge (a longer bar looks the same), so that the end fits an int.
        const long long length = std::min<long long>((projected - base) * X / (full - base), C.right - row.left);
        if (length > 0)
            DrawGradientBar(dc, DcRect{row.left, row.top + 2, row.left + int(length), row.bottom - 2}, home ? 255 : 0,
                            home ? 0 : 255, 0);
    };
    const auto rowDisc = [&](const DcRect& row, bool home) {
        // Where the rows are tall for the window's width, the disc is made smaller so that it keeps
        // two pixels from the total (the disc is drawn 4 pixels inside its square).
        const int size = std::min(r, 2 * (discX - X + 2));
        const int left = discX - size / 2;
        const int top = row.top + (r - size) / 2;
        DrawWinnerDisc(dc, DcRect{left, top, left + size, top + size}, home);
    };
    // The names stand in one column, after the widest number.
    int nameColumn = 0;
    // Both teams are measured before a row is drawn, because the widest number may stand in the
    // last row.
    for (int k = 0; k < pairings; ++k)
        for (const int slot : {k, k + CZudData::kTeamSlots})
            nameColumn = std::max(nameColumn, NameColumn(dc, C.left, d.ParticipantNumber[slot], m_nMiddleCharWidth));
    for (int k = 0; k < pairings; ++k) {
        const int pair[2] = {k, k + CZudData::kTeamSlots};
        int projected[2];
        for (int side = 0; side < 2; ++side) {
            const int slot = pair[side];
            // Opponents lie on adjacent rows, home above visitor: pairing 1 uses rows 2 and 3,
            // although their slots are kTeamSlots apart.
            const DcRect& row = m_rcRows[2 * k + side];
            const CErgebnis& result = d.Results[slot];
            projected[side] = projectedTotal(d, result);
            // The bar comes first, as the transparent text is written over it.
            bar(row, projected[side], side == 0);
            const int y = row.top + ty;
            // The name ends half a character before the first series sum (or the total).
            const QString first = series > 0 ? QString::asprintf(" %d", result.m_Series[0]) : QString::number(result.m_nTotal);
            // This is the right edge of column j = 0 below. Four series end at 71, 77, 83 and 89
            // percent of the width, before the total at 96.
            const int firstRight = series > 0 ? C.left + ((95 - 6 * series) * W) / 100 : X;
            DrawNumberAndName(dc, C.left, y, d.ParticipantNumber[slot], d.ParticipantName[slot],
                              firstRight - dc.GetTextExtent(first).cx - m_nMiddleCharWidth / 2, m_nMiddleCharWidth,
                              nameColumn);
            dc.SetTextAlign(TA_RIGHT | TA_TOP);
            for (int j = 0; j < series; ++j)
                dc.TextOut(C.left + ((95 - 6 * series + 6 * j) * W) / 100, y,
                           QString::asprintf(" %d", result.m_Series[j]));
            dc.TextOut(X, y, QString::number(result.m_nTotal));
        }
        // Until both have shot everything, the projections decide the disc: 95 after 10 of 40
        // (380) leads 188 after 20 (376). Equal projections give no disc.
        const bool complete = d.Results[pair[0]].CountScored() == shots && d.Results[pair[1]].CountScored() == shots;
        const bool homeDisc = complete ? d.PairingFirstWins(k) != 0 : projected[0] > projected[1];
        const bool visitorDisc = complete ? d.PairingSecondWins(k) != 0 : projected[1] > projected[0];
        if (homeDisc) rowDisc(m_rcRows[2 * k], true);
        if (visitorDisc) rowDisc(m_rcRows[2 * k + 1], false);
    }

    // Team rows for a smaller team: the mean projected total of those who have scored.
    if (d.Anzahl < 5) {
        int mean[2] = {0, 0};
        for (int side = 0; side < 2; ++side) {
            long long sum = 0, total = 0;
            int counted = 0;
            for (int k = 0; k < d.UsedPairings(); ++k) {
                const CErgebnis& result = d.Results[k + side * CZudData::kTeamSlots];
                total += result.m_nTotal;
                // Shooters yet to score would drag the mean down: 380 and 370 with two not started
                // give 375, not 187. The printed total still adds up everyone.
                if (result.CountScored() > 0) {
                    sum += projectedTotal(d, result);
                    ++counted;
                }
            }
            mean[side] = counted > 0 ? int(sum / counted) : 0;
            const DcRect& row = m_rcRows[8 + side];
            // A mean, unlike a sum, is on the scale of a single shooter, so the same bar function
            // serves.
            bar(row, mean[side], side == 0);
            const int y = row.top + ty;
            dc.SetTextAlign(TA_LEFT | TA_TOP);
            dc.TextOutWithin(C.left + (6 * W) / 100, y, side == 0 ? d.Thuisteam : d.Bezoekers, C.left + (6 * W) / 100,
                             X - dc.GetTextExtent(QString::number(total)).cx - m_nMiddleCharWidth);
            dc.SetTextAlign(TA_RIGHT | TA_TOP);
            dc.TextOut(X, y, QString::number(total));
        }
        // The means decide here, not the printed totals, so the disc can stand beside the lower
        // total while one team is behind in shots.
        if (mean[0] > mean[1]) rowDisc(m_rcRows[8], true);
        if (mean[1] > mean[0]) rowDisc(m_rcRows[9], false);
    }
    // The rows leave right alignment selected; all three views end with left alignment instead.
    dc.SetTextAlign(TA_LEFT | TA_TOP);
}
