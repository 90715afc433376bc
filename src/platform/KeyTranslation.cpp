/*
 * Turns a Qt key event into the numbers of a Windows keyboard message. VirtualKey works from the
 * key code and two tables, Character from the modifiers first and the event's text last, and Flags
 * and RepeatCount from the remaining event data. The functions do not call one another and keep no
 * state, so a caller may use them in any order.
 */
#include "platform/KeyTranslation.h"

#include "platform/AnsiCodePage.h"
#include "platform/VirtualKeys.h"

#include <QKeyEvent>

namespace KeyTranslation {

namespace {

struct KeyCode {
    int qtKey;
    unsigned vk;
};

// Several Qt keys may share one code, as Tab and Backtab or Plus and Equal do: Qt tells the
// shifted key apart, the virtual-key code does not.
const KeyCode kKeys[] = {
    {Qt::Key_Backspace, VK_BACK},    {Qt::Key_Tab, VK_TAB},           {Qt::Key_Backtab, VK_TAB},
    {Qt::Key_Return, VK_RETURN},     {Qt::Key_Enter, VK_RETURN},      {Qt::Key_Shift, VK_SHIFT},
    {Qt::Key_Control, VK_CONTROL},   {Qt::Key_Alt, VK_MENU},          {Qt::Key_Pause, VK_PAUSE},
    {Qt::Key_CapsLock, VK_CAPITAL},  {Qt::Key_Escape, VK_ESCAPE},     {Qt::Key_Space, VK_SPACE},
    {Qt::Key_PageUp, VK_PRIOR},      {Qt::Key_PageDown, VK_NEXT},     {Qt::Key_End, VK_END},
    {Qt::Key_Home, VK_HOME},         {Qt::Key_Left, VK_LEFT},         {Qt::Key_Up, VK_UP},
    {Qt::Key_Right, VK_RIGHT},       {Qt::Key_Down, VK_DOWN},         {Qt::Key_Insert, VK_INSERT},
    {Qt::Key_Delete, VK_DELETE},     {Qt::Key_NumLock, VK_NUMLOCK},   {Qt::Key_ScrollLock, VK_SCROLL},
    {Qt::Key_Semicolon, VK_OEM_1},   {Qt::Key_Plus, VK_OEM_PLUS},     {Qt::Key_Equal, VK_OEM_PLUS},
    {Qt::Key_Comma, VK_OEM_COMMA},   {Qt::Key_Minus, VK_OEM_MINUS},   {Qt::Key_Period, VK_OEM_PERIOD},
    {Qt::Key_Slash, VK_OEM_2},       {Qt::Key_QuoteLeft, VK_OEM_3},   {Qt::Key_BracketLeft, VK_OEM_4},
    {Qt::Key_Backslash, VK_OEM_5},   {Qt::Key_BracketRight, VK_OEM_6}, {Qt::Key_Apostrophe, VK_OEM_7},
};

// Keys of the number pad, by what they are with Num Lock on.
const KeyCode kPadKeys[] = {
    {Qt::Key_Asterisk, VK_MULTIPLY}, {Qt::Key_Plus, VK_ADD},      {Qt::Key_Minus, VK_SUBTRACT},
    {Qt::Key_Period, VK_DECIMAL},    {Qt::Key_Comma, VK_DECIMAL}, {Qt::Key_Slash, VK_DIVIDE},
};

bool isGreyNavigation(int key) {
    switch (key) {
    case Qt::Key_Insert:
    case Qt::Key_Delete:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        return true;
    default:
        return false;
    }
}

} // namespace

unsigned VirtualKey(const QKeyEvent& e) {
    const int key = e.key();
    const bool pad = e.modifiers() & Qt::KeypadModifier;
    // The pad comes first because Plus, Minus, Comma, Period and Slash are also in kKeys with the
    // main keyboard's codes. Pad keys not handled here, such as Enter or the arrows, fall through
    // to the general lookup.
    if (pad) {
        if (key >= Qt::Key_0 && key <= Qt::Key_9) return VK_NUMPAD0 + unsigned(key - Qt::Key_0);
        for (const KeyCode& k : kPadKeys)
            if (k.qtKey == key) return k.vk;
    }
    // Qt's values for these keys equal their virtual-key codes: Key_A is 0x41.
    if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z)) return unsigned(key);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return VK_F1 + unsigned(key - Qt::Key_F1);
    for (const KeyCode& k : kKeys)
        if (k.qtKey == key) return k.vk;
    return 0;
}

int Character(const QKeyEvent& e) {
    const int key = e.key();
    const Qt::KeyboardModifiers mods = e.modifiers();
    // Tested before the switch, so Alt with Backspace gives -1 and not 8.
    if (mods & Qt::AltModifier) return -1;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return -1;
    case Qt::Key_Backspace:
        return 8;
    default:
        break;
    }
    // Control with C gives 1 + 2 = 3. Other Control combinations end here, whatever text the event
    // carries.
    if (mods & Qt::ControlModifier) {
        if (key >= Qt::Key_A && key <= Qt::Key_Z) return 1 + (key - Qt::Key_A);
        if (key == Qt::Key_BracketLeft) return 27;
        if (key == Qt::Key_Backslash) return 28;
        if (key == Qt::Key_BracketRight) return 29;
        return -1;
    }
    const QString text = e.text();
    // Only one UTF-16 unit can go on, so a character made of a surrogate pair types none.
    if (text.size() != 1 || text.at(0).unicode() < 0x20 || text.at(0).unicode() == 0x7F) return -1;
    bool ok = false;
    const QByteArray bytes = AnsiCodePage::Encode(text, &ok);
    if (!ok || bytes.size() != 1) return -1;
    // The unsigned cast keeps bytes above 0x7F positive; byte 0xFF gives 255 instead of -1, which
    // means no character.
    return static_cast<unsigned char>(bytes.at(0));
}

unsigned Flags(const QKeyEvent& e) {
    unsigned flags = e.nativeScanCode() & 0xFF;
    // The same key codes come from the pad with Num Lock off; the keypad modifier tells them
    // apart.
    if (isGreyNavigation(e.key()) && !(e.modifiers() & Qt::KeypadModifier)) flags |= KF_EXTENDED;
    if (e.modifiers() & Qt::AltModifier) flags |= KF_ALTDOWN;
    if (e.isAutoRepeat()) flags |= KF_REPEAT;
    return flags;
}

unsigned RepeatCount(const QKeyEvent& e) {
    return e.count() > 0 ? unsigned(e.count()) : 1u;
}

} // namespace KeyTranslation
