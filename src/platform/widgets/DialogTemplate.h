#pragma once

#include "resources/DialogTemplates.h"

#include <QFont>
#include <QHash>
#include <QRect>
#include <QWidget>
#include <functional>
#include <vector>

// Lays a dialog template out as widgets at absolute positions: x * baseX / 4, y * baseY / 8,
// with the base units measured from the template's font.

struct DialogBaseUnits {
    int x = 0; // average character width
    int y = 0; // character cell height
};

// The template font: the face (substituted as the application maps it) at the point size, as a
// pixel height for the screen's logical resolution.
QFont DialogFont(const char* face, int pointSize);
DialogBaseUnits BaseUnitsOf(const QFont& font);
QRect DialogUnitsToPixels(const QRect& units, const DialogBaseUnits& base);
// The width a control needs to show its whole text in its font (labels that wrap: the width of
// their text on one line when it does not fit their height wrapped); 0 for a control without text.
int TextRoomNeeded(const DialogControl& control, const QWidget& widget);

// A button painted by its dialog (owner-drawn). A click is a click like on any push button.
class OwnerDrawButton : public QWidget {
    Q_OBJECT
public:
    using Painter = std::function<void(QPainter& painter, const QRect& rect)>;
    explicit OwnerDrawButton(QWidget* parent = nullptr);
    void SetPainter(Painter painter) { m_painter = std::move(painter); }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    Painter m_painter;
    bool m_bPressed = false;
};

// Makes the widget of a control; returns null to let the builder make its standard one.
using DialogControlFactory = std::function<QWidget*(const DialogControl& control, QWidget* parent)>;

class DialogLayout {
public:
    // Builds every control of the template into host, sizes host to the template (fixed unless
    // the template is resizable), sets its font and, for a top-level window, its caption and frame.
    // In a QDialog, the buttons 1 (OK) and 2 (Cancel) accept and reject it.
    DialogLayout(QWidget* host, const DialogTemplate& t, const DialogControlFactory& factory = {});

    QWidget* Item(int id) const { return m_items.value(id); }
    // The widget of the template's control at this index.
    QWidget* ControlAt(std::size_t index) const { return index < m_controls.size() ? m_controls[index] : nullptr; }
    template <typename T> T* Item(int id) const { return qobject_cast<T*>(Item(id)); }
    const DialogBaseUnits& BaseUnits() const { return m_base; }
    QRect ToPixels(int x, int y, int cx, int cy) const {
        return DialogUnitsToPixels(QRect(x, y, cx, cy), m_base);
    }
    // The client size of the template in pixels.
    QSize Size() const { return m_size; }

private:
    QWidget* make(const DialogControl& c, QWidget* host, const DialogControlFactory& factory);

    DialogBaseUnits m_base;
    QSize m_size;
    QHash<int, QWidget*> m_items;
    std::vector<QWidget*> m_controls;
};

// The control with this id in a window built from a template (its property "controlId").
QWidget* DialogItem(const QWidget* host, int id);
