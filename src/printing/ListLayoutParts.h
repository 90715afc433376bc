#pragma once

// Pieces the list layouts share: the page geometry, line heights, the team line, the shoot-off line
// and the footer.

#include "printing/ListLayouts.h"

#include <functional>

class COleDateTime;

namespace listlayout {

extern const QString kFace; // "Arial"

// The page rectangle less a tenth of its width on every side.
struct Geometry {
    explicit Geometry(const DcRect& page);
    int L, T, Rt, Bt, W, H;
};

// The body font's height: smaller when many shooters with many series must fit.
int BodyFontHeight(const CZudData& d, const Geometry& g, int normalDivisor);

// Selects the font and returns its line height (cell height + external leading) and average width.
struct LineMetrics {
    int h = 0;
    int c = 0;
};
LineMetrics Measure(DeviceContext& dc, const Font& font);

void TextAt(DeviceContext& dc, unsigned align, int x, int y, const QString& text);
// TextAt kept within the columns [left, right): smaller, or cut, where it is longer (DeviceContext::FitText).
void TextWithin(DeviceContext& dc, unsigned align, int x, int y, const QString& text, int left, int right);
// The text's width in the selected font, 0 for an empty text.
int WidthOf(DeviceContext& dc, const QString& text);
void Line(DeviceContext& dc, int x1, int y1, int x2, int y2);

// The team name at the left, the duel wins (with the points text when team points count) at
// Rt - cA, and with PlusMannschaftsergebnis the team total at totalX; in the selected font. The name
// ends a character before the number that follows it.
void TeamLine(DeviceContext& dc, const CZudData& d, const Geometry& g, int cA, int y, const QString& name,
              int wins, const QString& pointsText, int total, int totalX);

// The shoot-off shots of slot s against o, right-aligned from x leftwards, 5 x cB apart; a shot
// neither shooter has a ring for takes no column; then "S:". Returns the left edge of "S:".
int ShootOffLine(DeviceContext& dc, const CZudData& d, int s, int o, int x, int y, int cB);
// Where "S:" of that line begins, without drawing it.
int ShootOffLineLeft(DeviceContext& dc, const CZudData& d, int s, int o, int x, int cB);

// The frame round the page heading, from the top of the inner rectangle down to bottom.
void HeadingFrame(DeviceContext& dc, const Geometry& g, int bottom);

// The team leaders' two signature lines at lineY over the right two thirds of the page, with the
// team captions centred under them at captionY, in the selected font.
void SignatureLines(DeviceContext& dc, const Geometry& g, int cA, int lineY, int captionY);

// Half a line above the footer's line.
inline int ContentLimit(const Geometry& g, int hB) {
    return g.Bt - 2 * hB - 3 - hB / 2;
}

// The line and the web address at the bottom of the inner rectangle, in the selected font.
void Footer(DeviceContext& dc, const Geometry& g, const QString& webAddress, int hB, int cB);

// Draws the page through drawPage(dc, scale, measuring), which returns the lowest pixel row its
// content may reach (ContentLimit).
// When the content would run into the footer at full size, every font is made smaller, in steps of
// 5 % down to half size, until it ends above it; a measuring run draws nothing and leaves out the
// footer. scale 100 is the page exactly as laid out.
using PageDrawer = std::function<int(DeviceContext& dc, int scale, bool measuring)>;
void DrawFitted(DeviceContext& dc, const PageDrawer& drawPage);

inline int Scaled(int height, int scale) {
    return height * scale / 100;
}

// The opponent's slot.
inline int Opponent(int s) {
    return s >= 100 ? s - 100 : s + 100;
}

// The calendar year, -1 for a date that is not valid.
int YearOf(const COleDateTime& date);

} // namespace listlayout
