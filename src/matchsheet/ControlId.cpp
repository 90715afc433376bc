/*
 * Stores a control's id as a dynamic property of the widget; a null or unnumbered widget reads as
 * 0.
 */
#include "matchsheet/ControlId.h"

#include <QVariant>
#include <QWidget>

namespace {
const char* const kIdProperty = "quorCtrlId";
}

void SetDlgCtrlID(QWidget* w, int id) {
    w->setProperty(kIdProperty, id);
}

int GetDlgCtrlID(const QWidget* w) {
    const QVariant v = w ? w->property(kIdProperty) : QVariant();
    return v.isValid() ? v.toInt() : 0;
}
