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
#include "participants/InstallParticipantLookup.h"
#include "platform/FontSubstitutes.h"
#include "platform/Profile.h"
#include "platform/widgets/WidgetDialogs.h"
#include "printing/PrintLayoutTable.h"
#include "printing/TextExport.h"
#include "publishing/CPublishAkzeptieren.h"
#include "shell/CMainFrame.h"
#include "shell/CZudApp.h"

#include <QApplication>

CZudApp theApp;

int main(int argc, char** argv) {
    StartFontConfigurationEarly();
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QString::fromLatin1(kCompanyName));
    QCoreApplication::setApplicationName(QString::fromLatin1(kProfileAppName));
    QGuiApplication::setDesktopFileName(QStringLiteral("quor"));
    InstallFontSubstitutes();
    InstallWidgetDialogs();
    InstallDisplays();
    InstallScoringMachineDialog();
    InstallParticipantLookup();
    InstallPrintLayouts();
    InstallTextExport();

    InstallScoringLink(&theComm);
    InstallPublishing();
    InstallShootOffDialog();
    CZudApp::SetViewFactory([](CDocument* doc) -> CWidgetView* { return CZudView::CreateView(doc); });
    CGrafik::Install();
    TheDocumentWindows().runCompetitionOptions = [](CZudDoc*, CompetitionOptions& options) {
        return COptions::Run(options);
    };

    int rc = 1;
    if (theApp.InitInstance())
        rc = app.exec();
    else if (theApp.EndedAfterPrinting())
        rc = 0;
    const int exitCode = theApp.ExitInstance();
    delete theApp.m_pMainWnd; // before the application object of Qt goes
    return rc == 0 ? exitCode : rc;
}
