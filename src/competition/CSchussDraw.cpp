/*
 * Draws the direction mark from the shot's position and the cell's size. The line passes through
 * the middle of the cell, and the larger of the two coordinates decides which pair of opposite
 * edges it joins.
 */
#include "competition/CSchuss.h"

#include "platform/DeviceContext.h"

#include <cmath>
#include <cstdlib>

void CSchuss::DrawDirection(DeviceContext& dc, const DcRect& cell) const {
    if (m_wState != SHOT_MEASURED) return;
    const int w = cell.right - cell.left;
    const int h = cell.bottom - cell.top;
    if (m_wValue >= 109) {
        const Brush old = dc.SelectStockBrush(BLACK_BRUSH);
        dc.Ellipse(cell.left + w / 4, cell.top + h / 4, cell.right - w / 4, cell.bottom - h / 4);
        dc.SelectObject(old);
        return;
    }
    const int x = m_nX;
    const int y = m_nY;
    if (x == 0 && y == 0) return;
    DcPoint tip;
    DcPoint tail;
    if (std::llabs(std::int64_t(x)) > std::llabs(std::int64_t(y))) { // wide: x or y may be INT_MIN
        const int cy = cell.bottom - h / 2;
        // The offset is at most half the height because y is smaller than x here. In a cell 20
        // high, x = 100 and y = 50 give 20 * 50 / 100 / 2 = 5: the tip is 5 above the middle, the
        // tail 5 below.
        const int dy = int((std::int64_t(h) * y / x) / 2);
        if (x > 0) {
            tip = {cell.right, cy - dy};
            tail = {cell.left, cy + dy};
        } else {
            tip = {cell.left, cy + dy};
            tail = {cell.right, cy - dy};
        }
    } else {
        // Here y is at least as large as x and both are not 0, so the division by y is valid.
        const int cx = cell.left + w / 2;
        const int dx = int((std::int64_t(w) * x / y) / 2);
        if (y > 0) {
            tip = {cx + dx, cell.top};
            tail = {cx - dx, cell.bottom};
        } else {
            tip = {cx - dx, cell.bottom};
            tail = {cx + dx, cell.top};
        }
    }
    dc.MoveTo(tip.x, tip.y);
    dc.LineTo(tail.x, tail.y);

    // The head: as long and as wide as half the cell.
    const double l = double(w / 2);
    const double a = std::atan2(double(tip.y - tail.y), double(tip.x - tail.x));
    const double ca = std::cos(a);
    const double sa = std::sin(a);
    // The two back corners lie l behind the tip and l / 2 to either side. For a line pointing
    // right with l = 20 they are at (-20, 10) and (-20, -10) from the tip.
    const DcPoint head[3] = {
        tip,
        {tip.x + int(-l * ca - l / 2 * sa), tip.y + int(l / 2 * ca - l * sa)},
        {tip.x + int(l / 2 * sa - l * ca), tip.y + int(-(l / 2 * ca + l * sa))},
    };
    const Brush old = dc.SelectStockBrush(BLACK_BRUSH);
    dc.Polygon(head, 3);
    dc.SelectObject(old);
}
