/*
 * Fills a drop-down list with font faces and paints their names in their own fonts. Create places
 * the control and queues OnFillFonts; FillFontList then takes the entries from EnumerateFonts,
 * leaves out symbol fonts and those not marked as TrueType, and stores a QFont with the item. The
 * delegate for the open list and paintEvent for the closed one both read that stored font, so an
 * item added without it would not show its own face.
 */
#include "matchsheet/CFontCombo.h"

#include "matchsheet/ControlId.h"

#include <QFontDatabase>
#include <QPainter>
#include <QRawFont>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QStyledItemDelegate>

// Draws each face in itself at 9 points on the list's own colours; no focus frame.
class FontItemDelegate : public QStyledItemDelegate {
public:
    // The combo is the Qt parent and deletes the delegate; setItemDelegate does not take
    // ownership.
    explicit FontItemDelegate(CFontCombo* combo) : QStyledItemDelegate(combo), m_combo(combo) {}

    void paint(QPainter* p, const QStyleOptionViewItem& opt, const QModelIndex& index) const override {
        const bool selected = opt.state & QStyle::State_Selected;
        p->save();
        p->fillRect(opt.rect, selected ? m_combo->m_clrHilight : m_combo->m_clrBkgnd);
        p->setPen(selected ? m_combo->m_clrHilightText : m_combo->m_clrNormalText);
        if (index.row() >= 0) {
            QFont f = index.data(Qt::UserRole).value<QFont>();
            f.setPointSize(9);
            p->setFont(f);
            p->drawText(opt.rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                        index.data(Qt::DisplayRole).toString());
        }
        p->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& opt, const QModelIndex& index) const override {
        return QSize(QStyledItemDelegate::sizeHint(opt, index).width(), CFontCombo::kItemHeight);
    }

private:
    CFontCombo* m_combo;
};

CFontCombo::CFontCombo(QWidget* parent) : QComboBox(parent) {
    // The colours are read once, here. The delegate paints with these members and not with the
    // palette in its style option.
    const QPalette pal = palette();
    m_clrHilight = pal.color(QPalette::Highlight);
    m_clrNormalText = pal.color(QPalette::WindowText);
    m_clrHilightText = pal.color(QPalette::HighlightedText);
    m_clrBkgnd = pal.color(QPalette::Base);
    setEditable(false);
    setItemDelegate(new FontItemDelegate(this));
}

CFontCombo::~CFontCombo() = default;

bool CFontCombo::Create(const QRect& rect, QWidget* parent, int id) {
    if (!parent) return false;
    // Changing the parent hides a widget, hence the show() further down.
    setParent(parent);
    setGeometry(rect);
    SetDlgCtrlID(this, id);
    show();
    // The method is looked up by name at run time, so OnFillFonts must stay a slot of exactly this
    // name. IsFilled stays false until the event loop has delivered the call.
    QMetaObject::invokeMethod(this, "OnFillFonts", Qt::QueuedConnection);
    return true;
}

void CFontCombo::paintEvent(QPaintEvent*) {
    QStylePainter p(this);
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    p.drawComplexControl(QStyle::CC_ComboBox, opt);
    if (currentIndex() >= 0) {
        QFont f = currentData().value<QFont>();
        f.setPointSize(9);
        p.setFont(f);
    }
    p.drawControl(QStyle::CE_ComboBoxLabel, opt);
}

void CFontCombo::OnFillFonts() {
    FillFontList();
}

void CFontCombo::FillFontList() {
    FillFontList(EnumerateFonts());
}

void CFontCombo::FillFontList(const QList<FontEntry>& fonts) {
    clear();
    QStringList faces;
    // A face listed twice is added once. The sort below ignores case, so b, C, A becomes A, b, C.
    for (const FontEntry& e : fonts)
        if (e.trueType && !e.symbol && !faces.contains(e.face)) faces << e.face;
    faces.sort(Qt::CaseInsensitive);
    for (const QString& face : faces)
        addItem(face, QVariant::fromValue(QFont(face)));
    m_bFilled = true;
}

QList<CFontCombo::FontEntry> CFontCombo::EnumerateFonts() {
    QList<FontEntry> out;
    for (const QString& family : QFontDatabase::families()) {
        // Private families serve the system's own interface and are not meant to be offered for
        // choice.
        if (QFontDatabase::isPrivateFamily(family)) continue;
        FontEntry e;
        e.face = family;
        // A TrueType face carries its outlines in a "glyf" table. A name that stands for another face
        // (such as "Sans Serif") is no face of its own.
        const QRawFont raw = QRawFont::fromFont(QFont(family));
        // QRawFont describes the font really picked, so a different family name reveals a
        // substitute. A scalable font with CFF outlines has no glyf table and stays false here; it
        // is still returned, since the filtering is done in FillFontList.
        e.trueType = QFontDatabase::isSmoothlyScalable(family) && raw.isValid() &&
                     raw.familyName().compare(family, Qt::CaseInsensitive) == 0 &&
                     !raw.fontTable("glyf").isEmpty();
        e.symbol = QFontDatabase::writingSystems(family).contains(QFontDatabase::Symbol);
        out << e;
    }
    return out;
}
