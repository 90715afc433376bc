#pragma once

#include "platform/DeviceContext.h"

#include <QImage>
#include <QString>
#include <functional>
#include <future>

// A picture that changes only with the size and the settings (a target with its rings and numbers),
// drawn once into an image and reused while its key stays the same. Where the coming size or settings
// are known before the paint (a resize, a window about to show), Prepare draws the layer on a worker
// thread meanwhile, and the paint only takes it.
//
// The drawing function may run on a worker thread: it must read only what does not change meanwhile
// (the shot-picture settings change on the windows' thread only between paints) and keep its state
// (a CScheibe, fonts) in its own locals.
class TargetLayer {
public:
    using Draw = std::function<void(DeviceContext&)>;

    TargetLayer() = default;
    ~TargetLayer();
    TargetLayer(const TargetLayer&) = delete;
    TargetLayer& operator=(const TargetLayer&) = delete;

    // Starts drawing the layer of that key and size on a worker, unless it is there or under way.
    // The layer's pixel (0, 0) is the drawing's point origin.
    void Prepare(const QString& key, QSize size, Draw draw, QPoint origin = QPoint());
    // The layer of that key and size: the one there, the one under way (waited for), or drawn now.
    const QImage& Get(const QString& key, QSize size, const Draw& draw, QPoint origin = QPoint());
    // True when the layer of that key and size is there or under way.
    bool Has(const QString& key, QSize size) const;

    static QImage DrawImage(QSize size, const Draw& draw, QPoint origin);

private:
    void takePending();

    QImage m_image;
    QString m_key;
    QString m_pendingKey;
    QSize m_pendingSize;
    std::future<QImage> m_pending;
};
