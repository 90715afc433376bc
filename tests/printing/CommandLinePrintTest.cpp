// "/p" and "/pt" on the command line: the competition prints on the default printer without a
// dialog (here the PDF "printer", which writes beside the file) and the program ends.
#include "printing/PrintHarness.h"
#include "printing/PrintLayoutTable.h"
#include "printing/PrintSamples.h"
#include "shell/ShellHarness.h"

#include "matchsheet/CZudView.h"

#include <QFile>

namespace {

struct CommandLinePrint : shelltest::ShellFixture {
    CommandLinePrint() {
        UseMatchSheet();
        InstallPrintLayouts();
        ResetThePrinter();
        MakePdfPrinter(ThePrinter());
        SetPrintDialogHook([](QPrinter&, CPrintInfo&) -> bool {
            ADD_FAILURE() << "no print dialog from the command line";
            return false;
        });
    }
    ~CommandLinePrint() override {
        SetPrintDialogHook(nullptr);
        ThePrintLayouts() = PrintLayoutTable();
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
        ASSERT_EQ(pdfPageCount(pdf), 1) << args.join(' ').toStdString();
        const QString text = pdfText(pdf);
        EXPECT_TRUE(text.contains(QStringLiteral("Comp. Bericht")));
        EXPECT_TRUE(text.contains(QStringLiteral("SV Willem Tell 2")));
        EXPECT_TRUE(text.contains(QStringLiteral("Gerrit de Groot")));
        EXPECT_TRUE(text.contains(QStringLiteral("Schietsportcentrum De Roos, 18.12.26")));
        EXPECT_EQ(g_OpenDocs[0], nullptr); // the document was closed after printing
        if (printing.m_pMainWnd) {
            printing.m_pMainWnd->close();
            printing.ExitInstance();
            delete printing.m_pMainWnd;
            printing.m_pMainWnd = nullptr;
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace
