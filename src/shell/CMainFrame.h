#pragma once

#include "competition/ScoringLink.h"
#include "platform/widgets/MDIFrameWnd.h"
#include "platform/widgets/WindowPositionStore.h"

#include <functional>

class CAwg;
class CDocument;
class CMainToolBar;
class CMyStatusBar;
class QMenu;
class QMimeData;

// The main window: menus, the toolbar band "Werkbalk", the status bar with the link watchdog,
// its place in "MainPosition", dropped files, and the receiver of the scoring-machine transfers.
class CMainFrame : public CMDIFrameWnd, public ScoringPacketReceiver {
    Q_OBJECT
public:
    CMainFrame();
    ~CMainFrame() override;

    // Builds bars and menus and takes the stored place; -1 when a bar cannot be made.
    int OnCreate();
    // The program icon in all its sizes (reading the large ones takes a while: after the first paint).
    void InstallIcon();

    // A transfer from the receiver thread (which waits meanwhile): to the open competition that
    // knows the participant, else into the open score dialog, else a beep.
    void OnScoringPacket(CAwg* awg) override;

    void OnToolbarDropDown();
    void OnLockToolbars();
    void OnUpdateLockToolbars(CCmdUI& cmdUI);
    void OnLargeIcons();
    void OnUpdateLargeIcons(CCmdUI& cmdUI);
    void OnCustomizeToolbar();
    void OnWindowManager();
    void OnHelp();
    void WinHelp() {}

    CMainToolBar* ToolBar() const { return m_wndToolBar; }
    CMyStatusBar* StatusBar() const { return m_wndStatusBar; }
    bool IsLocked() const { return m_bLocked; }
    // The recent-file popup of the Open button.
    QMenu* RecentPopup() const;

    // The local files of a drop, each opened like File Open would.
    void OpenDroppedFiles(const QMimeData* mime);

    // Saves position and bar states; what closing the window does once every document agreed.
    void SaveState();

    // A close that would drop what the open score dialog holds and no competition has taken yet
    // (its typed shots or details) is refused, as the file commands are while the dialog is open:
    // the dialog comes to the front and the status bar says why. closing: the competition that
    // the close ends, or null for all of them. True when refused.
    static bool RefuseCloseWhileScoring(const CDocument* closing);

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

public:
    // The bar menu: toolbar and status bar, lock, small icons, customize.
    QMenu* createPopupMenu() override;

private:
    void buildMenus();
    void buildAccelerators();
    void setMenuImages();
    void loadBarState();
    void saveBarState();
    void setLocked(bool locked);
    void fillWindowList(QMenu* menu);

    WindowPositionStore m_PositionStore;
    CMyStatusBar* m_wndStatusBar = nullptr;
    CMainToolBar* m_wndToolBar = nullptr;
    QMenu* m_pWindowMenu = nullptr;
    bool m_bLocked = false;
    bool m_bStateSaved = false;
};
