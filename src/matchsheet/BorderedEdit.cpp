/*
 * Switches off the line edit's built-in frame and paints its own over the finished field, keeping
 * side margins as wide as that frame.
 */
#include "matchsheet/BorderedEdit.h"

#include "matchsheet/EditBorder.h"

#include <QFocusEvent>
#include <QPainter>

BorderedEdit::BorderedEdit(QWidget* parent) : QLineEdit(parent) {
    setFrame(false);
    SetEditBorder(true, true);
}

void BorderedEdit::SetEditBorder(bool border, bool clientEdge) {
    m_bBorder = border;
    m_bClientEdge = clientEdge;
    const int m = EditBorderWidth(border, clientEdge);
    // Only the sides are inset; the top and bottom margins stay 0.
    setTextMargins(m, 0, m, 0);
    update();
}

void BorderedEdit::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    // Sent after the base class has handled the focus loss.
    emit EditKillFocus(e->reason());
}

void BorderedEdit::paintEvent(QPaintEvent* e) {
    OnPaint(e);
}

void BorderedEdit::OnPaint(QPaintEvent* e) {
    QLineEdit::paintEvent(e);
    QPainter p(this);
    DrawEditBorder(p, rect(), palette(), m_bBorder, m_bClientEdge);
}
