/*
 * Checks how Qt key events translate into a virtual key code, a character and flag bits, using
 * QKeyEvent objects built directly, without a window. A table covers code and character; the flags
 * have a test of their own because they depend on the scan code and auto-repeat, which the table
 * does not hold.
 */
#include "platform/KeyTranslation.h"
#include "platform/VirtualKeys.h"

#include <QKeyEvent>
#include <gtest/gtest.h>

namespace {

struct KeyCase {
    const char* what;
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    const char* text;
    // 0 means that no key code is expected.
    unsigned vk;
    // -1 means that the press types nothing.
    int ch;
};

// Control with a letter gives its code less 64: M is 77, so 13, even where the event has no text.
// In the last two rows e acute becomes the single byte 0xE9, while the square root sign has none
// and types nothing.
const KeyCase kCases[] = {
    {"digit", Qt::Key_7, Qt::NoModifier, "7", '7', '7'},
    {"pad digit", Qt::Key_7, Qt::KeypadModifier, "7", VK_NUMPAD0 + 7, '7'},
    {"pad point", Qt::Key_Period, Qt::KeypadModifier, ".", VK_DECIMAL, '.'},
    {"pad plus", Qt::Key_Plus, Qt::KeypadModifier, "+", VK_ADD, '+'},
    {"star", Qt::Key_Asterisk, Qt::ShiftModifier, "*", 0, '*'},
    {"blank", Qt::Key_Space, Qt::NoModifier, " ", VK_SPACE, ' '},
    {"backspace", Qt::Key_Backspace, Qt::NoModifier, "\b", VK_BACK, 8},
    {"Control M", Qt::Key_M, Qt::ControlModifier, "", 'M', 13},
    {"Control [", Qt::Key_BracketLeft, Qt::ControlModifier, "", VK_OEM_4, 27},
    {"Control A", Qt::Key_A, Qt::ControlModifier, "\x01", 'A', 1},
    {"Enter types nothing", Qt::Key_Return, Qt::NoModifier, "\r", VK_RETURN, -1},
    {"pad Enter types nothing", Qt::Key_Enter, Qt::KeypadModifier, "\r", VK_RETURN, -1},
    {"Escape types nothing", Qt::Key_Escape, Qt::NoModifier, "\x1b", VK_ESCAPE, -1},
    {"Tab types nothing", Qt::Key_Tab, Qt::NoModifier, "\t", VK_TAB, -1},
    {"Alt with a digit types nothing", Qt::Key_7, Qt::AltModifier, "7", '7', -1},
    {"Delete", Qt::Key_Delete, Qt::NoModifier, "\x7f", VK_DELETE, -1},
    {"Insert", Qt::Key_Insert, Qt::NoModifier, "", VK_INSERT, -1},
    {"End", Qt::Key_End, Qt::NoModifier, "", VK_END, -1},
    {"Down", Qt::Key_Down, Qt::NoModifier, "", VK_DOWN, -1},
    {"F5", Qt::Key_F5, Qt::NoModifier, "", VK_F1 + 4, -1},
    {"e acute in the code page", Qt::Key_Eacute, Qt::NoModifier, "\xc3\xa9", 0, 0xE9},
    {"a character outside the code page", Qt::Key_unknown, Qt::NoModifier, "\xe2\x88\x9a", 0, -1},
};

TEST(KeyTranslation, KeyDownCodeAndCharacterOfAPress) {
    for (const KeyCase& c : kCases) {
        SCOPED_TRACE(c.what);
        const QKeyEvent e(QEvent::KeyPress, c.key, c.mods, QString::fromUtf8(c.text));
        EXPECT_EQ(KeyTranslation::VirtualKey(e), c.vk);
        EXPECT_EQ(KeyTranslation::Character(e), c.ch);
        EXPECT_EQ(KeyTranslation::RepeatCount(e), 1u);
    }
}

TEST(KeyTranslation, FlagsMarkGreyKeysAltAndRepeats) {
    const QKeyEvent grey(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier, 0x53, 0, 0);
    // Both Delete keys carry scan code 0x53; only the one off the keypad gets the extended bit.
    EXPECT_EQ(KeyTranslation::Flags(grey), KF_EXTENDED | 0x53u);
    const QKeyEvent pad(QEvent::KeyPress, Qt::Key_Delete, Qt::KeypadModifier, 0x53, 0, 0);
    EXPECT_EQ(KeyTranslation::Flags(pad), 0x53u);
    const QKeyEvent repeated(QEvent::KeyPress, Qt::Key_7, Qt::AltModifier, QStringLiteral("7"), true);
    // No scan code is given here, so the low bits stay zero.
    EXPECT_EQ(KeyTranslation::Flags(repeated), KF_ALTDOWN | KF_REPEAT);
}

} // namespace
