#pragma once

#include "platform/CmdTarget.h"
#include "platform/DocManager.h"

#include <QString>

class CDocTemplate;
class CDocument;
class CMDIFrameWnd;

// The application object: the end of the command route, the document manager with its recent
// files, and the main window. One exists at a time (AfxGetApp). The QApplication itself is made
// by main() before it.
//
// Commands it handles: New 57600, Open 57601, the recent files 57616..57631, Exit 57665.
//
// Start-up of a program on this framework:
//     QApplication qapp(argc, argv);
//     InstallWidgetDialogs();                       // platform/widgets/WidgetDialogs.h
//     SetMessageBoxCaption(title);
//     app.LoadStdProfileSettings(4);
//     app.AddDocTemplate(new CMultiDocTemplate(129, docStrings, [] { return new CZudDoc; },
//                                              [] { return new CChildFrame; },
//                                              [](CDocument*) { return new CZudView; }));
//     app.m_pMainWnd = new CMainFrame;              // derived from CMDIFrameWnd
//     app.m_pMainWnd->show();
class CWinApp : public CCmdTarget {
public:
    CWinApp();
    ~CWinApp() override;

    virtual bool InitInstance() { return true; }
    virtual int ExitInstance() { return 0; }

    CDocManager& GetDocManager() { return m_docManager; }
    // Takes ownership.
    void AddDocTemplate(CDocTemplate* docTemplate) { m_docManager.AddDocTemplate(docTemplate); }
    // Reads the recent-file list (recentFileCount entries) from the profile.
    void LoadStdProfileSettings(int recentFileCount = 4) {
        m_docManager.LoadStdProfileSettings(recentFileCount);
    }
    CRecentFileList& GetRecentFileList() { return m_docManager.RecentFiles(); }

    // A file already open comes to the front; otherwise it is opened. Null on failure.
    virtual CDocument* OpenDocumentFile(const QString& path);

    void OnFileNew();
    void OnFileOpen();
    // The printer setup dialog; the choice holds for the rest of the session.
    void OnFilePrintSetup();
    void OnOpenRecentFile(unsigned id);
    // Closes the main window (which asks to save every document), or without one saves and
    // closes the documents and quits.
    void OnAppExit();

    bool SaveAllModified() { return m_docManager.SaveAllModified(); }
    void CloseAllDocuments() { m_docManager.CloseAllDocuments(); }

    CMDIFrameWnd* m_pMainWnd = nullptr;

private:
    CDocManager m_docManager;
};

CWinApp* AfxGetApp();
