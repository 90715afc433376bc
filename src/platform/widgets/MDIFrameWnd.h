#pragma once

#include "platform/CmdTarget.h"

#include <QMainWindow>
#include <QTimer>
#include <map>

class QAction;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class CMDIChildWnd;

// The MDI main window: a QMainWindow whose central widget is the MDI area of the child frames.
// Every command has one QAction (CommandAction); triggering it sends the command along the route
// active view -> its document -> its child frame -> this frame -> the application. The actions'
// states come from the update handlers on the same route, run before a hooked menu opens and on an
// idle timer. The shell's main frame derives from it and adds menus, bars and the rest.
class CMDIFrameWnd : public QMainWindow, public CCmdTarget {
    Q_OBJECT
public:
    explicit CMDIFrameWnd(QWidget* parent = nullptr);
    ~CMDIFrameWnd() override;

    QMdiArea* MdiArea() const { return m_pMdiArea; }
    // The active child frame (also while the application itself is not active), or null.
    CMDIChildWnd* MDIGetActive() const;
    void MDIActivate(CMDIChildWnd* child);

    // The action of a command, made on first use. The recent-file entries 57616.. are kept by the
    // frame: their text is the file, and those beyond the list are hidden.
    QAction* CommandAction(unsigned id);
    QAction* FindCommandAction(unsigned id) const;

    // The route of a command from the active child on.
    virtual CmdRoute GetCommandRoute();
    // Sends the command along the route; true when a target handled it.
    bool OnCommand(unsigned id);

    // Runs the update handlers of one command or of all commands and applies them to the actions.
    void UpdateCommand(unsigned id);
    void UpdateAllCommands();
    // Updates the actions of menu (and its submenus) each time before it opens.
    void HookMenu(QMenu* menu);
    // The same for every menu of the menu bar.
    void HookMenuBar();
    // Interval of the idle update in ms; 0 stops it.
    void SetIdleUpdateInterval(int ms);

    // Text shown by the first recent-file entry while the list is empty (the entry is disabled).
    void SetRecentFilePlaceholder(const QString& text) { m_strRecentPlaceholder = text; }

    // The program's title; the caption adds the active child's title to it: "title - child", or
    // "title - [child]" while the child is maximised.
    void SetTitle(const QString& title);
    const QString& GetTitle() const { return m_strTitle; }
    // Sets the caption from the title and the active child, now.
    virtual void OnUpdateFrameTitle();

protected:
    // Asks every document to save; closes them all and the window, or stays when one says no.
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void updateAction(unsigned id, QAction* action);
    // Text and visibility of a recent-file entry; true when it shows a file.
    bool updateRecentFileAction(unsigned id, QAction* action);

    // The caption once the window and its area have taken a change (the area sets the caption of a
    // maximised child itself, and restores it when the child is restored or deactivated).
    void updateFrameTitleLater();
    void watchChild(QMdiSubWindow* child);

    QMdiArea* m_pMdiArea;
    std::map<unsigned, QAction*> m_actions;
    QTimer m_idleTimer;
    QString m_strRecentPlaceholder;
    QString m_strTitle;
    bool m_bTitleUpdatePending = false;
};
