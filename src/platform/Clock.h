#pragma once

#include "platform/DateTime.h"

#include <functional>

// The one place the program reads "now": the new competition's date, the match phases, the tick
// and the current year of a typed date all ask here, so that tests can set the time.
class Clock {
public:
    using Source = std::function<COleDateTime()>;

    // Local time, whole seconds.
    static COleDateTime Now();
    static COleDateTime Today() { return Now().DateOnly(); }

    // Replaces the time source and returns the previous one; an empty source is the system clock.
    static Source SetSource(Source source);

    // The system's local time, whatever source is set.
    static COleDateTime SystemNow();
};
