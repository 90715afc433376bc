#include "shell/CZudApp.h"

#include "competition/CZudDoc.h"
#include "machinelink/CComm.h"
#include "matchsheet/CZudView.h"
#include "competition/ShotPictureSettings.h"
#include "platform/MessageBox.h"
#include "platform/widgets/WidgetDialogs.h"
#include "platform/widgets/WidgetView.h"
#include "resources/CommandIds.h"
#include "resources/StringTable.h"
#include "platform/AppSettings.h"
#include "shell/CChildFrame.h"
#include "shell/CMainFrame.h"
#include "shell/CPrerequisiteDialog.h"
#include "shell/CSplashWnd.h"
#include "shell/CStartupDlg.h"
#include "platform/ProgramVersion.h"
#include "shell/ShellIds.h"
#include "shell/VersionChecks.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QEventLoop>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTimer>
#include <QTranslator>
#include <QWindow>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {


// Ends a wait for the first paint once the window has been exposed and its expose handled.
class ExposeWatch : public QObject {
public:
    explicit ExposeWatch(QEventLoop* loop) : m_loop(loop) {}
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed())
            QMetaObject::invokeMethod(m_loop, &QEventLoop::quit, Qt::QueuedConnection);
        return false;
    }

private:
    QEventLoop* m_loop;
};

const char* const kDocStrings = "\nQuor\nQuor\nQuorbestanden (*.qor)\n.qor\nQuor.Bestand\nQuor Bestand";

} // namespace

namespace {
QTranslator* g_qtTranslation = nullptr;
}

bool InstallQtTranslation() {
    QTranslator*& translator = g_qtTranslation;
    if (translator) return true;
    auto* t = new QTranslator(qApp);
    if (!t->load(QStringLiteral("qtbase_nl"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete t;
        return false;
    }
    QCoreApplication::installTranslator(t);
    translator = t;
    return true;
}

void RemoveQtTranslation() {
    if (!g_qtTranslation) return;
    QCoreApplication::removeTranslator(g_qtTranslation);
    delete g_qtTranslation;
    g_qtTranslation = nullptr;
}

CZudApp::CZudApp() {
    MapCommand(ID_APP_ABOUT, [this] { OnAppAbout(); });
}

CZudApp::~CZudApp() = default;

CMultiDocTemplate::ViewFactory& CZudApp::ViewFactory() {
    static CMultiDocTemplate::ViewFactory factory = [](CDocument* doc) -> CWidgetView* {
        return CZudView::CreateView(doc);
    };
    return factory;
}

CZudApp::PlatformChecks& CZudApp::Checks() {
    static PlatformChecks checks{GetInternetExplorerVersion, DaoEngineVersion, CommonControlsVersion};
    return checks;
}

QString CZudApp::HelpFilePath() {
    const QFileInfo program(QCoreApplication::applicationFilePath());
    return program.absolutePath() + QLatin1Char('/') + program.completeBaseName() + QStringLiteral(".chm");
}

CMainFrame* CZudApp::MainFrame() const {
    return static_cast<CMainFrame*>(m_pMainWnd);
}

int CZudApp::RunModal(QDialog& dialog) {
    return dialog.exec();
}

CZudApp::CommandLine CZudApp::ParseCommandLine(const QStringList& arguments) {
    // The framework's switches; anything else is a file (an absolute path also starts with '/').
    static const char* const kSwitches[] = {"embedding", "automation", "p",          "pt",         "dde",
                                            "register",  "regserver",  "unregister", "unregserver"};
    CommandLine cmd;
    int skip = 0; // the printer, driver and port after the file of /pt
    bool printerFollows = false;
    for (const QString& arg : arguments) {
        if (skip > 0) {
            --skip;
            continue;
        }
        if ((arg.startsWith(QLatin1Char('/')) || arg.startsWith(QLatin1Char('-'))) &&
            !QFileInfo::exists(arg)) {
            const QString name = arg.mid(1).toLower();
            if (std::find_if(std::begin(kSwitches), std::end(kSwitches), [&](const char* s) {
                    return name == QLatin1String(s);
                }) != std::end(kSwitches)) {
                cmd.embedding |= name == QLatin1String("embedding");
                cmd.automation |= name == QLatin1String("automation");
                cmd.print |= name == QLatin1String("p") || name == QLatin1String("pt");
                printerFollows |= name == QLatin1String("pt");
                continue;
            }
        }
        cmd.files << arg;
        if (printerFollows) {
            printerFollows = false;
            skip = 3;
        }
    }
    return cmd;
}

bool CZudApp::InitInstance() {
    ClearOpenDocuments();
    InstallQtTranslation();
    InstallMessageFilter();
    SetMessageBoxCaption(LoadResString(IDS_APP_TITLE));

    ReadProgramVersion();
    g_strEdition = LoadResString(IDS_EDITION);
    // Nothing to start for linking and embedding on this platform.

    if (MajorVersionOf(Checks().databaseEngineVersion()) < 3) {
        CDAODialog dlg;
        RunModal(dlg);
        return false;
    }
    if (Checks().commonControlsVersion() < 0x50051) {
        CComDllDialog dlg;
        RunModal(dlg);
        return false;
    }

    LoadStdProfileSettings(4);
    AddDocTemplate(new CMultiDocTemplate(
        129, QString::fromLatin1(kDocStrings), [] { return new CZudDoc; }, [] { return new CChildFrame; },
        [](CDocument* doc) { return ViewFactory()(doc); }));

    // The link's settings before anything can ask for them (the status bar's watchdog ticks from
    // the frame's creation on, also under a message box of the files' start-up); it opens later.
    theComm.Init();
    auto* frame = new CMainFrame;
    m_pMainWnd = frame;
    if (frame->OnCreate() != 0) {
        m_pMainWnd = nullptr;
        delete frame;
        return false;
    }
    frame->setAcceptDrops(true);

    // The file type is registered by the desktop entry and the MIME type that are installed with
    // the program; start-up writes nothing into the desktop's files.
    const CommandLine cmd =
        ParseCommandLine(m_bArgumentsSet ? m_arguments : QCoreApplication::arguments().mid(1));
    if (cmd.embedding || cmd.automation) {
        std::fprintf(stderr, "Telvaris Quor: /Embedding and /Automation need an OLE server, which this "
                             "platform does not have.\n");
        return false;
    }
    if (cmd.print) LoadWebSettings(); // the printouts' footer
    // Files named on the command line are read (or printed) before the window shows; a new
    // competition follows its first paint.
    const bool newCompetition = cmd.files.isEmpty();
    if (!newCompetition && !processShellCommand(cmd)) return false;

    // The main window comes first; what it does not show follows its first paint. A fresh profile
    // writes the web settings' defaults, and the port may take its time.
    frame->show();
    paintFirst(frame);
    frame->InstallIcon();
    // Online help needs a desktop that can open a web address. The notice comes before the splash,
    // which stays on top and would hide it. The splash has painted (and let go of its picture)
    // before the new competition's window is made.
    if (Checks().browserVersion() < 4) QuorMessageBox(IDS_NO_ONLINE_HELP, MB_OK);
    CSplashWnd::ShowSplashScreen(frame);
    if (newCompetition && !processShellCommand(cmd)) return false;
    LoadWebSettings();
    theComm.SetPacketReceiver(frame);
    theComm.OpenPort();
    TheShotPictureSettings.Load();
    frame->update();
    return true;
}

namespace {

QString notPrintedMessage(const QString& file, const QString& reason) {
    return LoadResString(IDS_PRINT_FILE_NOT_STARTED)
        .arg(QDir::toNativeSeparators(QFileInfo(file).absoluteFilePath()), reason);
}

// A file of /p or /pt that cannot be read at all is named with the reason, so that the operator
// knows which of the files did not print. Only a plain file is opened (a pipe would wait).
bool printableFile(const QString& file) {
    const QFileInfo info(file);
    QString reason;
    if (info.isFile()) {
        QFile f(file);
        if (f.open(QIODevice::ReadOnly)) return true;
        reason = f.errorString();
    } else if (info.isDir()) {
        reason = QString::fromLocal8Bit(std::strerror(EISDIR));
    } else if (!info.exists()) {
        reason = QString::fromLocal8Bit(std::strerror(ENOENT));
    } else {
        reason = LoadResString(IDS_UNEXPECTED_FILE_FORMAT);
    }
    QuorMessageBox(notPrintedMessage(file, reason), MB_OK | MB_ICONEXCLAMATION);
    return false;
}

// While a file of /p or /pt opens, what the document says of a file it cannot read names that
// file: its notices are held, and shown with the file's name when it does not open (as they were
// when it does). A question goes on as it is.
class OpenToPrint {
public:
    explicit OpenToPrint(const QString& file) : m_file(file) {
        m_shown = SetMessageBoxHandler([this](const MessageBoxRequest& r) {
            if (r.buttons() != MB_OK) return m_shown ? m_shown(r) : r.defaultAnswer();
            m_held.push_back(r);
            return r.defaultAnswer();
        });
    }
    ~OpenToPrint() {
        if (!m_reported) SetMessageBoxHandler(std::move(m_shown));
    }
    OpenToPrint(const OpenToPrint&) = delete;
    OpenToPrint& operator=(const OpenToPrint&) = delete;

    // Once the open is over: the held notices.
    void report(bool opened) {
        SetMessageBoxHandler(std::move(m_shown));
        m_reported = true;
        if (opened) {
            for (const MessageBoxRequest& r : m_held)
                QuorMessageBox(r.text, r.type, r.caption);
            return;
        }
        QStringList reasons;
        for (const MessageBoxRequest& r : m_held)
            reasons << r.text;
        if (reasons.isEmpty()) reasons << LoadResString(IDS_FAILED_TO_OPEN_DOC);
        QuorMessageBox(notPrintedMessage(m_file, reasons.join(QLatin1Char('\n'))), MB_OK | MB_ICONEXCLAMATION);
    }

private:
    QString m_file;
    MessageBoxHandler m_shown;
    bool m_reported = false;
    std::vector<MessageBoxRequest> m_held;
};

// A print run on a platform that shows no window writes its messages to standard error.
class PrintRunMessages {
public:
    explicit PrintRunMessages(bool printing) : m_on(printing) {
        if (m_on) SetUnseenMessagesToStandardError(true);
    }
    ~PrintRunMessages() {
        if (m_on) SetUnseenMessagesToStandardError(false);
    }
    PrintRunMessages(const PrintRunMessages&) = delete;
    PrintRunMessages& operator=(const PrintRunMessages&) = delete;

private:
    bool m_on;
};

} // namespace

void CZudApp::paintFirst(QWidget* frame) {
    // The window system says when the window can be drawn; wait for that (a second at most), then
    // draw it at once.
    QWindow* window = frame->windowHandle();
    if (window && !window->isExposed()) {
        QEventLoop loop;
        ExposeWatch watch(&loop);
        window->installEventFilter(&watch);
        QTimer::singleShot(1000, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        window->removeEventFilter(&watch);
    }
    frame->repaint();
}

bool CZudApp::processShellCommand(const CommandLine& cmd) {
    if (cmd.files.isEmpty()) {
        OnFileNew();
        return !GetDocManager().GetDocuments().empty();
    }
    int opened = 0;
    m_bPrintFailed = false;
    const PrintRunMessages messages(cmd.print);
    for (const QString& file : cmd.files) {
        if (cmd.print && !printableFile(file)) {
            m_bPrintFailed = true;
            continue;
        }
        CDocument* doc = nullptr;
        if (cmd.print) {
            OpenToPrint opening(file);
            doc = OpenDocumentFile(file);
            opening.report(doc != nullptr);
        } else {
            doc = OpenDocumentFile(file);
        }
        if (!doc) {
            m_bPrintFailed = m_bPrintFailed || cmd.print; // the open failure is already shown
            continue;
        }
        ++opened;
        if (!cmd.print) continue;
        // The document's own sheet prints it, whichever window is active.
        CWidgetView* view = nullptr;
        for (CView* v : doc->GetViews())
            if ((view = dynamic_cast<CWidgetView*>(v))) break;
        if (!view || !view->OnFilePrintDirect()) m_bPrintFailed = true;
        doc->OnCloseDocument();
    }
    // Printing from the command line ends the program once the files are printed.
    m_bEndedAfterPrinting = opened > 0 && cmd.print;
    return opened > 0 && !cmd.print;
}

int CZudApp::ExitInstance() {
    theComm.Shutdown();
    return CWinApp::ExitInstance();
}

CDocument* CZudApp::OpenDocumentFile(const QString& path) {
    return CWinApp::OpenDocumentFile(path);
}

void CZudApp::OnAppAbout() {
    CStartupDlg dlg(m_pMainWnd);
    dlg.SetAboutMode();
    dlg.exec();
}
