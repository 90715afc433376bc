// The picture window's shoot-off view: both shooters' targets with the shot of the dialog's picture
// field, its value, and who has won the shoot-off so far.
#include "competition/CScheibe.h"
#include "competition/CZudDoc.h"
#include "competition/ShotPictureSettings.h"
#include "displays/CGrafik.h"
#include "matchsheet/CStechen.h"

#include <algorithm>

namespace {

const ColorRef kGrey = 0x808080;

} // namespace

bool CGrafik::DrawShootOff(DeviceContext& dc) {
    const auto* dialog = m_pDoc ? dynamic_cast<const CStechen*>(m_pDoc->m_pStechen) : nullptr;
    if (!dialog) return false;
    const int f = dialog->PictureField();
    if (f < 0 || f >= CStechen::kFields) return false;
    int k = f / CStechen::kShots;
    if (k >= CZudData::kTeamSlots) k -= CZudData::kTeamSlots;
    const int j = f % CStechen::kShots;
    const int homeField = CStechen::kShots * k + j;
    const int visitorField = CStechen::kShots * (CZudData::kTeamSlots + k) + j;

    const CZudData& d = *m_pDoc->m_pData;
    const DcRect& C = m_rcClient;
    const int W = C.Width();
    const int xc = C.left + W / 2;
    const int lh = m_nLargeLineHeight;
    const int c = m_nLargeCharWidth;

    dc.SetTextColor(0x000000);
    dc.SetBkColor(0xFFFFFF);
    dc.SetBkMode(TRANSPARENT);
    // The gaps between the panels as on the duel overview, so nothing of the last face stays.
    dc.SelectObject(m_brushGrey);
    dc.SelectObject(m_penWhite);
    dc.Rectangle(C);
    dc.SelectObject(m_brushWhite);
    DrawHeader(dc);
    DrawFooter(dc);

    // Team line and the winner squares.
    const int y2 = m_rcHeader.top + lh / 4 + lh + lh / 4;
    DrawTeamBars(dc, y2);
    DrawWinnerSquares(dc, y2, dialog->ShootOffFirstWins(k), dialog->ShootOffSecondWins(k));

    // The two white panels.
    dc.Rectangle(C.left, m_rcHeader.bottom + 2, xc - 1, m_rcFooter.top - 2);
    dc.Rectangle(xc + 1, m_rcHeader.bottom + 2, C.right, m_rcFooter.top - 2);

    // Numbers, names and the shot's value along the bottom.
    const int ty = m_rcFooter.top - lh - 2;
    const int visitor = CZudData::kTeamSlots + k;
    // Each name ends before its shot's value, or before the panel's edge.
    const auto valueLeft = [&](const CSchuss& shot, int x, int panelRight) {
        return shot.m_wValue > 0 ? x - dc.GetTextExtent(QString::number(shot.m_wValue / 10)).cx - c / 2 : panelRight - c / 2;
    };
    const CSchuss& homeShot = dialog->WorkingShot(homeField);
    const CSchuss& visitorShot = dialog->WorkingShot(visitorField);
    DrawNumberAndName(dc, C.left, ty, d.ParticipantNumber[k], d.ParticipantName[k],
                      valueLeft(homeShot, xc - 3 * c, xc - 1), c);
    DrawNumberAndName(dc, xc + 2, ty, d.ParticipantNumber[visitor], d.ParticipantName[visitor],
                      valueLeft(visitorShot, C.left + W - 3 * c, C.right), c);

    // Whole rings in black; the tenth in grey where only whole rings count (shots 1 to 3).
    const auto value = [&](const CSchuss& shot, int x) {
        const int v = shot.m_wValue;
        if (v <= 0) return;
        dc.SetTextColor(0x000000);
        dc.SetTextAlign(TA_RIGHT | TA_TOP);
        dc.TextOut(x, ty, QString::number(v / 10));
        dc.SetTextColor(j <= 2 ? kGrey : 0x000000);
        dc.SetTextAlign(TA_LEFT | TA_TOP);
        dc.TextOut(x + 1, ty, QStringLiteral(".%1").arg(v % 10));
        dc.SetTextColor(0x000000);
    };
    value(homeShot, xc - 3 * c);
    value(visitorShot, C.left + W - 3 * c);

    // The targets, each with its shooter's shot.
    const auto target = [&dc](const DcRect& area, const CSchuss& shot) {
        CScheibe t;
        t.SetDC(&dc, 1, 1);
        t.SetType(shot.m_wTargetType);
        t.SetRect(area, 0);
        t.DrawTarget();
        const Pen oldPen = dc.SelectObject(Pen::MakeSolid(1, TheShotPictureSettings.ScreenColours[SchussRand]));
        const Brush oldBrush = dc.SelectObject(Brush::MakeSolid(TheShotPictureSettings.ScreenColours[Schuss]));
        t.DrawShot(shot);
        dc.SelectObject(oldPen);
        dc.SelectObject(oldBrush);
    };
    target(DcRect{C.left + 1, m_rcHeader.bottom + 4, xc - 2, m_rcFooter.top - lh - 4}, homeShot);
    target(DcRect{xc + 2, m_rcHeader.bottom + 4, C.right - 1, m_rcFooter.top - lh - 4}, visitorShot);
    dc.SetTextAlign(TA_LEFT | TA_TOP);
    return true;
}
