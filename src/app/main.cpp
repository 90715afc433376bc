// The program's entry: the application object, the match sheet as the competition's view, the
// message loop, then the shut-down.
#include "competition/CZudDoc.h"
#include "displays/CGrafik.h"
#include "displays/Displays.h"
#include "machinelink/CComm.h"
#include "machinelink/CConfigAwg.h"
#include "matchsheet/COptions.h"
#include "matchsheet/CStechen.h"
#include "matchsheet/CZudView.h"
#include "platform/FontSubstitutes.h"
#include "platform/Profile.h"
#include "platform/widgets/WidgetDialogs.h"
#include "publishing/CPublishAkzeptieren.h"
#include "shell/CMainFrame.h"
#include "shell/CZudApp.h"

#include <QApplication>
#include <csignal>

CZudApp theApp;

int main(int argc, char** argv) {
#ifdef SIGXFSZ
    // A write past the file-size limit (ulimit -f) then fails and is reported like a full disk,
    // instead of ending the program with the unsaved work.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QString::fromLatin1(kCompanyName));
    QCoreApplication::setApplicationName(QString::fromLatin1(kProfileAppName));
    QGuiApplication::setDesktopFileName(QStringLiteral("quor"));
    InstallFontSubstitutes();
    InstallWidgetDialogs();
    InstallDisplays();
    InstallScoringMachineDialog();

    InstallPublishing();
    InstallShootOffDialog();
    CGrafik::Install();
    TheDocumentWindows().runCompetitionOptions = [](CZudDoc*, CompetitionOptions& options) {
        return COptions::Run(options);
    };

    int rc = 1;
    if (theApp.InitInstance())
        rc = app.exec();
    else if (theApp.EndedAfterPrinting())
        rc = theApp.PrintFailed() ? 1 : 0;
    const int exitCode = theApp.ExitInstance();
    delete theApp.m_pMainWnd; // before the application object of Qt goes
    return rc == 0 ? exitCode : rc;
}
