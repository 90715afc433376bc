// "/p" and "/pt" on the command line: the competition prints on the default printer without a
// dialog (here the PDF "printer", which writes beside the file) and the program ends.
#include "printing/PrintHarness.h"
#include "printing/PrintSamples.h"
#include "shell/ShellHarness.h"

#include "matchsheet/CZudView.h"

#include "fixtures/ScriptedDialogs.h"

#include "platform/widgets/WidgetDialogs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryFile>
#include <QTimer>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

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
    // A competition that ends before its record does.
    const QString damaged = dir + QStringLiteral("/damaged.qor");
    {
        QFile f(damaged);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("\x05\x00\x00", 3));
    }
    const Case cases[] = {
        {{QStringLiteral("/p"), g1}, {}, dir + QStringLiteral("/g1.pdf"), QStringLiteral("Is a directory")},
        {{QStringLiteral("/p"), g2, dir + QStringLiteral("/missing.qor"), g1},
         {QStringLiteral("g2.pdf")},
         dir + QStringLiteral("/missing.qor"),
         QString::fromLocal8Bit(std::strerror(ENOENT))},
        {{QStringLiteral("/p"), damaged, g2}, {QStringLiteral("g2.pdf")}, damaged, QStringLiteral("Unerwartetes Dateiformat.")},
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
        ASSERT_FALSE(dialogs.boxes.empty()) << c.args.join(' ').toStdString();
        const QString& text = dialogs.boxes[0].text;
        EXPECT_TRUE(text.startsWith(QStringLiteral("Het afdrukken kan niet beginnen.")) ||
                    text.startsWith(QStringLiteral("Het PDF-bestand kon niet worden opgeslagen.")))
            << text.toStdString();
        EXPECT_TRUE(text.contains(c.named)) << text.toStdString();
        EXPECT_TRUE(text.contains(c.reason)) << text.toStdString();
        endRun(printing);
    }
    EXPECT_TRUE(QFileInfo(dir + QStringLiteral("/g1.pdf")).isDir());
}

// A PDF that cannot be written whole (here a file-size limit; then there is room again) does not
// stop the next file of the same run from printing.
TEST_F(CommandLinePrint, AFileWhosePdfFailsLeavesTheNextOnesPrinting) {
    const QString dir = testsupport::tempDir();
    QDir().mkpath(dir + QStringLiteral("/full"));
    QDir().mkpath(dir + QStringLiteral("/good"));
    const QString a = dir + QStringLiteral("/full/a.qor");
    const QString b = dir + QStringLiteral("/good/b.qor");
    ASSERT_TRUE(QFile::rename(savedEvening(QStringLiteral("a.qor")), a));
    ASSERT_TRUE(QFile::rename(savedEvening(QStringLiteral("b.qor")), b));
    {
        QFile old(dir + QStringLiteral("/full/a.pdf"));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old printout");
    }
    FileSizeLimit limit(4096);
    ASSERT_TRUE(limit.set());
    std::vector<QString> boxes;
    const MessageBoxHandler previous = SetMessageBoxHandler([&](const MessageBoxRequest& r) {
        boxes.push_back(r.text);
        limit.lift(); // the disk has room again
        return r.defaultAnswer();
    });
    shelltest::TestApp printing;
    printing.SetArguments({QStringLiteral("/p"), a, b});
    EXPECT_FALSE(printing.InitInstance());
    SetMessageBoxHandler(previous);
    limit.lift();
    EXPECT_TRUE(printing.EndedAfterPrinting());
    EXPECT_TRUE(printing.PrintFailed());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].startsWith(QStringLiteral("Het PDF-bestand is niet volledig geschreven"))) << boxes[0].toStdString();
    EXPECT_TRUE(boxes[0].contains(dir + QStringLiteral("/full/a.pdf"))) << boxes[0].toStdString();
    EXPECT_TRUE(boxes[0].contains(QString::fromLocal8Bit(std::strerror(EFBIG)))) << boxes[0].toStdString();
    QFile old(dir + QStringLiteral("/full/a.pdf"));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("old printout"));
    EXPECT_EQ(pdfPageCount(dir + QStringLiteral("/good/b.pdf")), 1);
    endRun(printing);
}

// Where no window can be seen, the messages of a print run go to standard error and the run goes
// on to the next file and ends, failed; no box waits for a click.
TEST_F(CommandLinePrint, WithoutAScreenTheMessagesGoToStandardError) {
    ASSERT_FALSE(WindowsCanBeSeen()); // the tests run offscreen
    const QString dir = testsupport::tempDir();
    const QString g1 = savedEvening(QStringLiteral("g1.qor"));
    const QString missing = dir + QStringLiteral("/missing.qor");
    const MessageBoxHandler previous =
        SetMessageBoxHandler([](const MessageBoxRequest& r) { return ShowWidgetMessageBox(r); });
    // A box that waits anyway is closed, so that the test ends.
    bool waited = false;
    QTimer watchdog;
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            waited = true;
            box->close();
        }
    });
    watchdog.start(3000);
    QTemporaryFile err;
    ASSERT_TRUE(err.open());
    std::fflush(stderr);
    const int savedErr = ::dup(2);
    ::dup2(err.handle(), 2);
    shelltest::TestApp printing;
    printing.SetArguments({QStringLiteral("/p"), missing, g1});
    const bool running = printing.InitInstance();
    std::fflush(stderr);
    ::dup2(savedErr, 2);
    ::close(savedErr);
    SetMessageBoxHandler(previous);
    EXPECT_FALSE(running);
    EXPECT_FALSE(waited);
    EXPECT_TRUE(printing.PrintFailed());
    EXPECT_EQ(pdfPageCount(dir + QStringLiteral("/g1.pdf")), 1);
    err.seek(0);
    const QString said = QString::fromLocal8Bit(err.readAll());
    EXPECT_TRUE(said.contains(QStringLiteral("Telvaris Quor: Het afdrukken kan niet beginnen.\n  ") + missing + QStringLiteral("\n  ") +
                              QString::fromLocal8Bit(std::strerror(ENOENT)) + QLatin1Char('\n')))
        << said.toStdString();
    endRun(printing);
    // Outside a print run a box is shown as ever.
    bool shown = false;
    QTimer::singleShot(0, [&] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            shown = true;
            box->close();
        }
    });
    MessageBoxRequest r;
    r.text = QStringLiteral("x");
    r.caption = QStringLiteral("Telvaris Quor");
    ShowWidgetMessageBox(r);
    EXPECT_TRUE(shown);
}

} // namespace
