// The sheet as the application runs it: documents made by the template, each sheet in its child
// frame of the main window, saved and opened through the document's commands.
#include "competition/CZudDoc.h"
#include "competition/CompetitionFile.h"
#include "fixtures/ScriptedDialogs.h"
#include "matchsheet/CDateEdit.h"
#include "matchsheet/CErgDialog.h"
#include "matchsheet/CMyEdit.h"
#include "matchsheet/CSXButton.h"
#include "matchsheet/CZudView.h"
#include "platform/Clock.h"
#include "platform/FontSubstitutes.h"
#include "platform/Profile.h"
#include "platform/widgets/MDIChildWnd.h"
#include "platform/widgets/MDIFrameWnd.h"
#include "platform/widgets/MultiDocTemplate.h"
#include "platform/widgets/WinApp.h"
#include "resources/CommandIds.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QMdiArea>
#include <QTest>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Seven parts divided by line feeds, in the order MFC uses for document templates. The first, the
// window title, is empty. The second is the base name for unsaved documents, which is why the
// first new competition is called Quor1.
const QString kDocStrings =
    QStringLiteral("\nQuor\nQuor\nQuorbestanden (*.qor)\n.qor\nQuor.Bestand\nQuor Bestand");

// Runs the main window with one document template for each test. The members are destroyed in
// reverse order, after the destructor's body has deleted the frame, so the application object and
// the scripted dialogs outlive all windows that may still use them.
struct SheetApp : ::testing::Test {
    fixtures::ScriptedDialogs dialogs;
    CWinApp app;
    CMDIFrameWnd* frame = new CMDIFrameWnd;

    SheetApp() {
        InstallFontSubstitutes();
        // The list of open documents is global and outlives a test, so it is emptied before this
        // test makes its own.
        ClearOpenDocuments();
        app.m_pMainWnd = frame;
        frame->SetIdleUpdateInterval(0);
        // With a single template, File New has nothing to choose from, and each document is a
        // CZudDoc with a CZudView. The casts in activeDoc and activeSheet depend on that.
        app.AddDocTemplate(new CMultiDocTemplate(
            129, kDocStrings, [] { return new CZudDoc; }, nullptr,
            [](CDocument* doc) { return CZudView::CreateView(doc); }));
        frame->resize(900, 600);
        frame->show();
        // Qt gives a widget the keyboard focus only in the active window, and the tests depend on
        // hasFocus and on fields losing the focus.
        QApplication::setActiveWindow(frame);
    }
    ~SheetApp() override {
        // Two answers of No are ready before the frame goes, enough for the two competitions that
        // a test here leaves open at most.
        dialogs.answer(IDNO);
        dialogs.answer(IDNO);
        delete frame;
        // The deletions still waiting are carried out while the application object and the
        // scripted dialogs exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    CZudDoc* newCompetition() {
        frame->OnCommand(ID_FILE_NEW);
        return activeDoc();
    }
    // Gives null when no sheet is open, so the result of newCompetition also tells whether a sheet
    // came up.
    CZudDoc* activeDoc() const {
        CMDIChildWnd* child = frame->MDIGetActive();
        return child ? static_cast<CZudDoc*>(child->GetActiveDocument()) : nullptr;
    }
    CZudView* activeSheet() const {
        CMDIChildWnd* child = frame->MDIGetActive();
        return child ? static_cast<CZudView*>(child->GetActiveView()) : nullptr;
    }
    // Moving the focus here also makes the field typed in before give its text to the record. The
    // last field typed therefore remains on the sheet alone until something else fetches it.
    static void type(QWidget* field, const QString& text) {
        field->setFocus();
        QTest::keyClicks(field, text);
    }
    size_t docCount() { return app.GetDocManager().GetDocuments().size(); }
    static QString path(const char* name) {
        return testsupport::tempDir() + QLatin1Char('/') + QLatin1String(name);
    }
};

TEST_F(SheetApp, AnUntouchedNewCompetitionClosesWithoutAQuestion) {
    ASSERT_TRUE(newCompetition());
    EXPECT_EQ(activeDoc()->m_Data.Schusszahl, 20);
    frame->MDIGetActive()->close();
    // Closing a sheet may finish through posted events, so they are run before the documents are
    // counted.
    QApplication::processEvents();
    EXPECT_TRUE(dialogs.boxes.empty());
    EXPECT_EQ(docCount(), 0u);
}

TEST_F(SheetApp, TenShotsInTheProfileMakeAnUntouchedNewCompetitionAskToBeSaved) {
    Profile::WriteProfileInt(QStringLiteral("Option"), QStringLiteral("Schusszahl"), 10);
    CZudDoc* doc = newCompetition();
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->m_Data.Schusszahl, 20);
    // The record starts with 20 shots while the snapshot it is compared with holds the 10 from the
    // profile. The two differ from the start, so closing asks although nobody typed anything.
    EXPECT_EQ(doc->m_Snapshot.Schusszahl, 10);
    // The answer must be queued before the close, because the question comes up and is answered
    // inside that call.
    dialogs.answer(IDCANCEL);
    frame->MDIGetActive()->close();
    ASSERT_EQ(dialogs.texts(),
              std::vector<QString>{QStringLiteral("Wilt u wijzigingen opslaan naar Quor1?")});
    // Cancel stops the closing, so the document is still there.
    EXPECT_EQ(docCount(), 1u);
}

TEST_F(SheetApp, ANameStillBeingTypedAsksToSaveAndIsSaved) {
    CZudDoc* doc = newCompetition();
    CZudView* sheet = activeSheet();
    type(sheet->m_edName[2], QStringLiteral("Anna Smit"));
    ASSERT_TRUE(sheet->m_edName[2]->hasFocus());
    // Makes sure that the name is on the sheet only. Saving then has to fetch it from the field,
    // as no change of focus has done so.
    ASSERT_EQ(doc->m_Data.ParticipantName[2], QString());

    // Saving with the focus still in the field.
    const QString file = path("typed.qor");
    dialogs.choose(file);
    frame->OnCommand(ID_FILE_SAVE);
    ASSERT_TRUE(QFileInfo::exists(file));
    // The snapshot takes over the saved state, so the next close compares with what is in the
    // file.
    EXPECT_EQ(doc->m_Snapshot.ParticipantName[2], QStringLiteral("Anna Smit"));
    EXPECT_TRUE(dialogs.boxes.empty());

    // Typing on and closing asks.
    type(sheet->m_edName[102], QStringLiteral("Gast"));
    dialogs.answer(IDNO);
    frame->MDIGetActive()->close();
    // The question names the document by its file now, no longer by Quor1.
    EXPECT_EQ(dialogs.texts(),
              std::vector<QString>{QStringLiteral("Wilt u wijzigingen opslaan naar typed.qor?")});
    QApplication::processEvents();
    EXPECT_EQ(docCount(), 0u);
}

TEST_F(SheetApp, AMatchTypedSavedClosedAndOpenedAgainComesBackWhole) {
    newCompetition();
    CZudView* sheet = activeSheet();
    type(sheet->m_edPool, QStringLiteral("A"));
    type(sheet->m_edDiscipline, QStringLiteral("Luchtgeweer staand"));
    type(sheet->m_edPlace, QStringLiteral("Apeldoorn"));
    sheet->m_edDate->setFocus();
    // The date field is typed over from the first place and the dots are passed over, so 14032025
    // becomes 14.03.2025.
    sheet->m_edDate->setCursorPosition(0);
    QTest::keyClicks(sheet->m_edDate, QStringLiteral("14032025"));
    type(sheet->m_edClass, QStringLiteral("Hoofdklasse"));
    type(sheet->m_edHomeTeam, QStringLiteral("SV De Roos"));
    type(sheet->m_edVisitorTeam, QStringLiteral("SV Wilhelmina"));
    const QStringList home = {QStringLiteral("Jan de Vries"), QStringLiteral("Piet Jansen"),
                              QStringLiteral("Kees Bakker"), QStringLiteral("Anna Smit"),
                              QStringLiteral("Truus Visser")};
    const QStringList visitors = {QStringLiteral("Henk Mulder"), QStringLiteral("Els de Boer"),
                                  QStringLiteral("Wim Vos"), QStringLiteral("Ria Peters"),
                                  QStringLiteral("Bert Hendriks")};
    for (int i = 0; i < 5; ++i) {
        type(sheet->m_edName[i], home[i]);
        type(sheet->m_edName[100 + i], visitors[i]);
    }
    // The number fields come filled, as the untouched 10 in slot 104 shows. Without the selection
    // 27 would be added to the old number and not replace it.
    sheet->m_edNumber[4]->selectAll();
    type(sheet->m_edNumber[4], QStringLiteral("27"));

    const QString file = path("match.qor");
    dialogs.choose(file);
    frame->OnCommand(ID_FILE_SAVE_AS);
    ASSERT_TRUE(QFileInfo::exists(file));
    frame->OnCommand(ID_FILE_CLOSE);
    QApplication::processEvents();
    ASSERT_EQ(docCount(), 0u);
    EXPECT_TRUE(dialogs.boxes.empty());

    ASSERT_TRUE(app.OpenDocumentFile(file));
    // The first sheet went away with its document, so the pointer has to be fetched again before
    // any field is read.
    sheet = activeSheet();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->m_edPool->text(), QStringLiteral("A"));
    EXPECT_EQ(sheet->m_edDiscipline->text(), QStringLiteral("Luchtgeweer staand"));
    EXPECT_EQ(sheet->m_edPlace->text(), QStringLiteral("Apeldoorn"));
    EXPECT_EQ(sheet->m_edDate->text(), QStringLiteral("14.03.2025"));
    EXPECT_EQ(sheet->m_edClass->text(), QStringLiteral("Hoofdklasse"));
    EXPECT_EQ(sheet->m_edHomeTeam->text(), QStringLiteral("SV De Roos"));
    EXPECT_EQ(sheet->m_edVisitorTeam->text(), QStringLiteral("SV Wilhelmina"));
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(sheet->m_edName[i]->text(), home[i]);
        EXPECT_EQ(sheet->m_edName[100 + i]->text(), visitors[i]);
    }
    EXPECT_EQ(sheet->m_edNumber[4]->text(), QStringLiteral("27"));
    // The visitors are numbered on after the home team: five home rows, then slot 104 as the fifth
    // visitor, gives 10.
    EXPECT_EQ(sheet->m_edNumber[104]->text(), QStringLiteral("10"));
    // A match of five has fields for slots 0 to 4 and 100 to 104 only. The pointers of other slots
    // are null and must not be followed.
    EXPECT_EQ(sheet->m_edName[5], nullptr);

    // Saves a picture of the window only when the environment variable names a file. It has no
    // part in the checks.
    if (const QByteArray out = qgetenv("QUOR_SHEET_PICTURE"); !out.isEmpty())
        frame->grab().save(QString::fromLocal8Bit(out));

    // Opened and closed untouched: no question.
    frame->OnCommand(ID_FILE_CLOSE);
    EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(SheetApp, TheSheetWithTheFocusMakesItsCompetitionTheActiveOne) {
    CZudDoc* first = newCompetition();
    CZudView* firstSheet = activeSheet();
    CZudDoc* second = newCompetition();
    // The new competition's sheet took the focus.
    EXPECT_EQ(g_OpenDocs[0], second);
    EXPECT_EQ(g_OpenDocs[1], first);
    QTest::mouseClick(firstSheet->m_edName[0], Qt::LeftButton);
    EXPECT_TRUE(firstSheet->m_edName[0]->hasFocus());
    EXPECT_EQ(g_OpenDocs[0], first);
    EXPECT_EQ(g_OpenDocs[1], second);
    EXPECT_EQ(activeDoc(), first);
}

TEST_F(SheetApp, ThePhaseKeysGoToTheDocument) {
    CZudDoc* doc = newCompetition();
    CZudView* sheet = activeSheet();
    sheet->m_edName[0]->setFocus();
    struct Key {
        Qt::Key key;
        int phase;
    };
    // The keys build on each other, so their order matters: F5 takes phase 1 back to 0, and
    // pressed again it leads from 0 to 1.
    for (Key k : {Key{Qt::Key_F2, 1}, Key{Qt::Key_F5, 0}, Key{Qt::Key_F5, 1}, Key{Qt::Key_F4, 2},
                  Key{Qt::Key_F3, 1}}) {
        QTest::keyClick(sheet->m_edName[0], k.key);
        EXPECT_EQ(doc->MatchPhase, k.phase) << k.key;
    }
    // The sighting time started last.
    EXPECT_EQ(doc->m_PhaseEnd, Clock::Now() + COleDateTimeSpan(0, 0, doc->m_Data.ZeitProbe, 0));
}

// A file is opened and closed, or opened, its score dialog closed with OK and the file closed,
// without an edit: no question, whatever dates and results the file brings.
TEST_F(SheetApp, AFileOpenedAndClosedWithoutAnEditNeverAsks) {
    // Each entry is a record whose stored values could change on the way through the sheet. NaN is
    // the hardest: it is unequal even to itself, so a plain comparison of the numbers would report
    // an edit.
    const struct {
        const char* what;
        std::function<void(CZudData&)> setup;
    } files[] = {
        {"an invalid birth date",
         [](CZudData& d) { d.BirthDate[0] = COleDateTime(0.0, COleDateTime::invalid); }},
        {"an invalid birth date of -1",
         [](CZudData& d) { d.BirthDate[0] = COleDateTime(-1.0, COleDateTime::invalid); }},
        {"a birth date that is no number",
         [](CZudData& d) { d.BirthDate[0] = COleDateTime(std::nan(""), COleDateTime::invalid); }},
        {"a null birth date", [](CZudData& d) { d.BirthDate[0] = COleDateTime(3.0, COleDateTime::null); }},
        {"an invalid date", [](CZudData& d) { d.Datum = COleDateTime(45000.0, COleDateTime::invalid); }},
        {"a null date", [](CZudData& d) { d.Datum = COleDateTime(0.0, COleDateTime::null); }},
        {"the zero date", [](CZudData& d) { d.Datum = COleDateTime(0.0); }},
        {"a date with a time of day", [](CZudData& d) { d.Datum = COleDateTime(2025, 3, 14, 19, 30, 0); }},
        {"more shots stored than the competition counts",
         [](CZudData& d) {
             // Shots 10 to 14 lie beyond the ten that count. Showing or storing the result must
             // not drop them in a way that looks like an edit.
             d.Schusszahl = 10;
             CSchuss nine;
             nine.FromChar('9');
             for (int i = 0; i < 15; ++i)
                 d.Results[0].SetShot(i, nine);
             d.Results[0].Recompute();
         }},
    };
    for (const auto& f : files)
        for (bool scoreDialog : {false, true}) {
            SCOPED_TRACE(testing::Message() << f.what << (scoreDialog ? ", score dialog OK" : ""));
            auto data = std::make_unique<CZudData>();
            // A long name with letters outside Latin-1 has to pass through file, sheet and score
            // dialog unchanged, or closing would ask.
            data->ParticipantName[0] = QStringLiteral("Zofia Brzęczyszczykiewicz-Öztürk");
            f.setup(*data);
            const QString file = path("untouched.qor");
            // Written straight to the file, past any document, so that sheet and dialog meet these
            // values only on opening. A return value of 0 means it was saved.
            ASSERT_EQ(SaveCompetition(file, *data, OleItems()), 0u);
            ASSERT_TRUE(app.OpenDocumentFile(file));
            if (scoreDialog) {
                activeSheet()->m_Buttons[0]->click();
                auto* d = dynamic_cast<CErgDialog*>(g_pErgDialog);
                ASSERT_NE(d, nullptr);
                d->OnOK();
                ASSERT_EQ(g_pErgDialog, nullptr);
                // The score dialog closed with OK is deleted before its sheet is closed and before
                // the next pass opens another.
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            }
            // No question is expected. The answer is there so that an unwanted one ends at once
            // and shows up as a failed check on the boxes.
            dialogs.answer(IDNO);
            frame->OnCommand(ID_FILE_CLOSE);
            QApplication::processEvents();
            EXPECT_TRUE(dialogs.boxes.empty());
            // One failed pass must not make the following ones fail too.
            dialogs.boxes.clear();
            ASSERT_EQ(docCount(), 0u);
        }
}

} // namespace
