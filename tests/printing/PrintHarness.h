#pragma once

#include "competition/CZudData.h"
#include "competition/CZudDoc.h"
#include "competition/DocumentWindows.h"
#include "printing/PrintLayouts.h"
#include "matchsheet/SheetHarness.h"
#include "platform/PrintInfo.h"
#include "platform/widgets/Printing.h"
#include "support/TestSupport.h"

#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <vector>

// While it lives no file of this process may grow past the limit: a write beyond it fails with
// "File too large" (SIGXFSZ ignored, as the program does) instead of ending the process.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_saved);
        rlimit small = m_saved;
        small.rlim_cur = bytes;
        m_set = setrlimit(RLIMIT_FSIZE, &small) == 0;
    }
    ~FileSizeLimit() { lift(); }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    bool set() const { return m_set; }
    // Room again, before the limit goes.
    void lift() {
        if (!m_set) return;
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_oldHandler);
        m_set = false;
    }

private:
    rlimit m_saved{};
    void (*m_oldHandler)(int) = nullptr;
    bool m_set = false;
};

// A score dialog as the print driver sees it: the slot, the grid's result and its own sheet.
struct StubScoreDialog : IScoreDialog {
    int slot = 0;
    CErgebnis result;
    ICompetitionView* view = nullptr;
    int sheetToData = 0;

    void OnCancel() override { g_pErgDialog = nullptr; }
    int GetSlot() const override { return slot; }
    const CErgebnis* GetGridResult() const override { return &result; }
    ICompetitionView* GetView() const override { return view; }
};

// The session's printer writes a 600 dpi PDF file into the test's directory; the print dialog is
// confirmed unchanged.
inline QString printToPdf(const QString& name) {
    ResetThePrinter();
    QPrinter& printer = ThePrinter();
    MakePdfPrinter(printer);
    const QString path = testsupport::tempDir() + QLatin1Char('/') + name;
    printer.setOutputFileName(path);
    SetPrintDialogHook([](QPrinter&, CPrintInfo&) { return true; });
    return path;
}

// Pages of a PDF file, read by poppler's pdfinfo; -1 when it cannot be read.
inline int pdfPageCount(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {path});
    if (!p.waitForFinished(20000) || p.exitCode() != 0) return -1;
    const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(QString::fromUtf8(p.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The text of a PDF file with its layout, read by poppler's pdftotext.
inline QString pdfText(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(20000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The text of one page of a PDF file.
inline QString pdfPageText(const QString& pdf, int page) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                          QString::number(page), QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(20000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Which layout printed each page of a PDF, read back from the pages: its form (-1: the
// shot-picture page, told by its "Mouche" column) and its page number; an empty page counts as
// none. The sheet needs the licence number kLicence in slot 0 (only "Competitie lang" prints it).
struct LayoutCalls {
    struct Call {
        int form;
        int page;
        bool operator==(const Call& o) const { return form == o.form && page == o.page; }
    };
    static constexpr const char* kLicence = "L-7781";

    static void prepare(CZudData& data) { data.LicenceNumber[0] = QString::fromLatin1(kLicence); }

    static std::vector<Call> of(const QString& pdf) {
        std::vector<Call> calls;
        const int pages = pdfPageCount(pdf);
        for (int p = 1; p <= pages; ++p) {
            const QString text = pdfPageText(pdf, p);
            const auto pageOf = QRegularExpression(QStringLiteral("Pagina (\\d+) van \\d+")).match(text);
            const int page = pageOf.hasMatch() ? pageOf.captured(1).toInt() : 1;
            if (text.contains(QStringLiteral("Comp. Bericht")))
                calls.push_back({3, page});
            else if (text.contains(QStringLiteral("Licentienr.: ") + QString::fromLatin1(kLicence)))
                calls.push_back({1, page});
            else if (text.contains(QStringLiteral("Competitie")))
                calls.push_back({2, page});
            else if (text.contains(QStringLiteral("Mouche")))
                calls.push_back({-1, page});
            else if (!text.simplified().isEmpty())
                calls.push_back({0, page});
        }
        return calls;
    }
};

inline void PrintTo(const LayoutCalls::Call& c, std::ostream* os) {
    *os << "{form " << c.form << ", page " << c.page << "}";
}
