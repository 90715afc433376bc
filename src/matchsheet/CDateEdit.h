#pragma once

#include "matchsheet/CMaskEdit.h"
#include "platform/DateTime.h"

// The date field "dd.mm.yyyy": digits only, the points typed by the field, no day above 31 or month
// above 12.
class CDateEdit : public CMaskEdit {
    Q_OBJECT
public:
    explicit CDateEdit(QWidget* parent = nullptr);

    COleDateTime GetDate() const;
    // A date that no date text shows (an invalid one) leaves the field empty, ready to be typed.
    void SetDate(const COleDateTime& date);
    // Into held, the date typed; nothing when the field still shows held as SetDate showed it, so
    // that a date no text carries as it stands (invalid, empty, the zero date) is kept untouched.
    void TakeDate(COleDateTime& held) const;
    // Whether TakeDate would change held.
    bool WouldChange(const COleDateTime& held) const;
    // The field's text for a date.
    static QString ShownText(const COleDateTime& date);
};
