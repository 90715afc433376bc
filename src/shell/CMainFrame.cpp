/*
 * Runs the main window around the MDI area: it ties command numbers to handlers, builds menus,
 * shortcuts and bars, keeps their layout between runs, and takes in closing, dropped files and
 * scoring transfers. The constructor maps the commands; OnCreate then makes the bars and what
 * leans on them. Menus and shortcuts work through the action that CommandAction gives for a
 * command number, so texts, icons and key bindings meet in one place. A close must first pass
 * RefuseCloseWhileScoring, and only an accepted one stores the layout.
 */
#include "shell/CMainFrame.h"

#include "competition/CZudDoc.h"
#include "competition/CAwg.h"
#include "competition/TransferRouting.h"
#include "machinelink/CComm.h"
#include "platform/MessageBox.h"
#include "platform/Profile.h"
#include "platform/widgets/WinApp.h"
#include "resources/Bitmaps.h"
#include "resources/CommandIds.h"
#include "resources/Menus.h"
#include "resources/StringTable.h"
#include "shell/CMainToolBar.h"
#include "shell/CommandTexts.h"
#include "shell/CMyStatusBar.h"
#include "shell/CZudApp.h"
#include "platform/ProgramVersion.h"
#include "shell/ShellIds.h"
#include "shell/ToolbarCustomizeDlg.h"
#include "shell/WindowListDlg.h"

#include <QAction>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDragEnterEvent>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMimeData>
#include <QThread>
#include <QToolButton>
#include <QUrl>
#include <cstdio>

namespace {

// Each section carries its own Version entry, so loadBarState accepts or ignores the two
// independently.
const char* const kToolbarSection = "MainToolbarState2";
const char* const kRebarSection = "RebarState";

} // namespace

CMainFrame::CMainFrame() {
    setObjectName(QStringLiteral("MainFrame"));
    InitBitmapResources();
    SetTitle(LoadResString(IDS_APP_TITLE));
    MdiArea()->setBackground(QColor(128, 128, 128));
    MdiArea()->setActivationOrder(QMdiArea::ActivationHistoryOrder);

    // The handlers read the bar pointers when they run, not here: the bars do not exist until
    // OnCreate.
    MapCommand(ID_VIEW_LOCK_TOOLBARS, [this] { OnLockToolbars(); });
    MapUpdate(ID_VIEW_LOCK_TOOLBARS, [this](CCmdUI& ui) { OnUpdateLockToolbars(ui); });
    MapCommand(ID_VIEW_LARGE_ICONS, [this] { OnLargeIcons(); });
    MapUpdate(ID_VIEW_LARGE_ICONS, [this](CCmdUI& ui) { OnUpdateLargeIcons(ui); });
    MapCommand(ID_VIEW_CUSTOMIZE, [this] { OnCustomizeToolbar(); });
    MapCommand(ID_VIEW_TOOLBAR, [this] { m_wndToolBar->setVisible(!m_wndToolBar->isVisible()); });
    MapUpdate(ID_VIEW_TOOLBAR,
              [this](CCmdUI& ui) { ui.SetCheck(m_wndToolBar && m_wndToolBar->isVisible()); });
    MapCommand(ID_VIEW_STATUS_BAR, [this] { m_wndStatusBar->setVisible(!m_wndStatusBar->isVisible()); });
    MapUpdate(ID_VIEW_STATUS_BAR,
              [this](CCmdUI& ui) { ui.SetCheck(m_wndStatusBar && m_wndStatusBar->isVisible()); });
    MapCommand(ID_WINDOW_CASCADE, [this] { MdiArea()->cascadeSubWindows(); });
    MapCommand(ID_WINDOW_TILE_HORZ, [this] { MdiArea()->tileSubWindows(); });
    MapCommand(ID_WINDOW_MANAGER, [this] { OnWindowManager(); });
    // These three act on existing windows, so they are greyed while the MDI area is empty.
    for (unsigned id :
         {unsigned(ID_WINDOW_CASCADE), unsigned(ID_WINDOW_TILE_HORZ), unsigned(ID_WINDOW_MANAGER)})
        MapUpdate(id, [this](CCmdUI& ui) { ui.Enable(!MdiArea()->subWindowList().isEmpty()); });
    for (unsigned id : {ID_HELP_FINDER, ID_HELP, ID_CONTEXT_HELP, ID_DEFAULT_HELP})
        MapCommand(id, [this] { OnHelp(); });
}

CMainFrame::~CMainFrame() {
    // The receiver thread must not hand a transfer to a window that is gone.
    theComm.SetPacketReceiver(nullptr);
}

void CMainFrame::InstallIcon() {
    // Up to 128 pixels: a window manager shows no larger one, and each size is decoded and copied
    // into every top-level window's icon property.
    QIcon icon;
    for (int size : {16, 32, 48, 128})
        icon.addPixmap(QPixmap::fromImage(LoadPicture(IconPath(size))));
    setWindowIcon(icon);
}

// The order matters: loadBarState needs the finished toolbar, and setMenuImages finds only actions
// that already exist, so it follows the menus and accelerators. The window position is restored
// last, once the bars are in place.
int CMainFrame::OnCreate() {
    const QString bandTitle = LoadResString(IDS_TOOLBAR_TITLE);

    m_wndToolBar = new CMainToolBar(this);
    m_wndToolBar->setWindowTitle(bandTitle);
    addToolBarBreak(Qt::TopToolBarArea);
    addToolBar(Qt::TopToolBarArea, m_wndToolBar);
    m_wndToolBar->Init(this);

    m_wndStatusBar = new CMyStatusBar(this);
    setStatusBar(m_wndStatusBar);

    buildMenus();
    buildAccelerators();
    loadBarState();
    setMenuImages();

    m_PositionStore.Init(this, QStringLiteral("MainPosition"));
    m_PositionStore.Restore(SWP_NOACTIVATE, 20, 20, 640, 525);
    WindowPositionStore::SetMainWindow(this);
    return 0;
}

// Walks the flat list with a stack of the popups still open. An entry belongs to the popup on top;
// a popup met while the stack is empty goes on the menu bar. MENU_END pops one level, and a
// MENU_END with nothing open ends the list, so popup, item, end, end gives one menu with one item.
// Items and separators must stand inside a popup, because open.back() needs an entry.
void CMainFrame::buildMenus() {
    const MenuEntry* e = FindMenu(IDR_MAINFRAME);
    std::vector<QMenu*> open;
    for (; e && !(e->kind == MENU_END && open.empty()); ++e) {
        const QString text = QString::fromUtf8(e->text);
        switch (e->kind) {
        case MENU_POPUP: {
            QMenu* menu = open.empty() ? menuBar()->addMenu(text) : open.back()->addMenu(text);
            open.push_back(menu);
            break;
        }
        case MENU_SEPARATOR:
            open.back()->addSeparator();
            break;
        case MENU_ITEM: {
            QAction* a = CommandAction(e->id);
            // The recent file entries keep the text their action already has; the template's text
            // would overwrite it.
            if (!(e->id >= ID_FILE_MRU_FIRST && e->id <= ID_FILE_MRU_LAST)) a->setText(text);
            a->setStatusTip(CommandPrompt(e->id));
            // A tool tip that differs from the action's text was set on purpose and stays.
            if (a->toolTip().isEmpty() || a->toolTip() == a->text()) a->setToolTip(CommandTip(e->id));
            open.back()->addAction(a);
            // The window menu is recognised by holding this command, not by its position or
            // caption.
            if (e->id == ID_WINDOW_MANAGER) m_pWindowMenu = open.back();
            break;
        }
        case MENU_END:
            HookMenu(open.back());
            open.pop_back();
            break;
        }
    }
    for (const CMainToolBar::Button& b : CMainToolBar::Buttons())
        if (CMainToolBar::HasButtonText(b.command)) CommandAction(b.command)->setIconText(CommandTip(b.command));
    // The list is made anew at each opening, so it follows windows opened, closed or renamed
    // since.
    if (m_pWindowMenu)
        connect(m_pWindowMenu, &QMenu::aboutToShow, this, [this] { fillWindowList(m_pWindowMenu); });
}

// Collects the keys by command first, because setShortcuts replaces an action's whole list: two
// rows with the same id must arrive in one call, or only the last would work.
void CMainFrame::buildAccelerators() {
    std::map<unsigned, QList<QKeySequence>> keys;
    for (const AcceleratorEntry* a = FindAccelerators(IDR_MAINFRAME); a && a->keys; ++a)
        keys[a->id].append(QKeySequence(QLatin1String(a->keys)));
    for (const auto& [id, list] : keys) {
        QAction* a = CommandAction(id);
        a->setShortcuts(list);
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a); // also where no menu shows it
    }
}

void CMainFrame::setMenuImages() {
    // The second number is the image's place in the strip, counted from 0. A new command's image
    // must go at the place named here, and moving an image means changing its number.
    static const std::pair<unsigned, int> kToolbarImages[] = {
        {ID_FILE_NEW, 0},
        {ID_FILE_OPEN, 1},
        {ID_FILE_SAVE, 2},
        {ID_EDIT_CUT, 3},
        {ID_EDIT_COPY, 4},
        {ID_EDIT_PASTE, 5},
        {ID_FILE_PRINT, 6},
        {ID_FILE_PRINT_PREVIEW, 7},
        {ID_APP_ABOUT, 8},
        {ID_PICTURE_WINDOW, 9},
        {ID_PUBLISH, 10},
        {ID_CONFIGURE_SCORING_MACHINE, 11},
        {ID_CONFIGURE_COMPETITION, 12},
        {ID_SHOOT_OFF, 13},
        {ID_START_PREPARATION, 14},
        {ID_START_SIGHTING, 15},
        {ID_START_COMPETITION, 16},
        {ID_PAUSE_STOP, 17},
    };
    static const std::pair<unsigned, int> kMenuImages[] = {
        {ID_WINDOW_NEW, 0}, {ID_WINDOW_CASCADE, 1}, {ID_WINDOW_TILE_HORZ, 2}, {ID_WINDOW_MANAGER, 3},
        {ID_EDIT_UNDO, 4},  {ID_EDIT_REDO, 5},      {ID_EDIT_FIND, 6},
    };
    for (const auto& [id, image] : kToolbarImages)
        if (QAction* a = FindCommandAction(id)) a->setIcon(CMainToolBar::StripIcon(image));
    for (const auto& [id, image] : kMenuImages)
        if (QAction* a = FindCommandAction(id)) a->setIcon(CMainToolBar::MenuStripIcon(image));
}

// Entries made by an earlier call, the separator included, are known by their property and deleted
// first; the menu's fixed items lack it and stay.
void CMainFrame::fillWindowList(QMenu* menu) {
    for (QAction* a : menu->actions())
        if (a->property("quorWindowEntry").toBool()) delete a;
    const QList<QMdiSubWindow*> windows = MdiArea()->subWindowList();
    if (windows.isEmpty()) return;
    menu->addSeparator()->setProperty("quorWindowEntry", true);
    int n = 0;
    for (QMdiSubWindow* w : windows) {
        // Nine at most, since each entry's mnemonic is a single digit, &1 to &9.
        if (++n > 9) break;
        QAction* a = menu->addAction(QStringLiteral("&%1 %2").arg(n).arg(w->windowTitle()));
        a->setProperty("quorWindowEntry", true);
        a->setCheckable(true);
        a->setChecked(w == MdiArea()->activeSubWindow());
        // The window may be destroyed before the entry is chosen; the QPointer is then null and
        // the click does nothing.
        QPointer<QMdiSubWindow> target(w);
        connect(a, &QAction::triggered, this, [this, target] {
            if (target) MdiArea()->setActiveSubWindow(target);
        });
    }
}

// The recent files popup hangs on the toolbar's open button. The result is null before the toolbar
// exists and also while that button is not on it, so callers must check.
QMenu* CMainFrame::RecentPopup() const {
    auto* button =
        m_wndToolBar
            ? qobject_cast<QToolButton*>(m_wndToolBar->widgetForAction(FindCommandAction(ID_FILE_OPEN)))
            : nullptr;
    return button ? button->menu() : nullptr;
}

void CMainFrame::OnToolbarDropDown() {
    auto* button = qobject_cast<QToolButton*>(m_wndToolBar->widgetForAction(FindCommandAction(ID_FILE_OPEN)));
    if (button && button->menu()) button->menu()->popup(button->mapToGlobal(button->rect().bottomLeft()));
}

// Sets the flag and the toolbar together; loading and the menu command both come through here so
// that the check mark matches what the user can move.
void CMainFrame::setLocked(bool locked) {
    m_bLocked = locked;
    m_wndToolBar->setMovable(!locked);
}

void CMainFrame::OnLockToolbars() {
    setLocked(!m_bLocked);
}

void CMainFrame::OnUpdateLockToolbars(CCmdUI& cmdUI) {
    cmdUI.SetCheck(m_bLocked ? 1 : 0);
}

// Option 0 means large icons, which is why the update handler checks the item at 0. Any other
// value switches back to 0.
void CMainFrame::OnLargeIcons() {
    m_wndToolBar->SetIconOption(m_wndToolBar->GetIconOption() ? 0 : 1);
}

void CMainFrame::OnUpdateLargeIcons(CCmdUI& cmdUI) {
    cmdUI.SetCheck(m_wndToolBar->GetIconOption() == 0 ? 1 : 0);
}

void CMainFrame::OnCustomizeToolbar() {
    ToolbarCustomizeDlg dlg(m_wndToolBar, this);
    dlg.exec();
}

void CMainFrame::OnWindowManager() {
    WindowListDlg dlg(MdiArea(), this);
    dlg.exec();
}

void CMainFrame::OnHelp() {
    const QString path = CZudApp::HelpFilePath();
    // The tests run left to right, so the desktop is asked to open only a file that exists; a
    // failure at any step ends in the same message.
    if (path.isEmpty() || !QFileInfo(path).isFile() || !QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        QuorMessageBox(IDS_FAILED_TO_LAUNCH_HELP, MB_OK | MB_ICONEXCLAMATION);
}

// Replaces the menu Qt would offer on a right click on the bars. The 0 in the list stands for a
// separator, and UpdateCommand sets each item's check mark and state before the menu is seen.
QMenu* CMainFrame::createPopupMenu() {
    auto* menu = new QMenu(this);
    for (unsigned id :
         {unsigned(ID_VIEW_TOOLBAR), unsigned(ID_VIEW_STATUS_BAR), 0u, unsigned(ID_VIEW_LOCK_TOOLBARS),
          unsigned(ID_VIEW_LARGE_ICONS), unsigned(ID_VIEW_CUSTOMIZE)}) {
        if (id == 0) {
            menu->addSeparator();
            continue;
        }
        menu->addAction(CommandAction(id));
        UpdateCommand(id);
    }
    return menu;
}

void CMainFrame::loadBarState() {
    const QString tb = QLatin1String(kToolbarSection), rb = QLatin1String(kRebarSection);
    // A layout stored by another program version is ignored.
    if (Profile::GetProfileInt(tb, QStringLiteral("Version"), -1) == g_nVersion)
        m_wndToolBar->RestoreState(Profile::GetProfileBinary(tb, QStringLiteral("ToolbarStateInfo")));
    // A missing Version reads as -1 and so counts as another version. The toolbar's own state
    // comes first, then the arrangement of the bars, then the lock, which setLocked applies to the
    // toolbar as well as to the flag.
    if (Profile::GetProfileInt(rb, QStringLiteral("Version"), -1) == g_nVersion) {
        restoreState(Profile::GetProfileBinary(rb, QStringLiteral("BandStateInfo")), g_nVersion);
        setLocked(Profile::GetProfileInt(rb, QStringLiteral("Locked"), 0) != 0);
    }
}

// Must write the same sections and names that loadBarState reads, with the version beside each
// layout.
void CMainFrame::saveBarState() {
    const QString tb = QLatin1String(kToolbarSection), rb = QLatin1String(kRebarSection);
    Profile::WriteProfileInt(tb, QStringLiteral("Version"), g_nVersion);
    Profile::WriteProfileBinary(tb, QStringLiteral("ToolbarStateInfo"), m_wndToolBar->SaveState());
    Profile::WriteProfileInt(rb, QStringLiteral("Version"), g_nVersion);
    Profile::WriteProfileInt(rb, QStringLiteral("Locked"), m_bLocked ? 1 : 0);
    Profile::WriteProfileBinary(rb, QStringLiteral("BandStateInfo"), QMainWindow::saveState(g_nVersion));
}

// Only the first call saves; later ones return at once, so they cannot overwrite the stored
// layout. Without a toolbar there is nothing to store yet.
void CMainFrame::SaveState() {
    if (m_bStateSaved || !m_wndToolBar) return;
    m_bStateSaved = true;
    m_PositionStore.Save();
    saveBarState();
}

// Returns true when the close must not go ahead. A null argument stands for closing the whole
// program and is refused for any open score dialog with untaken edits; a document is refused only
// if the dialog belongs to it, so closing competition B while A is being scored goes through.
bool CMainFrame::RefuseCloseWhileScoring(const CDocument* closing) {
    IScoreDialog* dialog = g_pErgDialog;
    if (!dialog || (closing && closing != g_pErgDialogDoc) || !dialog->HoldsUntakenEdits()) return false;
    QuorMessageBeep(0xFFFFFFFF);
    const QString why = LoadResString(IDS_CLOSE_WHILE_SCORING);
    CWinApp* app = AfxGetApp();
    // The function is static, so it finds the frame through the application; without a visible
    // frame and status bar the reason goes to stderr.
    auto* main = app ? qobject_cast<CMainFrame*>(app->m_pMainWnd) : nullptr;
    QWidget* window = dialog->GridWindow() ? dialog->GridWindow()->window() : nullptr;
    if (main && main->m_wndStatusBar && main->isVisible()) {
        CMyStatusBar* bar = main->m_wndStatusBar;
        bar->showMessage(why);
        // Once the dialog is gone the reason no longer holds.
        if (window)
            connect(window, &QObject::destroyed, bar, [bar, why] {
                // Compared first so that a newer message is not wiped. The status bar is the
                // connection's context, so nothing runs once it is gone.
                if (bar->currentMessage() == why) bar->ShowIdleMessage();
            }, Qt::SingleShotConnection);
    } else {
        std::fprintf(stderr, "%s\n", why.toLocal8Bit().constData());
    }
    // Brings the dialog forward, so the operator sees what holds up the close.
    if (window) {
        window->raise();
        window->activateWindow();
    }
    return true;
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    if (RefuseCloseWhileScoring(nullptr)) {
        event->ignore();
        return;
    }
    CMDIFrameWnd::closeEvent(event);
    // The base class may still turn the close down; then the window lives on, and it must keep
    // receiving transfers and save its layout later.
    if (event->isAccepted()) {
        SaveState();
        theComm.SetPacketReceiver(nullptr);
    }
}

// One local file among the dragged items is enough; OpenDroppedFiles leaves out the rest.
void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile()) {
            event->acceptProposedAction();
            return;
        }
}

void CMainFrame::dropEvent(QDropEvent* event) {
    event->acceptProposedAction();
    activateWindow();
    OpenDroppedFiles(event->mimeData());
}

void CMainFrame::OpenDroppedFiles(const QMimeData* mime) {
    // The paths are copied out before the first file is opened, so the drag's data is no longer
    // needed while documents load.
    QStringList files;
    for (const QUrl& url : mime->urls())
        if (url.isLocalFile()) files << url.toLocalFile();
    for (const QString& f : files)
        if (CWinApp* app = AfxGetApp()) app->OpenDocumentFile(f);
}

void CMainFrame::OnScoringPacket(CAwg* awg) {
    // Read before routing, so it tells what the transfer brought whatever RouteTransfer does with
    // it. A transfer without shots proves nothing about free places and leaves the message
    // standing.
    const bool hadShots = awg->ShotCount() > 0;
    switch (RouteTransfer(*awg)) {
    case TransferOutcome::Filed:
        // Shots were taken again: an earlier "score is full" no longer holds.
        if (hadShots && m_wndStatusBar &&
            m_wndStatusBar->currentMessage() == LoadResString(IDS_TRANSFER_NO_PLACE))
            m_wndStatusBar->ShowIdleMessage();
        break;
    // Only the sound here: the status bar text is kept for the full grid.
    case TransferOutcome::NoPlace:
        QuorMessageBeep(0xFFFFFFFF);
        break;
    case TransferOutcome::GridFull:
        // The rest of the transfer is not taken: the operator hears and reads so.
        QuorMessageBeep(0xFFFFFFFF);
        if (m_wndStatusBar) m_wndStatusBar->showMessage(LoadResString(IDS_TRANSFER_NO_PLACE));
        break;
    }
}
