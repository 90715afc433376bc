/*
 * Runs a view's print jobs, on a printer or into a PDF file, with the settings of one shared
 * printer. The view's commands at the end prepare a CPrintInfo on that printer, with or without a
 * dialog, and hand it to PrintPages. A PDF job with a file name is written to a temporary file,
 * checked and put in place of the target; other jobs run on a fresh printer with the same
 * settings. Both ways meet in paintJob, which calls the view's OnBeginPrinting, OnPrint for each
 * page and OnEndPrinting. The CPrintInfo carries the page range along, and its printer pointer is
 * set to the job's printer and back again.
 */
#include "platform/widgets/Printing.h"

#include "platform/Document.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/PrintInfo.h"
#include "platform/QPainterDeviceContext.h"
#include "platform/SaveWhole.h"
#include "platform/widgets/PrintPreviewWnd.h"
#include "platform/widgets/WidgetDialogs.h"
#include "platform/widgets/WidgetView.h"
#include "resources/StringTable.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QHBoxLayout>
#include <QPainter>
#include <QPageSize>
#include <QPointer>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintEngine>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryFile>
#include <QVBoxLayout>
#include <algorithm>
#ifndef _WIN32
#include <unistd.h>
#endif

namespace {

// The one owner of the shared printer. It is empty before the first use and after ResetThePrinter.
std::unique_ptr<QPrinter>& printerSlot() {
    static std::unique_ptr<QPrinter> printer;
    return printer;
}

// An empty hook means that the real dialogs are shown.
PrintDialogHook& dialogHook() {
    static PrintDialogHook hook;
    return hook;
}

// The resolution and the unprintable edge of a laser printer, for the PDF "printer".
constexpr int kPdfResolution = 600;
// In millimetres, as MakePdfPrinter passes them.
const QMarginsF kPdfMargins(4.2, 4.2, 4.2, 4.2);

bool isPdf(const QPrinter& printer) {
    return printer.outputFormat() == QPrinter::PdfFormat;
}

// Asks for the PDF file the job writes; false when cancelled.
bool askPdfFile(QPrinter& printer) {
    FileDialogRequest req;
    req.open = false;
    req.title = LoadResString(IDS_PRINT_TO_PDF_TITLE);
    req.filter = LoadResString(IDS_PDF_FILTER);
    req.defaultExt = QStringLiteral("pdf");
    // The name the printer already has is the one proposed, so a caller can set it beforehand.
    // Cancelling leaves it as it was.
    req.fileName = printer.outputFileName();
    req.flags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY;
    QString path;
    if (!QuorFileDialog(req, path)) return false;
    printer.setOutputFileName(path);
    return true;
}

// What the print dialog offers when the job goes to a PDF file: the page range and the copies.
class CPdfPrintDialog : public QDialog {
public:
    CPdfPrintDialog(const CPrintInfo& info, QWidget* parent) : QDialog(parent) {
        setObjectName(QStringLiteral("PdfPrintDialog"));
        setWindowTitle(LoadResString(IDS_PRINT_TO_PDF_TITLE));
        // Without a known last page, 9999 is the upper end of the page boxes.
        const int last = info.HasMaxPage() ? info.GetMaxPage() : 9999;

        auto* range = new QGroupBox(LoadResString(IDS_PDF_PRINT_RANGE), this);
        m_all = new QRadioButton(LoadResString(IDS_PDF_PRINT_ALL), range);
        m_all->setObjectName(QStringLiteral("AllPages"));
        m_pages = new QRadioButton(LoadResString(IDS_PDF_PRINT_PAGES), range);
        m_pages->setObjectName(QStringLiteral("PageRange"));
        auto spin = [&](const char* name, int min, int max, int value) {
            auto* box = new QSpinBox(this);
            box->setObjectName(QLatin1String(name));
            box->setRange(min, max);
            box->setValue(value);
            return box;
        };
        m_from = spin("FromPage", info.GetMinPage(), last, info.GetFromPage());
        // The raw field is read here because 0 stands for a range not set. The box then starts at
        // the first page.
        m_to = spin("ToPage", info.GetMinPage(), last, info.m_nToPage > 0 ? info.m_nToPage : info.GetMinPage());
        m_copies = spin("Copies", 1, 99, 1);
        (info.m_nFromPage > 0 || info.m_nToPage > 0 ? m_pages : m_all)->setChecked(true);
        // Typing a page number chooses the range.
        for (QSpinBox* box : {m_from, m_to})
            connect(box, qOverload<int>(&QSpinBox::valueChanged), this, [this] { m_pages->setChecked(true); });
        // Connected after the boxes got their values, like the switch to the range above, so that
        // filling them in triggers neither. Raising From beyond To takes To along: 2 to 4 with
        // From set to 6 becomes 6 to 6. The opposite case is left to store().
        connect(m_from, qOverload<int>(&QSpinBox::valueChanged), this, [this](int v) {
            if (m_to->value() < v) m_to->setValue(v);
        });
        auto* pagesRow = new QHBoxLayout;
        pagesRow->addWidget(m_pages);
        auto* fromLabel = new QLabel(LoadResString(IDS_PDF_PRINT_FROM), range);
        fromLabel->setBuddy(m_from);
        auto* toLabel = new QLabel(LoadResString(IDS_PDF_PRINT_TO), range);
        toLabel->setBuddy(m_to);
        pagesRow->addWidget(fromLabel);
        pagesRow->addWidget(m_from);
        pagesRow->addWidget(toLabel);
        pagesRow->addWidget(m_to);
        pagesRow->addStretch(1);
        auto* rangeLayout = new QVBoxLayout(range);
        rangeLayout->addWidget(m_all);
        rangeLayout->addLayout(pagesRow);

        auto* copiesForm = new QFormLayout;
        copiesForm->addRow(LoadResString(IDS_PDF_PRINT_COPIES), m_copies);

        auto* buttons = new QDialogButtonBox(this);
        buttons->addButton(LoadResString(IDS_PDF_PRINT_OK), QDialogButtonBox::AcceptRole)
            ->setObjectName(QStringLiteral("OK"));
        buttons->addButton(LoadResString(IDS_PRINT_SETUP_CANCEL), QDialogButtonBox::RejectRole)
            ->setObjectName(QStringLiteral("Cancel"));
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

        auto* layout = new QVBoxLayout(this);
        layout->addWidget(range);
        layout->addLayout(copiesForm);
        layout->addWidget(buttons);
    }

    void store(QPrinter& printer, CPrintInfo& info) const {
        // Two zeros stand for the whole job.
        info.m_nFromPage = m_pages->isChecked() ? m_from->value() : 0;
        // A To below From is raised to it: 5 to 3 prints page 5 alone.
        info.m_nToPage = m_pages->isChecked() ? std::max(m_from->value(), m_to->value()) : 0;
        // The copies go into the printer, not into the print info; paintJob reads them from there.
        printer.setCopyCount(m_copies->value());
    }

private:
    QRadioButton* m_all;
    QRadioButton* m_pages;
    QSpinBox* m_from;
    QSpinBox* m_to;
    QSpinBox* m_copies;
};

// Asks for range and copies. Printer and info are written after OK, so a cancelled dialog changes
// neither.
bool askPdfJob(QPrinter& printer, CPrintInfo& info, QWidget* parent) {
    CPdfPrintDialog dlg(info, parent);
    if (dlg.exec() != QDialog::Accepted) return false;
    dlg.store(printer, info);
    return true;
}

} // namespace

// Overwrites resolution, paper and margins along with the format. Choices of the user have to be
// applied after it, as the setup dialog does with the paper.
void MakePdfPrinter(QPrinter& printer) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setResolution(kPdfResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageMargins(kPdfMargins, QPageLayout::Millimeter);
}

bool HasInstalledPrinter() {
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

// Made at the first call and again at the first call after a reset, then with default settings. A
// reference to it must not be kept across ResetThePrinter. Without an installed printer it becomes
// a PDF printer.
QPrinter& ThePrinter() {
    auto& printer = printerSlot();
    if (!printer) {
        // Gone with the application object, before the static objects are torn down.
        static const bool cleanup = (qAddPostRoutine(ResetThePrinter), true);
        (void)cleanup;
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        if (!HasInstalledPrinter()) MakePdfPrinter(*printer);
    }
    return *printer;
}

void ResetThePrinter() {
    printerSlot().reset();
}

// Hands back the hook that was set before, so that the caller can put it back later.
PrintDialogHook SetPrintDialogHook(PrintDialogHook hook) {
    PrintDialogHook old = std::move(dialogHook());
    dialogHook() = std::move(hook);
    return old;
}

bool RunPrintDialog(QPrinter& printer, CPrintInfo& info, QWidget* parent) {
    // The hook's answer is final: no dialog and no question for a file follows.
    if (dialogHook()) return dialogHook()(printer, info);
    // The file is asked for after the first dialog was accepted; cancelling either one cancels the
    // job.
    if (isPdf(printer) && !HasInstalledPrinter()) return askPdfJob(printer, info, parent) && askPdfFile(printer);

    QPrintDialog dlg(&printer, ModalParent(parent));
    dlg.setObjectName(QStringLiteral("PrintDialog"));
    dlg.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dlg.setMinMax(info.GetMinPage(), info.HasMaxPage() ? info.GetMaxPage() : 9999);
    if (dlg.exec() != QDialog::Accepted) return false;
    // With another choice than a page range, the range already in the info stays.
    if (printer.printRange() == QPrinter::PageRange) {
        info.m_nFromPage = printer.fromPage();
        info.m_nToPage = printer.toPage();
    }
    // A printer that has a file name by now keeps it without a question.
    if (isPdf(printer) && printer.outputFileName().isEmpty()) return askPdfFile(printer);
    return true;
}

namespace {

// Kept apart because each failure has a message of its own: noPages names the range, notStarted
// the device.
enum class JobOutcome { painted, notStarted, noPages };

// A job the view counts its pages for as it begins: counted first on a PDF of the printer's page
// and resolution, as a printer's job cannot be taken back once begun.
void countPages(CWidgetView& view, CPrintInfo& info, const QPrinter& printer) {
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/quor-count-XXXXXX.pdf"));
    // When no count can be made, the info stays without a last page. paintJob then compares the
    // range once more after the view has begun the job.
    if (!file.open()) return;
    // Closing frees the file for the dry printer. The name stays reserved, and the file is deleted
    // when the object goes.
    file.close();
    QPrinter dry(QPrinter::HighResolution);
    dry.setOutputFormat(QPrinter::PdfFormat);
    dry.setOutputFileName(file.fileName());
    dry.setResolution(printer.resolution());
    dry.setFullPage(printer.fullPage());
    dry.setPageLayout(printer.pageLayout());
    QPainter painter;
    if (!painter.begin(&dry)) return;
    // The view works on a copy, so whatever else it sets during the count does not reach the real
    // job. The last page alone is carried over.
    CPrintInfo probe = info;
    probe.m_pPrinter = &dry;
    std::unique_ptr<DeviceContext> dc = CreatePrinterDC(painter, dry);
    // Begin and end without a page between them: the view counts but draws nothing.
    view.OnBeginPrinting(dc.get(), &probe);
    view.OnEndPrinting(dc.get(), &probe);
    dc.reset();
    painter.end();
    if (probe.HasMaxPage()) info.SetMaxPage(probe.GetMaxPage());
}

std::unique_ptr<DeviceContext> deviceDC(QPainter& painter, const QPaintDevice& device) {
    auto dc = std::make_unique<QPainterDeviceContext>(painter);
    // Every page keeps to the printable area, in the preview too, where what lies beyond would
    // stand on the grey beside the page.
    dc->SetBounds(DcRect{0, 0, device.width(), device.height()});
    return dc;
}

// The pages of the job on the device: a printer set for the job, or a PDF writer with the
// printer's page and resolution. The view sees the printer as the job's. A range that holds none
// of the job's pages prints nothing.
JobOutcome paintJob(CWidgetView& view, CPrintInfo& info, QPagedPaintDevice& device, QPrinter& printer) {
    // A range that starts at the job's first page needs no count beforehand, so the extra run is
    // made for later starts only.
    if (info.m_nFromPage > info.GetMinPage() && !info.HasMaxPage()) countPages(view, info, printer);
    // Tested before the painter begins, since begin() already starts the job on a printer.
    if (info.HasMaxPage() && info.GetFromPage() > info.GetToPage()) return JobOutcome::noPages;
    QPainter painter;
    if (!painter.begin(&device)) return JobOutcome::notStarted;
    info.m_pPrinter = &printer;
    std::unique_ptr<DeviceContext> dc = deviceDC(painter, device);
    view.OnBeginPrinting(dc.get(), &info);
    // The view may set its page count in OnBeginPrinting, so the range is compared again here.
    if (info.GetFromPage() > info.GetToPage()) { // counted otherwise on the job's own printer
        view.OnEndPrinting(dc.get(), &info);
        dc.reset();
        // Comes before painter.end(), which would finish the job and send it off. A PDF writer
        // needs no abort, as its caller drops the temporary file.
        if (&device == &printer) printer.abort();
        painter.end();
        return JobOutcome::noPages;
    }
    // The printable area, in device pixels from its own top left corner.
    const DcRect page{0, 0, device.width(), device.height()};
    // Read after OnBeginPrinting, where the view may have set the last page, and then fixed for
    // all copies.
    const int last = info.GetToPage();
    // A device that cannot make copies itself (a PDF file) gets the range that many times.
    const bool ownCopies = &device == &printer && printer.supportsMultipleCopies();
    // A printer that makes its own copies gets the pages once. Otherwise two copies of pages 2 to
    // 3 are drawn as 2, 3, 2, 3, each copy complete before the next.
    const int copies = ownCopies ? 1 : std::max(1, printer.copyCount());
    bool first = true;
    // A view that clears m_bContinuePrinting ends the current copy after its page, and the
    // remaining copies find the flag cleared and draw nothing.
    for (int copy = 0; copy < copies; ++copy)
        for (int p = info.GetFromPage(); p <= last && info.m_bContinuePrinting; ++p) {
            // Only between pages: begin() has opened the first one, and a call after the last
            // would add an empty sheet. The four pages of the example above take three calls.
            if (!first) device.newPage();
            first = false;
            info.m_nCurPage = p;
            info.m_rectDraw = page;
            // Whatever the view changes on the painter for one page is undone before the next.
            painter.save();
            view.OnPrint(dc.get(), &info);
            painter.restore();
        }
    view.OnEndPrinting(dc.get(), &info);
    dc.reset();
    painter.end();
    return JobOutcome::painted;
}


QString noPagesMessage(const CPrintInfo& info) {
    // Without a known last page, the first page is named as the last one too.
    const int last = info.HasMaxPage() ? info.GetMaxPage() : info.GetMinPage();
    return LoadResString(IDS_PRINT_RANGE_EMPTY)
        .arg(QString::number(info.GetFromPage()), QString::number(last), QString::number(info.GetMinPage()));
}

// Absolute and with the system's separators, so that a message shows where the file really is.
QString shownName(const QString& path) {
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

// The temporary file of a PDF job, written without Qt's buffer, so that a write the disk refuses
// fails at once with the system's reason.
class PdfTemporaryFile : public QTemporaryFile {
public:
    using QTemporaryFile::QTemporaryFile;
    bool openUnbuffered() { return open(QIODevice::ReadWrite | QIODevice::Unbuffered); }
};

// What the PDF writer writes, gathered and passed on to the file in large pieces. The first write
// that fails keeps its reason, and nothing is written after it. A write the disk takes only in
// part is followed by one for the rest, which then fails with the reason (a short write has none).
class PdfFileSink : public QIODevice {
public:
    // The file has to be open already and to outlive the sink, which holds a reference and does
    // not close it.
    explicit PdfFileSink(QFile& file) : m_file(file) { open(QIODevice::WriteOnly); }
    // Writes what is still gathered; false with the reason when the file did not take it all.
    bool finish() {
        // To be called once the PDF writer is done, as what it writes afterwards would only be
        // gathered. Up to a whole piece may still be waiting here, so a job is not known to be
        // written before this returns true.
        if (!drain()) return false;
        if (m_file.flush()) return true;
        m_reason = m_file.errorString();
        return false;
    }
    const QString& reason() const { return m_reason; }

protected:
    // The sink can only be written to.
    qint64 readData(char*, qint64) override { return -1; }
    // Reports the bytes as taken while they may still be in memory, so a full disk shows at a
    // later write or in finish(). With 60 KiB waiting, 10 KiB more pass the limit and all 70 KiB
    // go out together.
    qint64 writeData(const char* data, qint64 len) override {
        if (!m_reason.isEmpty()) return -1;
        m_pending.append(data, len);
        if (m_pending.size() >= kPiece && !drain()) return -1;
        return len;
    }

private:
    static constexpr qsizetype kPiece = 64 * 1024;
    // A non-empty m_reason is also the mark of a failed sink: after it nothing is tried again,
    // here or in writeData. On failure the gathered bytes stay, so they are not mistaken for
    // written ones.
    bool drain() {
        if (!m_reason.isEmpty()) return false;
        qsizetype done = 0;
        while (done < m_pending.size()) {
            // If the file takes 40 of 64 KiB, the next turn offers the other 24 from where it
            // stopped.
            const qint64 n = m_file.write(m_pending.constData() + done, m_pending.size() - done);
            if (n <= 0) {
                m_reason = m_file.errorString();
                return false;
            }
            done += n;
        }
        m_pending.clear();
        return true;
    }
    QFile& m_file;
    QByteArray m_pending;
    QString m_reason;
};

// A PDF job: the file is written beside its place under a temporary name and takes the place of
// an existing one only when it is whole, so that a full disk leaves the old file as it was.
PrintResult printToPdfFile(CWidgetView& view, CPrintInfo& info, QPrinter& printer) {
    const QString target = printer.outputFileName();
    const QFileInfo targetInfo(target);
    // Deletes its file when it goes out of scope, which cleans up after each early return below.
    // That is switched off at the very end, once the file has become the target.
    PdfTemporaryFile temp(HiddenNameBeside(targetInfo.filePath()));
    if (!temp.openUnbuffered())
        return {false, LoadResString(IDS_PRINT_FILE_NOT_STARTED).arg(shownName(target), temp.errorString())};

    PdfFileSink sink(temp);
    JobOutcome outcome;
    {
        // The writer lives in a block of its own, so it is gone before the sink is finished and
        // nothing can arrive after the last piece.
        QPdfWriter pdf(&sink);
        pdf.setResolution(printer.resolution());
        pdf.setPageLayout(printer.pageLayout());
        pdf.setTitle(printer.docName());
        pdf.setCreator(printer.creator());
        outcome = paintJob(view, info, pdf, printer);
    }
    // Nothing has touched the target so far, so an empty range leaves an existing file as it was.
    if (outcome == JobOutcome::noPages) return {false, noPagesMessage(info)};
    if (outcome != JobOutcome::painted)
        return {false, LoadResString(IDS_PRINT_FILE_NOT_STARTED).arg(shownName(target), sink.errorString())};
    const bool written = sink.finish();
    // Closed before the result is looked at, so that the check and the replacement below work on a
    // closed file.
    temp.close();
    if (!written)
        return {false, LoadResString(IDS_PRINT_FILE_INCOMPLETE).arg(shownName(target), sink.reason())};
    // Reads the file back from the disk, to find damage that no write reported, while the old
    // target is still there.
    if (!PdfFileIsWhole(temp.fileName()))
        return {false, LoadResString(IDS_PRINT_FILE_INCOMPLETE)
                           .arg(shownName(target), LoadResString(IDS_PRINT_FILE_CUT_SHORT))};
    // A new file gets the usual mode (the temporary one has the owner's alone); a file replaced
    // keeps its own, which the replace gives it.
    if (!targetInfo.exists())
        temp.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                            QFileDevice::ReadOther);
    QString error;
    if (!ReplaceFileWith(temp.fileName(), target, &error))
        return {false, LoadResString(IDS_PRINT_FILE_NOT_REPLACED).arg(shownName(target), error)};
    temp.setAutoRemove(false); // it is the target now
    return {true, QString()};
}

} // namespace

// Tests the start and end marks, then follows the cross-reference table to every object in use. It
// accepts the plain table that begins with "xref"; a PDF with its references in a stream counts as
// not whole.
bool PdfFileIsWhole(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray pdf = file.readAll();
    if (file.error() != QFileDevice::NoError || !pdf.startsWith("%PDF-")) return false;
    // The end mark is looked for in the last 64 bytes, after line ends have been cut off.
    QByteArray tail = pdf.right(64);
    while (tail.endsWith('\n') || tail.endsWith('\r'))
        tail.chop(1);
    if (!tail.endsWith("%%EOF")) return false;
    // The cross-reference table the trailer points at, and every object where the table says.
    const qsizetype at = pdf.lastIndexOf("startxref");
    if (at < 0) return false;
    bool ok = false;
    // Skips the nine letters of the keyword and takes the first word after it: "startxref", 1234
    // and "%%EOF" on three lines give 1234. A missing or odd number leaves ok false.
    const qint64 xref = pdf.mid(at + 9, 24).simplified().split(' ').value(0).toLongLong(&ok);
    if (!ok || xref < 0 || xref >= pdf.size() || pdf.mid(xref, 4) != "xref") return false;
    // The line after "xref" starts the first section. Without a line end this gives 0, the loop is
    // skipped and no object is counted.
    qsizetype pos = pdf.indexOf('\n', xref) + 1;
    int objects = 0;
    while (pos > 0 && pos < pdf.size() && !pdf.mid(pos, 7).startsWith("trailer")) {
        const qsizetype eol = pdf.indexOf('\n', pos);
        if (eol < 0) return false;
        // A section starts with its first object number and its count: "0 12" covers objects 0 to
        // 11.
        const QList<QByteArray> head = pdf.mid(pos, eol - pos).simplified().split(' ');
        bool okFirst = false, okCount = false;
        const int first = head.value(0).toInt(&okFirst);
        const int count = head.value(1).toInt(&okCount);
        if (head.size() != 2 || !okFirst || !okCount || count < 0) return false;
        pos = eol + 1;
        // Entries have a fixed length of 20 bytes with the line end, for example "0000000017 00000
        // n" and two more characters. The position can therefore advance without a search, also
        // when an entry is skipped.
        for (int i = 0; i < count; ++i, pos += 20) {
            if (pos + 20 > pdf.size()) return false;
            const QList<QByteArray> entry = pdf.mid(pos, 20).simplified().split(' ');
            if (entry.size() != 3) return false;
            // Other entries, such as the free ones marked "f", have no object to look for.
            if (entry[2] != "n") continue;
            const qint64 offset = entry[0].toLongLong(&ok);
            // Objects are written ahead of the table, so an offset at or behind it is wrong.
            if (!ok || offset < 0 || offset >= xref) return false;
            // For entry 5 of a section that starts at 0, with generation 0, the text "5 0 obj" has
            // to stand at the offset. A gap or a shift in the file shows here.
            const QByteArray object = QByteArray::number(first + i) + ' ' + QByteArray::number(entry[1].toInt()) + " obj";
            if (pdf.mid(offset, object.size()) != object) return false;
            ++objects;
        }
    }
    // A table without a single object in use is not accepted either.
    return objects > 0;
}

// Each job gets a printer object of its own, so that beginning or aborting it leaves the shared
// printer and its settings alone. A setting added to the shared printer has to be copied here too,
// or jobs will not see it.
std::unique_ptr<QPrinter> NewJobPrinter(QPrinter& settings) {
    auto job = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // The format and the printer name come first, as they decide what the settings below apply to.
    job->setOutputFormat(settings.outputFormat());
    if (settings.outputFormat() == QPrinter::NativeFormat) job->setPrinterName(settings.printerName());
    // An empty name is not passed on, because to Qt it means to stop printing to a file.
    if (!settings.outputFileName().isEmpty()) job->setOutputFileName(settings.outputFileName());
    job->setResolution(settings.resolution());
    job->setPageLayout(settings.pageLayout());
    job->setCopyCount(settings.copyCount());
    job->setCollateCopies(settings.collateCopies());
    job->setPageOrder(settings.pageOrder());
    job->setColorMode(settings.colorMode());
    job->setDuplex(settings.duplex());
    job->setPaperSource(settings.paperSource());
    job->setDocName(settings.docName());
    job->setCreator(settings.creator());
    job->setFontEmbeddingEnabled(settings.fontEmbeddingEnabled());
    // The options the system's print dialog gave the printer (CUPS).
    constexpr auto cupsOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);
    // Either engine may be missing, and one that does not know the property answers with an
    // invalid value; the job then goes without these options.
    if (QPrintEngine* from = settings.printEngine(); from && job->printEngine()) {
        const QVariant options = from->property(cupsOptions);
        if (options.isValid()) job->printEngine()->setProperty(cupsOptions, options);
    }
    return job;
}

PrintResult PrintPages(CWidgetView& view, CPrintInfo& info, QPrinter& printer) {
    PrintResult result{true, QString()};
    // A PDF printer without a file name takes the other way, as there is no target to replace.
    if (isPdf(printer) && !info.m_bPreview && !printer.outputFileName().isEmpty()) {
        result = printToPdfFile(view, info, printer);
    } else {
        const std::unique_ptr<QPrinter> job = NewJobPrinter(printer);
        // The same object is passed as device and as printer. paintJob compares the two to tell a
        // real printer, with its own copies and abort, from a PDF writer.
        switch (paintJob(view, info, *job, *job)) {
        case JobOutcome::notStarted:
            result = {false, LoadResString(IDS_FAILED_TO_START_PRINT)};
            break;
        case JobOutcome::noPages:
            result = {false, noPagesMessage(info)};
            break;
        case JobOutcome::painted:
            break;
        }
    }
    info.m_pPrinter = &printer; // the job's own is gone
    return result;
}

// PrintPages only returns its message; here it is shown. A caller that must not open a message box
// uses PrintPages itself.
bool RunPrintLoop(CWidgetView& view, CPrintInfo& info, QPrinter& printer) {
    const PrintResult result = PrintPages(view, info, printer);
    if (!result.printed) QuorMessageBox(result.message, MB_OK | MB_ICONEXCLAMATION);
    return result.printed;
}

// The context draws through the painter, so it has to be destroyed before the painter ends.
// Preview pages and page counts get the same bounds from here as a printed page.
std::unique_ptr<DeviceContext> CreatePrinterDC(QPainter& painter, QPrinter& printer) {
    return deviceDC(painter, printer);
}

// ---- Printer setup

namespace {

// Works in three steps: load() shows the printer's settings, the user changes the boxes, and
// store() writes them back. Until store() the printer is not touched.
class CPrintSetupDialog : public QDialog {
public:
    explicit CPrintSetupDialog(QWidget* parent) : QDialog(parent) {
        setObjectName(QStringLiteral("PrintSetupDialog"));
        setWindowTitle(LoadResString(IDS_PRINT_SETUP_TITLE));

        auto* printerBox = new QGroupBox(LoadResString(IDS_PRINT_SETUP_PRINTER), this);
        m_printers = new QComboBox(printerBox);
        m_printers->setObjectName(QStringLiteral("PrinterName"));
        m_printers->setMinimumContentsLength(28);
        for (const QString& name : QPrinterInfo::availablePrinterNames())
            m_printers->addItem(name, name);
        // Has to stay the last entry, since load() finds it as count() - 1, and store() knows it
        // by its empty data.
        m_printers->addItem(LoadResString(IDS_PRINT_TO_PDF), QString()); // empty data: PDF
        auto* printerForm = new QFormLayout(printerBox);
        printerForm->addRow(LoadResString(IDS_PRINT_SETUP_NAME), m_printers);

        auto* paperBox = new QGroupBox(LoadResString(IDS_PRINT_SETUP_PAPER), this);
        m_paper = new QComboBox(paperBox);
        m_paper->setObjectName(QStringLiteral("PaperSize"));
        // The order matters for the first one: load() falls back to it when the printer's paper is
        // not in the list.
        for (QPageSize::PageSizeId id : {QPageSize::A4, QPageSize::A5, QPageSize::A3, QPageSize::Letter,
                                         QPageSize::Legal})
            m_paper->addItem(QPageSize::name(id), int(id));
        auto* paperForm = new QFormLayout(paperBox);
        paperForm->addRow(LoadResString(IDS_PRINT_SETUP_SIZE), m_paper);

        auto* orientBox = new QGroupBox(LoadResString(IDS_PRINT_SETUP_ORIENTATION), this);
        m_portrait = new QRadioButton(LoadResString(IDS_PRINT_SETUP_PORTRAIT), orientBox);
        m_portrait->setObjectName(QStringLiteral("Portrait"));
        m_landscape = new QRadioButton(LoadResString(IDS_PRINT_SETUP_LANDSCAPE), orientBox);
        m_landscape->setObjectName(QStringLiteral("Landscape"));
        auto* orientLayout = new QVBoxLayout(orientBox);
        orientLayout->addWidget(m_portrait);
        orientLayout->addWidget(m_landscape);

        auto* buttons = new QDialogButtonBox(this);
        buttons->addButton(LoadResString(IDS_PRINT_SETUP_OK), QDialogButtonBox::AcceptRole)
            ->setObjectName(QStringLiteral("OK"));
        buttons->addButton(LoadResString(IDS_PRINT_SETUP_CANCEL), QDialogButtonBox::RejectRole)
            ->setObjectName(QStringLiteral("Cancel"));
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

        auto* lower = new QHBoxLayout;
        lower->addWidget(paperBox, 2);
        lower->addWidget(orientBox, 1);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(printerBox);
        layout->addLayout(lower);
        layout->addWidget(buttons);
    }

    void load(const QPrinter& printer) {
        const int at = isPdf(printer) ? m_printers->count() - 1 : m_printers->findData(printer.printerName());
        // A printer name that is not in the list selects the first entry, which is the PDF entry
        // when no printer is installed.
        m_printers->setCurrentIndex(at < 0 ? 0 : at);
        const int paper = m_paper->findData(int(printer.pageLayout().pageSize().id()));
        m_paper->setCurrentIndex(paper < 0 ? 0 : paper);
        (printer.pageLayout().orientation() == QPageLayout::Landscape ? m_landscape : m_portrait)->setChecked(true);
    }

    void store(QPrinter& printer) const {
        const QString name = m_printers->currentData().toString();
        if (name.isEmpty()) {
            // Left out when the printer is a PDF printer already, as it would reset resolution and
            // margins as well.
            if (!isPdf(printer)) MakePdfPrinter(printer);
        } else {
            printer.setOutputFormat(QPrinter::NativeFormat);
            printer.setPrinterName(name);
        }
        // Comes after both branches, so that the chosen paper replaces the A4 set by
        // MakePdfPrinter.
        printer.setPageSize(QPageSize(QPageSize::PageSizeId(m_paper->currentData().toInt())));
        printer.setPageOrientation(m_landscape->isChecked() ? QPageLayout::Landscape : QPageLayout::Portrait);
    }

private:
    QComboBox* m_printers;
    QComboBox* m_paper;
    QRadioButton* m_portrait;
    QRadioButton* m_landscape;
};

} // namespace

void RunPrinterSetup(QWidget* parent) {
    CPrintSetupDialog dlg(ModalParent(parent));
    dlg.load(ThePrinter());
    // Changes the shared printer itself, so the choice holds for the jobs and previews that
    // follow.
    if (dlg.exec() == QDialog::Accepted) dlg.store(ThePrinter());
}

// The window belongs to the view's widget and deletes itself when closed, so the pointer returned
// must not be relied on after that.
QWidget* OpenPrintPreview(CWidgetView& view) {
    auto* wnd = new CPrintPreviewWnd(view);
    wnd->show();
    return wnd;
}

// ---- The view's commands

bool CWidgetView::DoPreparePrinting(CPrintInfo* pInfo) {
    QPrinter& printer = ThePrinter();
    pInfo->m_pPrinter = &printer;
    // A preview needs no dialog and no file name, so the printer's output name stays as it is.
    if (pInfo->m_bPreview) return true;
    // A PDF file is named after the competition: beside it for a direct print, as the name the
    // dialog proposes first otherwise.
    const QString path = GetDocument() ? GetDocument()->GetPathName() : QString();
    // Only the last suffix is replaced: "/data/club.final.abc" gives "/data/club.final.pdf". A
    // document without a path gives an empty name.
    const QString besideDocument =
        path.isEmpty() ? QString()
                       : QFileInfo(path).absolutePath() + QLatin1Char('/') + QFileInfo(path).completeBaseName() +
                             QStringLiteral(".pdf");
    if (pInfo->m_bDirect) {
        // No dialog: the default printer; without one, the PDF file.
        if (isPdf(printer)) {
            // The one question a direct print can ask: without a document path there is no place
            // for the file. Cancelling it cancels the print.
            if (besideDocument.isEmpty()) return askPdfFile(printer);
            printer.setOutputFileName(besideDocument);
        }
        return true;
    }
    // Replaces a name left from an earlier job, so that a file dialog proposes the one of the
    // present document.
    if (isPdf(printer) && !besideDocument.isEmpty()) printer.setOutputFileName(besideDocument);
    return RunPrintDialog(printer, *pInfo, GetWidget());
}

void CWidgetView::OnFilePrint() {
    CPrintInfo info;
    if (!OnPreparePrinting(&info)) return;
    // Dereferences the printer pointer, so an OnPreparePrinting that returns true must have set
    // it, as DoPreparePrinting does.
    RunPrintLoop(*this, info, *info.m_pPrinter);
}

// False covers both a cancelled preparation and a job that failed, the latter with its message
// already shown.
bool CWidgetView::OnFilePrintDirect() {
    CPrintInfo info;
    info.m_bDirect = true;
    if (!OnPreparePrinting(&info)) return false;
    return RunPrintLoop(*this, info, *info.m_pPrinter);
}

void CWidgetView::OnFilePrintPreview() {
    CPrintInfo info;
    info.m_bPreview = true;
    if (!OnPreparePrinting(&info)) return;
    // The info above serves the preparation alone. The preview makes a new one for each page it
    // draws.
    OpenPrintPreview(*this);
}
