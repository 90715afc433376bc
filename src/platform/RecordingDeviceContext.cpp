/*
 * Records drawing calls instead of carrying them out. Each drawing method asks Begin for an
 * operation holding the current state, adds its own arguments and appends it to one list, so the
 * list is in call order and later state changes don't touch earlier entries. Text is measured
 * against a one-pixel image that carries the requested resolution.
 */
#include "platform/RecordingDeviceContext.h"

#include <cmath>

namespace {
QImage MetricsDevice(int logPixels) {
    QImage image(1, 1, QImage::Format_RGB32);
    // Dots per inch to dots per metre: 96 / 0.0254 is 3779.5, rounded to 3780.
    const int dpm = int(std::lround(logPixels / 0.0254));
    image.setDotsPerMeterX(dpm);
    image.setDotsPerMeterY(dpm);
    return image;
}
} // namespace

// The font cache gets the address of the metrics image, so that member must stay declared before
// the cache.
RecordingDeviceContext::RecordingDeviceContext(int width, int height, int logPixels)
    : m_width(width), m_height(height), m_logPixels(logPixels), m_metricsDevice(MetricsDevice(logPixels)),
      m_fonts(&m_metricsDevice, logPixels) {}

int RecordingDeviceContext::GetDeviceCaps(int index) const {
    switch (index) {
    case HORZRES:
    case PHYSICALWIDTH: return m_width;
    case VERTRES:
    case PHYSICALHEIGHT: return m_height;
    // Pixels to millimetres: 1000 pixels at 96 per inch are 264.6, so 265.
    case HORZSIZE: return int(std::lround(m_width * 25.4 / m_logPixels));
    case VERTSIZE: return int(std::lround(m_height * 25.4 / m_logPixels));
    case LOGPIXELSX:
    case LOGPIXELSY: return m_logPixels;
    // This includes the physical offsets: the recorded page has no margins.
    default: return 0;
    }
}

// Returns copies, which stay valid after Clear().
std::vector<DcOp> RecordingDeviceContext::OpsOf(DcOp::Kind kind) const {
    std::vector<DcOp> out;
    for (const DcOp& op : m_ops)
        if (op.kind == kind) out.push_back(op);
    return out;
}

std::vector<QString> RecordingDeviceContext::Texts() const {
    std::vector<QString> out;
    for (const DcOp& op : m_ops)
        if (op.kind == DcOp::Text) out.push_back(op.text);
    return out;
}

DcOp RecordingDeviceContext::Begin(DcOp::Kind kind) const {
    DcOp op;
    op.kind = kind;
    op.pen = CurrentPen();
    op.brush = CurrentBrush();
    op.font = CurrentFont();
    op.textColor = GetTextColor();
    op.bkColor = GetBkColor();
    op.bkMode = GetBkMode();
    op.textAlign = GetTextAlign();
    op.clipped = HasClip();
    // The box is stored even when no clip is set, so look at clipped before using it.
    op.clip = GetClipBox();
    return op;
}

void RecordingDeviceContext::DoRectangle(const DcRect& r) {
    DcOp op = Begin(DcOp::Rectangle);
    op.rect = r;
    m_ops.push_back(std::move(op));
}

void RecordingDeviceContext::DoEllipse(const DcRect& r) {
    DcOp op = Begin(DcOp::Ellipse);
    op.rect = r;
    m_ops.push_back(std::move(op));
}

void RecordingDeviceContext::DoPolygon(const std::vector<DcPoint>& points) {
    DcOp op = Begin(DcOp::Polygon);
    op.points = points;
    m_ops.push_back(std::move(op));
}

void RecordingDeviceContext::DoLine(DcPoint from, DcPoint to) {
    DcOp op = Begin(DcOp::Line);
    op.points = {from, to};
    m_ops.push_back(std::move(op));
}

void RecordingDeviceContext::DoText(int x, int y, unsigned options, const DcRect* rect, const QString& text) {
    DcOp op = Begin(DcOp::Text);
    op.at = DcPoint{x, y};
    // Worked out now, while the font and alignment of this call are still current.
    op.textTopLeft = TextOrigin(x, y, text);
    op.options = options;
    op.hasRect = rect != nullptr;
    if (rect) op.rect = *rect;
    op.text = text;
    m_ops.push_back(std::move(op));
}

void RecordingDeviceContext::DoFillSolidRect(const DcRect& r, ColorRef color) {
    DcOp op = Begin(DcOp::FillRect);
    op.rect = r;
    // The fill colour comes from the caller and may differ from the recorded brush and background
    // colours.
    op.color = color;
    m_ops.push_back(std::move(op));
}

void RecordingDeviceContext::DoImage(int x, int y, const QImage& image) {
    DcOp op = Begin(DcOp::Image);
    op.at = DcPoint{x, y};
    // Only the size is kept, not the pixels.
    op.imageSize = image.size();
    m_ops.push_back(std::move(op));
}

TextMetric RecordingDeviceContext::MetricsOf(const Font& font) const {
    return m_fonts.Metrics(font);
}

int RecordingDeviceContext::TextWidth(const Font& font, const QString& text) const {
    return TextWidthOfQtFont(m_fonts.QtFont(font), &m_metricsDevice, text);
}
