#pragma once

#include <QString>
#include <cstdint>

// Date-time value as a day count: 0.0 is 30 December 1899 00:00, the fraction the time of day.
// Negative values count days backwards while the fraction still runs forward through the day.
class COleDateTimeSpan;

class COleDateTime {
public:
    // A file may bring any other number: it is kept as read and counts as neither valid nor null.
    enum DateTimeStatus : std::uint32_t { valid = 0, invalid = 1, null = 2 };

    COleDateTime() = default;
    explicit COleDateTime(double dt, DateTimeStatus status = valid) : m_dt(dt), m_status(status) {}
    COleDateTime(int year, int month, int day, int hour, int minute, int second);

    DateTimeStatus GetStatus() const { return m_status; }
    void SetStatus(DateTimeStatus status) { m_status = status; }
    double GetValue() const { return m_dt; } // the raw day count
    void SetValue(double dt, DateTimeStatus status = valid) {
        m_dt = dt;
        m_status = status;
    }

    // Returns 0 on success; an impossible date leaves the value invalid and returns 1.
    int SetDate(int year, int month, int day);
    int SetDateTime(int year, int month, int day, int hour, int minute, int second);

    // The date of this value at 00:00 (invalid when this value is not valid).
    COleDateTime DateOnly() const;

    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    int GetDayOfWeek() const; // 1 = Sunday .. 7 = Saturday, -1 when not valid

    // strftime-like: %d %m %Y %y %H %M %S %% ; empty for null, "Invalid DateTime" when invalid.
    QString Format(const QString& format = QStringLiteral("%d.%m.%Y %H:%M:%S")) const;

    bool operator==(const COleDateTime& other) const;
    bool operator!=(const COleDateTime& other) const { return !(*this == other); }
    bool operator<(const COleDateTime& other) const;
    bool operator>(const COleDateTime& other) const { return other < *this; }
    bool operator<=(const COleDateTime& other) const { return !(other < *this); }
    bool operator>=(const COleDateTime& other) const { return !(*this < other); }

    COleDateTime operator+(const COleDateTimeSpan& span) const;
    COleDateTime operator-(const COleDateTimeSpan& span) const;
    COleDateTimeSpan operator-(const COleDateTime& other) const;

private:
    bool breakDown(int& y, int& mo, int& d, int& h, int& mi, int& s) const;

    double m_dt = 0.0;
    DateTimeStatus m_status = valid;
};

class COleDateTimeSpan {
public:
    enum DateTimeSpanStatus { valid = 0, invalid = 1, null = 2 };

    COleDateTimeSpan() = default;
    explicit COleDateTimeSpan(double days, DateTimeSpanStatus status = valid)
        : m_span(days), m_status(status) {}
    COleDateTimeSpan(long days, int hours, int minutes, int seconds);

    DateTimeSpanStatus GetStatus() const { return m_status; }
    void SetStatus(DateTimeSpanStatus status) { m_status = status; }
    double GetTotalDays() const { return m_span; }
    double GetTotalSeconds() const { return m_span * 86400.0; }
    void SetDateTimeSpan(long days, int hours, int minutes, int seconds);

    // Parts of the span, truncated towards zero like the framework's.
    long GetDays() const;
    long GetHours() const;   // 0..23 (signed with the span)
    long GetMinutes() const; // 0..59
    long GetSeconds() const; // 0..59
    long GetTotalMinutes() const;

    bool operator==(const COleDateTimeSpan& other) const;
    bool operator!=(const COleDateTimeSpan& other) const { return !(*this == other); }
    bool operator<(const COleDateTimeSpan& other) const { return m_span < other.m_span; }
    bool operator>(const COleDateTimeSpan& other) const { return m_span > other.m_span; }
    bool operator<=(const COleDateTimeSpan& other) const { return m_span <= other.m_span; }
    bool operator>=(const COleDateTimeSpan& other) const { return m_span >= other.m_span; }
    COleDateTimeSpan operator+(const COleDateTimeSpan& o) const;
    COleDateTimeSpan operator-(const COleDateTimeSpan& o) const;

private:
    double m_span = 0.0;
    DateTimeSpanStatus m_status = valid;
};
