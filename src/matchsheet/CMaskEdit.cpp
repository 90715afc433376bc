/*
 * Passes typed characters through a mask before they reach the edit. keyPressEvent drops or
 * forwards the key, CheckChar decides whether the character fits at the cursor, OnChar overwrites
 * one position, and SendChar types the separator that follows. m_strMask, m_strLiteral and
 * m_strShadow are indexed by the same cursor position, so their layouts have to agree. With
 * m_bUseMask off, characters go in unchecked.
 */
#include "matchsheet/CMaskEdit.h"

#include "platform/MessageBox.h"

#include <QKeyEvent>

namespace {
// ASCII digits only; QChar::isDigit would also take the digits of other scripts.
bool isDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}
bool inRange(QChar c, char lo, char hi) {
    return c >= QLatin1Char(lo) && c <= QLatin1Char(hi);
}
} // namespace

CMaskEdit::CMaskEdit(QWidget* parent) : BorderedEdit(parent) {}

CMaskEdit::~CMaskEdit() = default;

void CMaskEdit::keyPressEvent(QKeyEvent* e) {
    if (OnKeyDown(e)) {
        e->accept();
        return;
    }
    const QString t = e->text();
    // Enter and Escape are the dialog's OK and Cancel, not characters of the field: the edit's
    // default handling leaves them to the window around it.
    const bool dialogKey =
        e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Escape;
    if (t.size() == 1 && !dialogKey && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        OnChar(t.at(0), e);
        e->accept();
        return;
    }
    BorderedEdit::keyPressEvent(e);
}

bool CMaskEdit::OnKeyDown(QKeyEvent* e) {
    // Delete would pull the rest of the text to the left, off its mask positions.
    return m_bUseMask && (e->key() == Qt::Key_Insert || e->key() == Qt::Key_Delete);
}

void CMaskEdit::OnChar(QChar ch, QKeyEvent* e) {
    if (!m_bInternalChar && !CheckChar(ch)) return;
    if (m_bUseMask) {
        if (ch.isPrint()) {
            const int p = cursorPosition();
            setSelection(p, 1); // typing overwrites
            del();
            setShadowAt(p, ch);
        } else if (ch == QLatin1Char('\b')) {
            return;
        }
    }
    if (ch.isPrint())
        insert(QString(ch));
    else if (e)
        BorderedEdit::keyPressEvent(e);
    // A character from SendChar ends here, so one separator is typed at a time. With the literal
    // "__.__" a digit typed at 1 moves the cursor to 2, where the '.' is added, and the next digit
    // lands at 3.
    if (m_bInternalChar || !m_bUseMask) return;
    const int p = cursorPosition();
    if (p < m_strLiteral.size() && m_strLiteral.at(p) != QLatin1Char('_')) SendChar(m_strLiteral.at(p));
}

bool CMaskEdit::CheckChar(QChar ch) {
    if (!m_bUseMask || !ch.isPrint()) return true;
    int p = hasSelectedText() ? selectionStart() : cursorPosition();
    // This also drops the selection, so typing over selected text replaces its first position and
    // not the whole of it.
    setCursorPosition(p);
    if (p >= m_strMask.size()) {
        QuorMessageBeep();
        return false;
    }
    if (p < m_strLiteral.size() && m_strLiteral.at(p) != QLatin1Char('_')) {
        SendChar(m_strLiteral.at(p));
        // The separator has moved the cursor; the typed character is judged at the position behind
        // it.
        p = cursorPosition();
        if (p >= m_strMask.size()) {
            QuorMessageBeep();
            return false;
        }
    }
    if (m_strMask.at(p) == QLatin1Char('0') && !isDigit(ch)) {
        QuorMessageBeep();
        return false;
    }
    if (m_bIsDate) {
        // A day above 31 or a month above 12 cannot be typed (refused without a beep).
        if (p == 0 && !inRange(ch, '0', '3')) return false;
        // After a 3 a 2 is refused, after a 2 a 9 passes. The month works alike: 1 and then 3 is
        // refused.
        if (p == 1 && shadowAt(0) == QLatin1Char('3') && !inRange(ch, '0', '1')) return false;
        if (p == 3 && !inRange(ch, '0', '1')) return false;
        if (p == 4 && shadowAt(3) == QLatin1Char('1') && !inRange(ch, '0', '2')) return false;
    }
    return true;
}

void CMaskEdit::SendChar(QChar ch) {
    m_bInternalChar = true;
    OnChar(ch, nullptr);
    m_bInternalChar = false;
}

void CMaskEdit::setShadowAt(int pos, QChar ch) {
    // Fills the gap up to pos from the literal: an empty shadow, pos 4 and the literal "__.__"
    // give "__.__" before the last place is set.
    while (m_strShadow.size() <= pos)
        m_strShadow +=
            m_strShadow.size() < m_strLiteral.size() ? m_strLiteral.at(m_strShadow.size()) : QLatin1Char('_');
    m_strShadow[pos] = ch;
}

QChar CMaskEdit::shadowAt(int pos) const {
    return pos < m_strShadow.size() ? m_strShadow.at(pos) : QChar();
}
