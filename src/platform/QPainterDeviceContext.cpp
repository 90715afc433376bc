/*
 * Turns GDI-style drawing calls into QPainter calls. Each drawing method takes the current pen,
 * brush, font and colours from the base class and sets on the painter what it needs, so nothing
 * relies on what the previous call left there. Fonts and text sizes come from one font cache tied
 * to the painter's device, which keeps measured and drawn text in step. The clip is the exception:
 * it stays on the painter between calls and is rebuilt from the drawing's clip and the fixed
 * bounds whenever either changes.
 */
#include "platform/QPainterDeviceContext.h"

#include <QBrush>
#include <QColor>
#include <QImage>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <cstdlib>

namespace {

QColor ToQColor(ColorRef c) {
    return QColor(RedOf(c), GreenOf(c), BlueOf(c));
}

// A width of 0 or less still draws, one pixel wide.
int PenWidth(const Pen& p) {
    return p.width < 1 ? 1 : p.width;
}

QRect ToQRect(const DcRect& r) {
    return QRect(r.left, r.top, r.Width(), r.Height());
}

// 96 stands in when there is no device or it reports no resolution.
int LogPixelsOf(const QPaintDevice* d) {
    return d && d->logicalDpiY() > 0 ? d->logicalDpiY() : 96;
}

} // namespace

QPainterDeviceContext::QPainterDeviceContext(QPainter& painter)
    : m_painter(painter), m_device(painter.device()), m_fonts(painter.device(), LogPixelsOf(painter.device())) {
    // Paired with the restore in the destructor, so saves and restores made through Painter() in
    // between must balance. Clipping goes off because a clip left by the caller would otherwise
    // limit the drawing while the base class knows of none.
    m_painter.save();
    m_painter.setClipping(false);
}

QPainterDeviceContext::~QPainterDeviceContext() {
    m_painter.restore();
}

int QPainterDeviceContext::GetDeviceCaps(int index) const {
    const QPaintDevice* d = m_device;
    if (!d) return 0;
    const auto* paged = dynamic_cast<const QPagedPaintDevice*>(d);
    switch (index) {
    case HORZRES: return d->width();
    case VERTRES: return d->height();
    case HORZSIZE: return d->widthMM();
    case VERTSIZE: return d->heightMM();
    case LOGPIXELSX: return d->logicalDpiX() > 0 ? d->logicalDpiX() : 96;
    case LOGPIXELSY: return d->logicalDpiY() > 0 ? d->logicalDpiY() : 96;
    case PHYSICALWIDTH:
    case PHYSICALHEIGHT:
    case PHYSICALOFFSETX:
    case PHYSICALOFFSETY: {
        // A window or image has no margins: its physical size is its own size and the offsets are
        // 0.
        if (!paged) return index == PHYSICALWIDTH ? d->width() : index == PHYSICALHEIGHT ? d->height() : 0;
        const int dpi = d->logicalDpiX() > 0 ? d->logicalDpiX() : 96;
        const QPageLayout layout = paged->pageLayout();
        const QRect full = layout.fullRectPixels(dpi);
        const QRect paint = layout.paintRectPixels(dpi);
        if (index == PHYSICALWIDTH) return full.width();
        if (index == PHYSICALHEIGHT) return full.height();
        // The offset is the unprintable margin: a printable area that starts 38 pixels into the
        // sheet gives 38.
        if (index == PHYSICALOFFSETX) return paint.left() - full.left();
        return paint.top() - full.top();
    }
    default: return 0;
    }
}

void QPainterDeviceContext::DoFillSolidRect(const DcRect& r, ColorRef color) {
    m_painter.fillRect(ToQRect(r), ToQColor(color));
}

void QPainterDeviceContext::DoRectangle(const DcRect& r) {
    const Pen& pen = CurrentPen();
    const Brush& brush = CurrentBrush();
    if (pen.IsNull()) {
        if (!brush.IsNull()) {
            // Without an outline the GDI fills one pixel less at the right and bottom: a box from
            // 0 to 10 fills pixels 0 to 8.
            const DcRect inner{r.left, r.top, r.right - 1, r.bottom - 1};
            if (!inner.IsEmpty()) DoFillSolidRect(inner, brush.color);
        }
        return;
    }
    const int w = PenWidth(pen);
    // A pen of 5 in a box 10 wide leaves no interior, and the inset rectangles below would come
    // out empty or inside out.
    if (2 * w >= r.Width() || 2 * w >= r.Height()) {
        DoFillSolidRect(r, pen.color); // all outline
        return;
    }
    if (!brush.IsNull()) DoFillSolidRect(DcRect{r.left + w, r.top + w, r.right - w, r.bottom - w}, brush.color);
    const QColor c = ToQColor(pen.color);
    // Top and bottom bars take the full width and the side bars only the height between them, so
    // no pixel is filled twice. In a 10 by 10 box with a pen of 2 the side bars are 6 high.
    m_painter.fillRect(QRect(r.left, r.top, r.Width(), w), c);
    m_painter.fillRect(QRect(r.left, r.bottom - w, r.Width(), w), c);
    m_painter.fillRect(QRect(r.left, r.top + w, w, r.Height() - 2 * w), c);
    m_painter.fillRect(QRect(r.right - w, r.top + w, w, r.Height() - 2 * w), c);
}

void QPainterDeviceContext::DoEllipse(const DcRect& r) {
    const Pen& pen = CurrentPen();
    const Brush& brush = CurrentBrush();
    m_painter.setRenderHint(QPainter::Antialiasing, m_smooth);
    m_painter.setPen(Qt::NoPen);
    if (pen.IsNull()) {
        if (brush.IsNull()) return;
        m_painter.setBrush(ToQColor(brush.color));
        // One pixel smaller each way, matching a rectangle drawn without an outline.
        m_painter.drawEllipse(QRectF(r.left, r.top, r.Width() - 1, r.Height() - 1));
        return;
    }
    // The outline as a filled band between the box's ellipse and the one the pen width inside it:
    // filling is far cheaper than stroking a wide curve, and it keeps the outline inside the box.
    const double w = PenWidth(pen);
    const QRectF outer(r.left, r.top, r.Width(), r.Height());
    const QRectF inner = outer.adjusted(w, w, -w, -w);
    // The pen is at least half the box wide or high, so the outline covers the whole ellipse.
    if (inner.width() <= 0 || inner.height() <= 0) {
        m_painter.setBrush(ToQColor(pen.color));
        m_painter.drawEllipse(outer);
        return;
    }
    if (brush.IsNull()) {
        QPainterPath band;
        // With the odd-even rule the inner ellipse cuts a hole in the outer one, so what was drawn
        // before stays visible inside the band.
        band.setFillRule(Qt::OddEvenFill);
        band.addEllipse(outer);
        band.addEllipse(inner);
        m_painter.fillPath(band, ToQColor(pen.color));
        return;
    }
    m_painter.setBrush(ToQColor(pen.color));
    // With a brush no hole is needed: the brush colour is laid over the middle of the pen-coloured
    // ellipse. The order matters, as the outer one would hide the inner.
    m_painter.drawEllipse(outer);
    m_painter.setBrush(ToQColor(brush.color));
    m_painter.drawEllipse(inner);
}

void QPainterDeviceContext::DoPolygon(const std::vector<DcPoint>& points) {
    const Pen& pen = CurrentPen();
    const Brush& brush = CurrentBrush();
    QPolygonF poly;
    poly.reserve(int(points.size()));
    // Half a pixel moves each point to the centre of its pixel: (3, 4) becomes (3.5, 4.5), so the
    // outline lies evenly around it.
    for (const DcPoint& p : points) poly << QPointF(p.x + 0.5, p.y + 0.5);
    m_painter.setRenderHint(QPainter::Antialiasing, m_smooth);
    m_painter.setBrush(brush.IsNull() ? QBrush(Qt::NoBrush) : QBrush(ToQColor(brush.color)));
    if (pen.IsNull())
        m_painter.setPen(Qt::NoPen);
    else
        m_painter.setPen(QPen(ToQColor(pen.color), PenWidth(pen), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    m_painter.drawPolygon(poly, Qt::OddEvenFill);
}

void QPainterDeviceContext::DoLine(DcPoint from, DcPoint to) {
    const Pen& pen = CurrentPen();
    const int w = PenWidth(pen);
    const QColor c = ToQColor(pen.color);
    if (w == 1) {
        if (from.x == to.x || from.y == to.y) {
            // The end point itself is left out. A cosmetic pen keeps the line at least one pixel
            // wide when the page is shown smaller, as in the print preview.
            if (from == to) return;
            // The direction of the line as -1, 0 or 1 on each axis, used to stop one pixel short:
            // from x 2 to 6 the last pixel is 5, from 6 to 2 it is 3.
            const int dx = (to.x > from.x) - (to.x < from.x), dy = (to.y > from.y) - (to.y < from.y);
            m_painter.setRenderHint(QPainter::Antialiasing, false);
            QPen qpen(c, 1, Qt::SolidLine, Qt::SquareCap);
            qpen.setCosmetic(true);
            m_painter.setPen(qpen);
            m_painter.drawLine(QPoint(from.x, from.y), QPoint(to.x - dx, to.y - dy));
            return;
        }
        // A flat-capped cosmetic line leaves its end point out, as the GDI does.
        m_painter.setRenderHint(QPainter::Antialiasing, false);
        QPen qpen(c, 1, Qt::SolidLine, Qt::FlatCap);
        m_painter.setPen(qpen);
        m_painter.drawLine(QPoint(from.x, from.y), QPoint(to.x, to.y));
        return;
    }
    const bool straight = from.x == to.x || from.y == to.y;
    // Smoothing would blur the edges of a wide horizontal or vertical line, so only slanted ones
    // get it.
    m_painter.setRenderHint(QPainter::Antialiasing, m_smooth && !straight);
    QPen qpen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    m_painter.setPen(qpen);
    m_painter.drawLine(QPointF(from.x + 0.5, from.y + 0.5), QPointF(to.x + 0.5, to.y + 0.5));
}

void QPainterDeviceContext::DoText(int x, int y, unsigned options, const DcRect* rect, const QString& text) {
    const QFont qfont = m_fonts.QtFont(CurrentFont());
    const TextMetric tm = m_fonts.Metrics(CurrentFont());
    const QPoint origin = TextOrigin(x, y, text);
    // ETO_CLIPPED counts only when a rectangle is given.
    const bool clipped = rect && (options & ETO_CLIPPED);
    if (clipped) {
        m_painter.save();
        // With a clip or bounds in force the text rectangle may only narrow them, or text could
        // land outside the printable page. The save above brings the old clip back afterwards.
        if (HasClip() || m_hasBounds)
            m_painter.setClipRect(ToQRect(*rect), Qt::IntersectClip);
        else
            m_painter.setClipRect(ToQRect(*rect), Qt::ReplaceClip);
    }
    // Both backgrounds go down before the glyphs: ETO_OPAQUE fills the whole rectangle, OPAQUE
    // mode only the cell behind the text, as wide as the text and one font height high.
    if (rect && (options & ETO_OPAQUE)) DoFillSolidRect(*rect, GetBkColor());
    if (GetBkMode() == OPAQUE && !text.isEmpty())
        m_painter.fillRect(QRect(origin.x(), origin.y(), m_fonts.TextWidth(CurrentFont(), text), tm.height),
                           ToQColor(GetBkColor()));
    m_painter.setFont(qfont);
    m_painter.setPen(ToQColor(GetTextColor()));
    m_painter.setRenderHint(QPainter::TextAntialiasing, true);
    // drawText wants the baseline while the origin is the top of the cell: top 100 with an ascent
    // of 12 draws at 112.
    m_painter.drawText(QPoint(origin.x(), origin.y() + tm.ascent), text);
    if (clipped) m_painter.restore();
}

void QPainterDeviceContext::DoImage(int x, int y, const QImage& image) {
    m_painter.drawImage(QPoint(x, y), image);
}

void QPainterDeviceContext::SetBounds(const DcRect& bounds) {
    m_hasBounds = true;
    m_bounds = bounds;
    // Applies the bounds at once, also when the drawing has set no clip.
    ClipChanged();
}

void QPainterDeviceContext::ClipChanged() {
    if (!HasClip() && !m_hasBounds) {
        m_painter.setClipping(false);
        return;
    }
    // The drawing's clip cut down to the bounds: a clip from 0 to 100 and bounds from 20 to 80
    // leave 20 to 80. Replacing the painter's clip lets it grow again when the drawing widens or
    // drops its own.
    QRect clip = HasClip() ? ToQRect(GetClipBox()) : ToQRect(m_bounds);
    if (m_hasBounds) clip &= ToQRect(m_bounds);
    m_painter.setClipRect(clip, Qt::ReplaceClip);
}

TextMetric QPainterDeviceContext::MetricsOf(const Font& font) const {
    return m_fonts.Metrics(font);
}

int QPainterDeviceContext::TextWidth(const Font& font, const QString& text) const {
    return m_fonts.TextWidth(font, text);
}
