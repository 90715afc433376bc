/*
 * Scales target geometry and shot positions, held as lengths, to pixels and paints them on a
 * device context. The radii and the calibre come from the table row of the current type. SetRect
 * stores the centre, the smaller side and the shown radius, and the drawing methods pass their
 * lengths through ToPixels, which relies on these. DrawTarget, DrawShots and DrawMeanPoint put the
 * context's previous pen, brush and font back after use, and without a context the drawing methods
 * return at once.
 */
#include "competition/CScheibe.h"

#include "competition/CErgebnis.h"
#include "competition/CSchuss.h"
#include "competition/ShotPictureSettings.h"
#include "competition/TargetTypeTable.h"

#include <algorithm>

namespace {
constexpr ColorRef kUnfilledShot = 0x8080FF;
} // namespace

CScheibe::CScheibe() = default;

CScheibe::~CScheibe() = default;

// The table row runs from the ten outwards: ring 10 is column 0 and ring 1 is column 9. SetType is
// the one place that changes m_nType, and it stores 0 for an invalid type, so the row index is not
// checked again here.
int CScheibe::GetRingRadius(int r) const {
    if (r < 1 || r > 10) return 0;
    return TargetTypeTable[m_nType][10 - r];
}

int CScheibe::GetInnerTenRadius() const {
    return TargetTypeTable[m_nType][TargetType::ColInnerTenRadius];
}

int CScheibe::GetBlackRadius() const {
    return TargetTypeTable[m_nType][TargetType::ColBlackRadius];
}

int CScheibe::GetCalibre() const {
    return TargetTypeTable[m_nType][TargetType::ColCalibre];
}

void CScheibe::SetType(int t) {
    m_nType = TargetType::IsValid(t) ? t : 0;
}

void CScheibe::SetDC(DeviceContext* dc, int fill, int screen) {
    m_pDC = dc;
    m_nFill = fill;
    m_nScreen = screen;
}

const ShotPictureSettings& CScheibe::settings() const {
    return m_pSettings ? *m_pSettings : TheShotPictureSettings;
}

// The colour names used with the result, such as Schuss or ScheibeWeiss, are indexes into this
// array, so both colour sets must keep the same order.
const ColorRef* CScheibe::colours() const {
    return m_nScreen ? settings().ScreenColours : settings().PrintColours;
}

// Sets everything the later drawing depends on: shown radius, bounds, centre, scale and font. An
// explicit radius wins over BisRing. The radius is looked up for the current type and not
// refreshed by SetType, so a change of type needs another SetRect or GetAutoRadius.
void CScheibe::SetRect(int left, int top, int right, int bottom, int radius) {
    if (radius != 0)
        m_nShownRadius = radius;
    else if (settings().BisRing != 0)
        m_nShownRadius = GetRingRadius(settings().BisRing);
    else
        m_nShownRadius = GetRingRadius(1);
    m_Rect = DcRect{left, top, right, bottom};
    m_nBoundLeft = left;
    m_nBoundRight = right;
    m_nBoundTop = top;
    m_nBoundBottom = bottom;
    m_nWidth = right - left;
    m_nHeight = bottom - top;
    m_nCenterX = left + m_nWidth / 2;
    m_nCenterY = top + m_nHeight / 2;
    // The smaller side sets the scale, so the shown radius fits an oblong rectangle in both
    // directions.
    m_nSize = std::min(m_nWidth, m_nHeight);

    m_RingFont = Font::Make(QStringLiteral("Times New Roman"), m_nSize / 20);
    m_bRingFont = true;
    // DrawRingNumber needs these metrics to centre the numbers and to leave out those that do not
    // fit. Without a context the earlier metrics stay.
    if (m_pDC) {
        const Font old = m_pDC->SelectObject(m_RingFont);
        const TextMetric tm = m_pDC->GetTextMetrics();
        m_nLineHeight = tm.height + tm.externalLeading;
        m_nCharWidth = tm.aveCharWidth;
        m_pDC->SelectObject(old);
    }
}

// On the screen the whole target down to ring 1 is shown. In print without BisRing the radius is
// the deviation plus one calibre, so the outermost shot hole fits: a calibre of 450 and a
// deviation of 900 give 1350. The result is then kept between the radii of ring 7 and ring 1. Call
// it after SetRect, which would overwrite the radius.
void CScheibe::GetAutoRadius(int maxDeviation) {
    if (m_nScreen) {
        m_nShownRadius = GetRingRadius(1);
        return;
    }
    const int bis = settings().BisRing;
    m_nShownRadius = bis != 0 ? GetRingRadius(bis) : GetCalibre() + maxDeviation;
    m_nShownRadius = std::max(m_nShownRadius, GetRingRadius(7));
    m_nShownRadius = std::min(m_nShownRadius, GetRingRadius(1));
}

// The shown radius maps to half the smaller side: with a size of 400 and a shown radius of 2000, a
// length of 500 gives 400 * 500 / 2000 / 2 = 50 pixels. The product is formed in 64 bits so that
// it cannot overflow, and the divisions cut towards zero. A shown radius of 0 gives 0 instead of a
// division by zero.
int CScheibe::ToPixels(int length) const {
    if (m_nShownRadius == 0) return 0;
    return int((std::int64_t(m_nSize) * length / m_nShownRadius) / 2);
}

int CScheibe::ClampX(int x) const {
    return std::max(m_nBoundLeft, std::min(x, m_nBoundRight));
}

int CScheibe::ClampY(int y) const {
    return std::max(m_nBoundTop, std::min(y, m_nBoundBottom));
}

void CScheibe::DrawCircle(int x, int y, int r) {
    if (!m_pDC) return;
    const int px = ToPixels(x);
    const int py = ToPixels(y);
    const int pr = ToPixels(r);
    // A circle larger than the shown radius would run out of the rectangle, so it is clipped, with
    // a small margin for the outline at the edge.
    m_pDC->IntersectClipRect(m_Rect.left - 2, m_Rect.top - 1, m_Rect.right + 2, m_Rect.bottom + 1);
    // Lengths have y up and pixels have y down, hence the minus before py.
    m_pDC->Ellipse(m_nCenterX + px - pr, m_nCenterY - py - pr, m_nCenterX + px + pr, m_nCenterY - py + pr);
    m_pDC->RemoveClip();
}

void CScheibe::DrawShot(const CSchuss& shot) {
    // A shot of another type is left out because the hole is drawn with the calibre and scale of
    // the current type.
    if (shot.m_wTargetType != m_nType || shot.m_wState != SHOT_MEASURED || shot.m_dwDistance == 0xFFFFFFFFu)
        return;
    // The pen width is taken off the radius as if it were hundredths of a millimetre.
    DrawCircle(shot.m_nX, shot.m_nY, GetCalibre() / 2 - m_nPenWidth / 2);
}

// Draws the hole outlines in one pen and changes only the brush for the active shot, which is
// painted last so that no other hole covers it. The active index need not lie within the range,
// and in that case the active shot is still drawn.
void CScheibe::DrawShots(int first, int count, int active) {
    if (!m_pDC) return;
    const int end = std::min(first + count, int(CErgebnis::kShots));
    const ColorRef* c = colours();
    const ColorRef fill = m_nScreen ? (m_nFill ? c[Schuss] : kUnfilledShot) : c[Schuss];
    const Pen oldPen = m_pDC->SelectObject(Pen::MakeSolid(m_nPenWidth, c[SchussRand]));
    const Brush oldBrush = m_pDC->SelectObject(Brush::MakeSolid(fill));
    if (m_pErgebnis) {
        for (int i = std::max(0, first); i < end; ++i) DrawShot(m_pErgebnis->GetShot(i));
        // The brush replaced here is the fill made above; the context's own brush is still held in
        // oldBrush.
        m_pDC->SelectObject(Brush::MakeSolid(c[SchussAktiv]));
        if (active >= 0) DrawShot(m_pErgebnis->GetShot(active));
    }
    m_pDC->SelectObject(oldPen);
    m_pDC->SelectObject(oldBrush);
}

void CScheibe::DrawMeanPoint(int first, int count) {
    if (!m_pDC || !m_pErgebnis) return;
    const int end = std::min(first + count, int(CErgebnis::kShots));
    std::int64_t sumX = 0;
    std::int64_t sumY = 0;
    int n = 0;
    for (int i = std::max(0, first); i < end; ++i) {
        const CSchuss& s = m_pErgebnis->GetShot(i);
        if (s.m_wTargetType != m_nType || s.m_wState != SHOT_MEASURED) continue;
        sumX += s.m_nX;
        sumY += s.m_nY;
        ++n;
    }
    // Without a counted shot there is no mean, and the divisions below would divide by zero.
    if (n == 0) return;
    const Pen oldPen = m_pDC->SelectObject(Pen::MakeSolid(m_nPenWidth, colours()[SchussZentrum]));
    const int mx = m_nCenterX + ToPixels(int(sumX / n));
    // The sum is negated to turn y up into y down: y values of 100 and 200 give -300 / 2 = -150,
    // which puts the cross above the centre.
    const int my = m_nCenterY + ToPixels(int(-sumY / n));
    const int arm = m_nWidth / 6;
    // Each arm end is clamped, so a mean near or beyond the edge gives a shortened cross that
    // stays within the rectangle.
    m_pDC->MoveTo(ClampX(mx - arm), ClampY(my));
    m_pDC->LineTo(ClampX(mx + arm), ClampY(my));
    m_pDC->MoveTo(ClampX(mx), ClampY(my - arm));
    m_pDC->LineTo(ClampX(mx), ClampY(my + arm));
    m_pDC->SelectObject(oldPen);
}

void CScheibe::DrawRingNumber(int r) {
    if (!m_pDC || r < 1 || r >= 9) return;
    // The band of ring r reaches from its own radius in to that of ring r + 1. A number wider than
    // its band would run over the ring lines, so it is left out.
    const int band = ToPixels(GetRingRadius(r) - GetRingRadius(r + 1));
    if (band < m_nCharWidth) return;
    m_pDC->IntersectClipRect(m_Rect.left - 1, m_Rect.top - 1, m_Rect.right + 1, m_Rect.bottom + 1);
    const QString text = QString::number(r);
    const unsigned oldAlign = m_pDC->SetTextAlign(TA_CENTER | TA_TOP);
    const int half = band / 2;
    const int rr = ToPixels(GetRingRadius(r));
    const int lh = m_nLineHeight / 2;
    // The text is centred across its x position but hangs down from its y position, so half a line
    // height is taken off. With a ring radius of 100 pixels and a band of 20, the numbers sit 100
    // - 10 - 1 = 89 pixels from the centre on all four sides.
    m_pDC->TextOut(m_nCenterX - rr + half + 1, m_nCenterY - lh, text);
    m_pDC->TextOut(m_nCenterX + rr - half - 1, m_nCenterY - lh, text);
    m_pDC->TextOut(m_nCenterX, m_nCenterY - lh - half + rr - 1, text);
    m_pDC->TextOut(m_nCenterX, m_nCenterY - lh + half - rr + 1, text);
    m_pDC->SetTextAlign(oldAlign);
    m_pDC->RemoveClip();
}

void CScheibe::DrawTarget() {
    if (!m_pDC) return;
    DeviceContext& dc = *m_pDC;
    const Font oldFont = dc.SelectObject(m_RingFont);
    // The width must be set before the pens are made from it.
    TakeTargetPenWidth();
    const ColorRef* c = colours();
    const Pen penA = Pen::MakeSolid(m_nPenWidth, c[ZiffernWeiss]);
    const Pen penB = Pen::MakeSolid(m_nPenWidth, c[ZiffernSchwarz]);
    const ColorRef oldText = dc.GetTextColor();
    const ColorRef oldBk = dc.GetBkColor();

    // White part, filled from the outside in.
    const Pen oldPen = dc.SelectObject(penB);
    const Brush oldBrush = dc.SelectObject(Brush::MakeSolid(c[ScheibeWeiss]));
    dc.SetTextColor(c[ZiffernSchwarz]);
    dc.SetBkColor(c[ScheibeWeiss]);
    // Only the outermost disc of each part is filled, the rings inside it are outlines: the same
    // picture as filling every ring, without painting the middle ten times over.
    const Brush hollow = Brush::Stock(HOLLOW_BRUSH);
    const int black = GetBlackRadius();
    bool filled = false;
    for (int r = 1; r <= 10; ++r) {
        // A ring exactly as large as the black is left to the second pass: the black disc is its
        // circle, and its number lies inside the black and needs the white text colour.
        if (GetRingRadius(r) <= black) continue;
        if (filled) dc.SelectObject(hollow);
        filled = true;
        // The pen width is taken off as if it were hundredths of a millimetre.
        DrawCircle(0, 0, GetRingRadius(r) - m_nPenWidth / 2);
        DrawRingNumber(r);
    }

    // The black, and the rings inside it in the white pen.
    dc.SelectObject(penA);
    dc.SelectObject(Brush::MakeSolid(c[ScheibeSchwarz]));
    dc.SetBkColor(c[ScheibeSchwarz]);
    dc.SetTextColor(c[ZiffernWeiss]);
    DrawCircle(0, 0, black);
    dc.SelectObject(hollow);
    for (int r = 1; r <= 10; ++r) {
        if (GetRingRadius(r) == black) {
            DrawRingNumber(r);
        } else if (GetRingRadius(r) < black) {
            DrawCircle(0, 0, GetRingRadius(r));
            DrawRingNumber(r);
        }
    }
    DrawCircle(0, 0, GetInnerTenRadius());

    // The pens made here are local, so the context gets its own objects back before they go.
    dc.SetTextColor(oldText);
    dc.SetBkColor(oldBk);
    dc.SelectObject(oldPen);
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldFont);
}
