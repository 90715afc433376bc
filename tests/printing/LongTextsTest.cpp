// Every printed layout with the longest texts a league evening brings (40-character names, a
// 46-character team name, a long place, Polish and Turkish letters), printed through the print driver
// to a PDF file and at the same time recorded: no text stands on another text, on a line or past
// the page. Set QUOR_PRINT_OUT to a folder to keep the PDF files for a look.
#include "printing/PrintHarness.h"
#include "printing/PrintSamples.h"

#include "platform/RecordingDeviceContext.h"
#include "support/TextCollisions.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <algorithm>

namespace {

// Overwrites the texts of a match that is already filled. Anzahl must be set before the call, as
// it decides how many shooters get a name; the results are left alone.
void fillLongTexts(CZudData& d) {
    static const char* const names[] = {"Marieke van den Berg-Hoogendoorn-Vermeule",
                                        "Łukasz Żółkiewski-Wiśniewski Jr.",
                                        "Şükrü Yılmaz Ğüneş İçözoğlu-Demirtaş",
                                        "Johannes Wilhelmus van der Hoeven-Bakker",
                                        "Anna-Maria Kowalczyk-Grzybowska Szymańska"};
    d.Thuisteam = QStringLiteral("Schietvereniging Wilhelm Tell Omstreken Zwolle");
    d.Bezoekers = QString::fromUtf8("Strzelecki Klub Sportowy Łódź Widzew Bałuty");
    d.Locatie = QStringLiteral("Schietsportcentrum De Roos, Zwolle-Stadshagen Noord");
    d.Klasse = QStringLiteral("Hoofdklasse Luchtgeweer Senioren");
    d.Discipline = QStringLiteral("Luchtgeweer 10 m staand opgelegd");
    d.Poule = QStringLiteral("Poule A Noord-Oost");
    for (int i = 0; i < d.Anzahl; ++i) {
        d.ParticipantName[i] = QString::fromUtf8(names[i % 5]);
        // Shifting the visitors' names by two keeps the opponents in a pairing different: Marieke
        // meets Şükrü. From the sixth shooter on the five names repeat.
        d.ParticipantName[CZudData::kTeamSlots + i] = QString::fromUtf8(names[(i + 2) % 5]);
        d.LicenceNumber[i] = QStringLiteral("NL-2047-113%1").arg(i);
        d.FirstTarget[i] = QString::number(11 + 2 * i);
        d.LastTarget[i] = QString::number(12 + 2 * i);
        // Makes the fourth home shooter a reserve, so the reserve mark is printed beside a long
        // name too.
        d.ParticipantStatus[i] = i == 3 ? 0 : 1;
    }
    // Points and team totals are both switched on, which leaves the long team names the least room
    // on their line.
    d.Mannschaftspunkte = 1;
    d.MannschaftPAnzahl = 2;
    d.PlusMannschaftsergebnis = 1;
}

// Prints each job twice: once through the print driver to a PDF file, and once more onto
// recordings, whose texts can then be compared by position.
struct LongTexts : ::testing::Test {
    // The data goes in between create() and build(), because the sheet's rows are built to suit
    // settings such as the team totals. Only then are the record and the team score put into the
    // finished sheet.
    void SetUp() override {
        harness.create();
        printsamples::fillEvening(*harness.data);
        fillLongTexts(*harness.data);
        harness.build();
        harness.view->OnRecordLoaded();
        harness.view->UpdateTeamScore();
    }
    // Both are globals. The dialog pointer refers to an object on a test's stack and would dangle
    // in the next test.
    void TearDown() override {
        g_pErgDialog = nullptr;
        SetPrintDialogHook(nullptr);
    }
    // The job once more, each page on a recording of the printer's size and resolution.
    void record() {
        // Taking size and resolution from the printer itself makes the layout choose the same
        // fonts and positions as in the PDF.
        QPrinter& printer = ThePrinter();
        page = DcRect{0, 0, printer.width(), printer.height()};
        const auto recorder = [&] {
            return std::make_unique<RecordingDeviceContext>(page.right, page.bottom, printer.resolution());
        };
        CPrintInfo info;
        // The begin and end calls share a context of their own, which has to live until the job is
        // over and receives no page.
        const auto job = recorder();
        harness.view->OnBeginPrinting(job.get(), &info);
        // The range is read only after OnBeginPrinting, where the view can set the number of
        // pages.
        for (int p = info.GetFromPage(); p <= info.GetToPage(); ++p) {
            info.m_nCurPage = p;
            info.m_rectDraw = page;
            // The vector owns the recording and OnPrint merely borrows it, so the pages stay
            // available for the checks after the job has ended.
            recordings.push_back(recorder());
            harness.view->OnPrint(recordings.back().get(), &info);
        }
        harness.view->OnEndPrinting(job.get(), &info);
    }
    void print(const QString& name) {
        // A test may print several times; without this the checks would also see the pages of
        // earlier jobs.
        recordings.clear();
        const QString pdf = printToPdf(name + QStringLiteral(".pdf"));
        harness.view->OnFilePrint();
        // A failure here leaves only this helper, not the test. The recordings are then still
        // empty, which expectEveryTextInItsPlace reports in turn.
        ASSERT_GE(pdfPageCount(pdf), 1);
        record();
        if (const QString out = qEnvironmentVariable("QUOR_PRINT_OUT"); !out.isEmpty()) {
            // QFile::copy does not overwrite, so a file kept from an earlier run has to go first.
            QFile::remove(out + QLatin1Char('/') + name + QStringLiteral(".pdf"));
            QFile::copy(pdf, out + QLatin1Char('/') + name + QStringLiteral(".pdf"));
        }
    }
    // With withLines set, texts are also checked against the drawn lines, otherwise only against
    // each other and the page. Each collision is added as a failure of its own, so a single run
    // shows them all.
    void expectEveryTextInItsPlace(bool withLines) {
        ASSERT_FALSE(recordings.empty());
        for (size_t p = 0; p < recordings.size(); ++p) {
            SCOPED_TRACE(::testing::Message() << "page " << p + 1);
            const auto faults = testsupport::TextCollisions(*recordings[p], page, withLines);
            for (const std::string& f : faults)
                ADD_FAILURE() << f;
        }
    }

    SheetHarness harness;
    std::vector<std::unique_ptr<RecordingDeviceContext>> recordings;
    // Set by record() and read by the collision check, so a print has to come first.
    DcRect page;
};

} // namespace

// Runs the four layouts with and without team totals, eight jobs in all, since the totals take
// space from the team names.
TEST_F(LongTexts, EverySheetLayoutKeepsEachTextInItsPlace) {
    const char* const names[] = {"kort", "lang", "competitie40", "bericht"};
    for (int form = 0; form < 4; ++form) {
        SCOPED_TRACE(names[form]);
        for (int totals : {1, 0}) {
            SCOPED_TRACE(totals ? "with team totals" : "without team totals");
            harness.data->PlusMannschaftsergebnis = totals;
            harness.doc->Ausgabeform = form;
            // The totals setting changes the rows of the sheet, so it is rebuilt, and the team
            // score filled in again, before printing.
            harness.view->BuildSheet();
            harness.view->UpdateTeamScore();
            print(QStringLiteral("long-%1-%2").arg(QLatin1String(names[form])).arg(totals));
            expectEveryTextInItsPlace(true);
            // The long names are there, whole or shortened, never left out.
            int names = 0;
            // Looks for the beginning of the name only, so a shortened name counts as long as its
            // first eleven characters are kept.
            for (const auto& r : recordings)
                for (const QString& t : r->Texts())
                    names += t.startsWith(QStringLiteral("Marieke van")) ? 1 : 0;
            EXPECT_GE(names, 1);
        }
    }
}

TEST_F(LongTexts, TheMatchReportOverSeveralPagesKeepsThePlaceClearOfThePageNumber) {
    // Eight shooters a side push the report onto a second page. The long texts have to be put in
    // again afterwards, because filling the evening sets the names and the shooter count anew.
    printsamples::fillEvening(*harness.data, 8);
    fillLongTexts(*harness.data);
    harness.data->Locatie = QStringLiteral("Schietsportcentrum De Roos en Omstreken, Zwolle-Stadshagen Noord-Oost");
    harness.doc->Ausgabeform = 3;
    harness.view->BuildSheet();
    harness.view->OnRecordLoaded();
    harness.view->UpdateTeamScore();
    print(QStringLiteral("long-bericht-pages"));
    const auto texts = recordings[0]->Texts();
    ASSERT_TRUE(std::any_of(texts.begin(), texts.end(),
                            [](const QString& t) { return t.startsWith(QStringLiteral("Schietsportcentrum De Roos en")); }));
    // The case is only tested if the report really runs over more than one page.
    ASSERT_GE(recordings.size(), 2u);
    expectEveryTextInItsPlace(true);
}

// Takes one shooter from each side, the first of the home team and the third visitor, because
// their names and team names differ in length.
TEST_F(LongTexts, TheShotPicturePageKeepsNameAndTeamApart) {
    for (int slot : {0, 102}) {
        SCOPED_TRACE(slot);
        StubScoreDialog dialog;
        dialog.slot = slot;
        dialog.result.AssignKeepingCount(harness.data->Results[slot]);
        dialog.view = harness.view.get();
        // While a score dialog is set here, the view prints that shooter's page instead of the
        // sheet layout.
        g_pErgDialog = &dialog;
        g_pErgDialogDoc = harness.doc.get();
        CZudDoc& doc = *harness.doc;
        // Switches on all the optional parts together, so the page is as full as it can be with
        // these settings.
        doc.MitZehntel = doc.SchussRichtung = doc.Rahmen = doc.Anzahl10_9_8 = doc.Position = 1;
        doc.EinzelListe = 2;
        print(QStringLiteral("long-shotpicture-%1").arg(slot));
        // The targets draw their ring numbers on their rings: only texts are compared here.
        expectEveryTextInItsPlace(false);
        // The dialog is destroyed at the end of this pass, so the global must let go of it first.
        g_pErgDialog = nullptr;
    }
}

namespace {

// A view whose page draws past every edge of the page, also after removing its own clip.
class EdgeDrawingView : public QWidget, public CWidgetView {
public:
    EdgeDrawingView() : CWidgetView(this) {}
    void OnPrint(DeviceContext* dc, CPrintInfo* info) override {
        const DcRect& p = info->m_rectDraw;
        dc->SelectStockBrush(BLACK_BRUSH);
        // Intersecting can only narrow a clip, so this larger rectangle must not open up the area
        // beyond the page.
        dc->IntersectClipRect(p.left - 500, p.top - 500, p.right + 500, p.bottom + 500);
        // The two bars reach 400 pixels past the page on three sides each, and together they cross
        // all four edges. The second is drawn after RemoveClip, so the limit has to hold even when
        // the view has dropped its own clip.
        dc->Rectangle(p.left - 400, p.top - 400, p.right + 400, p.top + 400);
        dc->RemoveClip();
        dc->Rectangle(p.left - 400, p.bottom - 400, p.right + 400, p.bottom + 400);
    }
};

} // namespace

TEST_F(LongTexts, APageKeepsItsDrawingToThePrintableArea) {
    // On the paper (and in the preview, which draws the same pages) nothing lies beyond the
    // printable area.
    EdgeDrawingView edges;
    const QString pdf = printToPdf(QStringLiteral("bounds.pdf"));
    CPrintInfo info;
    // Runs the print loop directly on a bare view, without the match sheet.
    ASSERT_TRUE(RunPrintLoop(edges, info, ThePrinter()));
    ASSERT_EQ(pdfPageCount(pdf), 1);
    QProcess p;
    // With -singlefile pdftoppm adds only ".png" to the name it is given, so the ".pdf" is cut off
    // here and the picture is read back from the same base name.
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-png"),
                                         QStringLiteral("-singlefile"), pdf, pdf.chopped(4)});
    ASSERT_TRUE(p.waitForFinished(60000) && p.exitCode() == 0);
    const QImage page(pdf.chopped(4) + QStringLiteral(".png"));
    ASSERT_FALSE(page.isNull());
    // A4 at 100 dpi, the printable area 4.2 mm (17 pixels) inside the paper's edge.
    QRect ink;
    // Joining the dark pixels one by one gives the smallest rectangle around all the ink; an empty
    // rectangle joined with a pixel is just that pixel.
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (qGray(page.pixel(x, y)) < 128) ink |= QRect(x, y, 1, 1);
    EXPECT_NEAR(ink.left(), 17, 1);
    EXPECT_NEAR(ink.top(), 17, 1);
    // QRect's right and bottom are the last pixel inside, hence the extra 1. One pixel of
    // tolerance covers the rounding of 4.2 mm, about 16.5 pixels.
    EXPECT_NEAR(ink.right(), page.width() - 1 - 17, 1);
    EXPECT_NEAR(ink.bottom(), page.height() - 1 - 17, 1);

    // The preview is opened only to save a picture for a look by eye; nothing is checked on it.
    if (const QString out = qEnvironmentVariable("QUOR_PRINT_OUT"); !out.isEmpty()) {
        edges.OnFilePrintPreview();
        if (QWidget* preview = edges.findChild<QWidget*>(QStringLiteral("PrintPreview"))) {
            preview->resize(900, 1000);
            QApplication::processEvents();
            preview->grab().save(out + QStringLiteral("/preview-bounds.png"));
            delete preview;
        }
    }
}
