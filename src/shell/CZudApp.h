#pragma once

#include "platform/widgets/MultiDocTemplate.h"
#include "platform/widgets/WinApp.h"

#include <QStringList>
#include <functional>

class CMainFrame;
class QDialog;
class QEvent;
class QObject;
class QWidget;

// The application object: start-up checks, the competition's document template, the main frame,
// the command line and the scoring-machine link; at the end the link goes down first.
class CZudApp : public CWinApp {
public:
    CZudApp();
    ~CZudApp() override;

    bool InitInstance() override;
    int ExitInstance() override;
    CDocument* OpenDocumentFile(const QString& path) override;
    void OnAppAbout();

    CMainFrame* MainFrame() const;

    // The help file beside the program: its path with the extension ".chm".
    static QString HelpFilePath();

    // The command line as the framework's standard parser reads it.
    struct CommandLine {
        QStringList files;
        bool print = false;      // /p or /pt: print the files and end
        bool embedding = false;  // /Embedding
        bool automation = false; // /Automation
    };
    static CommandLine ParseCommandLine(const QStringList& arguments);
    // True when InitInstance ended the program because the command line printed its files, which
    // is its normal end and no failure.
    bool EndedAfterPrinting() const { return m_bEndedAfterPrinting; }
    // True when a file of /p or /pt was not printed (it could not be opened, or its job failed; the
    // message named the file and the reason): the program then ends with a failure.
    bool PrintFailed() const { return m_bPrintFailed; }
    // The arguments after the program's name; by default those of the process.
    void SetArguments(const QStringList& arguments) {
        m_arguments = arguments;
        m_bArgumentsSet = true;
    }

    // The view of a new document: the match sheet. Shell tests put a plain stand-in there.
    static CMultiDocTemplate::ViewFactory& ViewFactory();

    // What the start-up checks ask; tests replace them.
    struct PlatformChecks {
        std::function<int()> browserVersion;
        std::function<QString()> databaseEngineVersion;
        std::function<quint32()> commonControlsVersion;
    };
    static PlatformChecks& Checks();

    // While the score dialog is open and its shot grid has the focus, a key press goes to the
    // grid's key handler and then, as a typed character, to its character handler, before the
    // dialog sees it. True when the grid took it. Tab, Enter and Escape go on to the dialog.
    static bool ProcessMessageFilter(QObject* receiver, QEvent* event);
    // Installs that filter on the application once (InitInstance does).
    static void InstallMessageFilter();

protected:
    // Shows a prerequisite notice modally; tests record it instead.
    virtual int RunModal(QDialog& dialog);

private:
    bool processShellCommand(const CommandLine& cmd);
    static void paintFirst(QWidget* frame);

    QStringList m_arguments;
    bool m_bArgumentsSet = false;
    bool m_bEndedAfterPrinting = false;
    bool m_bPrintFailed = false;
};

// The Dutch translation of Qt's own dialogs and buttons; false when it is not installed.
bool InstallQtTranslation();
// Takes it out again (tests that start the application leave the next one in Qt's own words).
void RemoveQtTranslation();
