#include "displays/TargetLayer.h"

#include "platform/QPainterDeviceContext.h"

#include <QPainter>

TargetLayer::~TargetLayer() {
    if (m_pending.valid()) m_pending.wait();
}

QImage TargetLayer::DrawImage(QSize size, const Draw& draw, QPoint origin) {
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.translate(-origin);
    QPainterDeviceContext dc(painter);
    draw(dc);
    return image;
}

bool TargetLayer::Has(const QString& key, QSize size) const {
    return (key == m_key && size == m_image.size()) ||
           (m_pending.valid() && key == m_pendingKey && size == m_pendingSize);
}

void TargetLayer::takePending() {
    if (!m_pending.valid()) return;
    m_image = m_pending.get();
    m_key = m_pendingKey;
}

void TargetLayer::Prepare(const QString& key, QSize size, Draw draw, QPoint origin) {
    if (size.isEmpty() || Has(key, size)) return;
    takePending(); // one drawing at a time
    m_pendingKey = key;
    m_pendingSize = size;
    m_pending = std::async(std::launch::async, [size, origin, draw = std::move(draw)] { return DrawImage(size, draw, origin); });
}

const QImage& TargetLayer::Get(const QString& key, QSize size, const Draw& draw, QPoint origin) {
    if (m_pending.valid() && key == m_pendingKey && size == m_pendingSize) takePending();
    if (key != m_key || m_image.size() != size) {
        m_image = DrawImage(size, draw, origin);
        m_key = key;
    }
    return m_image;
}
