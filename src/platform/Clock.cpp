/*
 * Reads the current time from a replaceable source, falling back to the system clock while none is
 * set.
 */
#include "platform/Clock.h"

#include <QDateTime>

namespace {

Clock::Source& source() {
    static Clock::Source s;
    return s;
}

} // namespace

COleDateTime Clock::Now() {
    return source() ? source()() : SystemNow();
}

Clock::Source Clock::SetSource(Source s) {
    Source previous = std::move(source());
    source() = std::move(s);
    return previous;
}

COleDateTime Clock::SystemNow() {
    // One reading gives both date and time, so midnight cannot fall between them.
    const QDateTime now = QDateTime::currentDateTime();
    const QDate d = now.date();
    const QTime t = now.time();
    return COleDateTime(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second());
}
