#pragma once

// The drawing layer: a device context in the manner of the Windows GDI, so that drawing code can state
// its positions in device pixels exactly as it computes them.
//
// Conventions (those of the GDI):
// - Coordinates are device pixels, x to the right, y downwards.
// - Rectangle and Ellipse from (l, t) to (r, b) cover columns l..r-1 and rows t..b-1; the outline of the
//   current pen lies inside that box, the brush fills the rest. With the null pen the fill covers one
//   column and one row less, as the GDI does.
// - LineTo draws from the current position up to, but not including, the point, and moves there.
// - Fonts are asked for by height: negative = character (em) height, positive = cell height (ascent +
//   descent), 0 = the default height.
// - Selecting a pen, brush or font returns the one selected before, so callers restore it.
// Objects are values: there is nothing to delete, and a selected object stays valid.

#include <QPoint>
#include <QRect>
#include <QString>
#include <cstdint>
#include <vector>

class QPainter;
class QImage;

// A colour as 0x00BBGGRR.
using ColorRef = std::uint32_t;

inline constexpr ColorRef Rgb(int r, int g, int b) {
    return ColorRef(r & 0xFF) | (ColorRef(g & 0xFF) << 8) | (ColorRef(b & 0xFF) << 16);
}
inline constexpr int RedOf(ColorRef c) { return int(c & 0xFF); }
inline constexpr int GreenOf(ColorRef c) { return int((c >> 8) & 0xFF); }
inline constexpr int BlueOf(ColorRef c) { return int((c >> 16) & 0xFF); }

// A rectangle by its edges; right and bottom are exclusive.
struct DcRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool IsEmpty() const { return right <= left || bottom <= top; }
    void Deflate(int dx, int dy) { left += dx; right -= dx; top += dy; bottom -= dy; }
    bool operator==(const DcRect& o) const {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
    bool operator!=(const DcRect& o) const { return !(*this == o); }
};

struct DcPoint {
    int x = 0;
    int y = 0;
    bool operator==(const DcPoint& o) const { return x == o.x && y == o.y; }
    bool operator!=(const DcPoint& o) const { return !(*this == o); }
};

struct DcSize {
    int cx = 0;
    int cy = 0;
    bool operator==(const DcSize& o) const { return cx == o.cx && cy == o.cy; }
};

// Stock objects, with the GDI's numbers.
#ifndef WHITE_BRUSH // the same numbers where a Windows header is also included
enum StockObject : int {
    WHITE_BRUSH = 0,
    LTGRAY_BRUSH = 1,
    GRAY_BRUSH = 2,
    DKGRAY_BRUSH = 3,
    BLACK_BRUSH = 4,
    NULL_BRUSH = 5,
    HOLLOW_BRUSH = NULL_BRUSH,
    WHITE_PEN = 6,
    BLACK_PEN = 7,
    NULL_PEN = 8,
};
#endif

struct Pen {
    enum Style : int { Solid = 0, Null = 5 };
    Style style = Solid;
    int width = 1; // pixels; 0 counts as 1
    ColorRef color = 0;
    int stock = -1; // the stock object it came from, -1 for a created pen

    static Pen MakeSolid(int width, ColorRef color) { return Pen{Solid, width, color, -1}; }
    static Pen Stock(int id);
    bool IsNull() const { return style == Null; }
    bool operator==(const Pen& o) const {
        return style == o.style && width == o.width && color == o.color && stock == o.stock;
    }
    bool operator!=(const Pen& o) const { return !(*this == o); }
};

struct Brush {
    enum Style : int { Solid = 0, Null = 1 };
    Style style = Solid;
    ColorRef color = 0xFFFFFF;
    int stock = -1; // the stock object it came from, -1 for a created brush

    static Brush MakeSolid(ColorRef color) { return Brush{Solid, color, -1}; }
    static Brush Stock(int id);
    bool IsNull() const { return style == Null; }
    bool operator==(const Brush& o) const { return style == o.style && color == o.color && stock == o.stock; }
    bool operator!=(const Brush& o) const { return !(*this == o); }
};

// A logical font: the fields of a GDI font request that this program uses.
struct Font {
    int height = 0;    // negative: character height; positive: cell height; 0: default
    int width = 0;     // average character width, 0 for the face's own
    int weight = 400;  // 100..900, 0 counts as 400
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    QString face;

    static Font Make(const QString& face, int height, int weight = 400) {
        Font f;
        f.face = face;
        f.height = height;
        f.weight = weight;
        return f;
    }
    bool operator==(const Font& o) const {
        return height == o.height && width == o.width && weight == o.weight && italic == o.italic &&
               underline == o.underline && strikeOut == o.strikeOut && face == o.face;
    }
    bool operator!=(const Font& o) const { return !(*this == o); }
};

// Text metrics as the GDI defines them.
struct TextMetric {
    int height = 0;           // ascent + descent: the cell height
    int ascent = 0;
    int descent = 0;
    int internalLeading = 0;  // cell height - character height
    int externalLeading = 0;  // extra space the face asks for between lines
    int aveCharWidth = 0;     // width of "x" for a Latin face
    int maxCharWidth = 0;
};

// Text alignment flags (SetTextAlign), with the GDI's values.
#ifndef TA_LEFT // the same numbers where a Windows header is also included
enum TextAlign : unsigned {
    TA_LEFT = 0,
    TA_RIGHT = 2,
    TA_CENTER = 6,
    TA_TOP = 0,
    TA_BOTTOM = 8,
    TA_BASELINE = 24,
};
#endif
// The horizontal and vertical parts of an alignment.
enum TextAlignMask : unsigned { TA_HORZMASK = 6, TA_VERTMASK = 24 };

// Background modes.
#ifndef OPAQUE // the same numbers where a Windows header is also included
enum BkMode : int { TRANSPARENT = 1, OPAQUE = 2 };
#endif

// ExtTextOut options.
#ifndef ETO_OPAQUE // the same numbers where a Windows header is also included
enum ExtTextOutOption : unsigned { ETO_OPAQUE = 2, ETO_CLIPPED = 4 };
#endif

// How a text was fitted into its room (DeviceContext::FitText).
enum class TextFit { AsGiven, Smaller, Cut };

// A text as it fits its room: the text (or its beginning followed by an ellipsis), the font to draw it
// in (the selected one, or the same face smaller), the reference y that keeps the text's baseline,
// and the columns it covers, [left, right).
struct FittedText {
    QString text;
    Font font;
    int y = 0;
    int left = 0;
    int right = 0;
    TextFit fit = TextFit::AsGiven;
};

// GetDeviceCaps indices.
#ifndef HORZRES // the same numbers where a Windows header is also included
enum DeviceCap : int {
    HORZSIZE = 4,   // millimetres
    VERTSIZE = 6,
    HORZRES = 8,    // pixels
    VERTRES = 10,
    LOGPIXELSX = 88,
    LOGPIXELSY = 90,
    PHYSICALWIDTH = 110,
    PHYSICALHEIGHT = 111,
    PHYSICALOFFSETX = 112,
    PHYSICALOFFSETY = 113,
};
#endif

class DeviceContext {
public:
    DeviceContext();
    virtual ~DeviceContext();
    DeviceContext(const DeviceContext&) = delete;
    DeviceContext& operator=(const DeviceContext&) = delete;

    // Objects. Each returns the object selected before.
    Pen SelectObject(const Pen& pen);
    Brush SelectObject(const Brush& brush);
    Font SelectObject(const Font& font);
    Pen SelectStockPen(int id) { return SelectObject(Pen::Stock(id)); }
    Brush SelectStockBrush(int id) { return SelectObject(Brush::Stock(id)); }
    const Pen& CurrentPen() const { return m_pen; }
    const Brush& CurrentBrush() const { return m_brush; }
    const Font& CurrentFont() const { return m_font; }

    // Text state; each setter returns the previous value.
    ColorRef SetTextColor(ColorRef c);
    ColorRef GetTextColor() const { return m_textColor; }
    ColorRef SetBkColor(ColorRef c);
    ColorRef GetBkColor() const { return m_bkColor; }
    int SetBkMode(int mode);
    int GetBkMode() const { return m_bkMode; }
    unsigned SetTextAlign(unsigned align);
    unsigned GetTextAlign() const { return m_textAlign; }

    // Metrics of the selected font on this device.
    TextMetric GetTextMetrics() const;
    // Width of the text and the cell height of the selected font.
    DcSize GetTextExtent(const QString& text) const;

    // Text at the reference point (x, y), placed by the text alignment; with an opaque background
    // the text's cell is filled with the background colour first.
    void TextOut(int x, int y, const QString& text);
    // As TextOut; ETO_CLIPPED clips the text to rect, ETO_OPAQUE fills rect with the background colour.
    void ExtTextOut(int x, int y, unsigned options, const DcRect* rect, const QString& text);

    // A text at (x, y) by the current alignment, kept within the columns [left, right): the reference
    // point stays where it is. A text that fits is left exactly as given; a longer one gets the same
    // face smaller, on the same baseline, down to a readable size (seven tenths of the font, not
    // below 6 points); what still does not fit is cut and ends in an ellipsis (nothing at all when not
    // even that fits).
    FittedText FitText(int x, int y, const QString& text, int left, int right) const;
    // TextOut of the fitted text in its font; the selected font stays as it was.
    FittedText TextOutWithin(int x, int y, const QString& text, int left, int right);

    // Lines.
    DcPoint MoveTo(int x, int y);
    void LineTo(int x, int y);
    DcPoint GetCurrentPosition() const { return m_pos; }

    // Shapes with the current pen and brush.
    void Rectangle(int left, int top, int right, int bottom);
    void Rectangle(const DcRect& r) { Rectangle(r.left, r.top, r.right, r.bottom); }
    void Ellipse(int left, int top, int right, int bottom);
    void Ellipse(const DcRect& r) { Ellipse(r.left, r.top, r.right, r.bottom); }
    void Polygon(const DcPoint* points, int count);
    void Polygon(const std::vector<DcPoint>& points) { Polygon(points.data(), int(points.size())); }
    // Fills the rectangle with a colour, pen and brush untouched.
    void FillSolidRect(const DcRect& r, ColorRef color);
    // A picture at (x, y) at its own size.
    void DrawImage(int x, int y, const QImage& image);

    // Clipping: IntersectClipRect narrows the clip to the rectangle; RemoveClip (the GDI's
    // SelectClipRgn with no region) removes it.
    void IntersectClipRect(int left, int top, int right, int bottom);
    void IntersectClipRect(const DcRect& r) { IntersectClipRect(r.left, r.top, r.right, r.bottom); }
    void RemoveClip();
    bool HasClip() const { return m_hasClip; }
    DcRect GetClipBox() const { return m_clip; }

    virtual int GetDeviceCaps(int index) const = 0;

protected:
    // What a device does; the state above is read through the accessors.
    virtual void DoRectangle(const DcRect& r) = 0;
    virtual void DoEllipse(const DcRect& r) = 0;
    virtual void DoPolygon(const std::vector<DcPoint>& points) = 0;
    virtual void DoLine(DcPoint from, DcPoint to) = 0;
    virtual void DoText(int x, int y, unsigned options, const DcRect* rect, const QString& text) = 0;
    virtual void DoFillSolidRect(const DcRect& r, ColorRef color) = 0;
    virtual void DoImage(int x, int y, const QImage& image) = 0;
    virtual void ClipChanged() = 0;
    virtual TextMetric MetricsOf(const Font& font) const = 0;
    virtual int TextWidth(const Font& font, const QString& text) const = 0;

    // Top-left corner of text placed at (x, y) by the current alignment.
    QPoint TextOrigin(int x, int y, const QString& text) const;

private:
    Pen m_pen;
    Brush m_brush;
    Font m_font;
    ColorRef m_textColor = 0x000000;
    ColorRef m_bkColor = 0xFFFFFF;
    int m_bkMode = OPAQUE;
    unsigned m_textAlign = TA_LEFT | TA_TOP;
    DcPoint m_pos;
    bool m_hasClip = false;
    DcRect m_clip;
};

// The default face of a device context's initial font, and its character height in pixels.
QString DefaultDcFace();
