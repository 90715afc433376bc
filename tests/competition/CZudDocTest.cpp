/*
 * Drives a competition document through opening, saving, closing and command routing, using a
 * fixture that stands in for the dialogs, the sheet and the document manager. Answers and file
 * choices are queued before the call that uses them, and the boxes shown are inspected afterwards.
 * The document keeps a snapshot of its record from the last load or save and asks to save only
 * when the two differ, after collecting what is still typed in the sheet. Open documents also
 * share global state, four slots and the current score dialog, which tests that set it must clear
 * again.
 */
#include "competition/CZudDoc.h"
#include "ZudDocFixture.h"
#include "platform/Archive.h"
#include "platform/Profile.h"
#include "resources/CommandIds.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>

using zuddoc::DocFixture;
using zuddoc::TestSheet;

namespace {

using CompetitionDocument = DocFixture;

// Passed to savedCompetition, which applies it to the record before writing, so that a reopened
// file can be recognised by this name.
void nameFirstHomeShooter(CZudData& d) {
    d.ParticipantName[0] = QStringLiteral("Jansen");
}

// The end of the route: the application opens the recent files.
struct RecentFilesOwner : CCmdTarget {
    RecentFilesOwner() {
        // Empty handlers are enough: a command counts as available once something on the route
        // takes it.
        MapCommandRange(ID_FILE_MRU_FIRST, ID_FILE_MRU_LAST, [](unsigned) {});
    }
};

struct ScoreDialogStandIn : IScoreDialog {
    int cancels = 0;
    // Clears the global pointer on cancel, as the closing test expects of the dialog and not of
    // the document.
    void OnCancel() override {
        ++cancels;
        g_pErgDialog = nullptr;
    }
};

} // namespace

TEST(CompetitionDocumentOptions, ReadFromTheOptionSectionWithTheirDefaults) {
    auto fresh = std::make_unique<CZudDoc>();
    // Keep this order in step with the expected list below; the values are compared by position.
    const int defaults[] = {fresh->Ausgabeform,     fresh->MitZehntel,   fresh->SchussRichtung,
                            fresh->EinzelListe,     fresh->Position,     fresh->BisRing,
                            fresh->ScheibenGroesse, fresh->Anzahl10_9_8, fresh->Rahmen};
    EXPECT_EQ(std::vector<int>(std::begin(defaults), std::end(defaults)),
              (std::vector<int>{3, 1, 1, 2, 1, 0, 1, 1, 1}));
    // m_pData points into the document itself, not to a separately allocated record.
    EXPECT_EQ(fresh->m_pData, &fresh->m_Data);
    EXPECT_EQ(fresh->MatchPhase, 0);
    EXPECT_EQ(fresh->m_PhaseEnd, COleDateTime(0.0));
    EXPECT_EQ(fresh->m_PausedRemaining, COleDateTimeSpan(0.0));
    EXPECT_EQ(fresh->GetDocSize(), QSize(640, 400));

    Profile::WriteProfileInt("Option", "Ausgabeform", 1);
    Profile::WriteProfileInt("Option", "BisRing", 4);
    Profile::WriteProfileInt("Option", "Rahmen", 0);
    Profile::WriteProfileInt("Option", "Anzahl", 3);
    // The options are read while the document is built, so the entries have to be in place by now.
    auto configured = std::make_unique<CZudDoc>();
    EXPECT_EQ(configured->Ausgabeform, 1);
    EXPECT_EQ(configured->BisRing, 4);
    EXPECT_EQ(configured->Rahmen, 0);
    EXPECT_EQ(configured->EinzelListe, 2);
    EXPECT_EQ(configured->m_Data.Anzahl, 3);
    // The snapshot starts from the same profile values as the record, so a new document does not
    // count as changed.
    EXPECT_EQ(configured->m_Snapshot.Anzahl, 3);
}

TEST_F(CompetitionDocument, ClosingAsksOnlyWhileTheRecordDiffersFromTheLastLoadOrSave) {
    const QString p = savedCompetition("match.qor", nameFirstHomeShooter);
    // Drops what was recorded while the file was being made, so that the counts below start at 0.
    dialogs.boxes.clear();

    CZudDoc* doc = open(p);
    ASSERT_TRUE(doc);
    EXPECT_EQ(sheetOf(doc)->recordsLoaded, 1);
    EXPECT_TRUE(doc->SaveModified()); // opened and closed untouched
    EXPECT_TRUE(dialogs.boxes.empty());

    // This name is not in the record yet. SaveModified has to fetch it from the sheet before
    // comparing, or the edit would be lost without a question.
    sheetOf(doc)->pendingNames[100] = QStringLiteral("de Vries"); // typed, still in the sheet
    dialogs.answer(IDYES);
    EXPECT_TRUE(doc->SaveModified());
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].text, QStringLiteral("Wilt u wijzigingen opslaan naar match.qor?"));
    EXPECT_EQ(dialogs.boxes[0].type, unsigned(MB_YESNOCANCEL | MB_ICONQUESTION));
    EXPECT_TRUE(doc->SaveModified()); // saved: nothing to ask

    doc->m_Data.ParticipantName[0] = QStringLiteral("Pietersen");
    dialogs.answer(IDCANCEL);
    // False tells the caller to stop closing; Cancel neither saves nor discards.
    EXPECT_FALSE(doc->SaveModified()); // saved before, changed again: asks again
    EXPECT_EQ(dialogs.boxes.size(), 2u);
    // Closes directly, without asking, so the change to "Pietersen" never reaches the file and
    // "Jansen" is read back below.
    doc->OnCloseDocument();

    CZudDoc* again = open(p);
    EXPECT_EQ(again->m_Data.ParticipantName[100], QStringLiteral("de Vries"));
    EXPECT_EQ(again->m_Data.ParticipantName[0], QStringLiteral("Jansen"));
}

TEST_F(CompetitionDocument, ANewCompetitionAsksWhenItsSheetChangedTheShotCount) {
    // The match sheet of a new competition sets 20 shots; the snapshot keeps the profile's 10.
    Profile::WriteProfileInt("Option", "Schusszahl", 10);
    // Runs while the new document is set up, after its snapshot was taken. Record and snapshot
    // therefore differ, 20 against 10, before the user has done anything.
    sheetInitialUpdate = [](CZudDoc* doc) { doc->m_Data.Schusszahl = 20; };
    CZudDoc* doc = newDoc();
    EXPECT_EQ(doc->m_Snapshot.Schusszahl, 10);
    dialogs.answer(IDNO);
    // Answering No lets the closing go ahead without saving, so the result is true.
    EXPECT_TRUE(doc->SaveModified());
    EXPECT_EQ(dialogs.texts(),
              std::vector<QString>{QStringLiteral("Wilt u wijzigingen opslaan naar Quor1?")});
}

// The message names the file and why, below the framework's text. A read-only file (by its
// permission bits, which hold for an administrator too) is not written over and keeps its mode.
TEST_F(CompetitionDocument, AFailedSaveSaysWhichFileAndWhyAndKeepsTheDocumentAndItsQuestion) {
    const QString readOnly = savedCompetition("alleen-lezen.qor", nameFirstHomeShooter);
    const QByteArray old = fixtures::readFile(readOnly);
    const auto readOnlyBits = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther; // 0444
    ASSERT_TRUE(QFile::setPermissions(readOnly, readOnlyBits));
    const struct {
        QString path;
        QString reason;
    } cases[] = {
        {path("no-such-folder/match.qor"), QString::fromLocal8Bit(std::strerror(ENOENT))},
        {readOnly, QStringLiteral("Het bestand is alleen-lezen.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        dialogs.boxes.clear();
        dialogs.fileDialogs.clear();
        CZudDoc* doc = newDoc();
        doc->m_Data.Thuisteam = QStringLiteral("SV Telvaris");
        dialogs.answer(IDYES);
        // A new document has no path, so Yes leads on to the file dialog; its choice must be
        // queued along with the answer before SaveModified is called.
        dialogs.choose(c.path);
        EXPECT_FALSE(doc->SaveModified());
        // The save question comes first and the error message second.
        ASSERT_EQ(dialogs.boxes.size(), 2u);
        EXPECT_EQ(dialogs.boxes[1].text.toStdString(),
                  ("Fout bij opslaan document.\n\n" + c.path + '\n' + c.reason).toStdString());
        EXPECT_EQ(dialogs.boxes[1].icon(), unsigned(MB_ICONEXCLAMATION));
        EXPECT_EQ(dialogs.fileDialogs.at(0).filter, QStringLiteral("Quorbestanden (*.qor)|*.qor||"));
        EXPECT_EQ(manager.GetDocuments().size(), 1u);
        EXPECT_EQ(doc->m_Data.Thuisteam, QStringLiteral("SV Telvaris"));
        // The path that failed is not adopted, so the document stays untitled.
        EXPECT_TRUE(doc->GetPathName().isEmpty());
        dialogs.answer(IDCANCEL);
        EXPECT_FALSE(doc->SaveModified()); // still differs from its snapshot
        EXPECT_EQ(dialogs.boxes.size(), 3u);
        // Closes before the next case, which again expects exactly one open document.
        doc->OnCloseDocument();
    }
    EXPECT_EQ(fixtures::readFile(readOnly), old);
    // Qt may also report the permissions of the current user in separate flags. The mask leaves
    // owner, group and others, which are the bits that were set above.
    const auto modeBits = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                          QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    EXPECT_EQ(QFile::permissions(readOnly) & modeBits, readOnlyBits);
    EXPECT_FALSE(QFileInfo::exists(path("no-such-folder")));

    // Save of a competition opened from a read-only file asks for another name.
    CZudDoc* opened = open(readOnly);
    ASSERT_TRUE(opened);
    dialogs.fileDialogs.clear();
    dialogs.choose(path("kopie.qor"));
    // Save goes to the document as a command here and, the file being read-only, ends in a save
    // dialog instead of writing to the old path.
    EXPECT_TRUE(opened->OnCmdMsg(ID_FILE_SAVE));
    ASSERT_EQ(dialogs.fileDialogs.size(), 1u);
    EXPECT_FALSE(dialogs.fileDialogs[0].open);
    EXPECT_EQ(opened->GetPathName(), path("kopie.qor"));
    EXPECT_EQ(fixtures::readFile(readOnly), old);
}

TEST_F(CompetitionDocument, AFileThatCannotBeReadOpensNothingAndTakesNoSlot) {
    CZudDoc* first = newDoc();
    first->m_Data.Thuisteam = QStringLiteral("blijft");
    const QString cut = path("cut.qor");
    // A flat stream that ends inside the record.
    ASSERT_TRUE(fixtures::writeFile(cut, QByteArray::fromHex("05000000140000000000000005000000")));
    dialogs.boxes.clear();
    // A failed load gives no document, and the checks below make sure that nothing of it stays
    // behind in the manager, the slots or the other open document.
    EXPECT_EQ(open(cut), nullptr);
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].text, QStringLiteral("Unerwartetes Dateiformat."));
    EXPECT_EQ(dialogs.boxes[0].icon(), unsigned(MB_ICONEXCLAMATION));
    EXPECT_EQ(manager.GetDocuments(), std::vector<CDocument*>{first});
    EXPECT_EQ(g_OpenDocs[0], first);
    EXPECT_EQ(g_OpenDocs[1], nullptr);
    EXPECT_EQ(first->m_Data.Thuisteam, QStringLiteral("blijft"));
}

TEST_F(CompetitionDocument, FourSlotsForOpenCompetitionsAFifthWorksOutsideThem) {
    CZudDoc* docs[5];
    for (CZudDoc*& d : docs)
        d = newDoc();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(g_OpenDocs[i], docs[i]) << i;
    EXPECT_EQ(docs[4]->GetTitle(), QStringLiteral("Quor5"));
    // With the four slots taken, the fifth document opens and works as usual but appears in none
    // of them.
    EXPECT_EQ(std::count(std::begin(g_OpenDocs), std::end(g_OpenDocs), docs[4]), 0);

    // Frees slot 1. Slots are given out only on opening, so the fifth document stays outside and
    // the next one opened gets the place.
    docs[1]->OnCloseDocument();
    EXPECT_EQ(g_OpenDocs[1], nullptr);
    EXPECT_EQ(std::count(std::begin(g_OpenDocs), std::end(g_OpenDocs), docs[4]), 0); // no moving in
    const QString p = savedCompetition("sixth.qor", nameFirstHomeShooter); // takes slot 1 and leaves
    EXPECT_EQ(g_OpenDocs[1], nullptr);
    CZudDoc* opened = open(p);
    EXPECT_EQ(g_OpenDocs[1], opened);
}

TEST_F(CompetitionDocument, ShownShotCountsFollowTheRecordWhenOpened) {
    const QString p = savedCompetition("shots.qor", [](CZudData& d) {
        // Writes the shots straight into the storage, so the Recompute below is needed to bring
        // the total into line.
        for (int i = 0; i < 3; ++i)
            d.Results[101].m_Shots[i] = samples::measuredShot(98, 0, 0, 100, 7);
        d.Results[101].Recompute();
    });
    CZudDoc* doc = open(p);
    // The counts come from the loaded record, so shots that were already in the file count as
    // shown.
    EXPECT_EQ(doc->ShownShotCounts[101], 3);
    EXPECT_EQ(doc->ShownShotCounts[0], 0);
}

TEST_F(CompetitionDocument, WhileAScoreDialogIsOpenTheFileCommandsAreOff) {
    CZudDoc* doc = newDoc();
    // On the route of the document and an application that takes the recent files. Without a score
    // dialog a command is on only where something on the route takes it: a command whose window has
    // not been built yet (New, Open, Send, Exit and Export belong to the frame and the application)
    // must not look usable.
    const struct {
        unsigned id;
        bool onWithoutDialog;
    } ruled[] = {
        {ID_FILE_NEW, false},
        {ID_FILE_OPEN, false},
        {ID_FILE_CLOSE, true},
        {ID_FILE_SAVE, true},
        {ID_FILE_SAVE_AS, true},
        {ID_FILE_SEND_MAIL, false},
        {ID_APP_EXIT, false},
        {ID_EXPORT, false},
        {ID_CONFIGURE_COMPETITION, true},
        {ID_CONFIGURE_SCORING_MACHINE, true},
        {ID_DELETE_SCORES, true},
        {ID_SHOOT_OFF, true},
        {ID_FILE_MRU_FILE1, true},
        {ID_FILE_MRU_FILE2, true},
        {ID_FILE_MRU_FILE4, true},
    };
    const unsigned untouched[] = {ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW, ID_START_COMPETITION, ID_PAUSE_STOP};
    ScoreDialogStandIn scoring;
    RecentFilesOwner app;
    // The round without a dialog shows that the commands turned off in the second round were not
    // off anyway.
    for (bool open : {false, true}) {
        g_pErgDialog = open ? &scoring : nullptr;
        for (const auto& c : ruled) {
            CCmdUI ui(c.id);
            // The document is asked before the application, which stands at the end of the route
            // and takes only the recent files.
            RouteUpdate({doc, &app}, ui);
            EXPECT_EQ(ui.IsEnabled(), !open && c.onWithoutDialog) << c.id << (open ? " with" : " without");
        }
        for (unsigned id : untouched) {
            CCmdUI ui(id);
            // False means that the document leaves the decision to others on the route, with or
            // without a score dialog.
            EXPECT_FALSE(doc->OnUpdateCmdUI(id, ui)) << id; // no rule of the document
        }
    }
    g_pErgDialog = nullptr;
}

TEST_F(CompetitionDocument, ClosingCancelsItsOwnScoreDialogOnly) {
    CZudDoc* doc = newDoc();
    CZudDoc* other = newDoc();
    ScoreDialogStandIn scoring;
    g_pErgDialog = &scoring;
    // Makes the second document the owner; closing the first must then leave the dialog alone.
    g_pErgDialogDoc = other;
    doc->OnCloseDocument();
    EXPECT_EQ(scoring.cancels, 0);
    EXPECT_EQ(g_pErgDialog, &scoring);
    other->OnCloseDocument();
    EXPECT_EQ(scoring.cancels, 1);
    EXPECT_EQ(g_pErgDialog, nullptr);
    // The owner was closed above, so this pointer is cleared before another test can use it.
    g_pErgDialogDoc = nullptr;
}

TEST_F(CompetitionDocument, ParticipantDatabaseChoice) {
    CZudDoc* doc = newDoc();
    // An empty choice stands for a cancelled dialog: the result is 0 and no profile entry is
    // written.
    dialogs.choose(QString());
    EXPECT_EQ(doc->ChooseParticipantDatabase(), 0);
    EXPECT_FALSE(Profile::HasProfileEntry("TeilData", "TeilData"));
    const FileDialogRequest& r = dialogs.fileDialogs.at(0);
    EXPECT_TRUE(r.open);
    EXPECT_EQ(r.filter,
              QStringLiteral("Telvaris Teilnehmerdatenbank (*.mdb)|*.mdb|Alle Dateien (*.*)|*.*||"));
    EXPECT_EQ(r.title, QStringLiteral("Telvaris Teilnehmer-Datenbank festlegen"));
    EXPECT_EQ(r.defaultExt, QStringLiteral("mdb"));
    EXPECT_EQ(r.fileName, QStringLiteral("td.mdb"));
    EXPECT_EQ(r.flags, unsigned(OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT));

    // A name typed without an extension gets the default one, so "leden" is stored as "leden.mdb".
    dialogs.choose(path("leden"));
    EXPECT_TRUE(doc->OnCmdMsg(ID_PARTICIPANT_DATABASE));
    EXPECT_EQ(Profile::GetProfileString("TeilData", "TeilData"), path("leden.mdb"));
}

TEST_F(CompetitionDocument, SerializeWritesTheSheetsEditsAndReadsBackTheSameRecord) {
    CZudDoc* source = newDoc();
    source->m_Data.Results[3].m_Shots[0] = samples::measuredShot(104, 120, -35, 1250, 7);
    source->m_Data.Results[3].Recompute();
    // Still only in the sheet; storing has to collect it first, or the archive would lack the
    // name.
    sheetOf(source)->pendingNames[3] = QStringLiteral("Bakker");
    CArchive out;
    source->Serialize(out);
    // Storing also renews the snapshot and the shown shot counts, just as loading does.
    EXPECT_EQ(source->m_Snapshot, source->m_Data);
    EXPECT_EQ(source->ShownShotCounts[3], 1);

    CZudDoc* target = newDoc();
    CArchive in(out.GetBuffer());
    target->Serialize(in);
    EXPECT_TRUE(in.IsOk());
    EXPECT_EQ(target->m_Data.ParticipantName[3], QStringLiteral("Bakker"));
    EXPECT_EQ(target->m_Data, source->m_Data);
    EXPECT_EQ(target->m_Snapshot, target->m_Data);
    // The sheet is told to show the record once, after the load.
    EXPECT_EQ(sheetOf(target)->recordsLoaded, 1);

    // Cuts the stream inside the record. The load must report this through the archive and keep
    // the name that the target already has.
    CArchive cut(out.GetBuffer().left(40));
    const QString before = target->m_Data.ParticipantName[3];
    target->Serialize(cut);
    EXPECT_FALSE(cut.IsOk());
    EXPECT_EQ(target->m_Data.ParticipantName[3], before);
}
