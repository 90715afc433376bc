#include "shell/ShellHarness.h"

#include "platform/Profile.h"
#include "resources/CommandIds.h"
#include "resources/Menus.h"
#include "resources/StringTable.h"
#include "shell/CChildFrame.h"
#include "shell/CMainToolBar.h"
#include "shell/CMyStatusBar.h"
#include "platform/AppSettings.h"
#include "platform/ProgramVersion.h"
#include "shell/CSplashWnd.h"
#include "shell/ToolbarCustomizeDlg.h"
#include "support/TestSupport.h"
#include "fixtures/PacketRecorder.h"
#include "support/WatchedFifo.h"

#include <QAction>
#include <QDir>
#include <QDropEvent>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMimeData>
#include <QScrollBar>
#include <QStatusTipEvent>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

using shelltest::ShellFixture;

namespace {

// Leaves out separators and hidden entries, so the result is what a user can read in the menu, in
// order, with the shortcut after the tab.
QStringList menuTexts(const QMenu* menu) {
    QStringList t;
    for (const QAction* a : menu->actions())
        if (!a->isSeparator() && a->isVisible()) t << a->text();
    return t;
}

// A separator gives 0 and every other action the command number stored in its property, so the
// list can be compared with the button table entry by entry.
std::vector<unsigned> toolbarCommands(CMainFrame* f) {
    std::vector<unsigned> ids;
    for (QAction* a : f->ToolBar()->actions())
        ids.push_back(a->isSeparator() ? 0 : a->property("quorCommandId").toUInt());
    return ids;
}

// The table's commands in table order; the toolbar must match it in content, order and separators.
std::vector<unsigned> tableCommands() {
    std::vector<unsigned> ids;
    for (const CMainToolBar::Button& b : CMainToolBar::Buttons())
        ids.push_back(b.command);
    return ids;
}

} // namespace

TEST_F(ShellFixture, MainWindowStartsWithBarsMenusAndANewCompetition) {
    ASSERT_TRUE(app.InitInstance());
    CMainFrame* f = frame();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(dialogs.boxes.empty());
    EXPECT_EQ(g_szVersion, QStringLiteral("4.30")); // from this program file's own record

    // First run: the default place and size.
    EXPECT_EQ(f->frameGeometry().topLeft(), QPoint(20, 20));
    // The position is that of the outer frame while the size is that of the area inside it, so the
    // two are read through different calls.
    EXPECT_EQ(f->geometry().size(), QSize(620, 505));

    QStringList menus;
    for (QAction* a : f->menuBar()->actions())
        menus << a->text();
    EXPECT_EQ(menus,
              QStringList({"&Bestand", "Be&werken", "Be&eld", "&Competitie", "&Tijd", "&Venster", "&Help"}));
    const QStringList file = menuTexts(f->menuBar()->actions().first()->menu());
    for (const char* item : {"&Nieuw\tCtrl+N", "&Openen...\tCtrl+O", "&Sluiten", "O&pslaan\tCtrl+S",
                             "Opslaan &als...", "Exporteren", "Publiceren", "&Afdrukken...\tCtrl+P",
                             "Afdruk&voorbeeld", "Printer &instellingen", "A&fsluiten"})
        EXPECT_TRUE(file.contains(QString::fromUtf8(item))) << item;
    // Index 4 is the Tijd menu in the list checked above.
    EXPECT_EQ(menuTexts(f->menuBar()->actions()[4]->menu()).size(), 4); // the four phase commands

    // The toolbar band with the 24 entries of its table.
    EXPECT_EQ(f->ToolBar()->windowTitle(), QStringLiteral("Werkbalk"));
    EXPECT_EQ(toolbarCommands(f), tableCommands());
    for (const CMainToolBar::Button& b : CMainToolBar::Buttons()) {
        // Entries with a negative image number have no picture to check and are passed over.
        if (b.image < 0) continue;
        auto* button =
            qobject_cast<QToolButton*>(f->ToolBar()->widgetForAction(f->FindCommandAction(b.command)));
        ASSERT_NE(button, nullptr);
        // Text beside the icon is expected for exactly those commands that the toolbar class
        // names, so both a missing and a superfluous label fail.
        EXPECT_EQ(button->toolButtonStyle() == Qt::ToolButtonTextBesideIcon,
                  CMainToolBar::HasButtonText(b.command))
            << b.command;
        EXPECT_FALSE(f->FindCommandAction(b.command)->icon().isNull());
    }
    ASSERT_NE(f->RecentPopup(), nullptr);
    EXPECT_EQ(f->RecentPopup()->actions().first()->property("quorCommandId").toUInt(),
              unsigned(ID_FILE_MRU_FILE1));
    EXPECT_EQ(f->StatusBar()->LinkText(), QStringLiteral("TSS"));
    // A command's prompt while the pointer is on it; "Gereed" again once it leaves.
    EXPECT_EQ(f->StatusBar()->currentMessage(), QStringLiteral("Gereed"));
    // The empty tip is what Qt sends when the pointer leaves an entry. The message is read after
    // both events and must be back at the idle text.
    for (const char* tip : {"De actieve competitie opslaan", ""}) {
        QStatusTipEvent e{QLatin1String(tip)};
        QApplication::sendEvent(f, &e);
    }
    EXPECT_EQ(f->StatusBar()->currentMessage(), QStringLiteral("Gereed"));

    // The command line named nothing: a new competition, maximized.
    ASSERT_NE(doc(0), nullptr);
    EXPECT_EQ(doc(1), nullptr);
    ASSERT_EQ(f->MdiArea()->subWindowList().size(), 1);
    EXPECT_TRUE(f->MdiArea()->subWindowList().first()->isMaximized());
}

// A message wider than the status bar's pane ends in "…" with the whole text as the bar's tool
// tip; one that fits shows as it is, with no tool tip.
TEST_F(ShellFixture, AStatusMessageTooWideForItsPaneEndsInAnEllipsis) {
    ASSERT_TRUE(app.InitInstance());
    CMyStatusBar* bar = frame()->StatusBar();
    const QString refused =
        QStringLiteral("Niet gesloten: wat in de open score staat is nog niet opgenomen. Eerst Ok of Annuleren.");
    const struct {
        int frameWidth;
        QString message;
        bool whole;
    } cases[] = {{640, refused, false},
                 {1600, refused, true},
                 {640, QStringLiteral("Gereed"), true},
                 // The refused close's own reason is read whole in the window of a first start.
                 {640, LoadResString(IDS_CLOSE_WHILE_SCORING), true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frameWidth << " " << c.message.toStdString());
        frame()->resize(c.frameWidth, 525);
        bar->showMessage(c.message);
        QApplication::processEvents();
        const QPixmap painted = bar->grab();
        if (const QString out = qEnvironmentVariable("QUOR_SCREENSHOT_DIR"); !out.isEmpty())
            painted.save(QStringLiteral("%1/status-%2-%3.png").arg(out).arg(c.frameWidth).arg(c.message.size()));
        EXPECT_EQ(bar->currentMessage(), c.message);
        if (c.whole) {
            EXPECT_EQ(bar->ShownMessage(), c.message);
            EXPECT_EQ(bar->toolTip(), QString());
        } else {
            const QString shown = bar->ShownMessage();
            EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
            EXPECT_TRUE(c.message.startsWith(shown.chopped(1))) << shown.toStdString();
            EXPECT_EQ(bar->toolTip(), c.message);
        }
        // What is shown ends before the first pane.
        int first = bar->width();
        for (const QLabel* pane : bar->findChildren<QLabel*>())
            if (pane->isVisible()) first = std::min(first, pane->x());
        EXPECT_LE(6 + bar->fontMetrics().horizontalAdvance(bar->ShownMessage()), first);
    }
}

TEST_F(ShellFixture, StartupChecksStopOrWarn) {
    // The checks are replaceable functions, so an old browser version can be played without
    // touching the machine. This one only warns: start-up goes on and one message box appears.
    CZudApp::Checks().browserVersion = [] { return 3; };
    ASSERT_TRUE(app.InitInstance()); // only online help is lost
    ASSERT_EQ(dialogs.texts().size(), 1u);
    EXPECT_TRUE(dialogs.texts()[0].startsWith(QStringLiteral("Onlinehelp niet beschikbaar")));
    EXPECT_TRUE(app.notices.empty());

    // The first row has the old database engine and the second the old controls library. The
    // differing notice titles show which of the two checks stopped the start.
    const struct {
        const char* dao;
        quint32 comctl;
        const char* notice;
    } cases[] = {{"2.5", 0x60004, "Telvaris Treiber Update"}, {"3.6", 0x50050, "Telvaris Update"}};
    for (const auto& c : cases) {
        // A new application object for each row starts with an empty notice list, so exactly one
        // notice can be expected.
        shelltest::TestApp other;
        CZudApp::Checks().databaseEngineVersion = [&] { return QLatin1String(c.dao); };
        CZudApp::Checks().commonControlsVersion = [&] { return c.comctl; };
        EXPECT_FALSE(other.InitInstance());
        // The start is broken off without leaving a main window behind.
        EXPECT_EQ(other.m_pMainWnd, nullptr);
        ASSERT_EQ(other.notices.size(), 1u);
        EXPECT_EQ(other.notices[0], QLatin1String(c.notice));
    }
}

TEST_F(ShellFixture, BarStateComesBackOnlyFromTheSameVersion) {
    ASSERT_TRUE(app.InitInstance());
    std::vector<int> shorter = frame()->ToolBar()->Layout();
    // Three entries instead of 24 make a restored layout easy to tell from the default one.
    shorter.erase(shorter.begin() + 3, shorter.end());
    frame()->ToolBar()->SetLayout(shorter);
    frame()->OnLockToolbars();
    frame()->OnLargeIcons();
    frame()->move(60, 70);
    // Closing the window is what writes position, toolbar and lock state to the profile, so all
    // the changes have to come before it.
    frame()->close();
    EXPECT_EQ(Profile::GetProfileInt("MainPosition", "Left", 0), 60);
    // The profile holds edges rather than sizes: top 70 plus the default height 505 gives a bottom
    // of 575.
    EXPECT_EQ(Profile::GetProfileInt("MainPosition", "Bottom", 0), 70 + 505);
    EXPECT_EQ(Profile::GetProfileInt("MainToolbarState2", "Version", 0), g_nVersion);

    for (int version : {g_nVersion, g_nVersion + 1}) {
        // Only the version entries are overwritten; the saved layout stays as it was. A difference
        // in the new frame can therefore come from the version comparison alone.
        Profile::WriteProfileInt("MainToolbarState2", "Version", version);
        Profile::WriteProfileInt("RebarState", "Version", version);
        // OnCreate reads the profile itself, so a bare frame is enough and no second application
        // has to start.
        CMainFrame f;
        ASSERT_EQ(f.OnCreate(), 0);
        const bool same = version == g_nVersion;
        EXPECT_EQ(f.ToolBar()->actions().size(), same ? 3 : 24);
        // Icon option 0 stands for small icons, as saved, and 1 for the large default.
        EXPECT_EQ(f.ToolBar()->GetIconOption(), same ? 0 : 1);
        EXPECT_EQ(f.IsLocked(), same);
        // Locking takes the movable property off the toolbar, so the two values are each other's
        // opposite.
        EXPECT_EQ(f.ToolBar()->isMovable(), !same);
        EXPECT_EQ(f.frameGeometry().topLeft(), QPoint(60, 70)); // the position has no version
    }
}

TEST_F(ShellFixture, BarMenuCommandsAndTheirChecks) {
    ASSERT_TRUE(app.InitInstance());
    CMainFrame* f = frame();
    // Each command is paired with a function that reads the real state, so the menu's check mark
    // is compared with the window itself and not with a second flag.
    const struct {
        unsigned id;
        std::function<bool()> state;
    } toggles[] = {
        {ID_VIEW_LOCK_TOOLBARS, [f] { return f->IsLocked(); }},
        {ID_VIEW_LARGE_ICONS, [f] { return f->ToolBar()->GetIconOption() == 0; }}, // checked while small
        {ID_VIEW_STATUS_BAR, [f] { return f->StatusBar()->isVisible(); }},
        {ID_VIEW_TOOLBAR, [f] { return f->ToolBar()->isVisible(); }},
    };
    for (const auto& t : toggles) {
        const bool before = t.state();
        ASSERT_TRUE(f->OnCommand(t.id)) << t.id;
        EXPECT_NE(t.state(), before) << t.id;
        // The check mark is brought up to date by UpdateCommand, so it is compared only after that
        // call.
        f->UpdateCommand(t.id);
        EXPECT_EQ(f->FindCommandAction(t.id)->isChecked(), t.state()) << t.id;
    }
    // The loop ran the icon command once, from the large default to small, which leaves 16 by 16
    // pixels.
    EXPECT_EQ(f->ToolBar()->iconSize(), QSize(16, 16));
    // Qt hands the menu over to the caller, who has to delete it.
    std::unique_ptr<QMenu> bar(f->createPopupMenu());
    EXPECT_EQ(bar->actions().size(), 6);
}

TEST_F(ShellFixture, CommandLineNamesFilesAndSwitches) {
    const QString existing = testsupport::tempDir() + QStringLiteral("/a.qor");
    const struct {
        QStringList args;
        QStringList files;
        bool print, embedding, automation;
    } cases[] = {
        {{"a.qor", "b.qor"}, {"a.qor", "b.qor"}, false, false, false},
        {{"/p", "a.qor"}, {"a.qor"}, true, false, false},
        {{"/pt", "a.qor", "Laser", "drv", "lpt1", "b.qor"}, {"a.qor", "b.qor"}, true, false, false},
        {{"/Embedding"}, {}, false, true, false},
        {{"-automation", "/dde"}, {}, false, false, true},
        {{"/home/x/wedstrijd.qor"}, {"/home/x/wedstrijd.qor"}, false, false, false},
    };
    // After /pt the file is followed by printer, driver and port; those three are skipped and
    // b.qor counts as a file again. A leading slash alone does not make a switch:
    // /home/x/wedstrijd.qor is a file. Switches also work with a dash, and /dde sets none of the
    // three flags.
    for (const auto& c : cases) {
        const CZudApp::CommandLine cmd = CZudApp::ParseCommandLine(c.args);
        EXPECT_EQ(cmd.files, c.files) << c.args.join(' ').toStdString();
        EXPECT_EQ(cmd.print, c.print);
        EXPECT_EQ(cmd.embedding, c.embedding);
        EXPECT_EQ(cmd.automation, c.automation);
    }
}

TEST_F(ShellFixture, OpensNamedAndDroppedFilesEachMaximized) {
    ASSERT_TRUE(app.InitInstance());
    const QString first = testsupport::tempDir() + QStringLiteral("/eerste.qor");
    const QString second = testsupport::tempDir() + QStringLiteral("/tweede.qor");
    // The name is set before saving, so finding it again later proves that the file's contents
    // were read and not just a new document opened.
    doc(0)->m_Data.Thuisteam = QStringLiteral("Thuis");
    ASSERT_TRUE(doc(0)->OnSaveDocument(first));
    ASSERT_TRUE(doc(0)->OnSaveDocument(second));
    // The first application has to be gone before the next one starts, so that the first entry of
    // the shared document list is free for the named file. The pointer is cleared because the
    // window it named is deleted.
    frame()->close();
    app.ExitInstance();
    delete app.m_pMainWnd;
    app.m_pMainWnd = nullptr;

    shelltest::TestApp named;
    named.SetArguments({first});
    ASSERT_TRUE(named.InitInstance());
    ASSERT_NE(g_OpenDocs[0], nullptr);
    EXPECT_EQ(g_OpenDocs[0]->m_Data.Thuisteam, QStringLiteral("Thuis"));

    // Dropped on the main window.
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(second)});
    // The text is no path on purpose: with both kinds of data present, only the file address may
    // lead to a document, and two windows at the end confirm it.
    mime.setText(QStringLiteral("kein Pfad"));
    EXPECT_TRUE(named.MainFrame()->acceptDrops());
    named.MainFrame()->activateWindow(); // the area maximizes a new window as it activates it
    QApplication::setActiveWindow(named.MainFrame());
    named.MainFrame()->OpenDroppedFiles(&mime);
    ASSERT_NE(g_OpenDocs[1], nullptr);
    QMdiArea* area = named.MainFrame()->MdiArea();
    ASSERT_EQ(area->subWindowList().size(), 2);
    EXPECT_TRUE(area->subWindowList().last()->isMaximized());
    // Being flagged as maximized is not enough; the window's rectangle must also equal the visible
    // area.
    EXPECT_EQ(area->subWindowList().last()->geometry(), area->viewport()->rect()); // and fills the area
    EXPECT_EQ(area->activeSubWindow(), area->subWindowList().last());
    // Restoring one and opening another brings the new one up maximized again.
    area->subWindowList().first()->showNormal();
    // Restored, a window has room to work in: the area less a few cascade steps, as a new window
    // of the system's MDI gets it, not the little size it had before it was first maximized.
    const QRect restored = area->subWindowList().first()->geometry();
    EXPECT_GE(restored.width(), area->viewport()->width() / 2) << restored.width();
    EXPECT_GE(restored.height(), area->viewport()->height() / 2) << restored.height();
    // A restored window must lie wholly inside the area, otherwise part of it could be reached
    // only by scrolling.
    EXPECT_TRUE(area->viewport()->rect().contains(restored));
    named.OnFileNew();
    ASSERT_EQ(area->subWindowList().size(), 3);
    EXPECT_TRUE(area->subWindowList().last()->isMaximized());
    named.MainFrame()->close();
    named.ExitInstance();
    delete named.m_pMainWnd;
    named.m_pMainWnd = nullptr;

    // A file that cannot be opened: the framework's message, and the program ends.
    shelltest::TestApp missing;
    missing.SetArguments({testsupport::tempDir() + QStringLiteral("/weg.qor")});
    // The dialog record is shared with the applications started earlier in this test, so the new
    // message is counted as a difference.
    const size_t before = dialogs.boxes.size();
    EXPECT_FALSE(missing.InitInstance());
    EXPECT_EQ(dialogs.boxes.size(), before + 1);
    // InitInstance can return false after the main window was made, so the window is cleaned up if
    // it is there.
    if (missing.m_pMainWnd) {
        missing.m_pMainWnd->close();
        delete missing.m_pMainWnd;
        missing.m_pMainWnd = nullptr;
    }

    shelltest::TestApp embedded;
    embedded.SetArguments({QStringLiteral("/Embedding")});
    // Started for embedding, InitInstance also returns false, but any window it made must have
    // stayed hidden.
    EXPECT_FALSE(embedded.InitInstance());
    if (embedded.m_pMainWnd) {
        EXPECT_FALSE(embedded.m_pMainWnd->isVisible());
        embedded.m_pMainWnd->close();
        delete embedded.m_pMainWnd;
        embedded.m_pMainWnd = nullptr;
    }
    EXPECT_EQ(embedded.ExitInstance(), 0); // the link was never opened and goes down safely
}

// A named pipe, a folder or a device given as a competition is refused at once, with the message of
// a file that cannot be read, whichever way it comes: on the command line (the program ends before
// its window shows), dropped on the window, by the Open command, from the recent files. The pipe is
// never opened, which would wait for a writer.
TEST_F(ShellFixture, WhatIsNoRegularFileOpensNoCompetitionWhicheverWayItComes) {
    const QString dir = testsupport::tempDir();
    testsupport::WatchedFifo fifo(dir + QStringLiteral("/pijp.qor"));
    ASSERT_TRUE(fifo.made());
    ASSERT_TRUE(QDir().mkpath(dir + QStringLiteral("/map.qor")));
    const QString entries[] = {dir + QStringLiteral("/pijp.qor"), dir + QStringLiteral("/map.qor"),
                               QStringLiteral("/dev/null")};
    const std::vector<QString> unreadable{QStringLiteral("Fout bij openen document.")};

    ASSERT_TRUE(app.InitInstance());
    ASSERT_EQ(app.GetDocManager().GetDocuments().size(), 1u); // the new competition
    const struct {
        const char* way;
        std::function<void(const QString&)> open;
    } ways[] = {
        {"dropped",
         [&](const QString& p) {
             QMimeData mime;
             mime.setUrls({QUrl::fromLocalFile(p)});
             frame()->OpenDroppedFiles(&mime);
         }},
        {"Open command",
         [&](const QString& p) {
             dialogs.choose(p);
             app.OnCmdMsg(ID_FILE_OPEN);
         }},
        {"recent file",
         [&](const QString& p) {
             app.GetDocManager().RecentFiles().Add(p);
             app.OnCmdMsg(ID_FILE_MRU_FIRST);
         }},
    };
    for (const auto& w : ways)
        for (const QString& entry : entries) {
            SCOPED_TRACE(std::string(w.way) + " " + entry.toStdString());
            dialogs.boxes.clear();
            w.open(entry);
            EXPECT_EQ(dialogs.texts(), unreadable);
            EXPECT_EQ(app.GetDocManager().GetDocuments().size(), 1u);
            EXPECT_EQ(g_OpenDocs[1], nullptr);
        }
    EXPECT_EQ(frame()->MdiArea()->subWindowList().size(), 1);
    EXPECT_FALSE(app.GetDocManager().RecentFiles().files().contains(entries[0]));
    frame()->close();
    app.ExitInstance();
    delete app.m_pMainWnd;
    app.m_pMainWnd = nullptr;

    for (const QString& entry : entries) {
        SCOPED_TRACE("command line " + entry.toStdString());
        shelltest::TestApp named;
        named.SetArguments({entry});
        dialogs.boxes.clear();
        EXPECT_FALSE(named.InitInstance());
        EXPECT_EQ(dialogs.texts(), unreadable);
        EXPECT_EQ(g_OpenDocs[0], nullptr);
        if (named.m_pMainWnd) {
            EXPECT_FALSE(named.m_pMainWnd->isVisible());
            named.m_pMainWnd->close();
            delete named.m_pMainWnd;
            named.m_pMainWnd = nullptr;
        }
    }

    EXPECT_FALSE(fifo.readerCame());
}

TEST_F(ShellFixture, CustomizingRearrangesTheToolbarAtOnce) {
    ASSERT_TRUE(app.InitInstance());
    CMainToolBar* bar = frame()->ToolBar();
    // The dialog works on the live toolbar, so each change is checked on the bar straight away,
    // without an OK step.
    ToolbarCustomizeDlg dlg(bar, frame());
    EXPECT_EQ(dlg.Current()->count(), 24);
    EXPECT_EQ(dlg.Available()->count(), 1); // a separator, always
    // Every name fits its list: no list scrolls sideways.
    dlg.show();
    // The layout is settled only once the pending events have run; before that the scroll ranges
    // would say nothing.
    QCoreApplication::processEvents();
    for (QListWidget* list : {dlg.Current(), dlg.Available()})
        EXPECT_EQ(list->horizontalScrollBar()->maximum(), 0);

    dlg.Current()->setCurrentRow(0); // New
    dlg.RemoveSelected();
    EXPECT_EQ(bar->actions().size(), 23);
    EXPECT_EQ(bar->actions().first(), frame()->FindCommandAction(ID_FILE_OPEN));
    // The removed entry joins the separator, which makes two.
    ASSERT_EQ(dlg.Available()->count(), 2);

    // With New gone, Open is in row 0 and Save in row 1.
    dlg.Current()->setCurrentRow(1); // Save, moved in front of Open
    dlg.MoveSelected(-1);
    EXPECT_EQ(bar->actions().first(), frame()->FindCommandAction(ID_FILE_SAVE));
    // The selection has moved along with Save to row 0. Had it stayed on row 1, this call would
    // bring Open to the front and the next check would fail.
    dlg.MoveSelected(-1); // already first
    EXPECT_EQ(bar->actions().first(), frame()->FindCommandAction(ID_FILE_SAVE));

    // Row 0 of the available list is the separator, so New is in row 1. Save is still selected in
    // the current list, which puts New at the very front.
    dlg.Available()->setCurrentRow(1); // New back, before the selected entry
    dlg.AddSelected();
    EXPECT_EQ(bar->actions().first(), frame()->FindCommandAction(ID_FILE_NEW));
    EXPECT_EQ(bar->actions().size(), 24);

    // The count is back at 24 but the order is now New, Save, Open; only the reset restores the
    // table's order.
    dlg.Reset();
    EXPECT_EQ(toolbarCommands(frame()), tableCommands());
}

namespace {

// What the start-up had done when the main frame was first drawn.
struct StartupOrder : QObject {
    int paints = 0;
    bool splashAtFirstPaint = false;
    bool webSettingsAtFirstPaint = false;
    bool competitionAtFirstPaint = false;
    bool iconAtFirstPaint = false;
    bool eventFilter(QObject* o, QEvent* e) override {
        // paints++ comes last in the condition, so only paint events of the main frame are counted
        // and only the first of them is recorded. The filter runs before the frame handles the
        // event, so it sees the state just before drawing.
        if (e->type() == QEvent::Paint && o->objectName() == QLatin1String("MainFrame") && paints++ == 0) {
            splashAtFirstPaint = CSplashWnd::Current() != nullptr;
            competitionAtFirstPaint = !o->findChildren<CChildFrame*>().isEmpty();
            iconAtFirstPaint = !static_cast<QWidget*>(o)->windowIcon().isNull();
            webSettingsAtFirstPaint = Profile::HasProfileEntry(QLatin1String(kWebSection), QStringLiteral("WebAdresse"));
        }
        // Returning false passes every event on, so watching does not change the start-up.
        return false;
    }
};

} // namespace

TEST_F(ShellFixture, TheMainWindowIsDrawnFirstThenTheSplashAndTheRestOfTheStartUp) {
    StartupOrder order;
    // Installed on the application object, the filter sees the events of widgets that do not exist
    // yet; it has to be in place before InitInstance creates the main window.
    qApp->installEventFilter(&order);
    ASSERT_TRUE(app.InitInstance());
    qApp->removeEventFilter(&order);
    // Without at least one paint the flags would still have their initial false and the checks
    // below would pass without having tested anything.
    EXPECT_GE(order.paints, 1);
    EXPECT_FALSE(order.splashAtFirstPaint);
    EXPECT_FALSE(order.webSettingsAtFirstPaint); // a fresh profile's defaults are written after it
    // The new competition and the icon's large sizes follow the paint; both are there by the end.
    EXPECT_FALSE(order.competitionAtFirstPaint);
    EXPECT_FALSE(order.iconAtFirstPaint);
    EXPECT_EQ(frame()->findChildren<CChildFrame*>().size(), 1);
    EXPECT_EQ(frame()->windowIcon().availableSizes().size(), 4);
    // The splash stands over the main window, which is on the screen by now.
    CSplashWnd* splash = CSplashWnd::Current();
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->isVisible());
    // The centres may differ by two pixels in all, counted over both directions, which leaves room
    // for the rounding of odd sizes.
    EXPECT_LE((splash->geometry().center() - frame()->frameGeometry().center()).manhattanLength(), 2);
    // The web settings were written into the fresh profile after the paint.
    EXPECT_TRUE(Profile::HasProfileEntry(QLatin1String(kWebSection), QStringLiteral("WebAdresse")));
}

// The caption carries the active competition's title: "Telvaris Quor - Quor1" while its window is
// not maximised (also with the main window minimised), "Telvaris Quor - [Quor1]" while it is, and
// the program's title alone without a competition.
TEST_F(ShellFixture, TheCaptionShowsTheActiveCompetitionsTitle) {
    ASSERT_TRUE(app.InitInstance());
    QMdiArea* area = frame()->MdiArea();
    QMdiSubWindow* first = area->currentSubWindow();
    ASSERT_NE(first, nullptr);
    const QString title = doc(0)->GetTitle();
    auto caption = [&] {
        fixtures::PumpFor(20);
        return frame()->windowTitle().toStdString();
    };
    EXPECT_EQ(caption(), (QStringLiteral("Telvaris Quor - [%1]").arg(title)).toStdString());
    first->showNormal();
    EXPECT_EQ(caption(), (QStringLiteral("Telvaris Quor - %1").arg(title)).toStdString());
    frame()->showMinimized();
    EXPECT_EQ(caption(), (QStringLiteral("Telvaris Quor - %1").arg(title)).toStdString());
    frame()->showNormal();
    first->showMaximized();
    EXPECT_EQ(caption(), (QStringLiteral("Telvaris Quor - [%1]").arg(title)).toStdString());
    frame()->showMinimized();
    EXPECT_EQ(caption(), (QStringLiteral("Telvaris Quor - [%1]").arg(title)).toStdString());
    frame()->showNormal();

    // Saved under a name: the caption follows the new title.
    const QString file = testsupport::tempDir() + QStringLiteral("/Avond.qor");
    ASSERT_TRUE(doc(0)->OnSaveDocument(file));
    doc(0)->SetPathName(file);
    first->showNormal();
    EXPECT_EQ(caption(), (QStringLiteral("Telvaris Quor - %1").arg(doc(0)->GetTitle())).toStdString());
    EXPECT_NE(doc(0)->GetTitle(), title);

    doc(0)->OnCloseDocument();
    EXPECT_EQ(caption(), (QStringLiteral("Telvaris Quor")).toStdString());
}

// A command from the menu that opens a modal dialog, over the toolbar's Copy button, which the
// dialog's focus has disabled; the dialog is closed with the keyboard. Copy comes back enabled under
// the pointer and shows its prompt. Once the pointer is elsewhere the pane says "Gereed" again.
TEST_F(ShellFixture, AfterAModalDialogFromTheMenuThePaneIsIdleAgain) {
    ASSERT_TRUE(app.InitInstance());
    frame()->activateWindow();
    QApplication::setActiveWindow(frame());
    QAction* copyAction = frame()->FindCommandAction(ID_EDIT_COPY);
    auto* copy = qobject_cast<QToolButton*>(frame()->ToolBar()->widgetForAction(copyAction));
    ASSERT_NE(copy, nullptr);
    frame()->SetIdleUpdateInterval(0); // the test says when Copy is enabled
    copyAction->setEnabled(false);
    QTest::mouseMove(copy);
    bool closed = false;
    QTimer::singleShot(0, [&] {
        auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        dlg->reject();
        closed = true;
    });
    frame()->FindCommandAction(ID_APP_ABOUT)->trigger();
    EXPECT_TRUE(closed);
    copyAction->setEnabled(true);
    // Under a window manager the enter reaches Copy while Qt takes the pointer to be elsewhere
    // (here: on the competition's area), so no leave is ever sent to it.
    QWidget* area = frame()->MdiArea()->viewport();
    QTest::mouseMove(area, QPoint(10, 10));
    const QPoint onCopy = copy->rect().center();
    QEnterEvent enter(onCopy, copy->mapTo(frame(), onCopy), copy->mapToGlobal(onCopy));
    QApplication::sendEvent(copy, &enter);
    EXPECT_EQ(frame()->StatusBar()->currentMessage().toStdString(), "De selectie naar het klembord kopiëren");

    QTest::mouseMove(area, QPoint(40, 30));
    QTest::qWait(20);
    EXPECT_EQ(frame()->StatusBar()->currentMessage().toStdString(), "Gereed");
    // While the pointer is on Copy its prompt stands.
    QApplication::sendEvent(copy, &enter);
    QTest::mouseMove(copy, onCopy + QPoint(1, 0));
    EXPECT_EQ(frame()->StatusBar()->currentMessage().toStdString(), "De selectie naar het klembord kopiëren");
}
