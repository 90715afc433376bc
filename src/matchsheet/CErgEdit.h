#pragma once

#include "competition/CErgebnis.h"

#include <QFont>
#include <QRect>
#include <QStaticText>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <algorithm>

// The shot grid of the score dialog: one participant's shots as characters, ten cells to a row,
// each row's series sum beside it and the total below, with a caret between the cells. Typed
// characters set, delete or clear shots at the caret, keys move it or insert and delete cells, a
// click places it, and machine shots that no document took land at it. After every change it
// recomputes the result and feeds the live shot picture.
//
// Keys do not reach it by the ordinary path: the application's message filter hands them to
// HandleChar and HandleKeyDown while the grid has the focus.
class QPainter;

class CErgEdit : public QWidget {
    Q_OBJECT
public:
    explicit CErgEdit(QWidget* parent = nullptr);
    ~CErgEdit() override;

    // Font and metrics, the result's shot count (the score dialog's), the rectangles, caret 0.
    void Create(int shotCount);
    // The grid turned to a result with another shot count: as many cells, the caret kept within.
    void SetShotCount(int shotCount);

    bool HandleChar(unsigned ch, unsigned repeat, unsigned flags);
    bool HandleKeyDown(unsigned key, unsigned repeat, unsigned flags);
    // One machine shot at the caret. A caret at the end goes to the cell after the last shot;
    // false, and nothing changes, when there is none (the grid is full).
    bool AddShot(CSchuss shot);
    // After the result was replaced from outside: the caret goes after the last shot.
    void Refresh();
    // The caret index a click at (x, y) gives.
    int HitTest(int x, int y) const;
    // The shot the caret follows: the shot picture marks it.
    int GetActiveShotIndex() const { return std::max(m_nCaret - 1, 0); }
    int Caret() const { return m_nCaret; }
    bool HasFocus() const { return m_bHasFocus; }
    // The caret's rectangle in the grid's coordinates.
    QRect CaretRect() const;
    int CharWidth() const { return m_nCharWidth; }
    int LineHeight() const { return m_nLineHeight; }
    const QRect& GridRect() const { return m_rcGrid; }
    const QRect& EdgeRect() const { return m_rcEdge; }

    CErgebnis m_Result;
    QString m_strParticipantName;
    QString m_strTeamName;

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    // R: the rows of ten cells shown.
    int rows() const { return m_Result.CountedShots() / 10; }
    // m_rcEdge and m_rcGrid for the rows of the shot count.
    void setCellRects();
    void drawText(QPainter& p, int x, int y, const QString& text) const;
    void drawShotText(QPainter& p);
    void drawSums(QPainter& p);
    void updateCaret();
    void showCaretNow();
    void feedShotPicture();
    // Repaints at once, not at the next round of the event loop.
    void paintNow();

    int m_nLineHeight = 0;
    int m_nCharWidth = 0;
    QFont m_Font;
    QRect m_rcGrid;
    QRect m_rcEdge;
    int m_nOriginX = 4;
    int m_nOriginY = 9;
    QPoint m_ptCaret{2, 3};
    QString m_strShotText;
    int m_nCaret = 0;
    bool m_bHasFocus = false;
    bool m_bCaretOn = false; // the blinking caret's phase
    QTimer m_Blink;
    mutable QStaticText m_Glyphs[128]; // laid out once: the cells are drawn one character at a time
};
