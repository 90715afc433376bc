/*
 * Each command id has one QAction, and both running a command and refreshing its state use a route
 * built afresh from the current child. The idle timer refreshes all the actions, and hooked menus
 * refresh their own just before they open. Caption changes in this window and its watched children
 * are gathered into one queued OnUpdateFrameTitle. Closing settles the save questions before any
 * document is closed.
 */
#include "platform/widgets/MDIFrameWnd.h"

#include "platform/BlockingRequest.h"
#include "platform/Document.h"
#include "platform/RecentFileList.h"
#include "platform/widgets/MDIChildWnd.h"
#include "platform/widgets/WidgetView.h"
#include "platform/widgets/WinApp.h"
#include "resources/CommandIds.h"

#include <QAction>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMdiSubWindow>

namespace {

// Stores the command id on the action, so that a hooked menu can tell command actions from
// separators and submenu entries.
const char* const kCommandProperty = "quorCommandId";

bool isRecentFile(unsigned id) {
    return id >= ID_FILE_MRU_FIRST && id <= ID_FILE_MRU_LAST;
}

} // namespace

CMDIFrameWnd::CMDIFrameWnd(QWidget* parent)
    : QMainWindow(parent), m_pMdiArea(new QMdiArea(this)),
      m_strRecentPlaceholder(QStringLiteral("Recent bestand")) {
    m_pMdiArea->setObjectName(QStringLiteral("mdiArea"));
    setCentralWidget(m_pMdiArea);
    connect(&m_idleTimer, &QTimer::timeout, this, &CMDIFrameWnd::UpdateAllCommands);
    SetIdleUpdateInterval(250);
    connect(m_pMdiArea, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* child) {
        watchChild(child);
        updateFrameTitleLater();
    });
}

CMDIFrameWnd::~CMDIFrameWnd() {
    // The area and its windows outlive this part of the frame while QWidget deletes its children,
    // and still signal then.
    for (QMdiSubWindow* child : m_pMdiArea->subWindowList())
        disconnect(child, nullptr, this, nullptr);
    disconnect(m_pMdiArea, nullptr, this, nullptr);
    if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd == this) app->m_pMainWnd = nullptr;
}

// Null also when the current subwindow is of another class, because the cast then fails.
CMDIChildWnd* CMDIFrameWnd::MDIGetActive() const {
    return qobject_cast<CMDIChildWnd*>(m_pMdiArea->currentSubWindow());
}

void CMDIFrameWnd::MDIActivate(CMDIChildWnd* child) {
    if (child) child->ActivateFrame();
}

QAction* CMDIFrameWnd::CommandAction(unsigned id) {
    if (QAction* existing = FindCommandAction(id)) return existing;
    auto* action = new QAction(this);
    action->setProperty(kCommandProperty, id);
    connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
    m_actions[id] = action;
    // A recent-file action gets its text and visibility at once instead of staying blank until the
    // next update.
    if (isRecentFile(id)) updateRecentFileAction(id, action);
    return action;
}

QAction* CMDIFrameWnd::FindCommandAction(unsigned id) const {
    const auto it = m_actions.find(id);
    return it == m_actions.end() ? nullptr : it->second;
}

// Without an active child the first three entries are null and only the frame and the application
// remain. The document is taken from the view, so a child without a view adds no document either.
CmdRoute CMDIFrameWnd::GetCommandRoute() {
    CMDIChildWnd* child = MDIGetActive();
    CWidgetView* view = child ? child->GetActiveView() : nullptr;
    CDocument* doc = view ? view->GetDocument() : nullptr;
    return {view, doc, child, this, AfxGetApp()};
}

bool CMDIFrameWnd::OnCommand(unsigned id) {
    // A command whose state changed since the last update does not run while disabled.
    CCmdUI state(id);
    // One route serves both the state check and the command, so the targets that were asked are
    // also the ones that receive it.
    const CmdRoute route = GetCommandRoute();
    RouteUpdate(route, state);
    if (!state.IsEnabled()) return false;
    return RouteCommand(route, id);
}

void CMDIFrameWnd::UpdateCommand(unsigned id) {
    if (QAction* action = FindCommandAction(id)) updateAction(id, action);
}

void CMDIFrameWnd::UpdateAllCommands() {
    for (const auto& [id, action] : m_actions)
        updateAction(id, action);
}

void CMDIFrameWnd::HookMenu(QMenu* menu) {
    // The property keeps a menu from being connected twice, which matters because the handler
    // below calls HookMenu again at each opening. That repeat picks up submenus added since the
    // last time. Actions without a submenu pass null and end here.
    if (!menu || menu->property("quorHooked").toBool()) return;
    menu->setProperty("quorHooked", true);
    connect(menu, &QMenu::aboutToShow, this, [this, menu] {
        for (QAction* a : menu->actions()) {
            const QVariant id = a->property(kCommandProperty);
            if (id.isValid()) updateAction(id.toUInt(), a);
            HookMenu(a->menu());
        }
    });
    for (QAction* a : menu->actions())
        HookMenu(a->menu());
}

void CMDIFrameWnd::HookMenuBar() {
    for (QAction* a : menuBar()->actions())
        HookMenu(a->menu());
}

void CMDIFrameWnd::SetIdleUpdateInterval(int ms) {
    if (ms <= 0) {
        m_idleTimer.stop();
        return;
    }
    m_idleTimer.start(ms);
}

void CMDIFrameWnd::updateAction(unsigned id, QAction* action) {
    // A recent-file entry that shows a file goes on to the handlers below, which also enable it
    // again after it was the disabled placeholder.
    if (isRecentFile(id) && !updateRecentFileAction(id, action))
        return; // hidden, or the disabled placeholder
    CCmdUI ui(id);
    RouteUpdate(GetCommandRoute(), ui);
    action->setEnabled(ui.IsEnabled());
    if (ui.CheckChanged()) {
        // The action must be checkable before the check can show. It stays checkable afterwards,
        // and any check value other than 1 shows as unchecked.
        action->setCheckable(true);
        action->setChecked(ui.GetCheck() == 1);
    }
    if (ui.HasText()) action->setText(ui.GetText());
}

// The offset from ID_FILE_MRU_FIRST is the index in the list. With two files, offsets 0 and 1 show
// them and offset 2 is hidden; with none, offset 0 becomes the placeholder and the rest are
// hidden. Without an application count and size are both 0, so every entry is hidden.
bool CMDIFrameWnd::updateRecentFileAction(unsigned id, QAction* action) {
    CWinApp* app = AfxGetApp();
    const int index = int(id - ID_FILE_MRU_FIRST);
    const int count = app ? app->GetRecentFileList().count() : 0;
    const int size = app ? app->GetRecentFileList().GetSize() : 0;
    if (index < count) {
        action->setText(app->GetRecentFileList().GetMenuText(index));
        action->setToolTip(app->GetRecentFileList().at(index));
        action->setVisible(true);
        return true;
    }
    if (index == 0 && size > 0) {
        action->setText(m_strRecentPlaceholder);
        action->setToolTip(QString());
        action->setVisible(true);
        action->setEnabled(false);
    } else {
        action->setVisible(false);
    }
    return false;
}

void CMDIFrameWnd::SetTitle(const QString& title) {
    m_strTitle = title;
    OnUpdateFrameTitle();
}

void CMDIFrameWnd::OnUpdateFrameTitle() {
    // Cleared before the caption is set, so that a change caused by this call can queue another
    // pass.
    m_bTitleUpdatePending = false;
    QString caption = m_strTitle;
    // The current child also while the program is not active (or its window minimised).
    const QMdiSubWindow* child = m_pMdiArea->currentSubWindow();
    if (!child) {
        const QList<QMdiSubWindow*> children = m_pMdiArea->subWindowList(QMdiArea::ActivationHistoryOrder);
        // The activation history ends with the child activated last.
        if (!children.isEmpty()) child = children.last();
    }
    if (child && child->isVisible() && !child->windowTitle().isEmpty()) {
        const QString childTitle = child->windowTitle();
        caption = child->isMaximized() ? QStringLiteral("%1 - [%2]").arg(m_strTitle, childTitle)
                                       : QStringLiteral("%1 - %2").arg(m_strTitle, childTitle);
    }
    // A new caption comes back through changeEvent and queues one more pass; that pass finds the
    // caption equal and sets nothing, which ends the cycle.
    if (windowTitle() != caption) setWindowTitle(caption);
}

void CMDIFrameWnd::updateFrameTitleLater() {
    if (m_bTitleUpdatePending) return;
    // Several changes before the event loop runs again lead to a single update. The queued call is
    // bound to this frame and is dropped if the frame is destroyed first.
    m_bTitleUpdatePending = true;
    QMetaObject::invokeMethod(this, [this] { OnUpdateFrameTitle(); }, Qt::QueuedConnection);
}

void CMDIFrameWnd::watchChild(QMdiSubWindow* child) {
    if (!child || child->property("quorTitleWatched").toBool()) return;
    // A child is activated many times, but its signals are connected only the first time.
    child->setProperty("quorTitleWatched", true);
    connect(child, &QMdiSubWindow::windowStateChanged, this, [this] { updateFrameTitleLater(); });
    connect(child, &QWidget::windowTitleChanged, this, [this] { updateFrameTitleLater(); });
    connect(child, &QObject::destroyed, this, [this] { updateFrameTitleLater(); });
}

void CMDIFrameWnd::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowTitleChange || event->type() == QEvent::WindowStateChange ||
        event->type() == QEvent::ActivationChange)
        updateFrameTitleLater();
}

void CMDIFrameWnd::closeEvent(QCloseEvent* event) {
    // The save questions would open under a request that waits for the service; it ends within
    // its time limit, and the window can be closed then.
    if (BlockingRequest::Running()) {
        event->ignore();
        return;
    }
    CWinApp* app = AfxGetApp();
    // All documents are asked before the first one closes, so a refusal leaves every document
    // open.
    if (app && !app->SaveAllModified()) {
        event->ignore();
        return;
    }
    if (app) app->CloseAllDocuments();
    // Stopped only once the close is certain; a refused close returns earlier and the idle updates
    // go on.
    m_idleTimer.stop();
    event->accept();
}
