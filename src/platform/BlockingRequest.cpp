#include "platform/BlockingRequest.h"

#include <QCoreApplication>
#include <QTimer>
#include <vector>

namespace {

int g_running = 0;

std::vector<std::function<void()>>& pending() {
    static std::vector<std::function<void()>> list;
    return list;
}

void runPending() {
    if (g_running > 0) return; // a new request began before the event loop came round
    std::vector<std::function<void()>> list;
    list.swap(pending());
    for (auto& what : list)
        what();
}

} // namespace

BlockingRequest::BlockingRequest() {
    ++g_running;
}

BlockingRequest::~BlockingRequest() {
    if (--g_running > 0 || pending().empty()) return;
    // Not from here: the code that waited for the request goes on first, then the event loop
    // runs what was put off.
    if (QCoreApplication::instance())
        QTimer::singleShot(0, QCoreApplication::instance(), runPending);
    else
        runPending();
}

bool BlockingRequest::Running() {
    return g_running > 0;
}

void BlockingRequest::AfterRequests(std::function<void()> what) {
    if (!Running()) {
        what();
        return;
    }
    pending().push_back(std::move(what));
}
