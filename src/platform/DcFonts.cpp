#include "platform/DcFonts.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <algorithm>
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
    const int weight = font.weight <= 0 ? 400 : std::min(900, std::max(100, font.weight));
    f.setWeight(QFont::Weight(weight));
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    f.setStrikeOut(font.strikeOut);
    if (font.height < 0) {
        f.setPixelSize(-font.height);
    } else if (font.height > 0) {
        // The cell (ascent + descent) is to be the height asked for: the largest em size whose cell fits.
        const int probe = 100;
        const int cellAtProbe = std::max(1, CellHeight(f, probe, device));
        int size = std::max(1, (font.height * probe) / cellAtProbe);
        while (size > 1 && CellHeight(f, size, device) > font.height) --size;
        while (CellHeight(f, size + 1, device) <= font.height) ++size;
        f.setPixelSize(size);
    } else {
        f.setPixelSize(std::max(1, (8 * logPixelsY) / 72));
    }
    if (font.width > 0) {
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

const DcFontCache::Entry& DcFontCache::Find(const Font& font) const {
    for (const Entry& e : m_entries)
        if (e.font == font) return e;
    if (m_entries.size() >= 16) m_entries.erase(m_entries.begin());
    Entry e;
    e.font = font;
    e.qfont = QtFontFor(font, m_device, m_logPixelsY);
    e.metrics = MetricsOfQtFont(e.qfont, m_device);
    m_entries.push_back(std::move(e));
    return m_entries.back();
}

QFont DcFontCache::QtFont(const Font& font) const {
    return Find(font).qfont;
}

TextMetric DcFontCache::Metrics(const Font& font) const {
    return Find(font).metrics;
}
