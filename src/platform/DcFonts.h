#pragma once

// Turning a logical font of the drawing layer into a Qt font for one paint device, and reading its
// metrics the way the GDI defines them. Shared by the device-context implementations.

#include "platform/DeviceContext.h"

#include <QFont>
#include <vector>

class QPaintDevice;

// The Qt font for a logical font on the device (nullptr: the screen) of logPixelsY pixels per inch.
QFont QtFontFor(const Font& font, const QPaintDevice* device, int logPixelsY);

// GDI text metrics of a Qt font on the device (nullptr: the screen).
TextMetric MetricsOfQtFont(const QFont& font, const QPaintDevice* device);

int TextWidthOfQtFont(const QFont& font, const QPaintDevice* device, const QString& text);

// A small cache of converted fonts, since drawing code selects the same few fonts again and again.
class DcFontCache {
public:
    DcFontCache(const QPaintDevice* device, int logPixelsY) : m_device(device), m_logPixelsY(logPixelsY) {}
    QFont QtFont(const Font& font) const;
    TextMetric Metrics(const Font& font) const;

private:
    struct Entry {
        Font font;
        QFont qfont;
        TextMetric metrics;
    };
    const Entry& Find(const Font& font) const;

    const QPaintDevice* m_device;
    int m_logPixelsY;
    mutable std::vector<Entry> m_entries;
};
