#pragma once

// The device context over a QPainter: one implementation for a window's back buffer, a QImage and a
// printer page alike. The painter stays the caller's; its state is restored when the context ends.

#include "platform/DcFonts.h"
#include "platform/DeviceContext.h"

class QPainter;
class QPaintDevice;

class QPainterDeviceContext : public DeviceContext {
public:
    explicit QPainterDeviceContext(QPainter& painter);
    ~QPainterDeviceContext() override;

    int GetDeviceCaps(int index) const override;
    QPainter& Painter() { return m_painter; }

    // Smooth edges on ellipses, polygons and slanted lines (on by default); rectangles and straight
    // lines are always pixel exact.
    void SetSmoothing(bool on) { m_smooth = on; }

    // Nothing is drawn outside the rectangle (a printer's printable page), whatever clip the drawing
    // sets or removes.
    void SetBounds(const DcRect& bounds);

protected:
    void DoRectangle(const DcRect& r) override;
    void DoEllipse(const DcRect& r) override;
    void DoPolygon(const std::vector<DcPoint>& points) override;
    void DoLine(DcPoint from, DcPoint to) override;
    void DoText(int x, int y, unsigned options, const DcRect* rect, const QString& text) override;
    void DoFillSolidRect(const DcRect& r, ColorRef color) override;
    void DoImage(int x, int y, const QImage& image) override;
    void ClipChanged() override;
    TextMetric MetricsOf(const Font& font) const override;
    int TextWidth(const Font& font, const QString& text) const override;

private:
    QPainter& m_painter;
    const QPaintDevice* m_device;
    DcFontCache m_fonts;
    bool m_smooth = true;
    bool m_hasBounds = false;
    DcRect m_bounds;
};
