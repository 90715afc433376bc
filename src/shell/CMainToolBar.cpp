/*
 * Builds the main toolbar from a fixed table of entries and a layout, which is a list of indexes
 * into that table. Customizing, resetting and restoring change the layout and end in rebuild,
 * which makes the buttons anew from the frame's actions. Until Init supplies the frame, rebuild
 * leaves the bar empty. SaveState and RestoreState carry the icon option and the layout as bytes
 * for the frame to store.
 */
#include "shell/CMainToolBar.h"

#include "platform/widgets/MDIFrameWnd.h"
#include "resources/Bitmaps.h"
#include "resources/CommandIds.h"
#include "resources/Menus.h"
#include "shell/CommandTexts.h"

#include <QAction>
#include <QDataStream>
#include <QIODevice>
#include <QMenu>
#include <QPixmap>
#include <QToolButton>

namespace {

// Cuts one square out of a horizontal strip: image 6 at size 24 starts at x = 144. Each strip is
// loaded once and kept.
QPixmap stripImage(unsigned bitmap, int image, int size) {
    InitBitmapResources();
    static QHash<unsigned, QPixmap> strips;
    auto it = strips.find(bitmap);
    if (it == strips.end()) it = strips.insert(bitmap, QPixmap::fromImage(LoadBitmap(bitmap)));
    return it->copy(image * size, 0, size, size);
}

} // namespace

// Layouts hold positions in this table, not image numbers: position 4 is Print, whose image is 6.
// Moving an entry changes the meaning of stored layouts, which the frame ignores only when the
// program version differs.
const std::vector<CMainToolBar::Button>& CMainToolBar::Buttons() {
    static const std::vector<Button> kButtons = {
        {0, ID_FILE_NEW, false},
        {1, ID_FILE_OPEN, true},
        {2, ID_FILE_SAVE, false},
        {-1, 0, false},
        {6, ID_FILE_PRINT, false},
        {7, ID_FILE_PRINT_PREVIEW, false},
        {-1, 0, false},
        {3, ID_EDIT_CUT, false},
        {4, ID_EDIT_COPY, false},
        {5, ID_EDIT_PASTE, false},
        {-1, 0, false},
        {9, ID_PICTURE_WINDOW, false},
        {13, ID_SHOOT_OFF, false},
        {-1, 0, false},
        {14, ID_START_PREPARATION, false},
        {15, ID_START_SIGHTING, false},
        {16, ID_START_COMPETITION, false},
        {17, ID_PAUSE_STOP, false},
        {-1, 0, false},
        {10, ID_PUBLISH, false},
        {12, ID_CONFIGURE_COMPETITION, false},
        {11, ID_CONFIGURE_SCORING_MACHINE, false},
        {-1, 0, false},
        {8, ID_APP_ABOUT, false},
    };
    return kButtons;
}

CMainToolBar::CMainToolBar(QWidget* parent) : QToolBar(parent) {
    setObjectName(QStringLiteral("MainToolBar"));
    setFloatable(false);
    // There is no frame yet, so this fills the layout and sets the icon size but adds no buttons.
    ResetLayout();
}

bool CMainToolBar::HasButtonText(unsigned command) {
    return command == ID_CONFIGURE_SCORING_MACHINE || command == ID_CONFIGURE_COMPETITION ||
           command == ID_PICTURE_WINDOW || command == ID_FILE_OPEN;
}

// With both sizes in one icon, Qt picks the fitting one, and SetIconOption has only to change the
// bar's icon size.
QIcon CMainToolBar::StripIcon(int image) {
    QIcon icon;
    icon.addPixmap(stripImage(IDB_TOOLBAR_SMALL, image, 16));
    icon.addPixmap(stripImage(IDB_TOOLBAR_LARGE, image, 24));
    return icon;
}

QIcon CMainToolBar::MenuStripIcon(int image) {
    return QIcon(stripImage(IDB_MENUIMAGES, image, 16));
}

// Prepares the action of each button in the table, shown or not, and then builds the bar. A text
// that is already set stays; the tool tip is replaced.
void CMainToolBar::Init(CMDIFrameWnd* frame) {
    m_pFrame = frame;
    for (const Button& b : Buttons()) {
        if (b.image < 0) continue;
        QAction* a = frame->CommandAction(b.command);
        a->setIcon(StripIcon(b.image));
        if (a->text().isEmpty()) a->setText(CommandTip(b.command));
        a->setToolTip(CommandTip(b.command));
    }
    m_nIconOption = 1;
    rebuild();
}

void CMainToolBar::SetIconOption(int option) {
    m_nIconOption = option ? 1 : 0;
    setIconSize(m_nIconOption ? QSize(24, 24) : QSize(16, 16));
}

// Drops indexes outside the table and keeps the rest in order. An empty layout gives an empty bar.
void CMainToolBar::SetLayout(const std::vector<int>& layout) {
    m_layout.clear();
    const int n = int(Buttons().size());
    for (int i : layout)
        if (i >= 0 && i < n) m_layout.push_back(i);
    rebuild();
}

void CMainToolBar::ResetLayout() {
    m_layout.clear();
    for (int i = 0; i < int(Buttons().size()); ++i)
        m_layout.push_back(i);
    rebuild();
}

// Clearing discards the buttons, and with them the recent-file menu, but not the frame's actions.
// Pointers to buttons must therefore not be kept across a rebuild.
void CMainToolBar::rebuild() {
    clear();
    SetIconOption(m_nIconOption);
    if (!m_pFrame) return;
    for (int index : m_layout) {
        const Button& b = Buttons()[size_t(index)];
        if (b.image < 0) {
            addSeparator();
            continue;
        }
        QAction* a = m_pFrame->CommandAction(b.command);
        addAction(a);
        auto* button = qobject_cast<QToolButton*>(widgetForAction(a));
        if (!button) continue;
        button->setToolButtonStyle(HasButtonText(b.command) ? Qt::ToolButtonTextBesideIcon
                                                            : Qt::ToolButtonIconOnly);
        if (b.dropDown && !button->menu()) {
            // The recent files, from the arrow beside the button.
            auto* menu = new QMenu(button);
            for (unsigned id = ID_FILE_MRU_FILE1; id <= ID_FILE_MRU_FILE4; ++id)
                menu->addAction(m_pFrame->CommandAction(id));
            m_pFrame->HookMenu(menu);
            button->setMenu(menu);
            // The button itself still runs its command; the arrow alone opens the menu.
            button->setPopupMode(QToolButton::MenuButtonPopup);
        }
    }
}

// Writes option, count and then the indexes as 32-bit integers: the initial layout of 24 entries
// takes 26 numbers, or 104 bytes. The fixed stream version keeps the format the same under later
// Qt versions.
QByteArray CMainToolBar::SaveState() const {
    QByteArray state;
    QDataStream out(&state, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_0);
    out << qint32(m_nIconOption) << qint32(m_layout.size());
    for (int i : m_layout)
        out << qint32(i);
    return state;
}

// Reads into locals and touches the members once everything has passed. Unlike SetLayout, it
// refuses the whole state for one bad index, such as 24 in a table of 0 to 23. Empty input fails
// at the first read.
bool CMainToolBar::RestoreState(const QByteArray& state) {
    QDataStream in(state);
    in.setVersion(QDataStream::Qt_6_0);
    qint32 option = 0, count = 0;
    in >> option >> count;
    if (in.status() != QDataStream::Ok || count < 0 || count > 1000 || (option != 0 && option != 1))
        return false;
    std::vector<int> layout;
    for (qint32 k = 0; k < count; ++k) {
        qint32 i = 0;
        in >> i;
        if (in.status() != QDataStream::Ok || i < 0 || i >= int(Buttons().size())) return false;
        layout.push_back(i);
    }
    // Set directly, because the rebuild inside SetLayout applies it.
    m_nIconOption = option;
    SetLayout(layout);
    return true;
}
