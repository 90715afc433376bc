#include "platform/DeviceContext.h"

#include <algorithm>
#include <utility>

QString DefaultDcFace() {
    return QStringLiteral("MS Sans Serif");
}

Pen Pen::Stock(int id) {
    switch (id) {
    case WHITE_PEN: return Pen{Solid, 1, 0xFFFFFF, id};
    case NULL_PEN: return Pen{Null, 1, 0, id};
    default: return Pen{Solid, 1, 0x000000, BLACK_PEN};
    }
}

Brush Brush::Stock(int id) {
    switch (id) {
    case WHITE_BRUSH: return Brush{Solid, 0xFFFFFF, id};
    case LTGRAY_BRUSH: return Brush{Solid, 0xC0C0C0, id};
    case GRAY_BRUSH: return Brush{Solid, 0x808080, id};
    case DKGRAY_BRUSH: return Brush{Solid, 0x404040, id};
    case NULL_BRUSH: return Brush{Null, 0, id};
    default: return Brush{Solid, 0x000000, BLACK_BRUSH};
    }
}

DeviceContext::DeviceContext()
    : m_pen(Pen::Stock(BLACK_PEN)), m_brush(Brush::Stock(WHITE_BRUSH)), m_font(Font::Make(DefaultDcFace(), 0)) {}

DeviceContext::~DeviceContext() = default;

Pen DeviceContext::SelectObject(const Pen& pen) {
    return std::exchange(m_pen, pen);
}

Brush DeviceContext::SelectObject(const Brush& brush) {
    return std::exchange(m_brush, brush);
}

Font DeviceContext::SelectObject(const Font& font) {
    return std::exchange(m_font, font);
}

ColorRef DeviceContext::SetTextColor(ColorRef c) {
    return std::exchange(m_textColor, c);
}

ColorRef DeviceContext::SetBkColor(ColorRef c) {
    return std::exchange(m_bkColor, c);
}

int DeviceContext::SetBkMode(int mode) {
    return std::exchange(m_bkMode, mode == TRANSPARENT ? int(TRANSPARENT) : int(OPAQUE));
}

unsigned DeviceContext::SetTextAlign(unsigned align) {
    return std::exchange(m_textAlign, align);
}

TextMetric DeviceContext::GetTextMetrics() const {
    return MetricsOf(m_font);
}

DcSize DeviceContext::GetTextExtent(const QString& text) const {
    return DcSize{TextWidth(m_font, text), MetricsOf(m_font).height};
}

QPoint DeviceContext::TextOrigin(int x, int y, const QString& text) const {
    const unsigned horz = m_textAlign & TA_HORZMASK;
    const unsigned vert = m_textAlign & TA_VERTMASK;
    int left = x;
    if (horz == TA_CENTER)
        left = x - TextWidth(m_font, text) / 2;
    else if (horz == TA_RIGHT)
        left = x - TextWidth(m_font, text);
    int top = y;
    if (vert == TA_BASELINE)
        top = y - MetricsOf(m_font).ascent;
    else if (vert == TA_BOTTOM)
        top = y - MetricsOf(m_font).height;
    return QPoint(left, top);
}

void DeviceContext::TextOut(int x, int y, const QString& text) {
    DoText(x, y, 0, nullptr, text);
}

void DeviceContext::ExtTextOut(int x, int y, unsigned options, const DcRect* rect, const QString& text) {
    if (!rect) options &= ~unsigned(ETO_OPAQUE | ETO_CLIPPED);
    DoText(x, y, options, rect, text);
}

DcPoint DeviceContext::MoveTo(int x, int y) {
    return std::exchange(m_pos, DcPoint{x, y});
}

void DeviceContext::LineTo(int x, int y) {
    const DcPoint from = m_pos;
    m_pos = DcPoint{x, y};
    if (!m_pen.IsNull() && from != m_pos) DoLine(from, m_pos);
}

namespace {
DcRect Normalized(int left, int top, int right, int bottom) {
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    return DcRect{left, top, right, bottom};
}
} // namespace

void DeviceContext::Rectangle(int left, int top, int right, int bottom) {
    const DcRect r = Normalized(left, top, right, bottom);
    if (!r.IsEmpty()) DoRectangle(r);
}

void DeviceContext::Ellipse(int left, int top, int right, int bottom) {
    const DcRect r = Normalized(left, top, right, bottom);
    if (!r.IsEmpty()) DoEllipse(r);
}

void DeviceContext::Polygon(const DcPoint* points, int count) {
    if (!points || count < 2) return;
    DoPolygon(std::vector<DcPoint>(points, points + count));
}

void DeviceContext::FillSolidRect(const DcRect& r, ColorRef color) {
    const DcRect n = Normalized(r.left, r.top, r.right, r.bottom);
    if (!n.IsEmpty()) DoFillSolidRect(n, color);
}

void DeviceContext::DrawImage(int x, int y, const QImage& image) {
    DoImage(x, y, image);
}

void DeviceContext::IntersectClipRect(int left, int top, int right, int bottom) {
    DcRect r = Normalized(left, top, right, bottom);
    if (m_hasClip) {
        r.left = std::max(r.left, m_clip.left);
        r.top = std::max(r.top, m_clip.top);
        r.right = std::max(r.left, std::min(r.right, m_clip.right));
        r.bottom = std::max(r.top, std::min(r.bottom, m_clip.bottom));
    }
    m_clip = r;
    m_hasClip = true;
    ClipChanged();
}

void DeviceContext::RemoveClip() {
    m_hasClip = false;
    m_clip = DcRect{};
    ClipChanged();
}
