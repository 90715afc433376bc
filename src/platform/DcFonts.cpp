/*
 * Converts logical fonts into Qt fonts sized for a paint device and measures them in GDI terms.
 * The DcFontCache methods all go through Lookup, which searches the calling thread's list and, on
 * a miss, converts the font, measures it and stores the results together. A cache object itself
 * holds only the device and its resolution, so objects with an equal device type and resolution
 * share entries on one thread.
 */
#include "platform/DcFonts.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <algorithm>
#include <deque>
#include <cstdlib>

namespace {

QFontMetrics MetricsOn(const QFont& f, const QPaintDevice* device) {
    return device ? QFontMetrics(f, device) : QFontMetrics(f);
}

int CellHeight(QFont f, int pixelSize, const QPaintDevice* device) {
    f.setPixelSize(pixelSize);
    const QFontMetrics m = MetricsOn(f, device);
    return m.ascent() + m.descent();
}

} // namespace

QFont QtFontFor(const Font& font, const QPaintDevice* device, int logPixelsY) {
    QFont f(font.face.isEmpty() ? DefaultDcFace() : font.face);
    f.setStyleStrategy(QFont::PreferDefault);
    // A weight of zero or less means unspecified and becomes normal, 400; others are held within
    // 100 to 900.
    const int weight = font.weight <= 0 ? 400 : std::min(900, std::max(100, font.weight));
    f.setWeight(QFont::Weight(weight));
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    f.setStrikeOut(font.strikeOut);
    if (font.height < 0) {
        // A negative height is the character height without internal leading, which is what Qt's
        // pixel size means.
        f.setPixelSize(-font.height);
    } else if (font.height > 0) {
        // The cell (ascent + descent) is to be the height asked for: the largest em size whose cell fits.
        const int probe = 100;
        const int cellAtProbe = std::max(1, CellHeight(f, probe, device));
        // A first estimate by proportion: if the cell is 120 at size 100, a height of 24 gives 20.
        // Cell heights do not scale exactly, so the loops then step to the largest size that fits,
        // never going below 1.
        int size = std::max(1, (font.height * probe) / cellAtProbe);
        while (size > 1 && CellHeight(f, size, device) > font.height) --size;
        while (CellHeight(f, size + 1, device) <= font.height) ++size;
        f.setPixelSize(size);
    } else {
        // Height zero selects 8 points, which is 10 pixels at 96 per inch.
        f.setPixelSize(std::max(1, (8 * logPixelsY) / 72));
    }
    if (font.width > 0) {
        // The natural width must be measured after the pixel size is set, because the stretch is a
        // percentage of it: a width of 9 over a natural 6 gives 150.
        const int natural = MetricsOn(f, device).horizontalAdvance(QLatin1Char('x'));
        if (natural > 0) f.setStretch(std::max(1, std::min(4000, (font.width * 100) / natural)));
    }
    return f;
}

TextMetric MetricsOfQtFont(const QFont& font, const QPaintDevice* device) {
    const QFontMetrics m = MetricsOn(font, device);
    TextMetric tm;
    tm.ascent = m.ascent();
    tm.descent = m.descent();
    tm.height = tm.ascent + tm.descent;
    // Qt reports -1 for a font sized in points; the cell height then stands in and the internal
    // leading becomes 0.
    const int em = font.pixelSize() > 0 ? font.pixelSize() : tm.height;
    tm.internalLeading = std::max(0, tm.height - em);
    tm.externalLeading = std::max(0, m.leading());
    tm.aveCharWidth = m.horizontalAdvance(QLatin1Char('x'));
    tm.maxCharWidth = m.maxWidth();
    return tm;
}

int TextWidthOfQtFont(const QFont& font, const QPaintDevice* device, const QString& text) {
    return MetricsOn(font, device).horizontalAdvance(text);
}

namespace {

struct CachedFont {
    Font font;
    int devType = 0; // screens, images and printers may measure one font apart
    int dpiX = 0;
    int dpiY = 0;
    QFont qfont;
    // QFontMetrics has no default constructor, so a placeholder is needed until Lookup fills the
    // entry.
    QFontMetrics metrics{QFont()};
    TextMetric textMetric;
};

// One cache per thread: a layer drawn on a worker while the windows' thread paints never waits for
// it, and a Qt font is used only on the thread that made it.
thread_local std::deque<CachedFont> g_cache;

// The reference points into the thread's list and lasts only until its entry is evicted, so
// callers copy what they need at once.
const CachedFont& Lookup(const Font& font, const QPaintDevice* device, int dpiX, int dpiY) {
    const int devType = device ? device->devType() : 0;
    for (const CachedFont& e : g_cache)
        if (e.devType == devType && e.dpiX == dpiX && e.dpiY == dpiY && e.font == font) return e;
    // Evicts the entry added first, not the one used least recently, which keeps the list at 64 or
    // fewer.
    if (g_cache.size() >= 64) g_cache.pop_front();
    CachedFont e;
    e.font = font;
    e.devType = devType;
    e.dpiX = dpiX;
    e.dpiY = dpiY;
    e.qfont = QtFontFor(font, device, dpiY);
    e.metrics = MetricsOn(e.qfont, device);
    e.textMetric = MetricsOfQtFont(e.qfont, device);
    g_cache.push_back(std::move(e));
    return g_cache.back();
}

} // namespace

// The device is kept as a plain pointer and used on later lookups, so it must outlive this object.
// Without a usable horizontal resolution the vertical one serves for both.
DcFontCache::DcFontCache(const QPaintDevice* device, int logPixelsY)
    : m_device(device), m_logPixelsX(device && device->logicalDpiX() > 0 ? device->logicalDpiX() : logPixelsY),
      m_logPixelsY(logPixelsY) {}

QFont DcFontCache::QtFont(const Font& font) const {
    return Lookup(font, m_device, m_logPixelsX, m_logPixelsY).qfont;
}

TextMetric DcFontCache::Metrics(const Font& font) const {
    return Lookup(font, m_device, m_logPixelsX, m_logPixelsY).textMetric;
}

int DcFontCache::TextWidth(const Font& font, const QString& text) const {
    return Lookup(font, m_device, m_logPixelsX, m_logPixelsY).metrics.horizontalAdvance(text);
}
