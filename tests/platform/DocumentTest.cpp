/*
 * Drives a document manager through creating, opening, saving and closing documents, with scripted
 * answers in place of dialogs and real files in the test's temporary folder. The fixture registers
 * one template, which makes text documents and gives them a counting view instead of a window. A
 * test queues answers first, then runs a command, and afterwards checks the recorded boxes, the
 * file's content, the open documents and the recent-file list. An answer has to be queued before
 * the call that asks for it.
 */
#include "platform/Document.h"
#include "fixtures/FixtureFiles.h"
#include "fixtures/ScriptedDialogs.h"
#include "fixtures/TextDocument.h"
#include "platform/DocManager.h"
#include "platform/DocTemplate.h"
#include "platform/Profile.h"
#include "resources/CommandIds.h"
#include "resources/StringTable.h"
#include "support/TestSupport.h"
#include "support/WatchedFifo.h"

#include <QDir>
#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>

namespace {

using TextDoc = fixtures::TextDocument;
const QString kDocStrings = fixtures::kQuorDocStrings;

// Stands in for a window: it counts the calls a real view would act on, so a test can tell a first
// showing from a later one.
class TestView : public CView {
public:
    int activations = 0;
    int initialUpdates = 0;
    void ActivateFrame() override { ++activations; }
    void OnInitialUpdate() override { ++initialUpdates; }
};

// Documents get one test view each, kept here so the test can look at it.
struct Fixture : ::testing::Test {
    // Members are destroyed in reverse order, so the scripted dialogs outlive both the views and
    // the manager.
    fixtures::ScriptedDialogs dialogs;
    CDocManager manager;
    // The fixture owns the views, so a pointer to one stays usable after its document has closed.
    // Holding them by pointer also keeps their addresses fixed when the vector grows.
    std::vector<std::unique_ptr<TestView>> views;

    class Template : public CDocTemplate {
    public:
        Template(Fixture* f) : CDocTemplate(129, kDocStrings, [] { return new TextDoc; }), fixture(f) {}
        Fixture* fixture;

    protected:
        // The view is stored before it is attached, so views[i] belongs to the i-th document
        // created, counting from 0. Returning true reports success although no frame exists.
        bool CreateFrame(CDocument* doc) override {
            fixture->views.push_back(std::make_unique<TestView>());
            doc->AddView(fixture->views.back().get());
            return true;
        }
    };

    // The template must be registered before a test creates or opens anything. The 4 is the length
    // of the recent-file list, which the test with five files relies on.
    Fixture() {
        manager.AddDocTemplate(new Template(this));
        manager.LoadStdProfileSettings(4);
    }
    static QString path(const QString& name) { return testsupport::tempDir() + QLatin1Char('/') + name; }
    static QString file(const QString& name, const QByteArray& content) {
        fixtures::writeFile(path(name), content);
        return path(name);
    }
    // The cast holds because the one registered template creates nothing but TextDoc. A null
    // result from a failed open stays null through it.
    TextDoc* open(const QString& p) { return static_cast<TextDoc*>(manager.OpenDocumentFile(p)); }
};

using DocumentHandling = Fixture;

} // namespace

TEST_F(DocumentHandling, NewDocumentsAreNumberedAndGetTheirInitialUpdate) {
    CDocument* a = manager.OnFileNew();
    CDocument* b = manager.OnFileNew();
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->GetTitle(), QStringLiteral("Quor1"));
    EXPECT_EQ(b->GetTitle(), QStringLiteral("Quor2"));
    EXPECT_TRUE(a->GetPathName().isEmpty());
    EXPECT_EQ(views[0]->initialUpdates, 1);
    EXPECT_EQ(views[0]->activations, 1);
    EXPECT_EQ(manager.GetDocuments().size(), 2u);
}

TEST_F(DocumentHandling, FileErrorsShowTheFrameworkMessageAndLeaveOpenDocumentsAlone) {
    // Opened first, so that the failures below have an open document and a recent-file entry they
    // could disturb.
    TextDoc* good = open(file("good.qor", "Thuis"));
    ASSERT_TRUE(good);
    const struct {
        const char* name;
        QByteArray content;
        QString message;
    } cases[] = {
        {"bad.qor", "bad", QStringLiteral("Unerwartetes Dateiformat.")},
        {"empty.qor", "", QStringLiteral("Fout bij openen document.")},
    };
    for (const auto& c : cases) {
        // Cleared for each case, so that a size of 1 means this open showed exactly one box.
        dialogs.boxes.clear();
        EXPECT_EQ(open(file(c.name, c.content)), nullptr);
        ASSERT_EQ(dialogs.boxes.size(), 1u);
        EXPECT_EQ(dialogs.boxes[0].text, c.message);
        EXPECT_EQ(dialogs.boxes[0].icon(), unsigned(MB_ICONEXCLAMATION));
    }
    // For a missing file just the null result is checked. The expectations after it cover all
    // three failed opens together.
    EXPECT_EQ(open(path("missing.qor")), nullptr);
    EXPECT_EQ(manager.GetDocuments(), std::vector<CDocument*>{good});
    EXPECT_EQ(good->text, QStringLiteral("Thuis"));
    EXPECT_EQ(manager.RecentFiles().files(), QStringList{path("good.qor")});
}

// A named pipe, a folder or a device is refused at once, by every way the manager opens a file,
// with the message of a file that cannot be read. The pipe is never opened: that would wait for a
// writer.
TEST_F(DocumentHandling, WhatIsNoRegularFileIsRefusedAtOnceByEveryWayOfOpening) {
    testsupport::WatchedFifo fifo(path("pijp.qor"));
    ASSERT_TRUE(fifo.made());
    ASSERT_TRUE(QDir().mkpath(path("map.qor")));
    const QString entries[] = {path("pijp.qor"), path("map.qor"), QStringLiteral("/dev/null")};
    const struct {
        const char* way;
        std::function<CDocument*(const QString&)> open;
    } ways[] = {
        {"by name", [&](const QString& p) { return manager.OpenDocumentFile(p); }},
        {"Open command",
         [&](const QString& p) {
             dialogs.choose(p);
             return manager.OnFileOpen();
         }},
        {"recent file",
         [&](const QString& p) {
             // Adding puts the entry at the front, so index 0 is the one under test. The same
             // entry must be gone from the list after the refusal.
             manager.RecentFiles().Add(p);
             return manager.OpenRecentFile(0);
         }},
    };
    for (const auto& w : ways)
        for (const QString& entry : entries) {
            SCOPED_TRACE(std::string(w.way) + " " + entry.toStdString());
            dialogs.boxes.clear();
            EXPECT_EQ(w.open(entry), nullptr);
            // Comparing the whole list also proves that a refusal shows one message and not two.
            EXPECT_EQ(dialogs.texts(), std::vector<QString>{QStringLiteral("Fout bij openen document.")});
            EXPECT_FALSE(manager.RecentFiles().files().contains(entry));
        }
    EXPECT_TRUE(manager.GetDocuments().empty());
    // Checked after the loops, when the pipe has been tried in all three ways.
    EXPECT_FALSE(fifo.readerCame());
}

TEST_F(DocumentHandling, OpeningAnOpenFileBringsItForward) {
    TextDoc* first = open(file("a.qor", "A"));
    ASSERT_TRUE(first);
    first->text = QStringLiteral("edited");
    // The extra "/./" spells the same file differently, so comparing the path texts as given would
    // miss the match and open a second document.
    EXPECT_EQ(open(testsupport::tempDir() + QStringLiteral("/./a.qor")), first);
    EXPECT_EQ(manager.GetDocuments().size(), 1u);
    // One activation came from the first open, the second from bringing the view forward.
    EXPECT_EQ(views[0]->activations, 2);
    // The unsaved edit survives, which shows that the file was not read again.
    EXPECT_EQ(first->text, QStringLiteral("edited"));
}

TEST_F(DocumentHandling, SaveQuestionYesNoCancel) {
    const QString p = file("q.qor", "old");
    TextDoc* doc = open(p);
    ASSERT_TRUE(doc);
    EXPECT_TRUE(doc->SaveModified()); // untouched: no question
    EXPECT_TRUE(dialogs.boxes.empty());

    // The text is assigned directly and the test sets no modified flag, yet the question must
    // appear.
    doc->text = QStringLiteral("new");
    dialogs.answer(IDCANCEL);
    EXPECT_FALSE(doc->SaveModified());
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].text, QStringLiteral("Wilt u wijzigingen opslaan naar q.qor?"));
    EXPECT_EQ(dialogs.boxes[0].type, unsigned(MB_YESNOCANCEL | MB_ICONQUESTION));
    dialogs.answer(IDNO);
    // True means the caller may go on, here without saving. The document still differs from its
    // file, so the next call asks again and can be answered with Yes.
    EXPECT_TRUE(doc->SaveModified());
    EXPECT_EQ(fixtures::readFile(p), "old");
    dialogs.answer(IDYES);
    EXPECT_TRUE(doc->SaveModified());
    EXPECT_EQ(fixtures::readFile(p), "new");
    EXPECT_TRUE(dialogs.fileDialogs.empty()); // it had a name
}

TEST_F(DocumentHandling, SaveOfANewDocumentAsksForANameWithTheTemplatesFilter) {
    TextDoc* doc = static_cast<TextDoc*>(manager.OnFileNew());
    doc->text = QStringLiteral("x");
    dialogs.answer(IDYES);
    // An empty choice stands for a cancelled file dialog. Cancelling the name after answering Yes
    // must count as Cancel for the whole question, hence false.
    dialogs.choose(QString()); // cancel the name
    EXPECT_FALSE(doc->SaveModified());
    ASSERT_EQ(dialogs.fileDialogs.size(), 1u);
    const FileDialogRequest& r = dialogs.fileDialogs[0];
    EXPECT_FALSE(r.open);
    EXPECT_EQ(r.filter, QStringLiteral("Quorbestanden (*.qor)|*.qor||"));
    EXPECT_EQ(r.defaultExt, QStringLiteral("qor"));
    EXPECT_EQ(r.fileName, QStringLiteral("Quor1.qor"));
    EXPECT_TRUE(r.flags & OFN_OVERWRITEPROMPT);

    dialogs.choose(path("named"));
    // Save on a document without a path asks for a name too. The chosen "named" has no extension,
    // so the default one is added and the path, title and recent-file entry all end in
    // "named.qor".
    ASSERT_TRUE(manager.GetDocuments().front()->OnCmdMsg(ID_FILE_SAVE));
    EXPECT_EQ(doc->GetPathName(), path("named.qor"));
    EXPECT_EQ(doc->GetTitle(), QStringLiteral("named.qor"));
    EXPECT_EQ(fixtures::readFile(path("named.qor")), "x");
    EXPECT_EQ(manager.RecentFiles().at(0), path("named.qor"));
}

TEST_F(DocumentHandling, FailedSaveKeepsTheDocumentOpenWithItsContent) {
    const QString p = file("keep.qor", "old");
    TextDoc* doc = open(p);
    doc->text = QStringLiteral("new");
    // Makes the document's own save fail with this message; it stays set for the Save As below.
    doc->saveError = IDS_FAILED_TO_SAVE_DOC;
    dialogs.answer(IDYES);
    EXPECT_FALSE(doc->SaveModified()); // so the close does not happen
    EXPECT_EQ(dialogs.texts().back(), QStringLiteral("Fout bij opslaan document.\n\n") + p); // and the file
    EXPECT_EQ(dialogs.boxes.back().icon(), unsigned(MB_ICONEXCLAMATION));
    EXPECT_EQ(doc->GetPathName(), p);
    EXPECT_EQ(doc->text, QStringLiteral("new"));

    // Save As to a new name that fails leaves no file and keeps the old name.
    dialogs.choose(path("other.qor"));
    EXPECT_TRUE(doc->OnCmdMsg(ID_FILE_SAVE_AS));
    EXPECT_FALSE(QFileInfo::exists(path("other.qor")));
    EXPECT_EQ(doc->GetPathName(), p);
    EXPECT_EQ(manager.GetDocuments().size(), 1u);
}

TEST_F(DocumentHandling, CloseCommandAsksAndClosesOrStays) {
    TextDoc* doc = open(file("c.qor", "c"));
    // Taken before the close, because the check at the end looks at the view once the document has
    // left the manager.
    TestView* view = views.back().get();
    doc->text = QStringLiteral("changed");
    dialogs.answer(IDCANCEL);
    doc->OnCmdMsg(ID_FILE_CLOSE);
    EXPECT_EQ(manager.GetDocuments().size(), 1u);
    dialogs.answer(IDNO);
    doc->OnCmdMsg(ID_FILE_CLOSE);
    EXPECT_TRUE(manager.GetDocuments().empty());
    EXPECT_EQ(view->GetDocument(), nullptr);
}

TEST_F(DocumentHandling, RecentFilesKeepFourInTheProfileMostRecentFirst) {
    // Five files for four places: 1.qor, the oldest, drops out and leaves 5, 4, 3, 2.
    for (const char* n : {"1.qor", "2.qor", "3.qor", "4.qor", "5.qor"})
        ASSERT_TRUE(open(file(n, "x")));
    open(path("3.qor")); // already open: no change in the order
    const QStringList expected{path("5.qor"), path("4.qor"), path("3.qor"), path("2.qor")};
    EXPECT_EQ(manager.RecentFiles().files(), expected);
    EXPECT_EQ(Profile::GetProfileString("Recent File List", "File1"), path("5.qor"));
    EXPECT_EQ(Profile::GetProfileString("Recent File List", "File4"), path("2.qor"));

    // A second manager has nothing but the profile to read the list from, so equal lists prove
    // that it was stored. It opens no document and needs no template.
    CDocManager later;
    later.LoadStdProfileSettings(4);
    EXPECT_EQ(later.RecentFiles().files(), expected);
    EXPECT_TRUE(later.RecentFiles().GetMenuText(0).startsWith(QStringLiteral("&1 ")));
}

TEST_F(DocumentHandling, ARecentFileThatCannotBeOpenedLeavesTheList) {
    ASSERT_TRUE(open(file("gone.qor", "x")));
    // While the document is open, opening it again would just bring it forward and the changed
    // file would not be read.
    manager.CloseAllDocuments();
    // The content "bad" is what the text document refuses as an unexpected format, so the file
    // exists but cannot be opened.
    fixtures::writeFile(path("gone.qor"), "bad");
    EXPECT_EQ(manager.OpenRecentFile(0), nullptr);
    EXPECT_EQ(manager.RecentFiles().count(), 0);
}

TEST_F(DocumentHandling, OpenCommandOffersTheTypeAndAllFiles) {
    dialogs.choose(file("o.qor", "o"));
    CDocument* doc = manager.OnFileOpen();
    ASSERT_TRUE(doc);
    ASSERT_EQ(dialogs.fileDialogs.size(), 1u);
    EXPECT_TRUE(dialogs.fileDialogs[0].open);
    // Unlike the filter for saving, this one has a second pair for all files.
    EXPECT_EQ(dialogs.fileDialogs[0].filter,
              QStringLiteral("Quorbestanden (*.qor)|*.qor|Alle bestanden (*.*)|*.*||"));
    dialogs.choose(QString());
    EXPECT_EQ(manager.OnFileOpen(), nullptr);
}
