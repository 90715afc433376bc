#pragma once

// A device context that draws nothing and keeps a list of what was asked of it, each call with the
// state in force at the time, so tests can read the coordinates back. Text metrics are those of the
// real fonts, as on a screen of the given resolution.

#include "platform/DcFonts.h"
#include "platform/DeviceContext.h"

#include <QImage>
#include <vector>

struct DcOp {
    enum Kind { Rectangle, Ellipse, Polygon, Line, Text, FillRect, Image };
    Kind kind = Rectangle;
    DcRect rect;                  // Rectangle, Ellipse, FillRect; the text's rectangle when hasRect
    std::vector<DcPoint> points;  // Polygon; Line: from, to
    QString text;
    DcPoint at;                   // Text, Image: the reference point
    QPoint textTopLeft;           // Text: where the cell's top left corner lands by the alignment
    unsigned options = 0;         // Text: ETO_ flags
    bool hasRect = false;
    Pen pen;
    Brush brush;
    Font font;
    ColorRef color = 0;           // FillRect's colour
    ColorRef textColor = 0;
    ColorRef bkColor = 0;
    int bkMode = OPAQUE;
    unsigned textAlign = 0;
    bool clipped = false;
    DcRect clip;
    QSize imageSize;
};

class RecordingDeviceContext : public DeviceContext {
public:
    explicit RecordingDeviceContext(int width = 1000, int height = 1000, int logPixels = 96);

    int GetDeviceCaps(int index) const override;

    const std::vector<DcOp>& Ops() const { return m_ops; }
    std::vector<DcOp> OpsOf(DcOp::Kind kind) const;
    std::vector<QString> Texts() const;
    void Clear() { m_ops.clear(); }

protected:
    void DoRectangle(const DcRect& r) override;
    void DoEllipse(const DcRect& r) override;
    void DoPolygon(const std::vector<DcPoint>& points) override;
    void DoLine(DcPoint from, DcPoint to) override;
    void DoText(int x, int y, unsigned options, const DcRect* rect, const QString& text) override;
    void DoFillSolidRect(const DcRect& r, ColorRef color) override;
    void DoImage(int x, int y, const QImage& image) override;
    void ClipChanged() override {}
    TextMetric MetricsOf(const Font& font) const override;
    int TextWidth(const Font& font, const QString& text) const override;

private:
    DcOp Begin(DcOp::Kind kind) const;

    int m_width;
    int m_height;
    int m_logPixels;
    QImage m_metricsDevice; // a paint device of the given resolution, for the font metrics
    DcFontCache m_fonts;
    std::vector<DcOp> m_ops;
};
