#pragma once

class QKeyEvent;

// A key press of the windowing system as the program's keyboard messages describe it: the
// virtual-key code of the key-down message, the character code of the character message that
// follows it (-1 when the press types none) and the key flags.
namespace KeyTranslation {

// 0 for keys without a code.
unsigned VirtualKey(const QKeyEvent& event);
// Control with a letter or [ \ ] gives the control characters 1..26 and 27..29, Backspace 8;
// Enter, Escape and Tab give none (the dialog takes those keys), nor does a press with Alt.
// Other characters as their byte in the program's code page, when they have one.
int Character(const QKeyEvent& event);
// Scan code in the low byte, KF_EXTENDED for the grey navigation keys, KF_ALTDOWN, and KF_REPEAT
// for an auto-repeated press.
unsigned Flags(const QKeyEvent& event);
// The repeat count of the message: at least 1.
unsigned RepeatCount(const QKeyEvent& event);

} // namespace KeyTranslation
