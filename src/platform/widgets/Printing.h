#pragma once

#include <QString>
#include <functional>
#include <memory>

class CPrintInfo;
class CWidgetView;
class DeviceContext;
class QPainter;
class QPrinter;
class QWidget;

// The framework's printing on QtPrintSupport: the session's printer, the print dialog, the print
// loop that drives a view's printing overrides, the print preview window and the printer setup.
//
// Where no printer is installed the session's printer writes a PDF file: the print dialog and the
// preview ask for its name, a direct print writes it beside the competition file.

// The printer of this session: the default printer at first use (600 dpi PDF output where there is
// none), then whatever the printer setup or a print dialog chose.
QPrinter& ThePrinter();
// True when the system has at least one printer.
bool HasInstalledPrinter();
// Back to the default printer (tests).
void ResetThePrinter();
// Turns the printer into the PDF "printer": A4 at 600 dpi with a laser printer's unprintable edge.
void MakePdfPrinter(QPrinter& printer);

// The print dialog of a job; true when confirmed. Tests replace it (null: the real dialog).
using PrintDialogHook = std::function<bool(QPrinter& printer, CPrintInfo& info)>;
PrintDialogHook SetPrintDialogHook(PrintDialogHook hook);
bool RunPrintDialog(QPrinter& printer, CPrintInfo& info, QWidget* parent);

// The printer one job runs on: a new one with the given printer's settings (printer, page,
// resolution, copies, colour, the print dialog's options). A printer whose job failed may print
// nothing more (Qt's PDF engine keeps a failed write for good), so no job runs on the session's
// printer itself.
std::unique_ptr<QPrinter> NewJobPrinter(QPrinter& settings);

// One job on the given printer: OnBeginPrinting, OnPrint for each page of the range, OnEndPrinting.
// It runs on a printer of its own (NewJobPrinter); a PDF file is written by a PDF writer of the
// printer's page and resolution, beside its place, and replaces an existing one only when it is
// whole. Not printed when the printer cannot start (the view is then not called), or when the PDF
// file could not be written whole or put in place (an existing file stays as it was); the message
// names the file and the reason, the system's when a write failed.
struct PrintResult {
    bool printed = false;
    QString message;
};
PrintResult PrintPages(CWidgetView& view, CPrintInfo& info, QPrinter& printer);
// The same for a command: a job not printed is reported in a message box. True when printed.
bool RunPrintLoop(CWidgetView& view, CPrintInfo& info, QPrinter& printer);

// True when the file is a whole PDF: its header, the end-of-file mark, and every object at the
// place its cross-reference table gives.
bool PdfFileIsWhole(const QString& path);

// The device context of the drawing layer on a painter of a printer or its preview: one logical
// unit is one device pixel, VERTRES and LOGPIXELS are the printer's.
std::unique_ptr<DeviceContext> CreatePrinterDC(QPainter& painter, QPrinter& printer);

// The printer setup dialog (printer, paper, orientation) on the session's printer.
void RunPrinterSetup(QWidget* parent);

// The print preview window of a view: every page, zoom, printing from it. It belongs to the
// view's widget and closes with it. Returns the window (already shown).
QWidget* OpenPrintPreview(CWidgetView& view);
