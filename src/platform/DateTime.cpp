/*
 * Converts between calendar fields and a signed day count in which the whole part is the day and
 * the fraction the time of day. Setting goes through toOle and reading through breakDown, so the
 * getters, DateOnly and Format agree on rounding and on the accepted years 100 to 9999. Before the
 * zero day the raw count does not run in time order, so ordering, addition and subtraction first
 * map it with linear, and addition maps back with fromLinear. Each value also carries a status: in
 * sums and differences null outranks invalid, and the number has meaning only when the status is
 * valid.
 */
#include "platform/DateTime.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <cmath>

namespace {

// 30 December 1899 as a Julian day; a number, so that values made during static
// initialization in other files do not depend on the order files are initialized in.
constexpr qint64 kEpochJulianDay = 2415019;

// Leaves out untouched when it returns false. The hour, minute and second are checked here because
// QDate validates only the date.
bool toOle(int y, int mo, int d, int h, int mi, int s, double& out) {
    if (y < 100 || y > 9999 || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59) return false;
    const QDate date(y, mo, d);
    if (!date.isValid()) return false;
    const qint64 days = date.toJulianDay() - kEpochJulianDay;
    const double frac = (h * 3600 + mi * 60 + s) / 86400.0;
    // The fraction is added away from zero, so 29 December 1899 06:00 is day -1 with 0.25 and is
    // stored as -1.25, not -0.75.
    out = days >= 0 ? double(days) + frac : double(days) - frac;
    return true;
}

} // namespace

COleDateTime::COleDateTime(int year, int month, int day, int hour, int minute, int second) {
    SetDateTime(year, month, day, hour, minute, second);
}

int COleDateTime::SetDate(int year, int month, int day) {
    return SetDateTime(year, month, day, 0, 0, 0);
}

int COleDateTime::SetDateTime(int year, int month, int day, int hour, int minute, int second) {
    double v = 0.0;
    if (toOle(year, month, day, hour, minute, second, v)) {
        m_dt = v;
        m_status = valid;
        return 0;
    }
    // A failed set also drops the earlier value, so no old date stays behind the invalid status.
    m_dt = 0.0;
    m_status = invalid;
    return 1;
}

// Splits the day count into calendar fields, rounded to the nearest second. The outputs are
// assigned only on success, so callers must test the result before using them.
bool COleDateTime::breakDown(int& y, int& mo, int& d, int& h, int& mi, int& s) const {
    // The limits lie one day outside the years accepted below and, with the finite test, keep the
    // conversion to an integer within range.
    if (m_status != valid || !std::isfinite(m_dt) || m_dt > 2958466.0 || m_dt < -657435.0) return false;
    double whole = std::trunc(m_dt);
    // The absolute value makes the fraction run forward on both sides of zero: -1.25 gives day -1
    // and 21600 seconds, which is 06:00.
    long long secs = std::llround(std::fabs(m_dt - whole) * 86400.0);
    long long days = static_cast<long long>(whole);
    // Rounding can reach a full day: 1.999999 gives 86400 seconds and becomes day 2 at 00:00. Time
    // runs forward on negative days too, so the carry is +1 for either sign.
    if (secs >= 86400) {
        secs -= 86400;
        days += 1;
    }
    // Only the years a date can be set to (100..9999) are read back: the day counts just outside
    // them, and a time that rounds past 31 December 9999, are not valid dates.
    const QDate date = QDate::fromJulianDay(kEpochJulianDay + days);
    if (!date.isValid() || date.year() < 100 || date.year() > 9999) return false;
    y = date.year();
    mo = date.month();
    d = date.day();
    h = int(secs / 3600);
    mi = int(secs / 60 % 60);
    s = int(secs % 60);
    return true;
}

COleDateTime COleDateTime::DateOnly() const {
    int y, mo, d, h, mi, s;
    COleDateTime r;
    if (!breakDown(y, mo, d, h, mi, s)) {
        // A default-constructed value is valid and means day zero, so the failure has to be marked
        // explicitly. A null source ends up invalid here as well.
        r.SetStatus(invalid);
        return r;
    }
    r.SetDate(y, mo, d);
    return r;
}

// Each generated getter runs the whole breakdown and picks one field from it; -1 stands for a
// value that cannot be broken down.
#define QUOR_PART(name, var)                                                                                 \
    int COleDateTime::name() const {                                                                         \
        int y, mo, d, h, mi, s;                                                                              \
        return breakDown(y, mo, d, h, mi, s) ? var : -1;                                                     \
    }
QUOR_PART(GetYear, y)
QUOR_PART(GetMonth, mo)
QUOR_PART(GetDay, d)
QUOR_PART(GetHour, h)
QUOR_PART(GetMinute, mi)
QUOR_PART(GetSecond, s)
#undef QUOR_PART

int COleDateTime::GetDayOfWeek() const {
    int y, mo, d, h, mi, s;
    if (!breakDown(y, mo, d, h, mi, s)) return -1;
    // The remainder turns Qt's Sunday 7 into 0 and so into 1, while Saturday 6 becomes 7.
    return QDate(y, mo, d).dayOfWeek() % 7 + 1; // Qt: Monday 1 .. Sunday 7
}

QString COleDateTime::Format(const QString& format) const {
    if (m_status == null) return QString();
    int y, mo, d, h, mi, s;
    // Reached for a status other than valid or null, and also for a valid status whose day count
    // is out of range.
    if (!breakDown(y, mo, d, h, mi, s)) return QStringLiteral("Invalid DateTime");
    QString out;
    auto two = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    for (int i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        // A percent sign at the very end has no letter after it and is copied as it is.
        if (c != QLatin1Char('%') || i + 1 >= format.size()) {
            out += c;
            continue;
        }
        const QChar f = format.at(++i);
        switch (f.toLatin1()) {
        case 'd':
            out += two(d);
            break;
        case 'm':
            out += two(mo);
            break;
        case 'Y':
            out += QString::number(y);
            break;
        case 'y':
            out += two(y % 100);
            break;
        case 'H':
            out += two(h);
            break;
        case 'M':
            out += two(mi);
            break;
        case 'S':
            out += two(s);
            break;
        case '%':
            out += QLatin1Char('%');
            break;
        default:
            // An unknown letter is written out together with its percent sign, so %q stays %q.
            out += QLatin1Char('%');
            out += f;
            break;
        }
    }
    return out;
}

bool COleDateTime::operator==(const COleDateTime& other) const {
    // Two nulls are equal whatever numbers they hold. An invalid value equals nothing, not even
    // itself.
    if (m_status == null && other.m_status == null) return true;
    return m_status == valid && other.m_status == valid && m_dt == other.m_dt;
}

// Compare as points in time: a negative day count's fraction runs forward, so map to a linear scale.
static double linear(double dt) {
    // Mirrors the fraction around the whole day: -1.25 becomes -0.75 and -1.75 becomes -0.25, so
    // the later hour is the larger number.
    const double whole = std::trunc(dt);
    return dt >= 0 ? dt : whole + (whole - dt);
}
static double fromLinear(double lin) {
    if (lin >= 0) return lin;
    // Inverse of linear. Rounding down finds the day: -0.25 lies in day -1 with 0.75 elapsed and
    // becomes -1.75.
    const double whole = std::floor(lin);
    return whole - (lin - whole);
}

bool COleDateTime::operator<(const COleDateTime& other) const {
    return linear(m_dt) < linear(other.m_dt);
}

COleDateTime COleDateTime::operator+(const COleDateTimeSpan& span) const {
    COleDateTime r;
    if (m_status != valid || span.GetStatus() != COleDateTimeSpan::valid) {
        r.SetStatus(m_status == null || span.GetStatus() == COleDateTimeSpan::null ? null : invalid);
        return r;
    }
    // Adding half a day to -1.25 goes through -0.75 and -0.25 to -1.75, that is from 06:00 to
    // 18:00 on the same day. The sum is marked valid without a range check; breakDown applies the
    // limits when it is read.
    r.SetValue(fromLinear(linear(m_dt) + span.GetTotalDays()));
    return r;
}

COleDateTime COleDateTime::operator-(const COleDateTimeSpan& span) const {
    // The span's status travels with the negated length, so the status rules of addition apply
    // here too.
    return *this + COleDateTimeSpan(-span.GetTotalDays(), span.GetStatus());
}

COleDateTimeSpan COleDateTime::operator-(const COleDateTime& other) const {
    if (m_status != valid || other.m_status != valid)
        return COleDateTimeSpan(0.0, m_status == null || other.m_status == null ? COleDateTimeSpan::null
                                                                                : COleDateTimeSpan::invalid);
    return COleDateTimeSpan(linear(m_dt) - linear(other.m_dt));
}

COleDateTimeSpan::COleDateTimeSpan(long days, int hours, int minutes, int seconds) {
    SetDateTimeSpan(days, hours, minutes, seconds);
}

void COleDateTimeSpan::SetDateTimeSpan(long days, int hours, int minutes, int seconds) {
    // The floating-point factors keep large hour counts from overflowing an int. Parts may exceed
    // their usual range or be negative: 1 day and 36 hours give 2.5.
    m_span = days + (hours * 3600.0 + minutes * 60.0 + seconds) / 86400.0;
    m_status = valid;
}

static long long spanSeconds(double span) {
    // Rounding to whole seconds before splitting keeps a fraction stored slightly too small from
    // showing as one second less. A span of -1.5 gives -129600 seconds, hence -1 day and -12
    // hours.
    return std::llround(span * 86400.0);
}

long COleDateTimeSpan::GetDays() const {
    return long(spanSeconds(m_span) / 86400);
}
long COleDateTimeSpan::GetHours() const {
    return long(spanSeconds(m_span) / 3600 % 24);
}
long COleDateTimeSpan::GetMinutes() const {
    return long(spanSeconds(m_span) / 60 % 60);
}
long COleDateTimeSpan::GetSeconds() const {
    return long(spanSeconds(m_span) % 60);
}
long COleDateTimeSpan::GetTotalMinutes() const {
    return long(spanSeconds(m_span) / 60);
}

bool COleDateTimeSpan::operator==(const COleDateTimeSpan& other) const {
    if (m_status == null && other.m_status == null) return true;
    return m_status == valid && other.m_status == valid && m_span == other.m_span;
}

COleDateTimeSpan COleDateTimeSpan::operator+(const COleDateTimeSpan& o) const {
    if (m_status != valid || o.m_status != valid)
        return COleDateTimeSpan(0.0, m_status == null || o.m_status == null ? null : invalid);
    return COleDateTimeSpan(m_span + o.m_span);
}

COleDateTimeSpan COleDateTimeSpan::operator-(const COleDateTimeSpan& o) const {
    return *this + COleDateTimeSpan(-o.m_span, o.m_status);
}
