#pragma once

// The real application object and main frame, offscreen, with a plain stand-in for the match
// sheet (UseMatchSheet gives the real one), scripted message boxes and start-up checks that pass
// unless a test says otherwise.

#include "competition/CZudDoc.h"
#include "fixtures/ScoringMachineEmulator.h"
#include "fixtures/ScriptedDialogs.h"
#include "platform/CRegistry.h"
#include "platform/widgets/WidgetView.h"
#include "shell/CMainFrame.h"
#include "shell/CZudApp.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <gtest/gtest.h>

namespace shelltest {

class TestView : public QLabel, public CWidgetView {
public:
    TestView() : CWidgetView(this) { setText(QStringLiteral("Wedstrijdblad")); }
};

class TestApp : public CZudApp {
public:
    std::vector<QString> notices; // captions of the prerequisite notices shown
protected:
    int RunModal(QDialog& dialog) override {
        notices.push_back(dialog.windowTitle());
        return QDialog::Accepted;
    }
};

struct ShellFixture : ::testing::Test {
    ShellFixture() {
        savedView = CZudApp::ViewFactory();
        CZudApp::ViewFactory() = [](CDocument*) { return new TestView; };
        saved = CZudApp::Checks();
        CZudApp::Checks() = {[] { return 4; }, [] { return QStringLiteral("3.6"); }, [] { return 0x60004u; }};
        app.SetArguments({});
    }
    ~ShellFixture() override {
        if (app.m_pMainWnd) {
            app.m_pMainWnd->close();
            app.ExitInstance();
            delete app.m_pMainWnd;
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        CZudApp::Checks() = saved;
        CZudApp::ViewFactory() = savedView;
        RemoveQtTranslation();
    }
    CMainFrame* frame() const { return app.MainFrame(); }
    // New documents get the real match sheet instead of the stand-in.
    void UseMatchSheet() { CZudApp::ViewFactory() = savedView; }
    // Starts the emulator as serial port 7 and sets the maker key for a RIKA machine there.
    void UseRikaMachineOnPort7(fixtures::ScoringMachineEmulator& machine) {
        ASSERT_TRUE(machine.Start());
        machine.RegisterAsPort(7);
        CRegistry reg;
        ASSERT_TRUE(reg.CreateKey(RegRoot::CurrentUser, QString::fromLatin1(kMakerKeyPath)));
        ASSERT_TRUE(reg.WriteDWORD(QStringLiteral("AWGPortEx"), 7));
        ASSERT_TRUE(reg.WriteDWORD(QStringLiteral("RIKAAwg"), 1));
    }
    CZudDoc* doc(int slot) const { return g_OpenDocs[slot]; }

    fixtures::ScriptedDialogs dialogs;
    CZudApp::PlatformChecks saved;
    CMultiDocTemplate::ViewFactory savedView;
    TestApp app;
};

} // namespace shelltest
