/*
 * Draws one participant's shot picture on a device context, working down the page with y as the
 * running top of the next block, while the footer is placed upwards from the bottom margin. The
 * sizes are derived from three fonts whose heights are fractions of the printable height, so the
 * layout scales with the page. Each range of shots goes to the target object first and then gets
 * its position block on top. The global colour settings are switched for the targets and switched
 * back afterwards, and the font, brush and pen found on the context are selected again at the end.
 */
#include "printing/PrintSchussbild.h"

#include "competition/CScheibe.h"
#include "competition/CZudData.h"
#include "competition/CZudDoc.h"
#include "competition/ShotPictureSettings.h"
#include "platform/DeviceContext.h"
#include "platform/PrintInfo.h"
#include "platform/Profile.h"
#include "printing/DrawCell.h"
#include "resources/Bitmaps.h"
#include "resources/StringTable.h"

#include <QImage>
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// The metrics of one font in device pixels; the layout positions its text with them instead of
// asking the context again.
struct FontMetrics {
    int w; // average character width
    int l; // line height: character height + external leading
    int a; // ascent
};

// Measures whatever font is selected at that moment, so the font must be selected just before the
// call.
FontMetrics measure(DeviceContext& dc) {
    const TextMetric tm = dc.GetTextMetrics();
    return {tm.aveCharWidth, tm.height + tm.externalLeading, tm.ascent};
}

Font arial(int height) {
    return Font::Make(QStringLiteral("Arial"), height);
}

void line(DeviceContext& dc, int x1, int y1, int x2, int y2) {
    dc.MoveTo(x1, y1);
    dc.LineTo(x2, y2);
}

// Converts by way of hundredths of a millimetre, of which an inch has 2540. The value 10 at 600
// dots per inch is 11 mm: 1100 * 600 / 2540 = 259.8, rounded to 260 pixels.
int marginPixels(int value, int logPixels) {
    // A profile value v means v + 1 millimetres.
    return int(std::lround((value + 1) * 100.0 * logPixels / 2540.0));
}

// Takes hundredths of a millimetre: 1234 gives "12.34 mm".
QString millimetres(int v) {
    // The sign is written separately because the integer division would lose it for small values:
    // -5 / 100 is 0, yet the text has to be "-0.05 mm".
    if (v < 0) return QString::asprintf("-%d.%02d mm", -v / 100, -v % 100);
    return QString::asprintf("%d.%02d mm", v / 100, v % 100);
}

} // namespace

PageMargins ReadPageMargins(int logPixelsX, int logPixelsY) {
    const QString section = QStringLiteral("Raender");
    PageMargins m;
    // Vertical margins use the vertical resolution and horizontal ones the horizontal, so the
    // millimetres also hold on a device whose two resolutions differ.
    m.top = marginPixels(Profile::GetProfileInt(section, QStringLiteral("Oben"), 10), logPixelsY);
    m.left = marginPixels(Profile::GetProfileInt(section, QStringLiteral("Links"), 20), logPixelsX);
    m.bottom = marginPixels(Profile::GetProfileInt(section, QStringLiteral("Unten"), 10), logPixelsY);
    m.right = marginPixels(Profile::GetProfileInt(section, QStringLiteral("Rechts"), 10), logPixelsX);
    return m;
}

// Sizes the box by the largest of the four values, fills it, then writes the lines upwards from
// bottom. Brush and pen are put back, but the alignment stays right and top, so a caller sets its
// own before writing more text.
void DrawPositionStats(DeviceContext& dc, const CZudDoc& doc, int first, int count, int x, int bottom,
                       int lineHeight, const CErgebnis* result) {
    if (!doc.Position || !result) return;
    dc.SetBkColor(TheShotPictureSettings.PositionBack);
    dc.SetTextColor(TheShotPictureSettings.PositionText);
    dc.SetTextAlign(TA_RIGHT | TA_TOP);

    const int values[4] = {result->MeanX(first, count), result->StdDevX(first, count), result->MeanY(first, count),
                           result->StdDevY(first, count)};
    int m = 0;
    for (int v : values)
        m = std::max(m, std::abs(v));
    // One width serves the four values: the largest magnitude is measured with a minus sign,
    // whether or not a value is negative. With m = 1234 the text measured is " -12.00 mm".
    const int vw = dc.GetTextExtent(QString::asprintf(" -%d.00 mm", m / 100)).cx;
    const int lw = dc.GetTextExtent(QStringLiteral("X  =")).cx;
    // Both positions are right edges, because the text is right-aligned: xl ends the labels and xv
    // ends the values.
    const int xl = x + lw + 1;
    const int xv = x + lw + vw + 2;

    const Brush oldBrush = dc.SelectObject(Brush::MakeSolid(TheShotPictureSettings.PositionBack));
    const Pen oldPen = dc.SelectObject(Pen::MakeSolid(1, TheShotPictureSettings.Background));
    dc.Rectangle(x - 4, bottom - 4 * lineHeight - 2, xv + 3, bottom + 2);
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);

    static const char* const labels[4] = {"X  =", " s =", "Y  =", " s ="};
    for (int k = 0; k < 4; ++k) {
        // Counts back from bottom so that the fourth line ends there. With bottom 500 and a line
        // height of 20 the lines start at 420, 440, 460 and 480.
        const int y = bottom - (4 - k) * lineHeight;
        dc.TextOut(xl, y, QLatin1String(labels[k]));
        dc.TextOut(xv, y, millimetres(values[k]));
    }
}

namespace {

// A target's frame in device pixels; the same four edges serve the rectangle, the target object
// and the position block.
struct TargetBox {
    int left, top, right, bottom;
};

// Draws the shots first .. first + count - 1 on one target. An empty label leaves out the corner
// marker and the number, as on a page with a single target.
void drawTarget(DeviceContext& dc, CScheibe& scheibe, const ShotPicturePrintInputs& in, const TargetBox& box,
                int first, int count, const QString& label, const Font& lineFont, const Font& smallFont,
                const FontMetrics& C) {
    const CErgebnis& r = in.result;
    dc.Rectangle(box.left, box.top, box.right, box.bottom);
    // The first shot of the range decides the target type for the whole range.
    scheibe.SetType(r.GetShot(first).m_wTargetType);
    scheibe.SetRect(box.left, box.top, box.right, box.bottom, 0);
    scheibe.SetErgebnis(&r);
    // MaxDeviation takes the index of the last shot, not a count: the second of two targets asks
    // for shots 10 to 19. The radius thus follows from this range alone, and two targets on a page
    // can differ in it.
    scheibe.GetAutoRadius(r.MaxDeviation(first, first + count - 1));
    scheibe.DrawTarget();
    scheibe.DrawShots(first, count, -1);
    scheibe.DrawMeanPoint(first, count);
    if (!label.isEmpty()) {
        DrawTriangleMarker(dc, box.left, box.top, box.right, box.bottom);
        dc.SelectObject(lineFont);
        dc.SetTextAlign(TA_LEFT | TA_TOP);
        dc.TextOut(box.left + C.w, box.top + C.w, label);
    }
    // The position block is drawn in the selected font with C.l as its line height, so the font
    // selected here must be the one C was measured from.
    dc.SelectObject(smallFont);
    DrawPositionStats(dc, in.doc, first, count, box.left, box.bottom, C.l, &r);
}

} // namespace

void PrintSchussbild(DeviceContext& dc, const CPrintInfo& info, const ShotPicturePrintInputs& in) {
    const CZudData& d = in.data;
    const CZudDoc& doc = in.doc;
    const CErgebnis& result = in.result;
    // Keeps the later shot indexes within the result's array. With 0 shots the table has no rows
    // and no target is drawn.
    const int n = std::clamp<int>(d.Schusszahl, 0, CErgebnis::kShots);

    const PageMargins margins = ReadPageMargins(dc.GetDeviceCaps(LOGPIXELSX), dc.GetDeviceCaps(LOGPIXELSY));
    const DcRect& page = info.m_rectDraw;
    const int left = page.left + margins.left;
    const int top = page.top + margins.top;
    const int right = page.right - margins.right;
    const int bottom = page.bottom - margins.bottom;
    const int W = right - left;
    const int H = bottom - top;

    const QString on = LoadResString(IDS_PRINT_ON);
    const QString at = LoadResString(IDS_PRINT_IN);
    // A printable height of 6600 pixels gives font heights of 146, 120 and 69. The integer
    // division cuts the fraction off.
    const Font fontA = arial(H / 45);
    const Font fontB = arial(H / 55);
    const Font fontC = arial(H / 95);
    // Remembers the font the caller had selected; the last statement of the function selects it
    // again.
    const Font previous = dc.SelectObject(fontB);
    const FontMetrics B = measure(dc);
    dc.SelectObject(fontC);
    const FontMetrics C = measure(dc);
    dc.SelectObject(fontA);
    const FontMetrics A = measure(dc);

    // Header: the competition, date and place, then the participant and the team.
    int y = top;
    dc.SetTextAlign(TA_CENTER | TA_TOP);
    dc.TextOutWithin(left + W / 2, y, d.Klasse + QLatin1Char(' ') + d.Poule + QLatin1Char(' ') + d.Discipline, left,
                     right);
    y = top + A.l + A.l / 4;
    dc.SelectObject(fontB);
    dc.TextOutWithin(left + W / 2, y,
                     on + QLatin1Char(' ') + d.Datum.Format(QStringLiteral("%d.%m.%y")) + QLatin1Char(' ') + at +
                         QLatin1Char(' ') + d.Locatie,
                     left, right);
    y += B.l + B.l / 6;
    line(dc, left, y, right, y);
    y += A.l / 4 + A.l;
    dc.SelectObject(fontA);
    // A slot outside the record falls back to slot 0, so the name lookup below stays within the
    // array.
    const int slot = CZudData::IsSlot(in.slot) ? in.slot : 0;
    // The name and the team share the line: the name keeps at least half of it, the team name what
    // the name leaves, a character apart.
    const QString& name = d.ParticipantName[slot];
    // Slots below kTeamSlots belong to the home team, the others to the visitors.
    const QString& team = slot < CZudData::kTeamSlots ? d.Thuisteam : d.Bezoekers;
    const int teamRight = right - A.w;
    // Measured in fontA, which is still selected from above; the team is drawn in the same font,
    // so the width holds.
    const int teamWidth = team.isEmpty() ? 0 : dc.GetTextExtent(team).cx;
    dc.SetTextAlign(TA_LEFT | TA_TOP);
    // With left 100, teamRight 1100 and A.w 20, half the line ends at 590. A team 300 wide lets
    // the name run to 780, while one 700 wide would leave it 380, so the name keeps 590. The right
    // edge returned is that of the drawn text, so a short name leaves the team more room.
    const int nameRight =
        name.isEmpty() ? left
                       : dc.TextOutWithin(left, y, name, left, std::max(left + (teamRight - left - A.w) / 2, teamRight - teamWidth - A.w))
                             .right;
    dc.SetTextAlign(TA_RIGHT | TA_TOP);
    if (!team.isEmpty()) dc.TextOutWithin(teamRight, y, team, nameRight + A.w, teamRight);
    y += A.l + A.l / 2;

    // Shot table.
    const bool tenths = doc.MitZehntel != 0;
    // Tenths and direction marks both stand to the right of the ring number, so either of them
    // makes the cells a character wider.
    const bool wide = tenths || doc.SchussRichtung;
    const int cw = (wide ? 5 : 4) * B.w;
    const int rh = B.l + B.l / 4;
    // Rounds up to whole rows of ten: 25 shots give 3 rows, and the last one is half filled.
    const int rows = (n + 9) / 10;
    const int cols = std::min(n, 10);
    const bool framed = doc.Rahmen != 0;
    // The frame adds a column on the left and a line on top for the numbering; without a frame
    // both are 0 and the table starts at x0, y0.
    const int fx = framed ? 3 * B.w : 0;
    const int fy = framed ? C.l + 2 : 0;
    const int sumCol = 5 * A.w;
    const int tenthsCol = tenths ? 5 * A.w : 0;
    const int totalCol = 8 * A.w;
    // The width counts ten cells even for fewer shots, so the table's outer edges do not depend on
    // the number of shots. The sum columns start at xe instead, right after the last cell in use.
    const int TW = fx + 10 * cw + sumCol + tenthsCol + totalCol;
    const int y0 = y;
    const int x0 = left + (W - TW) / 2;
    const int x1 = x0 + TW;
    const int xs = x0 + fx;
    const int xe = xs + cols * cw;
    const int yb = y0 + fy + rows * rh;

    for (int k = 0; k < rows; ++k) {
        const int yk = y0 + fy + k * rh;
        const int tk = yk + B.l / 4;
        for (int j = 0; j < cols; ++j) {
            const int i = 10 * k + j;
            // Skips the empty cells of an unfinished last row: with 25 shots, those for the
            // indexes 25 to 29.
            if (i >= n) continue;
            const CSchuss& shot = result.GetShot(i);
            // The right edge of the whole rings and the left edge of the tenths. A wide cell keeps
            // two characters free to the right of it, a narrow one keeps one.
            const int xi = xs + (j + 1) * cw - (wide ? 2 * B.w : B.w);
            dc.SelectObject(fontB);
            dc.SetTextAlign(TA_RIGHT | TA_TOP);
            // Shot values are held in tenths of a ring: 104 prints as "10", followed by ".4" when
            // tenths are asked for.
            dc.TextOut(xi, tk, QString::number(shot.m_wValue / 10));
            int valueRight = xi;
            if (tenths) {
                const QString tenth = QString::asprintf(".%d", shot.m_wValue % 10);
                dc.SelectObject(fontC);
                dc.SetTextAlign(TA_LEFT | TA_TOP);
                // Adding the difference of the ascents puts the smaller digits on the same
                // baseline as the ring number. With ascents of 90 and 50 they start 40 pixels
                // lower.
                dc.TextOut(xi, tk + B.a - C.a, tenth);
                valueRight += dc.GetTextExtent(tenth).cx;
            }
            // The mark stands beside the value, a little apart from it and from the cell's edge
            // (its rule, when framed).
            if (doc.SchussRichtung) {
                const int gap = std::max(2, B.w / 6);
                const int markLeft = valueRight + gap;
                // The mark is a square of at most one character, cut down to what the cell has
                // left. If the tenths end 60 pixels before the cell's edge and the gap is 10, 40
                // pixels remain. At 2 pixels or less no mark is drawn.
                const int size = std::min(B.w, xs + (j + 1) * cw - gap - markLeft);
                if (size > 2) shot.DrawDirection(dc, DcRect{markLeft, tk, markLeft + size, tk + size});
            }
        }
        dc.SelectObject(fontB);
        dc.SetTextAlign(TA_RIGHT | TA_TOP);
        // The row's sum is the stored series value, and a row beyond the stored series prints 0.
        // The sum with tenths below is added up here from the shots.
        dc.TextOut(xe + 5 * A.w - B.w, tk, QString::number(k < CErgebnis::kSeries ? result.m_Series[k] : 0));
        if (tenths) {
            int sum = 0;
            for (int i = 10 * k; i < std::min(n, 10 * k + 10); ++i)
                sum += result.GetShot(i).m_wValue;
            dc.SelectObject(fontC);
            dc.TextOut(xe + 10 * A.w - B.w, tk + B.a - C.a, QString::asprintf("%d.%01d", sum / 10, sum % 10));
        }
    }
    const int yend = yb;
    dc.SelectObject(fontA);
    dc.SetTextAlign(TA_RIGHT | TA_TOP);
    // The last row's text starts at yend - B.l; the ascents shift the larger total from there so
    // that it shares that row's baseline.
    dc.TextOut(x1 - B.w, yend - B.l - A.a + B.a, QString::number(result.m_nTotal));
    // The total with tenths goes one row height above the total, so it needs a second row to stand
    // in.
    if (tenths && rows > 1) {
        long sum = 0;
        for (int i = 0; i < n; ++i)
            sum += result.GetShot(i).m_wValue;
        dc.SelectObject(fontB);
        dc.TextOut(x1 - B.w, yend - 2 * B.l - B.l / 4 - A.a + B.a, QString::asprintf("%ld.%01ld", sum / 10, sum % 10));
    }
    if (framed) {
        dc.SelectObject(fontC);
        dc.SetTextAlign(TA_CENTER | TA_TOP);
        for (int yy : {y0, y0 + fy, yb})
            line(dc, x0, yy, x1, yy);
        // Without tenths tenthsCol is 0, and the last rule falls on the one before it.
        for (int xx : {x0, xs, x1, xe, xe + 5 * A.w, xe + 5 * A.w + tenthsCol})
            line(dc, xx, y0, xx, yb);
        for (int j = 0; j < cols; ++j) {
            line(dc, xs + j * cw, y0, xs + j * cw, yb);
            dc.TextOut(xs + j * cw + cw / 2, y0 + (C.l - C.a) / 2, QString::number(j + 1));
        }
        for (int k = 0; k < rows; ++k) {
            const int yk = y0 + fy + k * rh;
            line(dc, x0, yk, x1 - 8 * A.w, yk);
            // A row is labelled with the number of its last place, so the rows read 10, 20, 30,
            // even when the last one is not full.
            dc.TextOut(x0 + fx / 2, yk + B.l / 4 + B.a - C.a, QString::number(10 * (k + 1)));
        }
    }
    y = yb;

    // Count table: how often each whole ring was hit, and the inner tens.
    if (doc.Anzahl10_9_8) {
        // One counter for each whole ring from 0 to 10; a value of 97 counts under 9.
        int counts[11] = {};
        for (int i = 0; i < n; ++i) {
            const int rings = result.GetShot(i).m_wValue / 10;
            // A value past 10.9 has no column of its own; it counts with the tens.
            ++counts[std::clamp(rings, 0, 10)];
        }
        const int bt = y + C.l;
        const int hb = bt + C.l + 2;
        const int bb = hb + rh;
        // The table has eleven cells for the rings and a wider one, 8 characters of fontA, for the
        // inner tens.
        const int xr = x0 + 11 * cw + 8 * A.w;
        dc.SetTextAlign(TA_CENTER | TA_TOP);
        dc.SelectObject(fontC);
        for (int k = 0; k <= 10; ++k)
            dc.TextOut(x0 + k * cw + cw / 2, bt + (C.l - C.a) / 2, QString::number(k));
        dc.TextOut(x0 + 11 * cw + 4 * A.w, bt + (C.l - C.a) / 2, LoadResString(IDS_MOUCHE));
        dc.SelectObject(fontB);
        for (int k = 0; k <= 10; ++k)
            dc.TextOut(x0 + k * cw + cw / 2, hb + B.l / 4, counts[k] ? QString::number(counts[k]) : QStringLiteral("-"));
        dc.TextOut(x0 + 11 * cw + 4 * A.w, hb + B.l / 4, QString::number(result.m_nInnerTens));
        if (framed) {
            // Eleven cells need twelve rules, hence the bound of 11 included; the rule at xr
            // closes the inner tens.
            for (int k = 0; k <= 11; ++k)
                line(dc, x0 + k * cw, bt, x0 + k * cw, bb);
            line(dc, xr, bt, xr, bb);
            for (int yy : {bt, hb, bb})
                line(dc, x0, yy, xr, yy);
        }
        y = bb + C.l;
    }

    // Targets, when asked for and at least one shot was measured by the machine.
    bool measured = false;
    // Stops at the first measured shot, since one is enough for the targets to be printed.
    for (int i = 0; i < n && !measured; ++i)
        measured = result.GetShot(i).GetState() == SHOT_MEASURED;
    // With the option at 1 the shots share one target. With 2 they are split over two targets, but
    // only when there are exactly 20; any other number falls back to one. Other option values
    // print no target.
    const bool oneTarget = doc.EinzelListe == 1 || (doc.EinzelListe == 2 && n != 20);
    const bool twoTargets = doc.EinzelListe == 2 && n == 20;
    if (measured && (oneTarget || twoTargets)) {
        // Must come before the brush and pen are made, as they read their colour from the set now
        // chosen. The settings are global, so the end of this block goes back to set 0.
        TheShotPictureSettings.SelectColourSet(1);
        const Brush oldBrush = dc.SelectObject(Brush::MakeSolid(TheShotPictureSettings.Background));
        const Pen oldPen = dc.SelectObject(Pen::MakeSolid(1, TheShotPictureSettings.Background));
        CScheibe scheibe;
        scheibe.SetDC(&dc, 0, 0);

        int aL = left, aT = y, aR = right, aB = bottom - 2 * B.l - 6;
        if (oneTarget) {
            aL += A.w;
            aR -= A.w;
            aT += A.l;
            aB -= A.l;
            const int w = aR - aL;
            const int h = aB - aT;
            TargetBox box;
            // Centres a square half as wide as the area when the height allows it. With w 1000 and
            // h 800 it is 500 wide, starting 250 from the left and 150 from the top. With h 400
            // the else branch makes a square of 400, starting 300 from the left.
            if (h > w / 2) {
                box.left = aL + w / 4;
                box.top = aT + (h - w / 2) / 2;
                box.right = aR - w / 4;
                box.bottom = box.top + w / 2;
            } else {
                box = {aL + (w - h) / 2, aT, aL + (w - h) / 2 + h, aT + h};
            }
            drawTarget(dc, scheibe, in, box, 0, n, QString(), fontB, fontC, C);
        } else {
            const int w = aR - aL;
            const int h = aB - aT;
            int L, T, R, Bt;
            if (TheShotPictureSettings.ScheibenGroesse == 0) {
                if (h >= w / 2) {
                    L = aL;
                    T = aT;
                    R = aR;
                    Bt = aT + w / 2;
                } else {
                    L = aL + (w - h) / 2;
                    T = aT;
                    R = L + h;
                    Bt = aT + h;
                }
            } else {
                // The smaller size: s is bounded by half the height or a third of the width,
                // whichever is less. With w 1500, h 900 and B.w 20, 450 is below 500, so s is (900
                // - 20) / 2 - 2 = 438 and the pair starts 302 from the left.
                const int s = h / 2 < w / 3 ? (h - B.w) / 2 - 2 : (w - 2 * B.w) / 3 - 2;
                L = aL + (w - 2 * s - B.w) / 2;
                T = aT;
                R = L + 2 * s + B.w;
                Bt = T + s;
            }
            // Each target stays B.w away from the middle of the pair. For L 0, R 1000 and B.w 20
            // the first spans 0 to 480 and the second 520 to 1000.
            drawTarget(dc, scheibe, in, {L, T, L + (R - L) / 2 - B.w, Bt - B.w}, 0, 10, QStringLiteral("1"), fontB,
                       fontC, C);
            drawTarget(dc, scheibe, in, {L + (R - L) / 2 + B.w, T, R, Bt - B.w}, 10, 10, QStringLiteral("2"), fontB,
                       fontC, C);
        }
        dc.SelectObject(oldBrush);
        dc.SelectObject(oldPen);
        TheShotPictureSettings.SelectColourSet(0);
    }

    // Footer: the logo in the bottom right corner, a rule and the web address.
    const QImage logo = LoadBitmap(IDB_LOGO);
    // Without a logo the web address may use the full width; with one it ends a character before
    // the picture.
    int footerRight = right;
    if (!logo.isNull() && logo.height() > 0) {
        const int hL = 2 * B.l + B.l / 2 - 3;
        // Keeps the picture's proportions: with B.l 100 the height is 247, and a logo of 300 by
        // 150 gets a width of 494.
        const int wL = logo.width() * hL / logo.height();
        // Scaled here to the device's pixels, so it prints at the printer's resolution.
        if (wL > 1 && hL > 0) footerRight = right - (wL - 1) - B.w;
        if (wL > 1 && hL > 0)
            dc.DrawImage(right - (wL - 1), bottom - hL,
                         logo.scaled(wL - 1, hL, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
    // Measured from the bottom margin, so the footer stays in place however long the tables above
    // are.
    line(dc, left, bottom - 3 * B.l - 3, right, bottom - 3 * B.l - 3);
    dc.SelectObject(fontB);
    dc.SetTextAlign(TA_LEFT | TA_TOP);
    dc.TextOutWithin(left, bottom - B.l, in.webAddress, left, footerRight);

    dc.SelectObject(previous);
}
