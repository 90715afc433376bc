#pragma once

#include <functional>

// A request to the outside that the user-interface thread waits for while it goes on handling
// events, so that windows repaint (the results service's HTTP requests). While one runs, nothing
// may start a nested modal loop under it: no window closes (the close handlers refuse) and no
// message box opens (an OK box is shown once the request has ended, a question gets its Cancel or
// No at once). Used on the user-interface thread only.
class BlockingRequest {
public:
    BlockingRequest();
    ~BlockingRequest();
    BlockingRequest(const BlockingRequest&) = delete;
    BlockingRequest& operator=(const BlockingRequest&) = delete;

    static bool Running();
    // Runs what once no request runs any more: from the event loop after the last one has ended,
    // or at once when none runs.
    static void AfterRequests(std::function<void()> what);
};
