#pragma once

// Pieces the list layouts share: the page geometry, line heights, the team line, the shoot-off line
// and the footer.

#include "printing/ListLayouts.h"

#include <functional>
#include <memory>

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

// The line and the web address at the bottom of the inner rectangle, in the selected font; with
// more than one page, "Pagina %d van %d" at the right of the web address's line.
void Footer(DeviceContext& dc, const Geometry& g, const QString& webAddress, int hB, int cB, int page = 1,
            int pages = 1);

// A list's blocks laid out over pages. A block is drawn at the layout's running y and moves it on;
// one that would reach below the content limit goes to the next page, unless it is the first block
// of its page. Only the page asked for reaches the real device; every other page is drawn on a
// device that only measures, with the real device's fonts.
class PageFlow {
public:
    // page: the page to draw, from 1; 0 draws none and only counts the pages.
    PageFlow(DeviceContext& real, int page);
    ~PageFlow();
    PageFlow(const PageFlow&) = delete;
    PageFlow& operator=(const PageFlow&) = delete;

    // Where the layout draws now.
    DeviceContext& dc() { return *m_target; }
    // The page being laid out, from 1; at the end, the number of pages.
    int Page() const { return m_page; }
    bool OnPageAskedFor() const { return m_page == m_wanted; }
    // Nothing was placed on the page yet but its heading (and a continued team's line).
    bool AtTop() const { return m_atTop; }

    // Places the block at y. When it would reach below limit (and is not the first on its page),
    // breakPage runs first: it ends the page (footer), and after NextPage begins the next one
    // (heading), setting y.
    void Place(int& y, int limit, const std::function<void()>& block, const std::function<void()>& breakPage);
    // On to the next page: the heading the layout draws next belongs to it.
    void NextPage();

private:
    void retarget(DeviceContext& to);

    DeviceContext& m_real;
    int m_wanted;
    int m_page = 1;
    bool m_atTop = true;
    std::unique_ptr<DeviceContext> m_sink; // the pages not asked for
    DeviceContext* m_target;
};

// The parts of a match the list layouts lay out over pages, in this order: the home team's line
// with its first shooter, the other home shooters, the visitors' line (visitorGap lower, unless it
// begins a page) with their first shooter, the other visitors, the team leaders' block (when there
// is one) with the last visitor. A page that goes on with a team's shooters has that team's line
// again above them.
struct MatchParts {
    std::function<void()> heading;              // at the top of every page; sets y
    std::function<void(bool home)> teamLine;
    std::function<void(int slot)> shooter;
    std::function<void()> teamLeaders;          // empty: none
    std::function<void()> endPage;              // the footer
    int visitorGap = 0;
};
// Lays the match out from its first page's heading on, then leaves the device with a left
// alignment and the font previous; returns how many pages the match took.
int PlaceMatch(PageFlow& flow, int& y, int limit, int pairings, const MatchParts& parts, const Font& previous);

// The footer of the flow's page, with its number of so many pages, in the font; drawn only on the
// page asked for.
void PageFooter(PageFlow& flow, const Geometry& g, const Font& font, const QString& webAddress, int hB, int cB,
                int pages);

// The smallest scale (in percent, a multiple of 5) at which a list's body font is still as large as
// the small body font of a big match (a hundredth of the inner height): the most a list is made
// smaller to fit one page.
int SmallestScale(const CZudData& d, const Geometry& g, int normalDivisor);

// Draws a list through drawPage(dc, scale, page, pages), which draws that page (0: none) and
// returns how many pages the list takes at that scale. When the list would take more than one page
// at full size, it is drawn smaller, in steps of 5 % down to smallestScale, until it fits one;
// failing that it takes its pages at full size. scale 100 is the list exactly as laid out.
using PagedDrawer = std::function<int(DeviceContext& dc, int scale, int page, int pages)>;
struct PagePlan {
    int scale = 100;
    int pages = 1;
};
PagePlan PlanPages(DeviceContext& dc, int smallestScale, const PagedDrawer& drawPage);
void DrawPage(DeviceContext& dc, int page, int smallestScale, const PagedDrawer& drawPage);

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
