#pragma once

// Keeps the thread that draws the target layers busy until released, so that a test sees what the
// windows do while a layer is still being drawn. It lets go by itself after five seconds: a paint
// that waits for a layer then takes that long instead of hanging.

#include "displays/TargetLayer.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

class HeldLayerWorker {
public:
    HeldLayerWorker() {
        m_layer.Prepare(QStringLiteral("held"), QSize(1, 1), [this](DeviceContext&) {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_changed.wait_for(lock, std::chrono::seconds(5), [this] { return m_released; });
        });
    }
    ~HeldLayerWorker() { Release(); }
    HeldLayerWorker(const HeldLayerWorker&) = delete;
    HeldLayerWorker& operator=(const HeldLayerWorker&) = delete;

    void Release() {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_released = true;
        }
        m_changed.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_released = false;
    TargetLayer m_layer; // last, so gone first: it waits for its drawing while the mutex is still there
};
