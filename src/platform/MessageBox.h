#pragma once

#include <QString>
#include <functional>

// The program's one message function and its simple beep. The widgets layer installs a QMessageBox
// handler at start; tests install a scripted one. Without a handler the box answers its default
// button and the text goes to the debug log.

// Button sets, icons and default buttons, with the values the Windows API gives them (so the
// same numbers work when a Windows header is also included).
#ifndef MB_OK
enum : unsigned {
    MB_OK = 0x0,
    MB_OKCANCEL = 0x1,
    MB_ABORTRETRYIGNORE = 0x2,
    MB_YESNOCANCEL = 0x3,
    MB_YESNO = 0x4,
    MB_RETRYCANCEL = 0x5,
    MB_ICONHAND = 0x10,
    MB_ICONQUESTION = 0x20,
    MB_ICONEXCLAMATION = 0x30,
    MB_ICONASTERISK = 0x40,
    MB_ICONERROR = MB_ICONHAND,
    MB_ICONSTOP = MB_ICONHAND,
    MB_ICONWARNING = MB_ICONEXCLAMATION,
    MB_ICONINFORMATION = MB_ICONASTERISK,
    MB_DEFBUTTON1 = 0x000,
    MB_DEFBUTTON2 = 0x100,
    MB_DEFBUTTON3 = 0x200,
    MB_TYPEMASK = 0x00F,
    MB_ICONMASK = 0x0F0,
    MB_DEFMASK = 0xF00,
};
enum : int { IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7 };
#endif

struct MessageBoxRequest {
    QString text;
    QString caption; // never empty: the application's title when the caller gave none
    unsigned type = MB_OK;

    unsigned buttons() const { return type & MB_TYPEMASK; }
    unsigned icon() const { return type & MB_ICONMASK; }
    // The answer of the default button (IDOK, IDYES, ...).
    int defaultAnswer() const;
};

// Returns the answer: IDOK, IDCANCEL, IDYES, IDNO, ...
using MessageBoxHandler = std::function<int(const MessageBoxRequest&)>;
// Installs a handler and returns the one it replaces; an empty handler restores the default.
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler);

// Shows a message. A type without an icon gets the framework's one: the exclamation mark for
// OK and OK/Cancel boxes, the question mark for the Yes/No boxes. While a BlockingRequest runs no
// box opens: an OK box comes once the request has ended (IDOK now), a question is answered with
// its Cancel (No for Yes/No, Abort for Abort/Retry/Ignore) and its text goes to standard error.
int QuorMessageBox(const QString& text, unsigned type = MB_OK, const QString& caption = QString());
// The same with the text of a string-table entry.
int QuorMessageBox(unsigned stringId, unsigned type = MB_OK);

// The caption of boxes shown without one (the shell sets the application's title).
void SetMessageBoxCaption(const QString& caption);
QString MessageBoxCaption();

// The platform's simple beep (type 0xFFFFFFFF) and the sound beeps of the message icons.
using BeepHandler = std::function<void(unsigned type)>;
BeepHandler SetBeepHandler(BeepHandler handler);
void QuorMessageBeep(unsigned type = 0xFFFFFFFF);
