/*
 * Asks for a file name, takes the sheet's edits into the record, writes the text and reports a
 * failure. Cancelling the dialog returns before the edits are taken, so the record stays as it
 * was.
 */
#include "matchsheet/MatchExport.h"

#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/WaitCursor.h"
#include "printing/TextExport.h"
#include "resources/StringTable.h"

#include <QDir>

void ExportMatch(const SheetOutput& sheet) {
    if (!sheet.data) return;
    FileDialogRequest request;
    request.open = false;
    request.title = LoadResString(IDS_EXPORT_TITLE);
    request.filter = LoadResString(IDS_EXPORT_FILTER);
    request.defaultExt = QStringLiteral("txt");
    request.fileName = LoadResString(IDS_EDITION);
    request.flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
    QString path;
    if (!QuorFileDialog(request, path)) return;

    QString error;
    bool written;
    {
        // The inner block ends the wait cursor's life before a message box can open.
        WaitCursor wait;
        // This must come before ExportText reads the record, or unsaved edits would be missing
        // from the file.
        if (sheet.sheetToData) sheet.sheetToData();
        written = WriteFileWhole(path, ExportText(*sheet.data, sheet.homeWins, sheet.visitorWins), &error);
    }
    if (!written)
        QuorMessageBox(LoadResString(IDS_EXPORT_FAILED).arg(QDir::toNativeSeparators(path), error),
                       MB_OK | MB_ICONEXCLAMATION);
}
