#pragma once

#include "platform/DateTime.h"

#include <functional>
#include <memory>

class CAwg;
class CErgebnis;
class CSchuss;
class QWidget;
class CZudData;
class CZudDoc;
class ICompetitionView;
struct CompetitionOptions;

// Windows of a competition document that are built in the layers above the competition model
// (they are widgets). The document reaches them through these small interfaces; the shell fills
// TheDocumentWindows() at start (shell/WindowWiring.cpp), and a test checks that every entry is set.

// The document's picture window (m_pGrafik). It clears m_pGrafik itself when it is destroyed.
class IPictureWindow {
public:
    virtual ~IPictureWindow() = default;
    virtual void Close() = 0;
    virtual void CalcLayout() = 0;
    virtual void CreateFonts() = 0;
    // The whole client area invalidated and erased: the duel overview comes back.
    virtual void InvalidateAll() = 0;
    // What the countdown shows; the match sheet's tick stores it before UpdateCountdown.
    virtual void SetRemainingTime(const COleDateTimeSpan& remaining) = 0;
    // Draws the remaining time at once, while the document's match phase runs.
    virtual void UpdateCountdown() = 0;
    // Shows the participant of the slot with the shots he scored since the window last showed him,
    // and advances the document's ShownShotCounts entry as they appear.
    virtual void ShowParticipant(int slot) = 0;
    // The shots of the last ShowParticipant are still appearing one after another.
    virtual bool IsShowingShots() const = 0;
};

// The shoot-off dialog. While it runs it sets the document's m_pStechen to itself, and clears it
// when it ends, so that scoring-machine shots go to it.
class IShootOffDialog {
public:
    virtual ~IShootOffDialog() = default;
    virtual void SetDocument(CZudDoc* doc) = 0;
    // The pairing's two totals are equal.
    virtual bool IsPairingTied(int pairing) const = 0;
    // Runs modally; IDOK or IDCANCEL.
    virtual int DoModal() = 0;
    // Takes the transfer's first shot; returns 1.
    virtual int ReceiveTransfer(const CAwg& transfer) = 0;
};

// The one score dialog of the application (g_pErgDialog), as the layers below and above the match
// sheet reach it. Stand-ins in tests give only what they need.
class IScoreDialog {
public:
    virtual ~IScoreDialog() = default;
    // Closes the dialog without writing its edits back; it clears g_pErgDialog.
    virtual void OnCancel() = 0;
    // What the printed shot-picture page reads: the slot the dialog edits, the result its grid
    // holds (unconfirmed edits included) and the match sheet that opened it (m_pView).
    virtual int GetSlot() const { return -1; }
    virtual const CErgebnis* GetGridResult() const { return nullptr; }
    virtual ICompetitionView* GetView() const { return nullptr; }
    // True while the dialog holds shots or details that its competition's record does not: typed
    // and not yet taken by OK (a transfer for its participant takes the shots too).
    virtual bool HoldsUntakenEdits() const { return false; }

    // A scoring-machine transfer: the grid's result copied into result, result back into the grid
    // (which then shows it again), and one shot into the grid at its caret; false when the grid is
    // full and takes it nowhere.
    virtual void GridToResult(CErgebnis& result) const {}
    virtual void ResultToGrid(const CErgebnis& result) {}
    virtual bool AddShot(const CSchuss& shot) { return false; }

    // The keyboard (the application's message filter): the shot grid, whose key presses go to the
    // two handlers while it has the focus. A typed character is 0..255 in the program's code page,
    // a key a virtual-key code; true when handled.
    virtual QWidget* GridWindow() const { return nullptr; }
    virtual bool HandleChar(unsigned ch, unsigned repeat, unsigned flags) { return false; }
    virtual bool HandleKeyDown(unsigned key, unsigned repeat, unsigned flags) { return false; }
};

// The open score dialog, null while none is open, and the document it edits (meaningful only while
// g_pErgDialog is set). Only the score dialog sets and clears them; everybody else asks.
extern IScoreDialog* g_pErgDialog;
extern CZudDoc* g_pErgDialogDoc;

struct DocumentWindows {
    // Creates the picture window for the document (modeless, with the keyboard focus).
    std::function<IPictureWindow*(CZudDoc* doc)> createPictureWindow;
    std::function<std::unique_ptr<IShootOffDialog>()> createShootOffDialog;
    // The competition options dialog (32771), preset with options; IDOK with the edited values in
    // options, anything else when cancelled.
    std::function<int(CZudDoc* doc, CompetitionOptions& options)> runCompetitionOptions;
    // The commands whose whole work is a dialog of a later layer.
    std::function<void(CZudDoc* doc)> configureScoringMachine; // 32772
    std::function<void(CZudDoc* doc)> shotPictureSettings;     // 32799
    std::function<void(CZudDoc* doc)> publish;                 // 40104
};

DocumentWindows& TheDocumentWindows();
