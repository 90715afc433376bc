#pragma once

// A colour button: shows its colour as a swatch and lets the operator choose another with the
// platform's colour chooser. Colours are 0x00BBGGRR values.

#include "platform/DeviceContext.h"

#include <QAbstractButton>
#include <functional>

class CXColorPickerXP : public QAbstractButton {
    Q_OBJECT
public:
    explicit CXColorPickerXP(QWidget* parent = nullptr);

    ColorRef GetColor() const { return m_color; }
    void SetColor(ColorRef color);

    QSize sizeHint() const override;

    // The chooser: given the current colour and a title, true with the chosen one. Tests replace
    // it; empty restores QColorDialog. Returns the one it replaces.
    using Chooser = std::function<bool(ColorRef current, QWidget* parent, ColorRef& chosen)>;
    static Chooser SetChooser(Chooser chooser);

signals:
    void colorChanged(ColorRef color);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    void choose();

    ColorRef m_color = 0;
};
