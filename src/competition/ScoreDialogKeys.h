#pragma once

#include "platform/VirtualKeys.h"

class QWidget;

// What the application's message filter needs of the open score dialog (g_pErgDialog): the shot
// grid's window and its two keyboard handlers. The dialog implements it beside its own interface;
// the filter finds it by dynamic_cast, so the shell does not depend on the match sheet.
class IScoreDialogKeys {
public:
    virtual ~IScoreDialogKeys() = default;
    // The shot grid; its key presses are routed to the handlers below while it has the focus.
    virtual QWidget* GridWindow() const = 0;
    // A typed character (0..255 in the program's code page); true when handled.
    virtual bool HandleChar(unsigned ch, unsigned repeat, unsigned flags) = 0;
    // A key pressed (virtual-key code); true when handled.
    virtual bool HandleKeyDown(unsigned key, unsigned repeat, unsigned flags) = 0;
};
