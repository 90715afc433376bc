/*
 * Shows the program's message boxes and file dialogs with Qt widgets, translating Win32-style
 * requests and flags on the way in and button ids on the way out. InstallWidgetDialogs registers
 * the handlers, so requests made through them end up here. Both dialogs choose their parent
 * through ModalParent and are held in a QPointer, because the parent may be destroyed during the
 * nested event loop. A message box can instead go to standard error when the Qt platform shows no
 * windows.
 */
#include "platform/widgets/WidgetDialogs.h"

#include "platform/widgets/MDIFrameWnd.h"
#include "platform/widgets/WinApp.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <algorithm>
#include <cstdio>

namespace {

// Has an effect only while WindowsCanBeSeen() is false; on a visible desktop the box appears
// whatever its value.
bool g_unseenToStandardError = false;

// "Telvaris Quor: first line", then the other lines indented, without the blank ones.
void writeToStandardError(const MessageBoxRequest& request) {
    QString out = request.caption + QStringLiteral(": ");
    bool first = true;
    for (const QString& line : request.text.split(QLatin1Char('\n'))) {
        if (line.trimmed().isEmpty()) continue;
        out += (first ? QString() : QStringLiteral("  ")) + line + QLatin1Char('\n');
        first = false;
    }
    // Still true when the text had no non-blank line; the caption then needs its own line end.
    if (first) out += QLatin1Char('\n');
    std::fputs(out.toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
}

// The order counts: ShowWidgetMessageBox uses the MB_DEFBUTTON number as an index into this list
// and falls back to the first entry, so the list must never be empty.
std::vector<QMessageBox::StandardButton> buttonsOf(unsigned type) {
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return {QMessageBox::Ok, QMessageBox::Cancel};
    case MB_ABORTRETRYIGNORE:
        return {QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore};
    case MB_YESNOCANCEL:
        return {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel};
    case MB_YESNO:
        return {QMessageBox::Yes, QMessageBox::No};
    case MB_RETRYCANCEL:
        return {QMessageBox::Retry, QMessageBox::Cancel};
    default:
        return {QMessageBox::Ok};
    }
}

QMessageBox::Icon iconOf(unsigned type) {
    switch (type & MB_ICONMASK) {
    case MB_ICONHAND:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONEXCLAMATION:
        return QMessageBox::Warning;
    case MB_ICONASTERISK:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

// The reverse of buttonsOf: each button it can return needs a case here, or its click would be
// reported as IDCANCEL.
int answerOf(QMessageBox::StandardButton button) {
    switch (button) {
    case QMessageBox::Ok:
        return IDOK;
    case QMessageBox::Cancel:
        return IDCANCEL;
    case QMessageBox::Abort:
        return IDABORT;
    case QMessageBox::Retry:
        return IDRETRY;
    case QMessageBox::Ignore:
        return IDIGNORE;
    case QMessageBox::Yes:
        return IDYES;
    case QMessageBox::No:
        return IDNO;
    default:
        return IDCANCEL;
    }
}

} // namespace

// Takes the preferred widget, else the active window, else the main window. The result is null
// when there is no active window and no application or main window; the dialog then has no parent.
QWidget* ModalParent(QWidget* preferred) {
    QWidget* main = nullptr;
    if (CWinApp* app = AfxGetApp()) main = app->m_pMainWnd;
    QWidget* wanted = preferred ? preferred : QApplication::activeWindow();
    if (!wanted) return main;
    // A window that deletes itself (the splash after its time, a preview) may go while the dialog
    // runs and would take the dialog with it.
    const QWidget* window = wanted->window();
    // The main window is exempt from the test, since it is also what the function falls back to.
    if (window != main && (window->windowType() == Qt::SplashScreen || window->testAttribute(Qt::WA_DeleteOnClose)))
        return main;
    return wanted;
}

bool WindowsCanBeSeen() {
    const QString platform = QGuiApplication::platformName();
    // The prefix test also covers "minimalegl".
    return platform != QLatin1String("offscreen") && !platform.startsWith(QLatin1String("minimal"));
}

void SetUnseenMessagesToStandardError(bool on) {
    g_unseenToStandardError = on;
}

int ShowWidgetMessageBox(const MessageBoxRequest& request, QWidget* parent) {
    // Returns before any widget is made, so an unattended run doesn't wait in exec() for a click
    // nobody can give.
    if (g_unseenToStandardError && !WindowsCanBeSeen()) {
        writeToStandardError(request);
        return request.defaultAnswer();
    }
    // On the heap and guarded: should its parent still go while it runs, the box goes with it and
    // nothing frees it twice.
    QPointer<QMessageBox> box =
        new QMessageBox(iconOf(request.type), request.caption, request.text, QMessageBox::NoButton, ModalParent(parent));
    const auto buttons = buttonsOf(request.type);
    for (QMessageBox::StandardButton b : buttons)
        box->addButton(b);
    // The default button's number sits in bits 8 to 11, counted from zero. MB_YESNO with
    // MB_DEFBUTTON2 gives 0x100 >> 8 = 1, which is No; MB_DEFBUTTON3 gives 2, beyond the two
    // buttons, so Yes is used.
    const size_t def = (request.type & MB_DEFMASK) >> 8;
    box->setDefaultButton(buttons[def < buttons.size() ? def : 0]);
    if (buttons.size() == 1)
        box->setEscapeButton(buttons[0]);
    else if (std::find(buttons.begin(), buttons.end(), QMessageBox::Cancel) != buttons.end())
        box->setEscapeButton(QMessageBox::Cancel);
    box->exec();
    // The QPointer is null if the parent took the box with it; reading the clicked button would
    // then touch freed memory.
    if (!box) return request.defaultAnswer();
    QAbstractButton* clicked = box->clickedButton();
    const int answer = clicked ? answerOf(box->standardButton(clicked)) : request.defaultAnswer();
    delete box;
    return answer;
}

QStringList ToQtNameFilters(const QString& filter) {
    QStringList result;
    // Removes a pattern list already in the description, which would otherwise show twice: "Text
    // (*.txt)" becomes "Text" before the patterns are appended. An "All (*.*)" entry ends as "All
    // (*)", because in Qt "*.*" would demand a dot in the name.
    static const QRegularExpression trailingPatterns(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
    for (const FileFilterEntry& e : ParseFileFilter(filter)) {
        QString name = e.description;
        name.remove(trailingPatterns);
        QStringList patterns;
        for (const QString& p : e.patterns)
            patterns << (p == QLatin1String("*.*") ? QStringLiteral("*") : p);
        // Qt takes the patterns from the parentheses at the end; give it the real ones.
        result << name + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return result;
}

bool ShowWidgetFileDialog(const FileDialogRequest& request, QString& path, QWidget* parent) {
    QPointer<QFileDialog> dialog = new QFileDialog(ModalParent(parent), request.title);
    dialog->setAcceptMode(request.open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog->setFileMode(request.open && (request.flags & OFN_FILEMUSTEXIST) ? QFileDialog::ExistingFile
                                                                            : QFileDialog::AnyFile);
    // Qt asks before overwriting by default, so the question is switched off unless the flag
    // requests it.
    if (!request.open && !(request.flags & OFN_OVERWRITEPROMPT))
        dialog->setOption(QFileDialog::DontConfirmOverwrite);
    const QStringList filters = ToQtNameFilters(request.filter);
    if (!filters.isEmpty()) dialog->setNameFilters(filters);
    if (!request.defaultExt.isEmpty()) dialog->setDefaultSuffix(request.defaultExt);
    if (!request.fileName.isEmpty()) {
        const QFileInfo info(request.fileName);
        if (info.isAbsolute()) dialog->setDirectory(info.absolutePath());
        dialog->selectFile(info.fileName());
    }
    // The result is kept in a local because the dialog itself may be gone once exec() returns.
    const bool accepted = dialog->exec() == QDialog::Accepted;
    if (!dialog) return false;
    const QStringList chosen = dialog->selectedFiles();
    delete dialog;
    // The caller's path is written only on success; a cancelled dialog leaves it unchanged.
    if (!accepted || chosen.isEmpty()) return false;
    path = chosen.constFirst();
    return true;
}

// The handlers pass no parent, so ModalParent starts from the active window. The beep ignores the
// requested type, as Qt has a single one.
void InstallWidgetDialogs() {
    SetMessageBoxHandler([](const MessageBoxRequest& r) { return ShowWidgetMessageBox(r); });
    SetFileDialogHandler(
        [](const FileDialogRequest& r, QString& path) { return ShowWidgetFileDialog(r, path); });
    SetBeepHandler([](unsigned) { QApplication::beep(); });
}
