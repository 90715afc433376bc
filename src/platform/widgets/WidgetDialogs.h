#pragma once

#include "platform/FileDialog.h"
#include "platform/MessageBox.h"

class QWidget;

// Installs the widget implementations of the platform's message box (QMessageBox), file dialogs
// (QFileDialog) and beep (QApplication::beep). Called once at start.
void InstallWidgetDialogs();

// False on a platform that shows no window at all (offscreen, minimal): a box there would wait for
// a click that cannot come.
bool WindowsCanBeSeen();
// While on (a command-line run that only prints), a message box that no screen can show is written
// to standard error and answered with its default button instead of waiting.
void SetUnseenMessagesToStandardError(bool on);

// The pieces, for tests and for windows that show them themselves.
int ShowWidgetMessageBox(const MessageBoxRequest& request, QWidget* parent = nullptr);
bool ShowWidgetFileDialog(const FileDialogRequest& request, QString& path, QWidget* parent = nullptr);
// The parent of a modal window: the preferred widget (by default the active window), unless its
// window may be destroyed while the modal one runs (the splash, a window deleted on close); then
// the main frame, or none.
QWidget* ModalParent(QWidget* preferred = nullptr);
// "Quorbestanden (*.qor)|*.qor|Alle bestanden (*.*)|*.*||" as QFileDialog filters.
QStringList ToQtNameFilters(const QString& filter);
