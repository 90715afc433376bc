/*
 * Sends message boxes and beeps to replaceable handlers, and chooses an answer itself when no box
 * can be shown. QuorMessageBox completes the type and caption, then checks for a running
 * BlockingRequest: an OK box is queued, a question is refused, and otherwise show() calls the
 * handler or falls back to the default button. The handlers and the caption live in function-local
 * statics, shared by all callers.
 */
#include "platform/MessageBox.h"

#include "platform/BlockingRequest.h"
#include "resources/StringTable.h"

#include <QCoreApplication>
#include <QDebug>

namespace {

MessageBoxHandler& messageHandler() {
    static MessageBoxHandler handler;
    return handler;
}

BeepHandler& beepHandler() {
    static BeepHandler handler;
    return handler;
}

QString& caption() {
    static QString text;
    return text;
}

int show(const MessageBoxRequest& request) {
    // The handler is looked up at this moment, so a postponed box goes to whichever one is
    // installed when it finally runs.
    if (const MessageBoxHandler& handler = messageHandler()) return handler(request);
    qInfo().noquote() << "message box:" << request.text;
    return request.defaultAnswer();
}

// The answer that lets nothing happen: Cancel, else No, else Abort.
int refusingAnswer(const MessageBoxRequest& request) {
    switch (request.buttons()) {
    case MB_ABORTRETRYIGNORE:
        return IDABORT;
    case MB_YESNO:
        return IDNO;
    case MB_OKCANCEL:
    case MB_YESNOCANCEL:
    case MB_RETRYCANCEL:
        return IDCANCEL;
    default:
        return IDOK;
    }
}

} // namespace

int MessageBoxRequest::defaultAnswer() const {
    // Each table holds the answer of one button position, indexed by button set 0 to 5. For
    // MB_YESNO with MB_DEFBUTTON2 (0x104) the index is 4 and second[4] gives IDNO. Sets with fewer
    // buttons repeat an answer they do have.
    static const int first[] = {IDOK, IDOK, IDABORT, IDYES, IDYES, IDRETRY};
    static const int second[] = {IDOK, IDCANCEL, IDRETRY, IDNO, IDNO, IDCANCEL};
    static const int third[] = {IDOK, IDCANCEL, IDIGNORE, IDCANCEL, IDNO, IDCANCEL};
    // Button sets above 5 count as MB_OK, which keeps the index inside the six entries.
    const unsigned b = buttons() <= MB_RETRYCANCEL ? buttons() : MB_OK;
    switch (type & MB_DEFMASK) {
    case MB_DEFBUTTON2:
        return second[b];
    case MB_DEFBUTTON3:
        return third[b];
    default:
        return first[b];
    }
}

MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler) {
    MessageBoxHandler previous = std::move(messageHandler());
    messageHandler() = std::move(handler);
    return previous;
}

int QuorMessageBox(const QString& text, unsigned type, const QString& boxCaption) {
    // An icon given by the caller is kept. Without one, MB_YESNO (0x4) becomes 0x24; the
    // Abort/Retry/Ignore and Retry/Cancel sets stay without an icon.
    if ((type & MB_ICONMASK) == 0) {
        const unsigned buttons = type & MB_TYPEMASK;
        if (buttons == MB_OK || buttons == MB_OKCANCEL)
            type |= MB_ICONEXCLAMATION;
        else if (buttons == MB_YESNO || buttons == MB_YESNOCANCEL)
            type |= MB_ICONQUESTION;
    }
    MessageBoxRequest request;
    request.text = text;
    request.caption = boxCaption.isEmpty() ? MessageBoxCaption() : boxCaption;
    request.type = type;
    // A box would run its own loop under the request, which waits for it and stops all input.
    if (BlockingRequest::Running()) {
        if (request.buttons() == MB_OK) {
            // The request is captured by value because the box is shown after this call has
            // returned; its answer is dropped, as the caller already has IDOK.
            BlockingRequest::AfterRequests([request] { show(request); });
            return IDOK;
        }
        qWarning().noquote() << "question not asked while a request runs:" << text;
        return refusingAnswer(request);
    }
    return show(request);
}

int QuorMessageBox(unsigned stringId, unsigned type) {
    return QuorMessageBox(LoadResString(stringId), type);
}

void SetMessageBoxCaption(const QString& text) {
    caption() = text;
}

QString MessageBoxCaption() {
    // The fallback is read on each call, so an application name set later still takes effect.
    if (!caption().isEmpty()) return caption();
    return QCoreApplication::applicationName();
}

BeepHandler SetBeepHandler(BeepHandler handler) {
    BeepHandler previous = std::move(beepHandler());
    beepHandler() = std::move(handler);
    return previous;
}

void QuorMessageBeep(unsigned type) {
    if (const BeepHandler& handler = beepHandler()) handler(type);
}
