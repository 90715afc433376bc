/*
 * Prints one page of the match report, with the home team and the visitors side by side in two
 * halves of the same layout. The current page number selects the pairings; a single y runs down
 * through header, team line and pairing blocks, and the frame is drawn once its final value is
 * known. The duel wins and leaders' signatures go on the last page, while the footer is placed
 * from the bottom of the page. Font and text alignment stay in the device context from step to
 * step, so a new step has to set whichever of them it changes.
 */
#include "printing/PrintCompBericht.h"

#include "competition/CZudData.h"
#include "competition/CZudDoc.h"
#include "platform/DeviceContext.h"
#include "platform/PrintInfo.h"
#include "printing/DrawCell.h"
#include "resources/StringTable.h"

#include <algorithm>

namespace {

// One half of the report: the home team left, the visitors right.
struct Half {
    // Outer edges in device coordinates. The shot columns are stored relative to L, so one set
    // serves both halves.
    int L;
    int R;
    // Added to the pairing's index to get the shooter's slot. The value 0 also serves as the test
    // for the home half.
    int slotBase;
};

void line(DeviceContext& dc, int x1, int y1, int x2, int y2) {
    dc.MoveTo(x1, y1);
    dc.LineTo(x2, y2);
}

void text(DeviceContext& dc, int x, int y, const QString& s) {
    if (!s.isEmpty()) dc.TextOut(x, y, s);
}

// A text kept within the columns [l, r), smaller or cut where it is longer.
void text(DeviceContext& dc, int x, int y, const QString& s, int l, int r) {
    if (!s.isEmpty()) dc.TextOutWithin(x, y, s, l, r);
}

int widthOf(DeviceContext& dc, const QString& s) {
    return s.isEmpty() ? 0 : dc.GetTextExtent(s).cx;
}

// A shot of the pairing block: "10" for every ten, else the shot's character.
QString shotText(const CSchuss& shot) {
    // The state is tested first, so that an empty or invalid shot is not printed as a ten whatever
    // its ring value. A ten needs its own text because ToChar yields a single character.
    if (shot.GetState() != SHOT_EMPTY && shot.GetState() != SHOT_INVALID && shot.GetRings() == 10)
        return QStringLiteral("10");
    const char c = shot.ToChar();
    // A blank becomes an empty string, which text() skips.
    return c == ' ' ? QString() : QString(QLatin1Char(c));
}

} // namespace

// Pages count from 1, and the metrics must belong to the fonts passed with them, since positions
// use the former and drawing the latter.
void PrintCompBericht(DeviceContext& dc, const CPrintInfo& info, const SheetPrintInputs& in) {
    const CZudData& d = in.data;
    const PrintMetrics& m = in.metrics;
    const PrintFonts& f = in.fonts;
    const int t = m.m_nTitleLineHeight;
    const int x = m.m_nTextLineHeight;
    const int hh = m.m_nHeadingLineHeight;
    const int cx = m.m_nTextCharWidth;
    const DcRect& page = info.m_rectDraw;
    const int left = page.left + t;
    const int top = page.top + t;
    const int right = page.right - t;
    const int bottom = page.bottom - t;
    const int half = (right - left) / 2;
    // The halves are 2 * x apart. With left = 100, right = 1100 and x = 20 they run from 100 to
    // 580 and from 620 to 1100.
    const int hr = left + half - x;
    const int vl = left + half + x;
    // Ten shot columns share five sixths of a half and the rest is for the sums: of 480 wide, 400
    // go to the shots.
    const int wp = (half - x) - (half - x) / 6;
    int colRight[10];
    int colCentre[10];
    for (int k = 0; k < 10; ++k) {
        // Multiplying before dividing keeps rounding from adding up: a width of 405 ends its last
        // column at 405, not at 400.
        colRight[k] = (k + 1) * wp / 10;
        colCentre[k] = colRight[k] - wp / 20;
    }
    // Rounds up, so a started series gets a row of its own: 45 shots give 5 rows. The clamp keeps
    // the rows to the shots a result can hold.
    const int series = (std::clamp<int>(d.Schusszahl, 0, CErgebnis::kShots) + 9) / 10;
    // With 4 pairings per page, page 2 starts at index 4.
    const int first = (info.m_nCurPage - 1) * m.m_nPrintRowsPerPage;
    const Half halves[2] = {{left, hr, 0}, {vl, right, CZudData::kTeamSlots}};

    const auto prevFont = dc.SelectObject(f.m_fontPrintTitle);

    // Header.
    dc.SetTextAlign(TA_RIGHT | TA_TOP);
    text(dc, hr, top, LoadResString(IDS_COMP_BERICHT), left, hr);
    dc.SelectObject(f.m_fontPrintText);
    dc.SetTextAlign(TA_LEFT | TA_TOP);
    text(dc, vl, top, LoadResString(IDS_POOL) + QLatin1Char(' ') + d.Poule, vl, right);
    int y = top + t;
    dc.SetTextAlign(TA_RIGHT | TA_TOP);
    text(dc, hr, y, LoadResString(IDS_DISCIPLINE) + QLatin1Char(' ') + d.Discipline, left, hr);
    dc.SetTextAlign(TA_LEFT | TA_TOP);
    text(dc, vl, y, LoadResString(IDS_CLASS) + QLatin1Char(' ') + d.Klasse, vl, right);
    y = top + 2 * t;
    // Top of the frame, kept because its sides can be drawn only after the last block.
    const int y0 = y;

    // Team line.
    y += t / 4;
    dc.SelectObject(f.m_fontPrintBold);
    // These captions depend on the left alignment set for the class text above.
    text(dc, left + x, y, LoadResString(IDS_PRINT_HOME_TEAM));
    text(dc, vl + x, y, LoadResString(IDS_PRINT_VISITOR_TEAM));
    y += x;
    dc.SelectObject(f.m_fontPrintTitle);
    if (!d.PlusMannschaftsergebnis) {
        // DrawCellText puts the alignment back to left, so right-aligned cells do not affect later
        // texts.
        DrawCellText(dc, left + x, y, hr - x, y + t, d.Thuisteam, true);
        DrawCellText(dc, vl + x, y, right - x, y + t, d.Bezoekers, true);
    } else {
        for (const Half& h : halves) {
            const bool home = h.slotBase == 0;
            const int sumLeft = h.L + colRight[9];
            dc.SelectObject(f.m_fontPrintTitle);
            DrawCellText(dc, h.L + x, y, sumLeft - x, y + t, home ? d.Thuisteam : d.Bezoekers, true);
            dc.SelectObject(f.m_fontPrintHeading);
            // The total's cell is a heading line ending on the team line's bottom, so the number is
            // shown whole.
            DrawCellText(dc, sumLeft, y + t - hh, h.R - cx, y + t, QString::number(home ? d.HomeTotal : d.VisitorTotal),
                         true);
            dc.MoveTo(sumLeft, y + t);
            dc.LineTo(sumLeft, y + t - hh - hh / 4);
            dc.LineTo(h.R, y + t - hh - hh / 4);
        }
    }
    y += t;
    // One row above y, because the first pairing block draws its own top line at y.
    line(dc, left, y - 1, hr, y - 1);
    line(dc, right, y - 1, vl, y - 1);

    // One block per pairing.
    const int pairings = d.UsedPairings();
    // The second test ends a last page that is not full: of 10 pairings at 4 per page, page 3
    // shows indexes 8 and 9.
    for (int i = first; i < first + m.m_nPrintRowsPerPage && i < pairings; ++i) {
        for (const Half& h : halves)
            line(dc, h.L, y, h.R, y);
        // Each ruled row is x / 4 of space plus a text line of x. Inside a row y is the top of the
        // text, so vertical lines run from y - x / 4 to y + x to meet both rules.
        y += x / 4;
        for (const Half& h : halves) {
            const int slot = h.slotBase + i;
            dc.SelectObject(f.m_fontPrintBold);
            dc.SetTextAlign(TA_CENTER | TA_TOP);
            // Centred in a box 2 * x wide, whose right side is the line drawn next.
            text(dc, h.L + x, y, d.ParticipantNumber[slot], h.L + 1, h.L + 2 * x);
            line(dc, h.L + 2 * x, y - x / 4, h.L + 2 * x, y + x);
            dc.SelectObject(f.m_fontPrintText);
            dc.SetTextAlign(TA_LEFT | TA_TOP);
            text(dc, h.L + 3 * x, y, LoadResString(IDS_PRINT_NAME));
            dc.SelectObject(f.m_fontPrintBold);
            // Up to the half's edge, so a long name never reaches the other team's block.
            text(dc, h.L + 11 * x, y, d.ParticipantName[slot], h.L + 11 * x, h.R - cx);
        }
        y += x;
        for (const Half& h : halves)
            line(dc, h.L, y, h.R, y);
        y += x / 4;
        dc.SelectObject(f.m_fontPrintText);
        dc.SetTextAlign(TA_LEFT | TA_TOP);
        for (const Half& h : halves) {
            const int slot = h.slotBase + i;
            // The caption must end before the number at 8 * x, so a long translation is made
            // smaller or cut.
            text(dc, h.L + x, y, LoadResString(IDS_PRINT_LICENCE), h.L + x, h.L + 8 * x - cx / 2);
            // The home number stands a little higher, as on the printed form.
            text(dc, h.L + 8 * x, h.slotBase == 0 ? y - 3 : y, d.LicenceNumber[slot], h.L + 8 * x, h.R - cx);
        }
        y += x;
        for (const Half& h : halves)
            line(dc, h.L, y, h.R, y);

        // Rows are ruled in full: 45 shots still give 50 cells, with the last five read from the
        // result like the others.
        for (int s = 0; s < series; ++s) {
            y += x / 4;
            dc.SelectObject(f.m_fontPrintText);
            dc.SetTextAlign(TA_CENTER | TA_TOP);
            for (int k = 0; k < 10; ++k) {
                for (const Half& h : halves) {
                    const CErgebnis& r = d.Results[h.slotBase + i];
                    line(dc, h.L + colRight[k], y - x / 4, h.L + colRight[k], y + x);
                    // The cell's left limit is the previous column's edge, or the half's own edge
                    // for the first shot; the extra 1 keeps the text off the line.
                    text(dc, h.L + colCentre[k], y, shotText(r.GetShot(10 * s + k)), h.L + (k ? colRight[k - 1] : 0) + 1,
                         h.L + colRight[k]);
                }
            }
            dc.SetTextAlign(TA_RIGHT | TA_TOP);
            for (const Half& h : halves) {
                const CErgebnis& r = d.Results[h.slotBase + i];
                // Rows beyond the stored series sums print 0 instead of reading past the array.
                text(dc, h.R - cx, y, QString::number(s < CErgebnis::kSeries ? r.m_Series[s] : 0), h.L + colRight[9] + 1,
                     h.R);
            }
            y += x;
            for (const Half& h : halves)
                line(dc, h.L, y, h.R, y);
        }

        y += x / 4;
        dc.SelectObject(f.m_fontPrintHeading);
        dc.SetTextAlign(TA_RIGHT | TA_TOP);
        for (const Half& h : halves) {
            const int sumLeft = h.L + colRight[9];
            // The total's box continues the sums column below the series rows, using the heading
            // font's taller line.
            line(dc, sumLeft, y - hh / 4, sumLeft, y + hh);
            line(dc, h.R, y + hh, sumLeft, y + hh);
            text(dc, h.R - cx, y, QString::number(d.Results[h.slotBase + i].m_nTotal), sumLeft + 1, h.R);
        }

        // The shot columns the signature may take: those left of the totals' line and of any
        // shoot-off shots.
        int signatureEnd = 9;
        const CErgebnis& home = d.Results[i];
        const CErgebnis& visitor = d.Results[CZudData::kTeamSlots + i];
        // Equal totals include a pairing in which nobody has shot; all shots are then skipped
        // below and nothing is added.
        if (home.m_nTotal == visitor.m_nTotal) {
            // The shoot-off shots of a tie, the last one fired in the last shot column.
            dc.SelectObject(f.m_fontPrintText);
            dc.SetTextAlign(TA_CENTER | TA_TOP);
            // Columns fill from the right. Three counting shots take columns 9, 8 and 7 and leave
            // c at 6, so the caption ends where column 7 begins. The index c - 1 holds for up to
            // nine shots.
            int c = 9;
            for (int j = CErgebnis::kShootOffShots - 1; j >= 0; --j) {
                // Decided for the pair together, so a shot stands in the same column in both
                // halves.
                if (home.m_ShootOff[j].GetRings() < 1 && visitor.m_ShootOff[j].GetRings() < 1) continue;
                for (const Half& h : halves) {
                    const CSchuss& shot = d.Results[h.slotBase + i].m_ShootOff[j];
                    // Draws the left and bottom sides of the cell; the right side is the next
                    // cell's left line or the total's.
                    dc.MoveTo(h.L + colRight[c - 1], y - x / 4);
                    dc.LineTo(h.L + colRight[c - 1], y + x);
                    dc.LineTo(h.L + colRight[c], y + x);
                    text(dc, h.L + colCentre[c], y, shot.Format(j >= 3), h.L + colRight[c - 1] + 1, h.L + colRight[c]);
                }
                --c;
                signatureEnd = c;
            }
        }

        dc.SelectObject(f.m_fontPrintText);
        dc.SetTextAlign(TA_LEFT | TA_TOP);
        for (const Half& h : halves)
            text(dc, h.L + x, y, LoadResString(IDS_PRINT_SIGNATURE), h.L + x, h.L + colRight[signatureEnd] - cx / 2);
        // Leaves t of free height under the caption before the next block or the end of the frame.
        y += x + t;
    }

    // Frame around both halves.
    for (int fx : {left, hr, vl, right})
        line(dc, fx, y0, fx, y);
    line(dc, left, y0, hr, y0);
    line(dc, right, y0, vl, y0);
    line(dc, left, y, hr, y);
    line(dc, right, y, vl, y);

    // The result concerns the whole match, so of several pages only the last one has it.
    if (info.m_nCurPage == m.m_nPrintPageCount) {
        QString points[2] = {QStringLiteral("(-)"), QStringLiteral("(-)")};
        // Follows the same rule as MakeTeamPointsTexts in the list layouts: the dashes remain when
        // the wins are equal.
        if (d.Mannschaftspunkte) {
            const QString won = QStringLiteral("(%1)").arg(d.MannschaftPAnzahl);
            if (in.homeWins > in.visitorWins) {
                points[0] = won;
                points[1] = QStringLiteral("(0)");
            } else if (in.visitorWins > in.homeWins) {
                points[0] = QStringLiteral("(0)");
                points[1] = won;
            }
        }
        y += x / 4;
        dc.SelectObject(f.m_fontPrintTitle);
        dc.SetTextAlign(TA_RIGHT | TA_TOP);
        for (const Half& h : halves) {
            const bool homeHalf = h.slotBase == 0;
            // The box takes the last shot column as well as the sums column, to hold wins and
            // points together, as in "3 (2)".
            const int boxLeft = h.L + colRight[8];
            line(dc, boxLeft, y - x / 4, boxLeft, y + t);
            line(dc, h.R, y - x / 4, h.R, y + t);
            line(dc, h.R, y + t, boxLeft, y + t);
            const int wins = homeHalf ? in.homeWins : in.visitorWins;
            text(dc, h.R - cx, y,
                 d.Mannschaftspunkte ? QStringLiteral("%1 %2").arg(wins).arg(points[homeHalf ? 0 : 1])
                                     : QString::number(wins),
                 boxLeft + 1, h.R);
        }
        dc.SelectObject(f.m_fontPrintText);
        dc.SetTextAlign(TA_LEFT | TA_TOP);
        // Limited to the left of the wins box, which stands on the same line.
        for (const Half& h : halves)
            text(dc, h.L, y, LoadResString(IDS_PRINT_LEADER_SIGNATURE), h.L, h.L + colRight[8] - cx / 2);
    }

    // Footer.
    dc.SelectObject(f.m_fontPrintText);
    // The string from the table is used as a printf format, so it must contain exactly two integer
    // conversions, the current page first and then the page count.
    const QString pageText = m.m_nPrintPageCount > 1
                                 ? QString::asprintf(LoadResString(IDS_PRINT_PAGE_OF).toUtf8().constData(),
                                                     info.m_nCurPage, m.m_nPrintPageCount)
                                 : QString();
    // The place and date keep clear of the page number.
    const int footerRight = pageText.isEmpty() ? right : right - cx - widthOf(dc, pageText) - cx;
    dc.SetTextAlign(TA_CENTER | TA_TOP);
    // With bottom = 1000 and x = 20 this line starts at 936 and ends at 956, just above the rule
    // at 957; the web address fills 980 to 1000.
    text(dc, left + half, bottom - 3 * x - 4, d.Locatie + QStringLiteral(", ") + d.Datum.Format(QStringLiteral("%d.%m.%y")),
         left, footerRight);
    if (!pageText.isEmpty()) {
        dc.SetTextAlign(TA_RIGHT | TA_TOP);
        text(dc, right - cx, bottom - 3 * x - 4, pageText);
    }
    line(dc, left, bottom - 2 * x - 3, right, bottom - 2 * x - 3);
    dc.SetTextAlign(TA_LEFT | TA_TOP);
    text(dc, left + cx, bottom - x, in.webAddress, left + cx, right);

    // The caller gets its font back, but the alignment is left at left and top, whatever it was
    // before.
    dc.SetTextAlign(TA_LEFT | TA_TOP);
    dc.SelectObject(prevFont);
}
