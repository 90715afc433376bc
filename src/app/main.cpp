// The program's entry: the application object, the match sheet as the competition's view, the
// message loop, then the shut-down.
#include "competition/CZudDoc.h"
#include "matchsheet/CZudView.h"
#include "platform/FontSubstitutes.h"
#include "shell/CMainFrame.h"
#include "shell/CZudApp.h"

#include <QApplication>

CZudApp theApp;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Telvaris"));
    QCoreApplication::setApplicationName(QStringLiteral("Telvaris Quor"));
    QGuiApplication::setDesktopFileName(QStringLiteral("quor"));
    InstallFontSubstitutes();

    CZudApp::SetViewFactory([](CDocument* doc) -> CWidgetView* {
        auto* view = new CZudView;
        view->AttachRecord(static_cast<CZudDoc*>(doc)->m_pData);
        if (view->OnCreate() != 0) {
            delete view;
            return nullptr;
        }
        return view;
    });

    int rc = 1;
    if (theApp.InitInstance()) rc = app.exec();
    const int exitCode = theApp.ExitInstance();
    delete theApp.m_pMainWnd; // before the application object of Qt goes
    return rc == 0 ? exitCode : rc;
}
