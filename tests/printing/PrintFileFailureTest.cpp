// A PDF printout that cannot be written whole: the old file stays, nothing is left beside it, and
// the message names the file and the reason.
#include "printing/PrintHarness.h"
#include "fixtures/ScriptedDialogs.h"
#include "printing/PrintSamples.h"
#include "support/FullDisk.h"

#include <QDir>
#include <QFile>

namespace {

struct PrintFileFailure : ::testing::Test {
    void SetUp() override {
        harness.create();
        printsamples::fillEvening(*harness.data);
        harness.build();
        harness.view->OnRecordLoaded();
        harness.view->UpdateTeamScore();
        harness.doc->Ausgabeform = 3;
    }
    void TearDown() override {
        SetPrintDialogHook(nullptr);
    }
    // Prints to path; the message shown, if any.
    QString printTo(const QString& path) {
        fixtures::ScriptedDialogs dialogs;
        printToPdf(QStringLiteral("unused.pdf"));
        ThePrinter().setOutputFileName(path);
        harness.view->OnFilePrint();
        EXPECT_EQ(ThePrinter().outputFileName(), path); // the next job proposes the same file
        EXPECT_LE(dialogs.boxes.size(), 1u);
        return dialogs.boxes.empty() ? QString() : dialogs.boxes[0].text;
    }
    static QByteArray read(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    SheetHarness harness;
};

TEST_F(PrintFileFailure, AWholePdfPassesTheCheckAndEveryCutOneFails) {
    const QString pdf = testsupport::tempDir() + QStringLiteral("/whole.pdf");
    ASSERT_EQ(printTo(pdf), QString());
    ASSERT_TRUE(PdfFileIsWhole(pdf));
    const QByteArray whole = read(pdf);
    ASSERT_GT(whole.size(), 8000);
    const QString cut = testsupport::tempDir() + QStringLiteral("/cut.pdf");
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"the first 4 KiB", whole.left(4096)},
        {"all but its last line", whole.left(whole.lastIndexOf("%%EOF"))},
        {"its middle left out", whole.left(whole.size() / 3) + whole.mid(whole.size() / 2)},
        {"the first half and an end mark", whole.left(whole.size() / 2) + "\n%%EOF\n"},
        {"one byte fewer in an object", whole.left(1000) + whole.mid(1001)},
        {"empty", QByteArray()},
    };
    for (const Case& c : cases) {
        QFile f(cut);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.bytes);
        f.close();
        EXPECT_FALSE(PdfFileIsWhole(cut)) << c.what;
    }
}

TEST_F(PrintFileFailure, OnAFullDiskTheOldPdfStaysAndTheMessageNamesItAndTheReason) {
    testsupport::FullDisk disk;
    if (!disk.mounted()) GTEST_SKIP() << "cannot mount a tmpfs here";
    const QByteArray old = "%PDF-1.4 the old printout";
    disk.put(QStringLiteral("Avond 18.pdf"), old);
    disk.fill(8192); // room for the start of the file, not for all of it
    const QString message = printTo(disk.path(QStringLiteral("Avond 18.pdf")));
    EXPECT_TRUE(message.startsWith(QStringLiteral("Het PDF-bestand is niet volledig geschreven"))) << message.toStdString();
    EXPECT_TRUE(message.contains(disk.path(QStringLiteral("Avond 18.pdf")))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("No space left on device"))) << message.toStdString();
    EXPECT_EQ(disk.read(QStringLiteral("Avond 18.pdf")), old);
    EXPECT_EQ(disk.entries(), QStringList{QStringLiteral("Avond 18.pdf")}); // nothing left beside it
}

TEST_F(PrintFileFailure, AFileThatCannotBeWrittenOrPutInPlaceIsToldWithItsReason) {
    const QString dir = testsupport::tempDir();
    // A folder where the file should be; a folder that does not exist.
    QDir().mkpath(dir + QStringLiteral("/Avond.pdf"));
    struct Case {
        QString path;
        const char* start;
        int reason; // the system's error, in its own words or in those of Qt's translation
    };
    const Case cases[] = {
        {dir + QStringLiteral("/Avond.pdf"), "Het PDF-bestand kon niet worden opgeslagen.", EISDIR},
        {dir + QStringLiteral("/geen map/Avond.pdf"), "Het afdrukken kan niet beginnen.", ENOENT},
    };
    for (const Case& c : cases) {
        const QString message = printTo(c.path);
        EXPECT_TRUE(message.startsWith(QString::fromUtf8(c.start))) << message.toStdString();
        EXPECT_TRUE(message.contains(c.path)) << message.toStdString();
        EXPECT_TRUE(message.contains(QString::fromLocal8Bit(std::strerror(c.reason))) ||
                    message.contains(qt_error_string(c.reason)))
            << message.toStdString();
    }
    EXPECT_TRUE(QFileInfo(dir + QStringLiteral("/Avond.pdf")).isDir());
    EXPECT_EQ(QDir(dir).entryList({QStringLiteral(".Avond*")}, QDir::AllEntries | QDir::Hidden), QStringList());
}

TEST_F(PrintFileFailure, APdfOverAnOldOneKeepsItsPermissions) {
    const QString pdf = testsupport::tempDir() + QStringLiteral("/kept.pdf");
    {
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    QFile::setPermissions(pdf, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
    ASSERT_EQ(printTo(pdf), QString());
    EXPECT_TRUE(PdfFileIsWhole(pdf));
    EXPECT_EQ(int(QFile(pdf).permissions()) & 0x7077, int(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                           QFileDevice::ReadGroup));
}

// A read-only PDF (by its mode bits, which hold for an administrator too) is not printed over: the
// message names it and says so, and the old file keeps its bytes and its mode.
TEST_F(PrintFileFailure, AReadOnlyPdfIsNotReplacedAndTheMessageSaysSo) {
    const QString dir = testsupport::tempDir();
    const QString pdf = dir + QStringLiteral("/Avond.pdf");
    const QByteArray old = "%PDF-1.4 the old printout";
    {
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(old);
    }
    const auto readOnly = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    ASSERT_TRUE(QFile::setPermissions(pdf, readOnly));
    EXPECT_EQ(printTo(pdf).toStdString(),
              ("Het PDF-bestand kon niet worden opgeslagen.\n\n" + pdf + "\nHet bestand is alleen-lezen.").toStdString());
    EXPECT_EQ(read(pdf), old);
    EXPECT_EQ(int(QFile(pdf).permissions()) & 0x7077, int(readOnly)); // the owner's, group's and others' bits
    EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Avond.pdf")});
}

} // namespace
