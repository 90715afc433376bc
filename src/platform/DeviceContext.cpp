/*
 * Holds the drawing state of a device context and prepares each call before passing it to a Do
 * function such as DoText or DoRectangle. Setters hand back the previous value so that callers can
 * restore it. Shapes are put in order and empty ones dropped, and clip changes are stored before
 * ClipChanged is called. Text that must stay between two columns goes through FitText, which
 * shrinks and then shortens it, and TextOutWithin draws the outcome.
 */
#include "platform/DeviceContext.h"

#include <QTextBoundaryFinder>
#include <algorithm>
#include <cstdlib>
#include <tuple>
#include <utility>

QString DefaultDcFace() {
    return QStringLiteral("MS Sans Serif");
}

// An unknown id yields the black pen, and the pen then carries BLACK_PEN rather than the id asked
// for.
Pen Pen::Stock(int id) {
    switch (id) {
    case WHITE_PEN: return Pen{Solid, 1, 0xFFFFFF, id};
    case NULL_PEN: return Pen{Null, 1, 0, id};
    default: return Pen{Solid, 1, 0x000000, BLACK_PEN};
    }
}

// As with pens, an unknown id falls back to the black brush and its id.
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

// Pens, brushes and fonts are selected by value, so restoring one means selecting the returned
// copy again.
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
    // Any mode other than TRANSPARENT is stored as OPAQUE.
    return std::exchange(m_bkMode, mode == TRANSPARENT ? int(TRANSPARENT) : int(OPAQUE));
}

unsigned DeviceContext::SetTextAlign(unsigned align) {
    return std::exchange(m_textAlign, align);
}

TextMetric DeviceContext::GetTextMetrics() const {
    return MetricsOf(m_font);
}

DcSize DeviceContext::GetTextExtent(const QString& text) const {
    // The height is that of the font's cell, so it does not depend on the text.
    return DcSize{TextWidth(m_font, text), MetricsOf(m_font).height};
}

// Turns the reference point into the top left corner of the text. With x 100 and a width of 31,
// centred text starts at 85 and right-aligned text at 69; on the baseline, y 50 with an ascent of
// 16 gives a top of 34.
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
    // Both flags need a rectangle, so they are removed when there is none and DoText never sees
    // them with a null pointer.
    if (!rect) options &= ~unsigned(ETO_OPAQUE | ETO_CLIPPED);
    DoText(x, y, options, rect, text);
}

// Tries the text as given, then a smaller font, then a cut text with an ellipsis at the smallest
// size. Nothing is drawn and the selected font stays as it is.
FittedText DeviceContext::FitText(int x, int y, const QString& text, int left, int right) const {
    const Font& given = CurrentFont();
    const unsigned horz = m_textAlign & TA_HORZMASK;
    // The columns a text of this width covers from the reference point.
    const auto columns = [&](int width) {
        // Must place the text as TextOrigin does, including the rounding of half the width, or the
        // fit would be judged for other columns than those drawn.
        const int l = horz == TA_CENTER ? x - width / 2 : horz == TA_RIGHT ? x - width : x;
        return std::make_pair(l, l + width);
    };
    const auto fits = [&](const Font& font, const QString& s) {
        const auto c = columns(TextWidth(font, s));
        return c.first >= left && c.second <= right;
    };
    const auto result = [&](const Font& font, const QString& s, TextFit fit) {
        FittedText f;
        f.text = s;
        f.font = font;
        f.fit = fit;
        std::tie(f.left, f.right) = columns(s.isEmpty() ? 0 : TextWidth(font, s));
        // The same baseline as the text as given.
        const unsigned vert = m_textAlign & TA_VERTMASK;
        f.y = y;
        // The y adjustment holds the baseline still. For top alignment at y 50, ascents of 16 and
        // 12 move y to 54, so both baselines are at 66; with baseline alignment y needs no change.
        if (font != given) {
            const TextMetric a = MetricsOf(given), b = MetricsOf(font);
            if (vert == TA_TOP) f.y = y + a.ascent - b.ascent;
            else if (vert == TA_BOTTOM) f.y = y - a.descent + b.descent;
        }
        return f;
    };
    if (text.isEmpty() || fits(given, text)) return result(given, text, TextFit::AsGiven);

    // The font's size as a height of its own kind (character or cell), and the smallest still readable.
    const int sign = given.height < 0 ? -1 : 1;
    // A height of zero has no number to scale, so the measured cell height is used, and the
    // positive sign makes the new heights cell heights too.
    const int size = given.height != 0 ? std::abs(given.height) : MetricsOf(given).height;
    const int sixPoints = GetDeviceCaps(LOGPIXELSY) * 6 / 72;
    // The floor is 70 percent rounded up, but at least six points and never above the original. At
    // 96 pixels per inch, size 13 may go down to 10, size 10 to 8, and size 7 not at all.
    const int smallest = std::min(size, std::max((size * 7 + 9) / 10, sixPoints));
    const auto sized = [&](int h) {
        Font f = given;
        f.height = sign * h;
        // An explicit width has to shrink with the height, or the letters would stay as wide as
        // before; zero keeps the natural width.
        if (given.width != 0) f.width = std::max(1, given.width * h / size);
        return f;
    };
    if (smallest < size && fits(sized(smallest), text)) {
        // The largest size that fits: the width grows about as the size, so start from the size that
        // proportion gives and step from there (each size tried is a font to make).
        const int room = horz == TA_CENTER ? 2 * std::min(x - left, right - x) : horz == TA_RIGHT ? x - left : right - x;
        const long long width = std::max(1, TextWidth(given, text));
        // Size 20 with room 80 and width 100 starts at 16. The upper bound is size - 1 because the
        // full size has already failed.
        int h = int(std::clamp<long long>(size * (long long)std::max(room, 0) / width, smallest, size - 1));
        if (fits(sized(h), text)) {
            while (h + 1 < size && fits(sized(h + 1), text)) ++h;
        } else {
            while (h > smallest && !fits(sized(h), text)) --h;
        }
        return result(sized(h), text, TextFit::Smaller);
    }

    // At the smallest size, the longest beginning (whole characters, no trailing blanks) that fits
    // with the ellipsis.
    const Font font = sized(smallest);
    std::vector<int> ends;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    // Collects only boundaries inside the text, since the whole text is known not to fit. Cutting
    // at these keeps surrogate pairs and combining marks together.
    for (int at = graphemes.toNextBoundary(); at > 0 && at < text.size(); at = graphemes.toNextBoundary())
        ends.push_back(at);
    const QString ellipsis(QChar(0x2026));
    const auto cut = [&](int n) {
        QString s = text.left(ends[n]);
        while (!s.isEmpty() && s.back().isSpace()) s.chop(1);
        return s + ellipsis;
    };
    // Covers a text of a single character and one whose first character does not fit beside the
    // ellipsis. The result is the ellipsis alone or, without room for that, an empty text.
    if (ends.empty() || !fits(font, cut(0)))
        return result(font, fits(font, ellipsis) ? ellipsis : QString(), TextFit::Cut);
    int lo = 0, hi = int(ends.size()) - 1;
    // Binary search in which cut(lo) is known to fit, as the test above showed for 0. Rounding mid
    // up ensures progress: with lo 0 and hi 1 it tries 1.
    while (lo < hi) {
        const int mid = (lo + hi + 1) / 2;
        if (fits(font, cut(mid))) lo = mid;
        else hi = mid - 1;
    }
    return result(font, cut(lo), TextFit::Cut);
}

FittedText DeviceContext::TextOutWithin(int x, int y, const QString& text, int left, int right) {
    const FittedText f = FitText(x, y, text, left, right);
    if (f.fit == TextFit::AsGiven) {
        TextOut(x, y, text);
        return f;
    }
    if (f.text.isEmpty()) return f;
    // The text is drawn from x, not f.left, because TextOut applies the alignment itself. The
    // caller's font is selected again afterwards.
    const Font previous = SelectObject(f.font);
    TextOut(x, f.y, f.text);
    SelectObject(previous);
    return f;
}

DcPoint DeviceContext::MoveTo(int x, int y) {
    return std::exchange(m_pos, DcPoint{x, y});
}

void DeviceContext::LineTo(int x, int y) {
    const DcPoint from = m_pos;
    // The position moves even when no line is drawn, so a null pen still advances a chain of
    // lines.
    m_pos = DcPoint{x, y};
    if (!m_pen.IsNull() && from != m_pos) DoLine(from, m_pos);
}

namespace {
// Puts the corners in order, so callers may give them in either direction; a shape without width
// or height is then dropped by the empty test.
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
    // A single point has no edge to draw. The points are copied, so the caller's array is needed
    // only during the call.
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
        // Uses the left edge just updated, so left and top must come first. For areas that do not
        // meet, 0 to 50 and 80 to 100, both edges become 80: an empty clip, not a reversed one,
        // and still distinct from having no clip.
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
