#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// The open and save file dialogs. The widgets layer installs a QFileDialog handler; tests answer
// scripted. Without a handler every dialog is cancelled.

#ifndef OFN_READONLY
enum : unsigned {
    OFN_READONLY = 0x1,
    OFN_OVERWRITEPROMPT = 0x2,
    OFN_HIDEREADONLY = 0x4,
    OFN_PATHMUSTEXIST = 0x800,
    OFN_FILEMUSTEXIST = 0x1000,
};
#endif

struct FileDialogRequest {
    bool open = true; // false: a save dialog
    QString title;    // empty: the dialog's own
    // Pairs of description and patterns separated by '|', ended by "||":
    // "Quorbestanden (*.qor)|*.qor|Alle Dateien (*.*)|*.*||"
    QString filter;
    QString defaultExt; // without the dot; added to a chosen name without an extension
    QString fileName;   // initial name, may hold a folder
    unsigned flags = 0; // OFN_ values
};

// Returns true with the chosen path, false when the dialog was cancelled.
using FileDialogHandler = std::function<bool(const FileDialogRequest&, QString& path)>;
FileDialogHandler SetFileDialogHandler(FileDialogHandler handler);

// Runs the dialog. The default extension is added to a chosen name that has none. While a
// BlockingRequest runs no dialog opens: it counts as cancelled.
bool QuorFileDialog(const FileDialogRequest& request, QString& path);

// The filter's description / pattern pairs, e.g. {"Quorbestanden (*.qor)", "*.qor"}.
struct FileFilterEntry {
    QString description;
    QStringList patterns;
};
QList<FileFilterEntry> ParseFileFilter(const QString& filter);
