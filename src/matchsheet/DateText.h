#pragma once

#include "platform/DateTime.h"

#include <QString>

// The text of a date field read as a date: day before month (German form), "." or "/" or "-" between
// the parts, a two-digit year in 1930..2029, an optional time "hh:mm[:ss]" after a blank.
// A text that is no date gives an invalid date with the value 0; a date outside the years
// 100..9999 an invalid date with the value -1.
COleDateTime ParseDateText(const QString& text);

// "dd.mm.yyyy" of a valid date; "01.01.1998" for the value 0 whatever its status; the empty text for a
// null date and "Invalid DateTime" for an invalid one.
QString FormatDateText(const COleDateTime& date);
