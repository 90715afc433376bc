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
    void SetDate(const COleDateTime& date);
};
