/*
 * Paints a button with a colour swatch and runs a chooser when it is clicked. A click goes through
 * choose to the chooser, and an accepted colour goes on to SetColor, which updates the tooltip,
 * repaints and emits the signal. The chooser is shared by every picker in the process, so
 * replacing it affects them all.
 */
#include "platform/widgets/CXColorPickerXP.h"

#include <QColorDialog>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <utility>

namespace {

QColor ToQColor(ColorRef c) {
    return QColor(RedOf(c), GreenOf(c), BlueOf(c));
}

bool DefaultChooser(ColorRef current, QWidget* parent, ColorRef& chosen) {
    const QColor c = QColorDialog::getColor(ToQColor(current), parent);
    if (!c.isValid()) return false;
    chosen = Rgb(c.red(), c.green(), c.blue());
    return true;
}

// A function-local static is built on first use, so SetChooser works however early it is called.
CXColorPickerXP::Chooser& TheChooser() {
    static CXColorPickerXP::Chooser chooser;
    return chooser;
}

} // namespace

CXColorPickerXP::CXColorPickerXP(QWidget* parent) : QAbstractButton(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    connect(this, &QAbstractButton::clicked, this, &CXColorPickerXP::choose);
}

void CXColorPickerXP::SetColor(ColorRef color) {
    color &= 0xFFFFFF;
    // An unchanged colour emits nothing, so a slot that sets the same colour again cannot start a
    // loop.
    if (color == m_color) return;
    m_color = color;
    // Red is the lowest byte of the value, so 0x000000FF gives "#FF0000".
    setToolTip(QStringLiteral("#%1%2%3")
                   .arg(RedOf(color), 2, 16, QLatin1Char('0'))
                   .arg(GreenOf(color), 2, 16, QLatin1Char('0'))
                   .arg(BlueOf(color), 2, 16, QLatin1Char('0'))
                   .toUpper());
    update();
    emit colorChanged(m_color);
}

QSize CXColorPickerXP::sizeHint() const {
    return QSize(60, 20);
}

CXColorPickerXP::Chooser CXColorPickerXP::SetChooser(Chooser chooser) {
    return std::exchange(TheChooser(), std::move(chooser));
}

void CXColorPickerXP::choose() {
    ColorRef chosen = m_color;
    // An empty function means the standard dialog. A cancelled choice returns false and leaves the
    // colour as it was.
    const bool ok = TheChooser() ? TheChooser()(m_color, this, chosen) : DefaultChooser(m_color, this, chosen);
    if (ok) SetColor(chosen);
}

void CXColorPickerXP::paintEvent(QPaintEvent*) {
    QStylePainter p(this);
    QStyleOptionButton opt;
    opt.initFrom(this);
    opt.state |= isDown() ? QStyle::State_Sunken : QStyle::State_Raised;
    p.drawControl(QStyle::CE_PushButtonBevel, opt);
    // The swatch, with a small drop-down mark at the right like a picker's.
    const QRect inner = rect().adjusted(4, 3, -14, -3);
    p.fillRect(inner, ToQColor(m_color));
    p.setPen(palette().color(QPalette::Shadow));
    p.drawRect(inner.adjusted(0, 0, -1, -1));
    // At a width of 60 the swatch covers x 4 to 45 and the arrow, centred on 51, spans 48 to 54,
    // so they don't overlap.
    const int cx = rect().right() - 8;
    const int cy = rect().center().y();
    QPolygon arrow;
    arrow << QPoint(cx - 3, cy - 1) << QPoint(cx + 3, cy - 1) << QPoint(cx, cy + 2);
    p.setBrush(palette().color(isEnabled() ? QPalette::ButtonText : QPalette::Mid));
    p.setPen(Qt::NoPen);
    p.drawPolygon(arrow);
    if (hasFocus()) {
        QStyleOptionFocusRect f;
        f.initFrom(this);
        f.rect = rect().adjusted(2, 2, -2, -2);
        p.drawPrimitive(QStyle::PE_FrameFocusRect, f);
    }
}
