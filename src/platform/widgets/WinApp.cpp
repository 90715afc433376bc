/*
 * Holds the single application object and routes its commands: file commands go to the document
 * manager, printer setup to the printing module, and exit to the main window if there is one.
 */
#include "platform/widgets/WinApp.h"

#include "platform/widgets/MDIFrameWnd.h"
#include "platform/widgets/Printing.h"
#include "resources/CommandIds.h"

#include <QCoreApplication>

namespace {
CWinApp* g_pApp = nullptr;
}

CWinApp* AfxGetApp() {
    return g_pApp;
}

CWinApp::CWinApp() {
    g_pApp = this;
    MapCommand(ID_FILE_NEW, [this] { OnFileNew(); });
    MapCommand(ID_FILE_OPEN, [this] { OnFileOpen(); });
    MapCommandRange(ID_FILE_MRU_FIRST, ID_FILE_MRU_LAST, [this](unsigned id) { OnOpenRecentFile(id); });
    MapCommand(ID_APP_EXIT, [this] { OnAppExit(); });
    MapCommand(ID_FILE_PRINT_SETUP, [this] { OnFilePrintSetup(); });
}

CWinApp::~CWinApp() {
    // A later object may have taken over the pointer, which must then stay.
    if (g_pApp == this) g_pApp = nullptr;
}

CDocument* CWinApp::OpenDocumentFile(const QString& path) {
    return m_docManager.OpenDocumentFile(path);
}

void CWinApp::OnFileNew() {
    m_docManager.OnFileNew();
}

void CWinApp::OnFilePrintSetup() {
    RunPrinterSetup(m_pMainWnd);
}

void CWinApp::OnFileOpen() {
    m_docManager.OnFileOpen();
}

void CWinApp::OnOpenRecentFile(unsigned id) {
    // The command's offset in its range is the list index: 57618 - 57616 gives 2, the third entry.
    m_docManager.OpenRecentFile(int(id - ID_FILE_MRU_FIRST));
}

void CWinApp::OnAppExit() {
    if (m_pMainWnd) {
        m_pMainWnd->close();
        return;
    }
    // A false result abandons the exit with every document still open, so saving must come before
    // closing.
    if (!SaveAllModified()) return;
    CloseAllDocuments();
    QCoreApplication::quit();
}
