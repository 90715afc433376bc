// The program's entry: the application object, the windows the lower layers open, the message
// loop, then the shut-down.
#include "platform/FontSubstitutes.h"
#include "platform/Profile.h"
#include "platform/StartupWarmUp.h"
#include "platform/widgets/ProgramStyle.h"
#include "platform/widgets/WidgetDialogs.h"
#include "shell/CMainFrame.h"
#include "shell/CZudApp.h"
#include "shell/WindowWiring.h"

#include <QApplication>
#include <csignal>

CZudApp theApp;

int main(int argc, char** argv) {
    StartFontConfigurationEarly();
#ifdef SIGXFSZ
    // A write past the file-size limit (ulimit -f) then fails and is reported like a full disk,
    // instead of ending the program with the unsaved work.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    // The menu stays in the main window, as the program's windows and printouts describe it; asking
    // the desktop for a global menu bar would also hold up the first paint for a session-bus round trip.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QString::fromLatin1(kCompanyName));
    QCoreApplication::setApplicationName(QString::fromLatin1(kProfileAppName));
    QGuiApplication::setDesktopFileName(QStringLiteral("quor"));
    InstallFontSubstitutes();
    const StartupWarmUp warmUp;
    InstallProgramStyle();
    InstallWidgetDialogs();
    InstallDocumentWindows();

    int rc = 1;
    if (theApp.InitInstance())
        rc = app.exec();
    else if (theApp.EndedAfterPrinting())
        rc = theApp.PrintFailed() ? 1 : 0;
    const int exitCode = theApp.ExitInstance();
    delete theApp.m_pMainWnd; // before the application object of Qt goes
    return rc == 0 ? exitCode : rc;
}
