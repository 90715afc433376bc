#pragma once

#include <functional>

class CAwg;

// Where a scoring-machine transfer goes. The open competitions (g_OpenDocs) are asked in their
// order: the first that holds the transfer's participant number files it, trying up to ten times
// a second apart while it refuses (the open shoot-off dialog takes one shot at a time); the
// transfer is then taken, also after ten refusals. Shots typed in the open score dialog for that
// participant go into the record first and come back into the grid with the new ones. A transfer
// that no competition takes goes into the open score dialog's grid at its caret, as far as the
// grid has room.
enum class TransferOutcome {
    Filed,   // a competition or the score dialog took it, or it held no shots
    NoPlace, // shots that nobody takes: the user hears the beep
    GridFull, // the open score dialog's grid is full: the rest of the shots are not taken
};
TransferOutcome RouteTransfer(CAwg& transfer);

// The wait between two tries; tests count the waits instead of waiting. Returns the previous one;
// an empty wait sleeps.
using TransferRetryWait = std::function<void(int ms)>;
TransferRetryWait SetTransferRetryWait(TransferRetryWait wait);
