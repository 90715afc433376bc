#pragma once

#include "platform/DeviceContext.h"

#include <QImage>
#include <QString>
#include <functional>
#include <future>
#include <memory>
#include <optional>

class QWidget;

// A picture that changes only with the size and the settings (a target with its rings and numbers),
// drawn once into an image and reused while its key stays the same.
//
// A change of the size or the settings asks for the new layer at once (Prepare): it is drawn on a
// worker thread, one at a time. A request made while one is being drawn waits for it, and a newer one
// takes its place, so a drag through many sizes draws the first and the last. When a drawing is done
// the owner is told on the windows' thread (the ready function) and repaints.
//
// The window's own paint on the screen never waits for a drawing while it has a layer to show (Show):
// until the new one is there it shows the last one, scaled to the new size. Everything else (grab,
// saving, printing, any image) takes the exact layer (Get), waiting for it or drawing it now.
//
// The drawing function runs on a worker thread: it must hold copies of everything it reads (the
// settings, texts, rectangles), never the objects the windows' thread changes, and keep its state
// (a CScheibe, fonts) in its own locals. All the rest of this class lives on the windows' thread.
class TargetLayer {
public:
    using Draw = std::function<void(DeviceContext&)>;

    explicit TargetLayer(std::function<void()> ready = {});
    ~TargetLayer();
    TargetLayer(const TargetLayer&) = delete;
    TargetLayer& operator=(const TargetLayer&) = delete;

    // Starts drawing the layer of that key and size on a worker, unless it is there or under way;
    // while another is under way it is drawn next. The layer's pixel (0, 0) is the drawing's origin.
    void Prepare(const QString& key, QSize size, Draw draw, QPoint origin = QPoint());
    // The layer of that key and size: the one there, the one under way (waited for), or drawn now.
    const QImage& Get(const QString& key, QSize size, const Draw& draw, QPoint origin = QPoint());
    // For the paint on the screen: the layer of that key and size when it is there; else, once there
    // is any layer, that one (of another size or settings) while the right one is drawn on the worker.
    // Only while there is none at all is it Get.
    const QImage& Show(const QString& key, QSize size, const Draw& draw, QPoint origin = QPoint());
    // True when the layer of that key and size is there.
    bool Has(const QString& key, QSize size) const;
    // True while a layer is being drawn on the worker or waits to be.
    bool Busy() const { return m_job.image.valid() || m_wanted.has_value(); }

    static QImage DrawImage(QSize size, const Draw& draw, QPoint origin);
    // True during a paint event of the widget that goes to its window on the screen; false while it
    // is grabbed or rendered into another device. redirect: the widget's redirected(nullptr).
    static bool PaintsOnScreen(const QWidget* widget, const QPaintDevice* redirect);

private:
    struct Request {
        QString key;
        QSize size;
        Draw draw;
        QPoint origin;
    };
    struct Job {
        QString key;
        QSize size;
        unsigned serial = 0;
        std::future<QImage> image;
    };
    // What a worker's completion finds: null once the layer is gone.
    struct Link {
        TargetLayer* layer = nullptr;
    };

    void start(Request request);
    void finished(unsigned serial);
    // The drawing under way into the layer, waiting for it; a result older than what the last request
    // found there is dropped.
    void takeJob();
    void takeJobIfDone();
    void startWanted();
    bool running(const QString& key, QSize size) const;
    void asked(const QString& key, QSize size);

    std::function<void()> m_ready;
    std::shared_ptr<Link> m_link;
    QImage m_image;
    QString m_key;
    QString m_askedKey; // the last request's
    QSize m_askedSize;
    Job m_job;
    std::optional<Request> m_wanted;
    unsigned m_serial = 0;
};
