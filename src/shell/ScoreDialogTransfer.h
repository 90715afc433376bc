#pragma once

class CErgebnis;
class CSchuss;

// What the main frame needs of the open score dialog (g_pErgDialog) when a scoring-machine
// transfer arrives. The score dialog implements it beside its own interface; the frame finds it
// by dynamic_cast, so the shell does not depend on the match sheet.
class IScoreDialogTransfer {
public:
    virtual ~IScoreDialogTransfer() = default;
    // The participant slot the dialog edits.
    virtual int EditedSlot() const = 0;
    // The result in the dialog's shot grid, copied into result.
    virtual void GridToResult(CErgebnis& result) const = 0;
    // result into the grid, which then shows it again.
    virtual void ResultToGrid(const CErgebnis& result) = 0;
    // One shot into the grid at its caret; false when the grid had no place for it.
    virtual bool AddShot(const CSchuss& shot) = 0;
};
