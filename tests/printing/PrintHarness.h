#pragma once

#include "competition/CZudData.h"
#include "competition/CZudDoc.h"
#include "competition/DocumentWindows.h"
#include "competition/PrintLayouts.h"
#include "matchsheet/SheetHarness.h"
#include "platform/PrintInfo.h"
#include "platform/widgets/Printing.h"
#include "support/TestSupport.h"

#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <vector>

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

// Each layout of the table writes down its form (-1: the shot-picture page) and page number.
struct LayoutCalls {
    struct Call {
        int form;
        int page;
        bool operator==(const Call& o) const { return form == o.form && page == o.page; }
    };
    std::vector<Call> calls;

    void install() {
        for (int form = 0; form < 4; ++form)
            ThePrintLayouts().sheet[form] = [this, form](DeviceContext&, const CPrintInfo& info, const SheetPrintInputs&) {
                calls.push_back({form, info.m_nCurPage});
            };
        ThePrintLayouts().shotPicture = [this](DeviceContext&, const CPrintInfo& info, const ShotPicturePrintInputs&) {
            calls.push_back({-1, info.m_nCurPage});
        };
    }
};

inline void PrintTo(const LayoutCalls::Call& c, std::ostream* os) {
    *os << "{form " << c.form << ", page " << c.page << "}";
}
