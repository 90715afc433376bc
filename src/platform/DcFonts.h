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

// The converted fonts of one kind of device and resolution, shared by every device context of them on
// one thread: drawing code makes the same few fonts on every paint, and turning a cell height into a
// character height measures the face several times.
class DcFontCache {
public:
    DcFontCache(const QPaintDevice* device, int logPixelsY);
    QFont QtFont(const Font& font) const;
    TextMetric Metrics(const Font& font) const;
    int TextWidth(const Font& font, const QString& text) const;

private:
    const QPaintDevice* m_device;
    int m_logPixelsX;
    int m_logPixelsY;
};
