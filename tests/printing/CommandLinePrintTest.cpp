// "/p" and "/pt" on the command line: the competition prints on the default printer without a
// dialog (here the PDF "printer", which writes beside the file) and the program ends.
#include "printing/PrintHarness.h"
#include "printing/PrintSamples.h"
#include "shell/ShellHarness.h"

#include "matchsheet/CZudView.h"

#include "fixtures/ScriptedDialogs.h"

#include <QDir>
#include <QFile>

namespace {

struct CommandLinePrint : shelltest::ShellFixture {
    CommandLinePrint() {
        UseMatchSheet();
        ResetThePrinter();
        MakePdfPrinter(ThePrinter());
        SetPrintDialogHook([](QPrinter&, CPrintInfo&) -> bool {
            ADD_FAILURE() << "no print dialog from the command line";
            return false;
        });
    }
    ~CommandLinePrint() override {
        SetPrintDialogHook(nullptr);
    }
    // What a run of the application left open goes, as at the program's end.
    static void endRun(CZudApp& app) {
        if (app.m_pMainWnd) {
            app.m_pMainWnd->close();
            app.ExitInstance();
            delete app.m_pMainWnd;
            app.m_pMainWnd = nullptr;
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // A saved competition of a league evening.
    static QString savedEvening(const QString& name) {
        CZudDoc doc;
        printsamples::fillEvening(doc.m_Data);
        doc.Ausgabeform = 3;
        const QString path = testsupport::tempDir() + QLatin1Char('/') + name;
        EXPECT_TRUE(doc.OnSaveDocument(path));
        if (const QString out = qEnvironmentVariable("QUOR_PRINT_OUT"); !out.isEmpty())
            QFile::copy(path, out + QLatin1Char('/') + name);
        return path;
    }
};

TEST_F(CommandLinePrint, PrintsTheMatchReportBesideTheFileAndEnds) {
    const QString qor = savedEvening(QStringLiteral("Avond 18.qor"));
    for (const QStringList& args : {QStringList{QStringLiteral("/p"), qor},
                                    QStringList{QStringLiteral("/pt"), qor, QStringLiteral("Laser"),
                                                QStringLiteral("drv"), QStringLiteral("port")}}) {
        const QString pdf = testsupport::tempDir() + QStringLiteral("/Avond 18.pdf");
        QFile::remove(pdf);
        shelltest::TestApp printing;
        printing.SetArguments(args);
        EXPECT_FALSE(printing.InitInstance()) << args.join(' ').toStdString(); // ends once printed
        EXPECT_TRUE(printing.EndedAfterPrinting()); // a normal end
        EXPECT_FALSE(printing.PrintFailed());
        ASSERT_EQ(pdfPageCount(pdf), 1) << args.join(' ').toStdString();
        const QString text = pdfText(pdf);
        EXPECT_TRUE(text.contains(QStringLiteral("Comp. Bericht")));
        EXPECT_TRUE(text.contains(QStringLiteral("SV Willem Tell 2")));
        EXPECT_TRUE(text.contains(QStringLiteral("Gerrit de Groot")));
        EXPECT_TRUE(text.contains(QStringLiteral("Schietsportcentrum De Roos, 18.12.26")));
        EXPECT_EQ(g_OpenDocs[0], nullptr); // the document was closed after printing
        endRun(printing);
    }
}

// A file of the command line that is not printed (its PDF cannot be written, or it cannot be
// opened) is named in a message with the reason, the others still print, and the run fails.
TEST_F(CommandLinePrint, AFileNotPrintedIsNamedAndTheRunFails) {
    const QString dir = testsupport::tempDir();
    const QString g1 = savedEvening(QStringLiteral("g1.qor"));
    const QString g2 = savedEvening(QStringLiteral("g2.qor"));
    struct Case {
        QStringList args;
        QStringList printed;   // the PDF files written
        QString named;         // what the first message names
        QString reason;        // and why
    };
    QDir().mkpath(dir + QStringLiteral("/g1.pdf"));
    const Case cases[] = {
        {{QStringLiteral("/p"), g1}, {}, dir + QStringLiteral("/g1.pdf"), QStringLiteral("Is a directory")},
        {{QStringLiteral("/p"), g2, dir + QStringLiteral("/missing.qor"), g1},
         {QStringLiteral("g2.pdf")},
         QStringLiteral("missing.qor"),
         QString()},
    };
    for (const Case& c : cases) {
        QFile::remove(dir + QStringLiteral("/g2.pdf"));
        fixtures::ScriptedDialogs dialogs;
        shelltest::TestApp printing;
        printing.SetArguments(c.args);
        EXPECT_FALSE(printing.InitInstance());
        EXPECT_TRUE(printing.EndedAfterPrinting());
        EXPECT_TRUE(printing.PrintFailed()) << c.args.join(' ').toStdString();
        for (const QString& pdf : c.printed)
            EXPECT_EQ(pdfPageCount(dir + QLatin1Char('/') + pdf), 1) << pdf.toStdString();
        ASSERT_FALSE(dialogs.boxes.empty());
        EXPECT_TRUE(dialogs.boxes[0].text.contains(c.named)) << dialogs.boxes[0].text.toStdString();
        EXPECT_TRUE(dialogs.boxes[0].text.contains(c.reason)) << dialogs.boxes[0].text.toStdString();
        endRun(printing);
    }
    EXPECT_TRUE(QFileInfo(dir + QStringLiteral("/g1.pdf")).isDir());
}

} // namespace
