// The spotlight: the participant whose scoring machine has just delivered shots, with his shots
// appearing on his target one after another.
#include "competition/CScheibe.h"
#include "competition/CZudDoc.h"
#include "competition/ShotPictureSettings.h"
#include "displays/CGrafik.h"
#include "platform/QPainterDeviceContext.h"

#include <QPainter>

#include <QTimerEvent>
#include <algorithm>
#include <memory>

void CGrafik::ShowParticipant(int slot) {
    if (!m_pDoc || !CZudData::IsSlot(slot)) return;
    stopSpotlight();
    m_nSpotSlot = slot;
    m_nSpotFirst = m_nSpotNext = std::max(0, int(m_pDoc->ShownShotCounts[slot]));
    // The face at once, with the first new shot on it; the others follow from the timer, so the
    // program goes on answering (and receiving) while they appear.
    m_bFaceValid = false;
    drawNow(m_rcClient, [](DeviceContext&) {});
    // A precise timer: a coarse one may come up to 5 % early, and the shots must stand 200 ms apart.
    if (drawNextShot()) m_shotTimer.start(kShotIntervalMs, Qt::PreciseTimer, this);
}

bool CGrafik::IsShowingShots() const {
    return m_nSpotSlot >= 0 && m_shotTimer.isActive();
}

void CGrafik::stopSpotlight() {
    m_shotTimer.stop();
    m_nSpotSlot = -1;
}

void CGrafik::timerEvent(QTimerEvent* e) {
    if (e->timerId() != m_shotTimer.timerId()) {
        QWidget::timerEvent(e);
        return;
    }
    // The shoot-off view has the window while its dialog is open.
    if (m_pDoc && m_pDoc->m_pStechen) return;
    if (!drawNextShot()) m_shotTimer.stop();
}

DcRect CGrafik::spotlightTargetRect() const {
    DcRect a{m_rcRows[0].left, m_rcRows[0].top, m_rcRows[0].right, m_rcRows[kRows - 1].bottom};
    a.right = m_rcClient.right - 36 * m_nMiddleCharWidth;
    a.Deflate(2, 2);
    return a;
}

namespace {

// What the spotlight's target may cover: its area and the margin its rings' clip allows.
DcRect layerRect(const DcRect& area) {
    return DcRect{area.left - 2, area.top - 1, area.right + 2, area.bottom + 1};
}

QString layerKey(const DcRect& area, int type) {
    const ShotPictureSettings& s = TheShotPictureSettings;
    QString key = QStringLiteral("%1 %2 %3 %4 %5 %6")
                      .arg(area.left)
                      .arg(area.top)
                      .arg(area.right)
                      .arg(area.bottom)
                      .arg(type)
                      .arg(s.BisRing);
    for (const ColorRef c : s.ScreenColours) key += QLatin1Char(' ') + QString::number(c, 16);
    return key;
}

TargetLayer::Draw layerDraw(const DcRect& area, int type) {
    // The settings are copied: the drawing may run on a worker while the settings dialog assigns them.
    const auto settings = std::make_shared<const ShotPictureSettings>(TheShotPictureSettings);
    return [area, type, settings](DeviceContext& dc) {
        // The white panel the target stands on, then the target.
        const DcRect r = layerRect(area);
        const Pen oldPen = dc.SelectObject(Pen::MakeSolid(1, 0xFFFFFF));
        const Brush oldBrush = dc.SelectObject(Brush::MakeSolid(0xFFFFFF));
        dc.Rectangle(r);
        dc.SelectObject(oldPen);
        dc.SelectObject(oldBrush);
        // The text state the face has when it draws the target (the ring numbers go on transparently).
        dc.SetTextColor(0x000000);
        dc.SetBkColor(0xFFFFFF);
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextAlign(TA_LEFT | TA_TOP);
        CScheibe target;
        target.SetSettings(settings.get());
        target.SetDC(&dc, 1, 1);
        target.SetType(type);
        target.SetRect(area, 0);
        target.DrawTarget();
    };
}

} // namespace

void CGrafik::drawSpotlightTarget(DeviceContext& dc, const DcRect& area, int type) {
    auto* painterDc = dynamic_cast<QPainterDeviceContext*>(&dc);
    if (!painterDc || !m_bTargetLayer) {
        CScheibe target;
        target.SetDC(&dc, 1, 1);
        target.SetType(type);
        target.SetRect(area, 0);
        target.DrawTarget();
        return;
    }
    const DcRect r = layerRect(area);
    const QString key = layerKey(area, type);
    const QSize size(r.Width(), r.Height());
    const QImage& layer = m_bFaceOnScreen ? m_SpotTarget.Show(key, size, layerDraw(area, type), QPoint(r.left, r.top))
                                          : m_SpotTarget.Get(key, size, layerDraw(area, type), QPoint(r.left, r.top));
    QPainter& painter = painterDc->Painter();
    if (!m_SpotTarget.Has(key, size)) m_bSpotStandIn = true;
    if (layer.size() == size) {
        painter.drawImage(r.left, r.top, layer);
    } else {
        // The last layer, stretched plainly, for the moment until the one of this size is there.
        const bool smooth = painter.testRenderHint(QPainter::SmoothPixmapTransform);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawImage(QRect(r.left, r.top, size.width(), size.height()), layer);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
    }
}

void CGrafik::targetLayerReady() {
    // The face on the screen stood on another layer: it is drawn again on its own.
    if (!m_bSpotStandIn) return;
    m_bFaceValid = false;
    update();
}

void CGrafik::PrepareSpotlightTarget() {
    if (!m_bTargetLayer || !m_bFontsCreated) return;
    const DcRect area = spotlightTargetRect();
    const DcRect r = layerRect(area);
    if (r.Width() <= 0 || r.Height() <= 0) return;
    m_SpotTarget.Prepare(layerKey(area, m_nSpotType), QSize(r.Width(), r.Height()), layerDraw(area, m_nSpotType),
                         QPoint(r.left, r.top));
}

bool CGrafik::drawNextShot() {
    if (!m_pDoc || m_nSpotSlot < 0) return false;
    const CErgebnis& result = m_pDoc->m_pData->Results[m_nSpotSlot];
    // Read again before every shot: a transfer may have brought more meanwhile, or the score dialog
    // deleted some.
    if (m_nSpotNext >= result.CountScored() || m_nSpotNext >= CErgebnis::kShots) return false;
    const int i = m_nSpotNext++;
    m_pDoc->MarkShown(m_nSpotSlot, m_nSpotNext);
    const DcRect area = spotlightTargetRect();
    const int type = result.GetShot(m_nSpotFirst).m_wTargetType;
    drawNow(area, [&](DeviceContext& dc) {
        CScheibe target;
        target.SetDC(&dc, 1, 1);
        target.SetType(type);
        target.SetRect(area, 0);
        const Pen oldPen = dc.SelectObject(Pen::MakeSolid(1, TheShotPictureSettings.ScreenColours[SchussRand]));
        const Brush oldBrush = dc.SelectObject(Brush::MakeSolid(TheShotPictureSettings.ScreenColours[Schuss]));
        target.DrawShot(result.GetShot(i));
        dc.SelectObject(oldPen);
        dc.SelectObject(oldBrush);
    });
    return m_nSpotNext < result.CountScored();
}

void CGrafik::DrawSpotlight(DeviceContext& dc) {
    const CZudData& d = *m_pDoc->m_pData;
    const int s = m_nSpotSlot;
    const bool home = s < CZudData::kTeamSlots;
    const DcRect& C = m_rcClient;
    const int W = C.Width();
    const int xc = C.left + W / 2;
    const CErgebnis& result = d.Results[s];

    dc.SelectObject(m_brushGrey);
    dc.SelectObject(m_penWhite);
    dc.Rectangle(C);
    dc.SetTextColor(0x000000);
    dc.SetBkColor(0xFFFFFF);
    dc.SetBkMode(TRANSPARENT);
    DrawHeader(dc);
    DrawFooter(dc);

    // Team bar, team name and the participant's name.
    const int lh = m_nLargeLineHeight;
    const int y = m_rcHeader.top + 2 * (lh / 4) + lh;
    dc.SelectObject(m_fontLarge);
    DrawGradientBar(dc, DcRect{C.left + 1, y, xc - 2, y + lh}, home ? 255 : 0, home ? 0 : 255, 0);
    // The team name on its bar, the participant's name in the right half.
    const int gap = m_nLargeCharWidth / 2;
    dc.SetTextAlign(TA_CENTER | TA_TOP);
    dc.TextOutWithin(C.left + W / 4, y, home ? d.Thuisteam : d.Bezoekers, C.left + 1 + gap, xc - 2 - gap);
    dc.TextOutWithin(C.left + (3 * W) / 4, y, d.ParticipantName[s], xc + 2 + gap, C.right - gap);

    const DcRect panel{m_rcRows[0].left, m_rcRows[0].top, m_rcRows[0].right, m_rcRows[kRows - 1].bottom};
    dc.SelectObject(m_brushWhite);
    dc.SelectObject(m_penWhite);
    dc.Rectangle(panel);

    // The shot characters of each complete series of ten with its sum, and the total below.
    dc.SelectObject(m_fontMiddle);
    dc.SetTextAlign(TA_RIGHT | TA_TOP);
    const int cm = m_nMiddleCharWidth;
    const int q = m_nMiddleLineHeight + m_nMiddleLineHeight / 4;
    const int lines = std::clamp(int(d.Schusszahl) / 10, 0, CErgebnis::kShots / 10);
    const int y0 = panel.top + (panel.Height() - lines * q) / 2;
    for (int j = 0; j < lines; ++j) {
        const int ly = y0 + j * q;
        for (int i = 1; i <= 10; ++i)
            dc.TextOut(C.right - 3 * (12 - i) * cm, ly, QString(QLatin1Char(result.GetShot(10 * j + i - 1).ToChar())));
        dc.TextOut(C.right - cm, ly, QString::number(j < CErgebnis::kSeries ? result.m_Series[j] : 0));
    }
    dc.TextOut(C.right - cm, y0 + lines * q, QString::number(result.m_nTotal));
    dc.SetTextAlign(TA_LEFT | TA_TOP);

    // The target with the shots announced so far.
    const DcRect area = spotlightTargetRect();
    const int type = result.GetShot(m_nSpotFirst).m_wTargetType;
    m_nSpotType = type;
    drawSpotlightTarget(dc, area, type);
    CScheibe target;
    target.SetDC(&dc, 1, 1);
    target.SetType(type);
    target.SetRect(area, 0);
    target.TakeTargetPenWidth();
    const Pen oldPen = dc.SelectObject(Pen::MakeSolid(1, TheShotPictureSettings.ScreenColours[SchussRand]));
    const Brush oldBrush = dc.SelectObject(Brush::MakeSolid(TheShotPictureSettings.ScreenColours[Schuss]));
    for (int i = m_nSpotFirst; i < m_nSpotNext && i < CErgebnis::kShots; ++i)
        target.DrawShot(result.GetShot(i));
    dc.SelectObject(oldPen);
    dc.SelectObject(oldBrush);
}
