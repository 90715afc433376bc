// A PDF printout that cannot be written whole: the old file stays, nothing is left beside it, and
// the message names the file and the reason.
#include "printing/PrintHarness.h"
#include "fixtures/ScriptedDialogs.h"
#include "printing/PrintSamples.h"
#include "support/FullDisk.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>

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
    // Prints to path (on the session's printer as it is, or on a new one); the message shown, if any.
    QString printTo(const QString& path, bool newPrinter = true) {
        fixtures::ScriptedDialogs dialogs;
        if (newPrinter) printToPdf(QStringLiteral("unused.pdf"));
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
    // Makes sure that the fixed cuts at 1000 and 4096 bytes fall inside the file and really damage
    // it.
    ASSERT_GT(whole.size(), 8000);
    const QString cut = testsupport::tempDir() + QStringLiteral("/cut.pdf");
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    // Several cases keep a proper start and end, so looking for the end mark alone would not find
    // them. Leaving out byte 1000 moves all that follows by one, so the byte offsets stored in the
    // PDF no longer point at their objects.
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
        // Each case writes to the same file, and Truncate keeps bytes of a longer case from
        // staying behind a shorter one.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.bytes);
        // Closing writes out the buffered bytes before the check opens the file by its path.
        f.close();
        EXPECT_FALSE(PdfFileIsWhole(cut)) << c.what;
    }
}

TEST_F(PrintFileFailure, OnAFullDiskTheOldPdfStaysAndTheMessageNamesItAndTheReason) {
    testsupport::FullDisk disk;
    // Mounting needs rights that not every machine grants, so the test is skipped there and does
    // not fail.
    if (!disk.mounted()) GTEST_SKIP() << "cannot mount a tmpfs here";
    const QByteArray old = "%PDF-1.4 the old printout";
    disk.put(QStringLiteral("Avond 18.pdf"), old);
    disk.fill(8192); // room for the start of the file, not for all of it
    const QString message = printTo(disk.path(QStringLiteral("Avond 18.pdf")));
    EXPECT_TRUE(message.startsWith(QStringLiteral("Het PDF-bestand is niet volledig geschreven"))) << message.toStdString();
    EXPECT_TRUE(message.contains(disk.path(QStringLiteral("Avond 18.pdf")))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("No space left on device"))) << message.toStdString();
    // The old bytes can survive only if the new printout is not written straight over them. The
    // list of entries then shows that no partial file remains either.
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
    // The two paths fail at different stages, hence the different opening words: a folder in the
    // file's place stops the finished file from being saved, while a missing parent folder stops
    // the job at its start.
    const Case cases[] = {
        {dir + QStringLiteral("/Avond.pdf"), "Het PDF-bestand kon niet worden opgeslagen.", EISDIR},
        {dir + QStringLiteral("/geen map/Avond.pdf"), "Het afdrukken kan niet beginnen.", ENOENT},
    };
    for (const Case& c : cases) {
        const QString message = printTo(c.path);
        EXPECT_TRUE(message.startsWith(QString::fromUtf8(c.start))) << message.toStdString();
        EXPECT_TRUE(message.contains(c.path)) << message.toStdString();
        // Either wording of the error will do, the C library's or Qt's, as they can differ with
        // the language in use.
        EXPECT_TRUE(message.contains(QString::fromLocal8Bit(std::strerror(c.reason))) ||
                    message.contains(qt_error_string(c.reason)))
            << message.toStdString();
    }
    EXPECT_TRUE(QFileInfo(dir + QStringLiteral("/Avond.pdf")).isDir());
    // Names starting with a dot are listed only with QDir::Hidden. The folder Avond.pdf has no
    // leading dot and does not match the pattern, so the list must be empty.
    EXPECT_EQ(QDir(dir).entryList({QStringLiteral(".Avond*")}, QDir::AllEntries | QDir::Hidden), QStringList());
}

// Whatever made a job fail, the session's printer is as it was and the next job, to a place with
// room, prints whole: the same file again, and another one.
TEST_F(PrintFileFailure, AFailedJobLeavesThePrinterAsItWasAndTheNextJobsPrint) {
    const QString dir = testsupport::tempDir();
    QDir().mkpath(dir + QStringLiteral("/Avond.pdf"));
    struct Case {
        const char* what;
        QString path;
        rlim_t limit; // a file-size limit while the job runs; 0: none
        const char* start;
        int reason;
    };
    const Case cases[] = {
        {"a write past the file-size limit", dir + QStringLiteral("/limit/Avond 18.pdf"), 4096,
         "Het PDF-bestand is niet volledig geschreven", EFBIG},
        {"a folder that does not exist", dir + QStringLiteral("/geen map/Avond.pdf"), 0,
         "Het afdrukken kan niet beginnen.", ENOENT},
        {"a folder in the file's place", dir + QStringLiteral("/Avond.pdf"), 0,
         "Het PDF-bestand kon niet worden opgeslagen.", EISDIR},
    };
    printToPdf(QStringLiteral("unused.pdf"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString folder = QFileInfo(c.path).absolutePath();
        QString message;
        if (c.limit > 0) {
            QDir().mkpath(folder);
            {
                QFile old(c.path);
                ASSERT_TRUE(old.open(QIODevice::WriteOnly));
                old.write("old printout");
            }
            FileSizeLimit limit(c.limit);
            ASSERT_TRUE(limit.set());
            message = printTo(c.path, false);
        } else {
            message = printTo(c.path, false);
        }
        EXPECT_TRUE(message.startsWith(QString::fromUtf8(c.start))) << message.toStdString();
        EXPECT_TRUE(message.contains(c.path)) << message.toStdString();
        // The reason of the failed call itself, not a guess.
        EXPECT_TRUE(message.contains(QString::fromLocal8Bit(std::strerror(c.reason))) ||
                    message.contains(qt_error_string(c.reason)))
            << message.toStdString();
        EXPECT_EQ(ThePrinter().outputFormat(), QPrinter::PdfFormat);
        EXPECT_NE(ThePrinter().printerState(), QPrinter::Active);
        if (c.limit > 0) {
            EXPECT_EQ(read(c.path), QByteArray("old printout"));
            EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                      QStringList{QFileInfo(c.path).fileName()});
            // Room again: the same file prints.
            EXPECT_EQ(printTo(c.path, false), QString());
            EXPECT_TRUE(PdfFileIsWhole(c.path));
        }
        const QString next = dir + QStringLiteral("/next.pdf");
        QFile::remove(next);
        EXPECT_EQ(printTo(next, false), QString());
        EXPECT_TRUE(PdfFileIsWhole(next));
        EXPECT_EQ(pdfPageCount(next), 1);
    }
}

// A name as long as a file name may be (255 bytes, in characters of one and of two bytes) prints,
// and leaves nothing beside it.
TEST_F(PrintFileFailure, ANameAsLongAsAFileNameMayBePrints) {
    const QString dir = testsupport::tempDir() + QStringLiteral("/long");
    QDir().mkpath(dir);
    printToPdf(QStringLiteral("unused.pdf"));
    for (const int bytes : {248, 251, 255}) {
        for (const QString& letter : {QStringLiteral("a"), QStringLiteral("\u00e9")}) {
            const int letters = (bytes - 4) / int(letter.toUtf8().size());
            QString name = letter.repeated(letters);
            name += QStringLiteral("x").repeated(bytes - 4 - int(name.toUtf8().size())) + QStringLiteral(".pdf");
            ASSERT_EQ(QFile::encodeName(name).size(), bytes);
            const QString path = dir + QLatin1Char('/') + name;
            EXPECT_EQ(printTo(path, false), QString()) << bytes;
            EXPECT_TRUE(PdfFileIsWhole(path)) << bytes;
            EXPECT_EQ(QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                      QStringList{name});
            QFile::remove(path);
        }
    }
    const QString next = testsupport::tempDir() + QStringLiteral("/after-long.pdf");
    EXPECT_EQ(printTo(next, false), QString());
    EXPECT_TRUE(PdfFileIsWhole(next));
}

// A job's own printer is set as the session's printer: what the printer setup and the print dialog
// chose reaches the job.
TEST_F(PrintFileFailure, AJobsOwnPrinterHasTheSessionPrintersSettings) {
    QPrinter session(QPrinter::HighResolution);
    MakePdfPrinter(session);
    session.setResolution(300);
    session.setPageLayout(QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Landscape, QMarginsF(7, 8, 9, 10),
                                      QPageLayout::Millimeter));
    session.setCopyCount(3);
    session.setCollateCopies(false);
    session.setPageOrder(QPrinter::LastPageFirst);
    session.setColorMode(QPrinter::GrayScale);
    session.setDocName(QStringLiteral("Avond 18"));
    session.setCreator(QStringLiteral("Telvaris Quor"));
    session.setFontEmbeddingEnabled(false);
    session.setOutputFileName(testsupport::tempDir() + QStringLiteral("/setup.pdf"));
    const std::unique_ptr<QPrinter> job = NewJobPrinter(session);
    ASSERT_NE(job.get(), &session);
    EXPECT_EQ(job->outputFormat(), QPrinter::PdfFormat);
    EXPECT_EQ(job->outputFileName(), session.outputFileName());
    EXPECT_EQ(job->resolution(), 300);
    EXPECT_TRUE(job->pageLayout().isEquivalentTo(session.pageLayout()));
    EXPECT_EQ(job->width(), session.width());
    EXPECT_EQ(job->height(), session.height());
    EXPECT_EQ(job->copyCount(), 3);
    EXPECT_FALSE(job->collateCopies());
    EXPECT_EQ(job->pageOrder(), QPrinter::LastPageFirst);
    EXPECT_EQ(job->colorMode(), QPrinter::GrayScale);
    EXPECT_EQ(job->docName(), QStringLiteral("Avond 18"));
    EXPECT_EQ(job->creator(), QStringLiteral("Telvaris Quor"));
    EXPECT_FALSE(job->fontEmbeddingEnabled());
}

TEST_F(PrintFileFailure, APdfOverAnOldOneKeepsItsPermissions) {
    const QString pdf = testsupport::tempDir() + QStringLiteral("/kept.pdf");
    {
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    // Read and write for the owner and read for the group, a set that a newly created file would
    // not usually get by itself.
    QFile::setPermissions(pdf, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
    ASSERT_EQ(printTo(pdf), QString());
    EXPECT_TRUE(PdfFileIsWhole(pdf));
    // The mask keeps the bits for owner, group and others and drops 0x0700, the bits Qt reports
    // for the current user. What remains must be 0x6040.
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
