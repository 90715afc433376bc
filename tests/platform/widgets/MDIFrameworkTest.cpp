/*
 * Runs a real main frame with small document, view and frame classes and checks command routing,
 * menu updates, recent files and closing. The fixture joins an application, a frame and one
 * document template; the tests make or open documents through them and then read counters and
 * flags on Doc, Sheet and MainFrame. A command goes in through OnCommand or an action's trigger,
 * and the counter that moved shows where its route ended. Menu state is refreshed by update passes
 * that the tests start themselves, and questions to the user are answered by scripted dialogs
 * queued beforehand.
 */
#include "fixtures/ScriptedDialogs.h"
#include "fixtures/TextDocument.h"
#include "platform/widgets/MDIChildWnd.h"
#include "platform/widgets/MDIFrameWnd.h"
#include "platform/widgets/MultiDocTemplate.h"
#include "platform/widgets/WidgetView.h"
#include "platform/widgets/WinApp.h"
#include "resources/CommandIds.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

using fixtures::TextDocument;

// Each id is mapped by exactly one of the three classes below, so a counter that moves names the
// object the route reached.
const unsigned kViewCommand = 40001;
const unsigned kDocCommand = 40002;
const unsigned kFrameCommand = 40003;

class Sheet : public QWidget, public CWidgetView {
public:
    // The same object is widget and view, so it passes itself to CWidgetView as the widget.
    Sheet() : CWidgetView(this) {
        MapCommand(kViewCommand, [this] { ++viewCommands; });
    }
    int viewCommands = 0;
};

// A document with a rule like the score dialog's: New and the recent files are off while blocked.
class Doc : public TextDocument {
public:
    Doc() {
        MapCommand(kDocCommand, [this] { ++docCommands; });
        MapUpdate(ID_FILE_NEW, [this](CCmdUI& ui) { ui.Enable(!blocked); });
        MapUpdateRange(ID_FILE_MRU_FIRST, ID_FILE_MRU_LAST, [this](CCmdUI& ui) { ui.Enable(!blocked); });
        // Sets only the check mark and never calls Enable, so the enabled state of this command
        // has to come from its having a handler.
        MapUpdate(kDocCommand, [this](CCmdUI& ui) { ui.SetCheck(blocked ? 1 : 0); });
    }
    int docCommands = 0;
    bool blocked = false;
};

class MainFrame : public CMDIFrameWnd {
public:
    MainFrame() {
        MapCommand(kFrameCommand, [this] { ++frameCommands; });
    }
    int frameCommands = 0;
};

// The destructor body runs before the members are destroyed, so the frame is deleted while app and
// dialogs still exist.
struct Framework : ::testing::Test {
    fixtures::ScriptedDialogs dialogs;
    CWinApp app;
    MainFrame* frame = new MainFrame;

    Framework() {
        app.m_pMainWnd = frame;
        frame->SetIdleUpdateInterval(0);
        // These factories make the documents and views of the tests, which is what makes the
        // static_casts in activeDoc and activeSheet valid.
        app.AddDocTemplate(new CMultiDocTemplate(
            129, fixtures::kQuorDocStrings, [] { return new Doc; }, nullptr,
            [](CDocument*) { return new Sheet; }));
        app.LoadStdProfileSettings(4);
        frame->show();
    }
    ~Framework() override {
        frame->SetIdleUpdateInterval(0);
        delete frame;
        flush();
    }
    // Objects handed to deleteLater wait for an event loop, and the tests run none of their own,
    // so the pending deletes are delivered by hand.
    static void flush() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    // Returns the full path, so that tests can compare it with GetPathName and with the tool tips
    // of the recent file entries.
    static QString file(const QString& name, const QByteArray& content) {
        const QString p = testsupport::tempDir() + QLatin1Char('/') + name;
        fixtures::writeFile(p, content);
        return p;
    }
    // Relies on the new document's child becoming the active one. If New were refused, this would
    // return the document that was active before.
    Doc* newDoc() {
        frame->OnCommand(ID_FILE_NEW);
        return activeDoc();
    }
    Doc* activeDoc() const {
        CMDIChildWnd* child = frame->MDIGetActive();
        return child ? static_cast<Doc*>(child->GetActiveDocument()) : nullptr;
    }
    // Unlike activeDoc this has no null check, so it needs an open child window.
    Sheet* activeSheet() const { return static_cast<Sheet*>(frame->MDIGetActive()->GetActiveView()); }
    size_t docCount() { return app.GetDocManager().GetDocuments().size(); }
};

} // namespace

TEST_F(Framework, CommandsGoToTheActiveViewThenItsDocumentThenTheFrames) {
    Doc* first = newDoc();
    Sheet* firstSheet = activeSheet();
    Doc* second = newDoc();
    ASSERT_TRUE(first && second && first != second);
    EXPECT_EQ(second->GetTitle(), QStringLiteral("Quor2"));
    EXPECT_EQ(frame->MDIGetActive()->windowTitle(), QStringLiteral("Quor2"));

    frame->CommandAction(kViewCommand)->trigger();
    frame->CommandAction(kDocCommand)->trigger();
    frame->CommandAction(kFrameCommand)->trigger();
    EXPECT_EQ(activeSheet()->viewCommands, 1);
    EXPECT_EQ(second->docCommands, 1);
    EXPECT_EQ(frame->frameCommands, 1);
    EXPECT_EQ(first->docCommands, 0);

    // Activating the other child is all that changes here; the same document command now has to
    // count on first, from 0 to 1, instead of on second.
    frame->MDIActivate(firstSheet->GetParentFrame());
    EXPECT_EQ(activeDoc(), first);
    frame->OnCommand(kDocCommand);
    EXPECT_EQ(first->docCommands, 1);
    EXPECT_FALSE(frame->OnCommand(45000)); // nobody handles it
}

TEST_F(Framework, UpdateHandlersRunBeforeAMenuOpensAndDisabledCommandsDoNotRun) {
    Doc* doc = newDoc();
    QMenu* sub = frame->menuBar()->addMenu(QStringLiteral("Bestand"));
    QAction* fileNew = frame->CommandAction(ID_FILE_NEW);
    QAction* check = frame->CommandAction(kDocCommand);
    QAction* unhandled = frame->CommandAction(45000);
    sub->addActions({fileNew, check, unhandled});
    // Hooked after the menu is in the menu bar and filled; emitting aboutToShow below then stands
    // in for a user opening it.
    frame->HookMenuBar();

    doc->blocked = true;
    Q_EMIT sub->aboutToShow();
    EXPECT_FALSE(fileNew->isEnabled());
    EXPECT_TRUE(check->isChecked());
    EXPECT_TRUE(check->isEnabled()); // the document handles it
    EXPECT_FALSE(unhandled->isEnabled());
    EXPECT_FALSE(frame->OnCommand(ID_FILE_NEW)); // also when the action's state is old
    // The count is still the one document from newDoc, so the refused New created nothing.
    EXPECT_EQ(docCount(), 1u);

    doc->blocked = false;
    frame->UpdateAllCommands(); // what the idle timer runs
    EXPECT_TRUE(fileNew->isEnabled());
    EXPECT_FALSE(check->isChecked());
}

TEST_F(Framework, RecentFileEntriesShowTheListAndFollowTheDocumentsRule) {
    QAction* entries[4];
    for (unsigned i = 0; i < 4; ++i)
        entries[i] = frame->CommandAction(ID_FILE_MRU_FILE1 + i);
    frame->UpdateAllCommands();
    EXPECT_TRUE(entries[0]->isVisible());
    EXPECT_FALSE(entries[0]->isEnabled()); // the empty list's placeholder
    EXPECT_FALSE(entries[1]->isVisible());

    const QString a = file("a.qor", "A"), b = file("b.qor", "B");
    ASSERT_TRUE(app.OpenDocumentFile(a));
    Doc* docB = static_cast<Doc*>(app.OpenDocumentFile(b));
    ASSERT_TRUE(docB);
    frame->UpdateAllCommands();
    // The expected prefix is spelled out here, so the first three characters of the list's own
    // text are cut off and only the rest is compared.
    EXPECT_EQ(entries[0]->text(), QStringLiteral("&1 ") + app.GetRecentFileList().GetMenuText(0).mid(3));
    // The file opened last leads the list: b.qor is entry 0 and a.qor moves down to entry 1.
    EXPECT_EQ(entries[0]->toolTip(), b);
    EXPECT_EQ(entries[1]->toolTip(), a);
    EXPECT_TRUE(entries[1]->isVisible() && entries[1]->isEnabled());
    EXPECT_FALSE(entries[2]->isVisible());

    // docB was opened last and is the active document, so its range handler decides for the filled
    // entries, a.qor's included.
    docB->blocked = true;
    frame->UpdateAllCommands();
    EXPECT_FALSE(entries[0]->isEnabled());
    EXPECT_FALSE(entries[1]->isEnabled());
    docB->blocked = false;
    frame->UpdateAllCommands();

    // The second entry is a.qor, already open: it comes to the front, nothing opens twice.
    entries[1]->trigger();
    EXPECT_EQ(docCount(), 2u);
    EXPECT_EQ(activeDoc()->GetPathName(), a);
}

TEST_F(Framework, ClosingAFrameAsksItsDocument) {
    Doc* doc = static_cast<Doc*>(app.OpenDocumentFile(file("c.qor", "C")));
    ASSERT_TRUE(doc);
    CMDIChildWnd* child = frame->MDIGetActive();
    doc->text = QStringLiteral("changed");

    // The answer is queued before close, because the question is asked during that call. Cancel
    // must leave both document and child in place; No, further down, lets both go.
    dialogs.answer(IDCANCEL);
    child->close();
    EXPECT_EQ(dialogs.texts().back(), QStringLiteral("Wilt u wijzigingen opslaan naar c.qor?"));
    EXPECT_EQ(docCount(), 1u);
    EXPECT_EQ(frame->MDIGetActive(), child);

    dialogs.answer(IDNO);
    child->close();
    EXPECT_EQ(docCount(), 0u);
    EXPECT_EQ(frame->MDIGetActive(), nullptr);
    EXPECT_TRUE(frame->MdiArea()->subWindowList().isEmpty());
    // The counts above already hold before this call; it only delivers deletes that are still
    // pending.
    flush();
}

TEST_F(Framework, ClosingTheMainWindowStaysWhenADocumentSaysCancel) {
    // Only the first document is changed. The second stays untouched and must close without a
    // question.
    newDoc()->text = QStringLiteral("one");
    newDoc();
    dialogs.answer(IDCANCEL);
    EXPECT_FALSE(frame->close());
    EXPECT_EQ(docCount(), 2u);
    dialogs.answer(IDNO);
    frame->OnCommand(ID_APP_EXIT);
    EXPECT_EQ(docCount(), 0u);
    // One box comes from the cancelled close and one from the exit, both about the changed
    // document.
    EXPECT_EQ(dialogs.boxes.size(), 2u); // the untouched one asked nothing
}

TEST_F(Framework, AFileThatCannotBeReadOpensNoFrame) {
    Doc* good = newDoc();
    EXPECT_EQ(app.OpenDocumentFile(file("bad.qor", "bad")), nullptr);
    EXPECT_EQ(dialogs.texts(), std::vector<QString>{QStringLiteral("Unerwartetes Dateiformat.")});
    // The one subwindow is that of the document made first, so the failed open left no empty frame
    // behind.
    EXPECT_EQ(frame->MdiArea()->subWindowList().size(), 1);
    EXPECT_EQ(activeDoc(), good);
    flush();
}
