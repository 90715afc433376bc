/*
 * Finds the handler for a command number and works out the state the command is shown in. Each
 * target searches its own tables of inclusive id ranges, and RouteCommand and RouteUpdate try the
 * targets in route order until one answers.
 */
#include "platform/CmdTarget.h"

void CCmdUI::Enable(bool on) {
    m_bEnabled = on;
    // Set even when the value stays the same: Enable(true) tells RouteUpdate that the handler has
    // decided.
    m_bEnableChanged = true;
}

void CCmdUI::SetCheck(int check) {
    m_nCheck = check;
    m_bCheckChanged = true;
}

void CCmdUI::SetText(const QString& text) {
    m_strText = text;
    m_bHasText = true;
}

bool CCmdTarget::OnCmdMsg(unsigned id) {
    // Entries are tried in the order they were mapped: with 10 to 20 mapped before 15, id 15 goes
    // to the range's handler.
    for (const CommandEntry& e : m_commands) {
        if (id >= e.first && id <= e.last) {
            e.handler(id);
            return true;
        }
    }
    return false;
}

bool CCmdTarget::OnUpdateCmdUI(unsigned id, CCmdUI& cmdUI) {
    for (const UpdateEntry& e : m_updates) {
        if (id >= e.first && id <= e.last) {
            e.handler(cmdUI);
            return true;
        }
    }
    return false;
}

bool CCmdTarget::HasCommandHandler(unsigned id) const {
    for (const CommandEntry& e : m_commands)
        if (id >= e.first && id <= e.last) return true;
    return false;
}

void CCmdTarget::MapCommand(unsigned id, std::function<void()> handler) {
    m_commands.push_back({id, id, [h = std::move(handler)](unsigned) { h(); }});
}

void CCmdTarget::MapCommandRange(unsigned first, unsigned last, CommandHandler handler) {
    m_commands.push_back({first, last, std::move(handler)});
}

void CCmdTarget::MapUpdate(unsigned id, UpdateHandler handler) {
    m_updates.push_back({id, id, std::move(handler)});
}

void CCmdTarget::MapUpdateRange(unsigned first, unsigned last, UpdateHandler handler) {
    m_updates.push_back({first, last, std::move(handler)});
}

bool RouteCommand(const CmdRoute& route, unsigned id) {
    for (CCmdTarget* target : route)
        if (target && target->OnCmdMsg(id)) return true;
    return false;
}

void RouteUpdate(const CmdRoute& route, CCmdUI& cmdUI) {
    for (CCmdTarget* target : route)
        if (target && target->OnUpdateCmdUI(cmdUI.m_nID, cmdUI)) break;
    // A handler that set only the text or check mark still ended the search above, but leaves the
    // enabled state to the command handlers. The Enable below marks the record too, so a CCmdUI
    // used twice would skip this step.
    if (cmdUI.EnableChanged()) return;
    bool handled = false;
    for (CCmdTarget* target : route)
        handled = handled || (target && target->HasCommandHandler(cmdUI.m_nID));
    cmdUI.Enable(handled);
}
