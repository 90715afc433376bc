#pragma once

#include <QString>
#include <functional>
#include <vector>

// Commands without widgets. A command is a number (resources/CommandIds.h); it goes along a route of
// targets (the active view, its document, the main frame, the application) until one handles it.
// Before a menu opens and on idle, each command's update record goes along the same route.

// The state an update handler gives a command: enabled, check mark, text. It starts enabled,
// unchecked and without a text of its own, and records whether a handler touched it.
class CCmdUI {
public:
    explicit CCmdUI(unsigned id = 0) : m_nID(id) {}
    virtual ~CCmdUI() = default;

    virtual void Enable(bool on = true);
    virtual void SetCheck(int check = 1); // 0 unchecked, 1 checked, 2 indeterminate
    virtual void SetRadio(bool on = true) { SetCheck(on ? 1 : 0); }
    virtual void SetText(const QString& text);

    bool IsEnabled() const { return m_bEnabled; }
    int GetCheck() const { return m_nCheck; }
    bool HasText() const { return m_bHasText; }
    QString GetText() const { return m_strText; }
    // True once a handler called Enable (otherwise the route decides from the command handlers).
    bool EnableChanged() const { return m_bEnableChanged; }
    // True once a handler called SetCheck or SetRadio.
    bool CheckChanged() const { return m_bCheckChanged; }

    unsigned m_nID;

private:
    bool m_bEnabled = true;
    bool m_bEnableChanged = false;
    int m_nCheck = 0;
    bool m_bCheckChanged = false;
    bool m_bHasText = false;
    QString m_strText;
};

// A target with a table of command and update handlers, the program's message map. Derived classes
// fill the table in their constructor, or override the two virtual functions.
class CCmdTarget {
public:
    using CommandHandler = std::function<void(unsigned id)>;
    using UpdateHandler = std::function<void(CCmdUI& cmdUI)>;

    CCmdTarget() = default;
    CCmdTarget(const CCmdTarget&) = delete;
    CCmdTarget& operator=(const CCmdTarget&) = delete;
    virtual ~CCmdTarget() = default;

    // Runs the handler of the command; true when this target handled it.
    virtual bool OnCmdMsg(unsigned id);
    // Runs the update handler of the command; true when this target has one.
    virtual bool OnUpdateCmdUI(unsigned id, CCmdUI& cmdUI);
    // True when OnCmdMsg would handle the command.
    virtual bool HasCommandHandler(unsigned id) const;

protected:
    void MapCommand(unsigned id, std::function<void()> handler);
    void MapCommandRange(unsigned first, unsigned last, CommandHandler handler);
    void MapUpdate(unsigned id, UpdateHandler handler);
    void MapUpdateRange(unsigned first, unsigned last, UpdateHandler handler);

private:
    struct CommandEntry {
        unsigned first, last;
        CommandHandler handler;
    };
    struct UpdateEntry {
        unsigned first, last;
        UpdateHandler handler;
    };
    std::vector<CommandEntry> m_commands;
    std::vector<UpdateEntry> m_updates;
};

// A route of targets, first to last; null entries are skipped.
using CmdRoute = std::vector<CCmdTarget*>;

// Runs the command at the first target that handles it; true when one did.
bool RouteCommand(const CmdRoute& route, unsigned id);
// Runs the first update handler on the route. When no handler set the enabled state, the command
// is enabled exactly when a target on the route handles it.
void RouteUpdate(const CmdRoute& route, CCmdUI& cmdUI);
