/*
 * Turns typed date text into a COleDateTime and back. ParseDateText unifies the separators, splits
 * the text at blanks and gives the first part to parseDate and a second to parseTime, which runs
 * only once the date is accepted. The Parse result then picks the value that an invalid date
 * carries, and FormatDateText tells failures apart by that value.
 */
#include "matchsheet/DateText.h"

#include "platform/Clock.h"

#include <QDate>

namespace {

enum class Parse { Ok, NoDate, OutOfRange };

// Digits only, at most 9 of them, so the value always fits.
bool readNumber(const QString& s, int& value) {
    if (s.isEmpty() || s.size() > 9) return false;
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    value = s.toInt();
    return true;
}

Parse parseDate(const QString& part, int& y, int& m, int& d) {
    // '/' and '-' both separate (no pattern: this runs while the first sheet is built).
    QString slashed = part;
    slashed.replace(QLatin1Char('-'), QLatin1Char('/'));
    const QStringList f = slashed.split(QLatin1Char('/'));
    if (f.size() < 2 || f.size() > 3) return Parse::NoDate;
    int n[3] = {0, 0, 0};
    // Ten or more characters in a field count as out of range, even if they are not digits; an
    // empty field, as in "24.12.", is no date.
    for (int i = 0; i < f.size(); ++i)
        if (!readNumber(f[i], n[i])) return f[i].size() > 9 ? Parse::OutOfRange : Parse::NoDate;
    int yearField = 2;
    if (f.size() == 2) {
        d = n[0];
        m = n[1];
        y = Clock::Now().GetYear();
        yearField = -1;
    } else if (f[0].size() >= 3) { // a year written first: y/m/d
        y = n[0];
        m = n[1];
        d = n[2];
        yearField = 0;
    } else {
        d = n[0];
        m = n[1];
        y = n[2];
    }
    // Goes by the digits written, not the value: "29" gives 2029 and "30" gives 1930, but "029"
    // stays 29 and is out of range below.
    if (yearField >= 0 && f[yearField].size() <= 2) y += y < 30 ? 2000 : 1900;
    if (m < 1 || m > 12 || d < 1 || d > 31) return Parse::NoDate;
    if (y < 100 || y > 9999) return Parse::OutOfRange;
    // Catches days the month lacks, such as 31.02.; without a typed year, 29.02. depends on the
    // current one.
    if (!QDate(y, m, d).isValid()) return Parse::NoDate;
    return Parse::Ok;
}

Parse parseTime(const QString& part, int& h, int& mi, int& s) {
    const QStringList f = part.split(QLatin1Char(':'));
    if (f.size() < 2 || f.size() > 3) return Parse::NoDate;
    int n[3] = {0, 0, 0};
    for (int i = 0; i < f.size(); ++i)
        if (!readNumber(f[i], n[i])) return Parse::NoDate;
    h = n[0];
    mi = n[1];
    s = n[2];
    return h <= 23 && mi <= 59 && s <= 59 ? Parse::Ok : Parse::NoDate;
}

} // namespace

COleDateTime ParseDateText(const QString& text) {
    QString s = text.left(100);
    s.replace(QLatin1Char('.'), QLatin1Char('/'));
    // Blanks inside the date split it too: "1. 5. 2020" makes three parts and is refused.
    const QStringList parts = s.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    Parse r = Parse::NoDate;
    int y = 0, m = 0, d = 0, h = 0, mi = 0, sec = 0;
    if (parts.size() == 1 || parts.size() == 2) {
        r = parseDate(parts[0], y, m, d);
        if (r == Parse::Ok && parts.size() == 2) r = parseTime(parts[1], h, mi, sec);
    }
    if (r == Parse::Ok) return COleDateTime(y, m, d, h, mi, sec);
    return COleDateTime(r == Parse::NoDate ? 0.0 : -1.0, COleDateTime::invalid);
}

QString FormatDateText(const COleDateTime& date) {
    // Tested before the status, so text refused as NoDate also shows this default.
    if (date.GetValue() == 0.0) return QStringLiteral("01.01.1998");
    return date.Format(QStringLiteral("%d.%m.%Y"));
}
