#pragma once

#include <QLineEdit>

// A line edit that draws the sheet's edit frame itself (a border, with or without the client edge).
class BorderedEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit BorderedEdit(QWidget* parent = nullptr);

    void SetEditBorder(bool border, bool clientEdge);
    bool HasBorder() const { return m_bBorder; }
    bool HasClientEdge() const { return m_bClientEdge; }

signals:
    // The edit lost the keyboard focus.
    void EditKillFocus(Qt::FocusReason reason);

protected:
    void focusOutEvent(QFocusEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    // The default painting, then the frame.
    virtual void OnPaint(QPaintEvent* e);

private:
    bool m_bBorder = true;
    bool m_bClientEdge = true;
};
