/*
 * Passes file dialog requests to one installed handler and completes the name it returns, and
 * splits filter strings into entries for such a handler.
 */
#include "platform/FileDialog.h"

#include "platform/BlockingRequest.h"

#include <QDebug>
#include <QFileInfo>

namespace {

// A static inside the function exists from its first use, even when that comes from another file's
// static initialisation.
FileDialogHandler& dialogHandler() {
    static FileDialogHandler handler;
    return handler;
}

} // namespace

FileDialogHandler SetFileDialogHandler(FileDialogHandler handler) {
    FileDialogHandler previous = std::move(dialogHandler());
    dialogHandler() = std::move(handler);
    return previous;
}

bool QuorFileDialog(const FileDialogRequest& request, QString& path) {
    // The dialog would run its own loop under a request that waits for it (see BlockingRequest).
    if (BlockingRequest::Running()) {
        qWarning().noquote() << "file dialog not shown while a request runs:" << request.title;
        return false;
    }
    const FileDialogHandler& handler = dialogHandler();
    // The handler fills a local string, so the caller's path stays unchanged on cancel.
    QString chosen;
    if (!handler || !handler(request, chosen) || chosen.isEmpty()) return false;
    if (!request.defaultExt.isEmpty() && QFileInfo(chosen).suffix().isEmpty())
        chosen += QLatin1Char('.') + request.defaultExt;
    path = chosen;
    return true;
}

QList<FileFilterEntry> ParseFileFilter(const QString& filter) {
    QList<FileFilterEntry> entries;
    const QStringList parts = filter.split(QLatin1Char('|'));
    // "A|*.a;*.b||" splits into "A", "*.a;*.b" and two empty parts: one entry with two patterns,
    // then the stop. An unpaired last part is ignored.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty() && parts[i + 1].isEmpty()) break; // the closing "||"
        entries.append({parts[i], parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)});
    }
    return entries;
}
