/*
 * Builds live Qt widgets from a static dialog template. The DialogLayout constructor does the work
 * in one pass: it measures the template font, sizes the host, makes the controls in template
 * order, widens those whose text needs more room, and connects buttons 1 and 2 when the host is a
 * QDialog. The base units must be known before the first control is placed, since positions and
 * sizes are scaled by them. Each widget also carries its id as a property, so DialogItem can find
 * it from the host without the DialogLayout object.
 */
#include "platform/widgets/DialogTemplate.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QtMath>

namespace {

// Written on every control, also on those with id -1, which get no object name and no entry in
// m_items.
const char* const kIdProperty = "controlId";

// A null pointer gives an empty string, so a template may leave a text out.
QString text(const char* utf8) {
    return QString::fromUtf8(utf8 ? utf8 : "");
}

int logicalDpi() {
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? qRound(s->logicalDotsPerInchY()) : 96;
}

// The text as shown: mnemonic marks taken out.
QString shownText(const char* utf8) {
    QString t = text(utf8);
    // A doubled mark stands for a real ampersand, so it is parked as \x01 while the single marks
    // are removed: "Save && &Quit" ends as "Save & Quit".
    t.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    t.remove(QLatin1Char('&'));
    t.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return t;
}

int widestLine(const QFontMetrics& fm, const QString& t) {
    int widest = 0;
    for (const QString& line : t.split(QLatin1Char('\n')))
        widest = qMax(widest, fm.horizontalAdvance(line));
    return widest;
}

int widestWord(const QFontMetrics& fm, const QString& t) {
    int widest = 0;
    for (const QString& word : t.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        widest = qMax(widest, fm.horizontalAdvance(word));
    return widest;
}

// The templates were laid out for the fonts of another system; measured in the fonts here, a text
// can need more room than its control has. Such a control grows to the right as far as the next
// control beside it, the group box around it or the dialog's edge allow.
void widenToTexts(const DialogTemplate& t, const std::vector<QWidget*>& widgets, QSize host,
                  const DialogBaseUnits& base) {
    // With a base width of 8 the gap is 2 pixels and the edge 8; the minimums 2 and 4 hold for
    // very narrow fonts.
    const int gap = qMax(2, base.x / 4);  // one dialog unit
    const int edge = qMax(4, base.x);     // four dialog units
    // Controls are handled in template order against the current geometry, so one that has already
    // grown limits the later ones at its new width.
    for (std::size_t i = 0; i < widgets.size(); ++i) {
        QWidget* w = widgets[i];
        const int need = TextRoomNeeded(t.controls[i], *w);
        const QRect r = w->geometry();
        if (need <= r.width()) continue;
        int limit = host.width() - edge;
        for (std::size_t j = 0; j < widgets.size(); ++j) {
            if (j == i) continue;
            const QRect o = widgets[j]->geometry();
            if (o.contains(r)) {
                // Being inside another control, this one must stop short of that control's right
                // border. right() is the last pixel inside, hence the + 1.
                limit = qMin(limit, o.right() + 1 - edge);
            } else if (o.top() <= r.bottom() && o.bottom() >= r.top() && o.left() > r.left()) {
                // Counts for controls that share at least one pixel row and start further right.
                // With r at x 10, a neighbour at x 75 and a gap of 2, the limit is 73 and the
                // width can reach 63.
                limit = qMin(limit, o.left() - gap);
            }
        }
        const int width = qMin(need, limit - r.left());
        // The limit can lie below the present width; the control then keeps its size, so this step
        // never shrinks anything.
        if (width > r.width()) w->resize(width, r.height());
    }
}

} // namespace

// Measures by control kind, in the widget's own font. Kinds without a case, such as edits and
// lists, give 0, which widenToTexts reads as "fits already".
int TextRoomNeeded(const DialogControl& c, const QWidget& w) {
    const QString t = shownText(c.text);
    if (t.trimmed().isEmpty()) return 0;
    const QFontMetrics fm(w.font());
    switch (c.kind) {
    case DLG_CHECKBOX:
    case DLG_RADIOBUTTON:
        return w.sizeHint().width(); // the box, its spacing and the text
    case DLG_PUSHBUTTON:
    case DLG_DEFPUSHBUTTON: {
        // The text inside the frame with a little air; the style's minimum width does not count.
        int frame = w.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &w) + 2;
        // A default button is drawn with an extra indicator around it, which takes room on both
        // sides as the frame does.
        if (c.kind == DLG_DEFPUSHBUTTON) frame += w.style()->pixelMetric(QStyle::PM_ButtonDefaultIndicator, nullptr, &w);
        return widestLine(fm, t) + 2 * frame;
    }
    case DLG_GROUPBOX:
        return fm.horizontalAdvance(t) + 2 * fm.averageCharWidth() + 4; // the title beside its frame
    case DLG_LTEXT:
    case DLG_CTEXT:
    case DLG_RTEXT: {
        const auto* label = qobject_cast<const QLabel*>(&w);
        // A factory may have made something other than a QLabel for a static text; there are no
        // label margins to measure then.
        if (!label) return 0;
        const QMargins m = label->contentsMargins();
        const int frame = m.left() + m.right() + 2 * label->margin();
        const int line = widestLine(fm, t) + frame;
        // A wrapping text fits when its lines fit the height and no word is wider than the label.
        if (label->wordWrap() && line > w.width() && widestWord(fm, t) + frame <= w.width() &&
            label->heightForWidth(w.width()) <= w.height())
            return w.width();
        return line;
    }
    default:
        return 0;
    }
}

QFont DialogFont(const char* face, int pointSize) {
    QFont f(text(face));
    // "MS Shell Dlg" and "MS Sans Serif" are the system's dialog faces.
    if (f.family().isEmpty()) f = QFont();
    // Points become pixels at 72 to the inch, and the + 36 rounds to the nearest: 8 points at 96
    // dpi give (768 + 36) / 72 = 11. The lower bound keeps the size valid, as Qt wants a pixel
    // size above zero.
    f.setPixelSize(qMax(1, (pointSize * logicalDpi() + 36) / 72));
    return f;
}

DialogBaseUnits BaseUnitsOf(const QFont& font) {
    // The cell height as the system's text metrics give it: ascent and descent each rounded up.
    const QFontMetricsF fm(font);
    const int width =
        qCeil(fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")));
    // The average width of the 52 letters, rounded in integers: a width of 340 gives 340 / 26 =
    // 13, then (13 + 1) / 2 = 7.
    return {(width / 26 + 1) / 2, qCeil(fm.ascent()) + qCeil(fm.descent())};
}

// Both edges are converted and the size is their difference, so controls that touch in dialog
// units also touch in pixels. With a base width of 7, x 1 and width 2 give 1 to 5, exactly where a
// neighbour at x 3 starts; converting the width alone would give 3 and leave a gap.
QRect DialogUnitsToPixels(const QRect& u, const DialogBaseUnits& b) {
    const int left = u.x() * b.x / 4;
    const int top = u.y() * b.y / 8;
    const int right = (u.x() + u.width()) * b.x / 4;
    const int bottom = (u.y() + u.height()) * b.y / 8;
    return QRect(left, top, right - left, bottom - top);
}

OwnerDrawButton::OwnerDrawButton(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    // Qt does not clear the background before painting, so the painter function has to cover the
    // whole rectangle.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void OwnerDrawButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (m_painter) m_painter(p, rect());
}

void OwnerDrawButton::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) m_bPressed = true;
}

// A click needs both press and release of the left button inside the widget; a release outside
// just disarms it.
void OwnerDrawButton::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && m_bPressed) {
        m_bPressed = false;
        if (rect().contains(e->position().toPoint())) emit clicked();
    }
}

void OwnerDrawButton::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Space || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        emit clicked();
    else
        QWidget::keyPressEvent(e);
}

// The standard widgets are children of host, which deletes them; m_items and m_controls hold plain
// pointers that are usable while host lives.
DialogLayout::DialogLayout(QWidget* host, const DialogTemplate& t, const DialogControlFactory& factory) {
    const QFont font = DialogFont(t.fontFace, t.pointSize);
    // The children inherit this font, so the texts are later measured in the same font as the base
    // units.
    host->setFont(font);
    // Tests find a template's window as "dlg<id>" and its controls as "ctl<id>".
    if (host->objectName().isEmpty()) host->setObjectName(QStringLiteral("dlg%1").arg(t.id));
    m_base = BaseUnitsOf(font);
    // For example, 200 units wide at a base width of 6 make 300 pixels.
    m_size = DialogUnitsToPixels(QRect(0, 0, t.cx, t.cy), m_base).size();
    if (!(t.style & DLGW_CHILD)) {
        host->setWindowTitle(text(t.caption));
        Qt::WindowFlags flags = Qt::Dialog;
        if (t.style & DLGW_CAPTION) {
            flags |= Qt::WindowTitleHint;
            if (t.style & DLGW_SYSMENU) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
            if (t.style & DLGW_MINMAXBOX) flags |= Qt::WindowMinMaxButtonsHint;
        } else {
            flags |= Qt::FramelessWindowHint;
        }
        // Replaces all flags at once. Qt hides a visible window when its flags change, so the
        // layout belongs before the host is shown.
        host->setWindowFlags(flags);
    }
    if (t.style & DLGW_SIZING)
        host->resize(m_size);
    else
        host->setFixedSize(m_size);

    // The group that the next radio button joins. Static texts between radio buttons keep it, any
    // other control ends it, and DLGS_GROUP starts a new one: radio, text, radio share one group,
    // radio, edit, radio make two.
    QButtonGroup* radios = nullptr;
    QWidget* pendingBuddy = nullptr;
    for (const DialogControl& c : t.controls) {
        QWidget* w = make(c, host, factory);
        // Added without condition, so that an index here is the index in t.controls; widenToTexts
        // and ControlAt rely on it.
        m_controls.push_back(w);
        w->setGeometry(ToPixels(c.x, c.y, c.cx, c.cy));
        if (c.kind == DLG_DROPDOWNLIST || c.kind == DLG_COMBOBOX) // cy is the open list's height
            w->resize(w->width(), w->sizeHint().height());
        w->setProperty(kIdProperty, c.id);
        if (c.id != -1) {
            w->setObjectName(QStringLiteral("ctl%1").arg(c.id));
            // With duplicate ids the first control in the template is the one Item() returns.
            if (!m_items.contains(c.id)) m_items.insert(c.id, w);
        }
        if (c.style & DLGS_HIDDEN) w->hide();
        if (c.style & DLGS_DISABLED) w->setEnabled(false);
        // Taken out of the tab order but still focusable, so a mnemonic label before it can have
        // it as its buddy.
        if (c.style & DLGS_NOTABSTOP) w->setFocusPolicy(Qt::ClickFocus);
        // Later siblings lie on top of earlier ones, so a box listed after its contents would
        // cover them.
        if (c.kind == DLG_GROUPBOX || c.kind == DLG_FRAME) w->lower();

        if (auto* radio = qobject_cast<QRadioButton*>(w)) {
            if (!radios || (c.style & DLGS_GROUP)) radios = new QButtonGroup(host);
            radios->addButton(radio);
        } else if (c.kind != DLG_LTEXT && c.kind != DLG_CTEXT && c.kind != DLG_RTEXT) {
            radios = nullptr;
        }
        // A static text's mnemonic moves the focus to the control after it.
        if (pendingBuddy && w->focusPolicy() != Qt::NoFocus) {
            static_cast<QLabel*>(pendingBuddy)->setBuddy(w);
            pendingBuddy = nullptr;
        }
        // Comes after the buddy step, so that a label is not considered as its own buddy. A second
        // label with a mnemonic replaces one still waiting.
        if (auto* label = qobject_cast<QLabel*>(w); label && label->text().contains(QLatin1Char('&')))
            pendingBuddy = label;
    }

    // Needs every control in place, as each one is limited by its neighbours.
    widenToTexts(t, m_controls, m_size, m_base);

    if (auto* dialog = qobject_cast<QDialog*>(host)) {
        for (int id : {1, 2}) {
            // A missing button is null here, and both casts below then give null, so nothing is
            // connected.
            QWidget* w = Item(id);
            auto done = [dialog, id] { id == 1 ? dialog->accept() : dialog->reject(); };
            if (auto* b = qobject_cast<QPushButton*>(w))
                QObject::connect(b, &QPushButton::clicked, dialog, done);
            else if (auto* o = qobject_cast<OwnerDrawButton*>(w))
                QObject::connect(o, &OwnerDrawButton::clicked, dialog, done);
        }
    }
}

// The factory goes first; when it is empty or returns null, the standard widget for the kind is
// made.
QWidget* DialogLayout::make(const DialogControl& c, QWidget* host, const DialogControlFactory& factory) {
    if (factory)
        if (QWidget* w = factory(c, host)) {
            // A widget made without a parent is adopted, so that host shows and deletes it.
            if (!w->parentWidget()) w->setParent(host);
            return w;
        }
    const QString t = text(c.text);
    switch (c.kind) {
    case DLG_PUSHBUTTON:
    case DLG_DEFPUSHBUTTON: {
        auto* b = new QPushButton(t, host);
        // In a QDialog a push button is auto-default from the start and would take Enter while
        // focused; the template alone names the default button.
        b->setAutoDefault(false);
        b->setDefault(c.kind == DLG_DEFPUSHBUTTON);
        return b;
    }
    case DLG_OWNERDRAWBUTTON:
        return new OwnerDrawButton(host);
    case DLG_LTEXT:
    case DLG_CTEXT:
    case DLG_RTEXT: {
        auto* l = new QLabel(t, host);
        // Keeps text that looks like markup from being read as rich text.
        l->setTextFormat(Qt::PlainText);
        l->setWordWrap(!(c.style & DLGS_NOWRAP));
        const Qt::Alignment h =
            c.kind == DLG_CTEXT ? Qt::AlignHCenter : (c.kind == DLG_RTEXT ? Qt::AlignRight : Qt::AlignLeft);
        l->setAlignment(h | Qt::AlignTop);
        if (c.style & DLGS_BORDER) l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        return l;
    }
    case DLG_EDIT: {
        if (c.style & DLGS_MULTILINE) {
            auto* e = new QPlainTextEdit(t, host);
            e->setReadOnly(c.style & DLGS_READONLY);
            // Tab moves to the next control instead of typing a tab into the text.
            e->setTabChangesFocus(true);
            return e;
        }
        auto* e = new QLineEdit(t, host);
        e->setReadOnly(c.style & DLGS_READONLY);
        if (c.style & DLGS_PASSWORD) e->setEchoMode(QLineEdit::Password);
        if (c.style & DLGS_NUMBER) e->setInputMethodHints(Qt::ImhDigitsOnly);
        return e;
    }
    case DLG_CHECKBOX:
        return new QCheckBox(t, host);
    case DLG_RADIOBUTTON:
        return new QRadioButton(t, host);
    case DLG_GROUPBOX:
        return new QGroupBox(t, host);
    case DLG_DROPDOWNLIST:
    case DLG_COMBOBOX: {
        auto* b = new QComboBox(host);
        b->setEditable(c.kind == DLG_COMBOBOX);
        // The template's initial items, one a line.
        if (!t.isEmpty()) b->addItems(t.split(QLatin1Char('\n')));
        // The open height in dialog units at about 10 a row: a cy of 80 shows 8 rows, and 30 is
        // raised to 5.
        b->setMaxVisibleItems(qMax(5, c.cy / 10));
        return b;
    }
    case DLG_LISTBOX: {
        auto* l = new QListWidget(host);
        l->setSortingEnabled(c.style & DLGS_SORT);
        return l;
    }
    case DLG_FRAME: {
        auto* f = new QFrame(host);
        // A side of at most one unit makes a line; the height is tested first, so 1 by 1 becomes a
        // horizontal one.
        f->setFrameStyle((c.cy <= 1 ? QFrame::HLine : (c.cx <= 1 ? QFrame::VLine : QFrame::Box)) |
                         QFrame::Sunken);
        return f;
    }
    case DLG_CUSTOM:
        break;
    }
    // An empty widget keeps the place, id and index of a custom control that no factory made.
    auto* w = new QWidget(host);
    return w;
}

// Looks at direct children only. An unset property also converts to 0, so the isValid test keeps
// unmarked children from matching id 0.
QWidget* DialogItem(const QWidget* host, int id) {
    for (QWidget* w : host->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (w->property(kIdProperty).toInt() == id && w->property(kIdProperty).isValid()) return w;
    return nullptr;
}
