/*
 * Caches one drawn image and redraws it in the background when its key or size changes. A request
 * is recorded as the last one asked for, a finished drawing is collected, and the answer then
 * comes from m_image, from m_job (the drawing under way) or from a new drawing. m_wanted holds at
 * most one follow-up, started once m_job has been collected. The worker touches only its own
 * copies and the promise; the members change on the windows' thread, so they need no lock.
 */
#include "displays/TargetLayer.h"

#include "platform/QPainterDeviceContext.h"

#include <QBackingStore>
#include <QCoreApplication>
#include <QPainter>
#include <QThreadPool>
#include <QWidget>
#include <chrono>

namespace {

// One thread for every layer, kept: its font caches stay warm from one drawing to the next.
QThreadPool& worker() {
    static QThreadPool* pool = [] {
        auto* p = new QThreadPool;
        p->setMaxThreadCount(1);
        p->setExpiryTimeout(-1);
        return p;
    }();
    return *pool;
}

} // namespace

TargetLayer::TargetLayer(std::function<void()> ready) : m_ready(std::move(ready)), m_link(std::make_shared<Link>()) {
    m_link->layer = this;
}

TargetLayer::~TargetLayer() {
    // A completion still on its way finds no layer; the drawing itself is waited for.
    m_link->layer = nullptr;
    if (m_job.image.valid()) m_job.image.wait();
}

QImage TargetLayer::DrawImage(QSize size, const Draw& draw, QPoint origin) {
    // QImage leaves new pixels uninitialised, so draw has to paint the whole area.
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.translate(-origin);
    QPainterDeviceContext dc(painter);
    draw(dc);
    return image;
}

bool TargetLayer::PaintsOnScreen(const QWidget* widget, const QPaintDevice* redirect) {
    // The paint of a window on the screen goes to its backing store; grab() and render() redirect
    // the widget to the device they paint.
    QBackingStore* store = widget->isVisible() ? widget->backingStore() : nullptr;
    // The test of store matters: a hidden widget has none, and a null redirect must not count as a
    // match.
    return store && redirect == store->paintDevice();
}

bool TargetLayer::Has(const QString& key, QSize size) const {
    return !m_image.isNull() && key == m_key && size == m_image.size();
}

bool TargetLayer::running(const QString& key, QSize size) const {
    return m_job.image.valid() && key == m_job.key && size == m_job.size;
}

void TargetLayer::asked(const QString& key, QSize size) {
    m_askedKey = key;
    m_askedSize = size;
}

void TargetLayer::start(Request request) {
    m_job.key = request.key;
    m_job.size = request.size;
    m_job.serial = ++m_serial;
    // A promise can only be moved; sharing it keeps the lambda copyable.
    auto done = std::make_shared<std::promise<QImage>>();
    m_job.image = done->get_future();
    worker().start([request = std::move(request), link = m_link, serial = m_serial, done] {
        // The result is set before the completion is posted, so finished() never blocks in get().
        done->set_value(DrawImage(request.size, request.draw, request.origin));
        if (QCoreApplication* app = QCoreApplication::instance())
            QMetaObject::invokeMethod(
                app,
                [link, serial] {
                    if (link->layer) link->layer->finished(serial);
                },
                Qt::QueuedConnection);
    });
}

void TargetLayer::takeJob() {
    if (!m_job.image.valid()) return;
    // get() leaves the future invalid, which is what marks the worker's slot as free.
    QImage image = m_job.image.get();
    // If the image already matches the last request, the result is dropped: with 300 pixels shown
    // and asked for again, a late 400-pixel drawing must not replace it.
    if (!Has(m_askedKey, m_askedSize)) {
        m_image = std::move(image);
        m_key = m_job.key;
    }
}

void TargetLayer::takeJobIfDone() {
    if (m_job.image.valid() && m_job.image.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        takeJob();
        startWanted();
    }
}

void TargetLayer::startWanted() {
    if (!m_wanted || m_job.image.valid()) return;
    Request request = std::move(*m_wanted);
    m_wanted.reset();
    if (!Has(request.key, request.size)) start(std::move(request));
}

void TargetLayer::finished(unsigned serial) {
    // Get may have collected this job already, and another may be running; the serial keeps a late
    // completion from blocking on that one.
    if (m_job.image.valid() && m_job.serial == serial) {
        takeJob();
        startWanted();
    }
    if (m_ready) m_ready();
}

void TargetLayer::Prepare(const QString& key, QSize size, Draw draw, QPoint origin) {
    if (size.isEmpty()) return;
    // Recorded before takeJobIfDone, because takeJob compares against the last request.
    asked(key, size);
    takeJobIfDone();
    if (Has(key, size) || running(key, size)) {
        m_wanted.reset();
        return;
    }
    Request request{key, size, std::move(draw), origin};
    if (m_job.image.valid())
        m_wanted = std::move(request); // one drawing at a time: this one next, instead of any before
    else
        start(std::move(request));
}

const QImage& TargetLayer::Get(const QString& key, QSize size, const Draw& draw, QPoint origin) {
    asked(key, size);
    // Cleared first, or takeJobIfDone would start a follow-up that this call has superseded.
    m_wanted.reset();
    takeJobIfDone();
    if (running(key, size)) takeJob();
    if (!Has(key, size)) {
        m_image = DrawImage(size, draw, origin);
        m_key = key;
    }
    // The reference is to m_image itself, whose content a later request or completion can replace.
    return m_image;
}

const QImage& TargetLayer::Show(const QString& key, QSize size, const Draw& draw, QPoint origin) {
    takeJobIfDone();
    if (m_image.isNull()) return Get(key, size, draw, origin);
    if (Has(key, size)) {
        asked(key, size);
        m_wanted.reset();
    } else {
        Prepare(key, size, draw, origin);
    }
    return m_image;
}
