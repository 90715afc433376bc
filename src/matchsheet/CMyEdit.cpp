/*
 * A line edit that checks a typed character against a permitted set before the base class sees it;
 * without SetAllowedChars everything passes.
 */
#include "matchsheet/CMyEdit.h"

#include "matchsheet/ControlId.h"
#include "matchsheet/GdiFont.h"
#include "platform/MessageBox.h"

#include <QKeyEvent>

CMyEdit::CMyEdit(QWidget* parent) : BorderedEdit(parent) {}

void CMyEdit::ShowText(const QString& text) {
    setText(text);
    // setText leaves the cursor at the end, which would scroll a long text to its tail.
    if (!hasFocus()) setCursorPosition(0);
}

CMyEdit::~CMyEdit() = default;

bool CMyEdit::Create(const QRect& rect, QWidget* parent, int id) {
    if (!parent) return false;
    setParent(parent);
    setGeometry(rect);
    SetDlgCtrlID(this, id);
    setFont(DefaultGuiFont());
    show();
    return true;
}

void CMyEdit::SetAllowedChars(const QString& text) {
    m_strAllowed = text;
    // Stays on from here, so an empty set refuses every printable character typed.
    m_bRestrict = true;
}

bool CMyEdit::OnChar(QChar ch) {
    if (m_bRestrict && ch.isPrint() && (m_strAllowed.isEmpty() || !m_strAllowed.contains(ch))) {
        QuorMessageBeep();
        return false;
    }
    return true;
}

void CMyEdit::keyPressEvent(QKeyEvent* e) {
    const QString t = e->text();
    const bool typed = t.size() == 1 && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (typed && !OnChar(t.at(0))) {
        // Accepted although refused, so that the key does not travel on to the parent window.
        e->accept();
        return;
    }
    BorderedEdit::keyPressEvent(e);
}
