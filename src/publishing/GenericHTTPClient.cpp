#include "publishing/GenericHTTPClient.h"

#include "platform/BlockingRequest.h"
#include "publishing/CurlLibrary.h"
#include "resources/StringTable.h"

#include <QApplication>
#include <QEvent>
#include <QLocale>
#include <QPointer>
#include <QThread>
#include <QUrl>
#include <QWidget>
#include <QWindow>
#include <chrono>
#include <condition_variable>
#include <curl/curl.h>
#include <mutex>
#include <thread>

namespace {

// Shared by every client object and by CheckConnection, which has no object to hold them.
int g_connectLimitMs = 10000;
int g_requestLimitMs = 30000;
QByteArray g_caFile;

// libcurl's global set-up must come before the first handle. A static local is initialised once,
// even when several threads arrive together; the comma expression only gives it a value to store.
void initCurl() {
    static const bool once = (curl_global_init(CURL_GLOBAL_DEFAULT), true);
    (void)once;
}

// The environment's proxy exceptions with the loopback addresses added: a service on this machine
// is never reached through a proxy.
QByteArray noProxyList() {
    QByteArray list = qgetenv("no_proxy");
    if (list.isEmpty()) list = qgetenv("NO_PROXY");
    // libcurl takes "*" as "no proxy for any host" only when it is the whole list, so nothing may
    // be added to it.
    if (list.trimmed() == "*") return "*";
    if (!list.isEmpty()) list += ',';
    return list + "localhost,127.0.0.1,::1";
}

// What the two callbacks collect for one request. libcurl holds a bare pointer to it, so it must
// outlive the transfer.
struct Transfer {
    QByteArray body;
    qsizetype headerBytes = 0;
    bool headersTooLong = false;
};

size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const qsizetype n = qsizetype(size * count);
    const qsizetype room = GenericHTTPClient::kMaxAnswerBytes - t->body.size();
    // Only the part that still fits is kept: with 99,990 bytes held and 16 arriving, 9 are
    // appended.
    if (room > 0) t->body.append(data, qMin(n, room)); // what follows is dropped
    // The full count is reported even when bytes were dropped; a smaller one would make libcurl
    // abort, and an overlong answer would fail instead of being cut short.
    return size * count;
}

size_t onHeader(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    // Adds up over all header lines, since libcurl calls this once per line.
    t->headerBytes += qsizetype(size * count);
    if (t->headerBytes > GenericHTTPClient::kMaxHeaderBytes) {
        t->headersTooLong = true;
        return 0; // ends the transfer with an error
    }
    return size * count;
}

// Swallows the user's clicks, keys and drops while a transfer runs. Held back instead, they would all be
// replayed the moment it ends and start what the user gave up waiting for. A modal window that
// opened all the same while the transfer ran gets its input, so that it can be answered.
class InputDropper : public QObject {
public:
    InputDropper() : m_modalAtStart(QApplication::activeModalWidget()) {}

protected:
    bool eventFilter(QObject* receiver, QEvent* e) override {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::ContextMenu:
        case QEvent::InputMethod:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
        case QEvent::NativeGesture:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
            return !inNewModalWindow(receiver);
        default:
            return false;
        }
    }

private:
    bool inNewModalWindow(QObject* receiver) const {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == m_modalAtStart) return false;
        if (auto* w = qobject_cast<QWidget*>(receiver)) return w == modal || modal->isAncestorOf(w);
        return receiver == static_cast<QObject*>(modal->windowHandle());
    }
    QPointer<QWidget> m_modalAtStart;
};

// Runs the transfer to its end. On the user-interface thread the transfer runs on a thread of its
// own, so that its time limits hold whatever this thread does meanwhile; this thread goes on
// painting and running its timers, user input is dropped, and no window closes and no box opens
// (BlockingRequest).
CURLcode perform(CURL* easy) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread()) return curl_easy_perform(easy);
    const BlockingRequest blocking;
    std::mutex lock;
    std::condition_variable ended;
    bool done = false;
    CURLcode result = CURLE_OK;
    std::thread transfer([&] {
        const CURLcode rc = curl_easy_perform(easy);
        const std::lock_guard<std::mutex> g(lock);
        result = rc;
        done = true;
        ended.notify_all();
    });
    InputDropper dropper;
    app->installEventFilter(&dropper);
    for (;;) {
        QCoreApplication::processEvents();
        std::unique_lock<std::mutex> g(lock);
        if (ended.wait_for(g, std::chrono::milliseconds(15), [&] { return done; })) break;
    }
    app->removeEventFilter(&dropper);
    transfer.join();
    return result;
}

QString seconds(int ms) {
    return QLocale(QLocale::German).toString(ms / 1000.0, 'g', 3);
}

// What went wrong, in the operator's words, with libcurl's own text after it where that tells
// more (the host, the certificate's fault).
QString failureText(CURLcode rc, const QString& detail, bool connected) {
    const auto with = [&](unsigned id) { return LoadResString(id) + QStringLiteral(": ") + detail; };
    switch (rc) {
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
        return with(IDS_HTTP_NO_CONNECTION);
    case CURLE_OPERATION_TIMEDOUT:
        return connected ? LoadResString(IDS_HTTP_TIMEOUT).arg(seconds(g_requestLimitMs))
                         : LoadResString(IDS_HTTP_CONNECT_TIMEOUT).arg(seconds(g_connectLimitMs));
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
        return with(IDS_HTTP_UNTRUSTED);
    case CURLE_SSL_CONNECT_ERROR:
        return with(IDS_HTTP_NOT_SECURE);
    case CURLE_GOT_NOTHING:
        return LoadResString(IDS_HTTP_EMPTY_ANSWER);
    case CURLE_WEIRD_SERVER_REPLY:
        return with(IDS_HTTP_WRONG_ANSWER);
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
        return with(IDS_HTTP_CONNECTION_LOST);
    default:
        return with(IDS_HTTP_FAILED);
    }
}

void applyCommonOptions(CURL* easy) {
    // Keeps libcurl from using signals for its timeouts, which would not do in a program with
    // several threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, long(g_connectLimitMs));
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    // 2 demands that the certificate names the host asked for; VERIFYPEER alone checks only who
    // issued it.
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!g_caFile.isEmpty()) curl_easy_setopt(easy, CURLOPT_CAINFO, g_caFile.constData());
}

// Why no transfer can be made: libcurl could not be opened (named, with the reason), or it has
// nothing to give.
QString clientMissing() {
    const QString library = CurlLibraryError();
    return library.isEmpty() ? LoadResString(IDS_HTTP_NO_CLIENT) : library;
}

} // namespace

GenericHTTPClient::GenericHTTPClient() {
    initCurl();
}

GenericHTTPClient::~GenericHTTPClient() = default;

void GenericHTTPClient::AddPostArgument(const QByteArray& name, const QByteArray& value, int) {
    m_args.emplace_back(name, value);
}

// kBoundary itself starts with two dashes, so each delimiter line starts with four. With no
// fields, the body is just the closing delimiter and its carriage return.
QByteArray GenericHTTPClient::MultipartBody(const std::vector<std::pair<QByteArray, QByteArray>>& fields) {
    QByteArray body;
    for (const auto& [name, value] : fields) {
        body += "--";
        body += kBoundary;
        body += "\r\nContent-Disposition: form-data; name=\"";
        body += name;
        body += "\"\r\n\r\n";
        body += value;
        body += "\r\n";
    }
    body += "--";
    body += kBoundary;
    body += "--\r";
    return body;
}

bool GenericHTTPClient::Request(const QString& url, int method, const QString& userAgent) {
    m_body.clear();
    m_strError.clear();
    m_bConnected = false;
    CURL* easy = curl_easy_init();
    if (!easy) {
        m_strError = clientMissing();
        return false;
    }
    Transfer t;
    char error[CURL_ERROR_SIZE] = {};
    const QByteArray urlBytes = url.toUtf8();
    const QByteArray agent = userAgent.toUtf8();
    const QByteArray noProxy = noProxyList();
    const QByteArray body = MultipartBody(m_args);
    const QByteArray contentType = QByteArray("Content-Type: multipart/form-data; boundary=") + kBoundary;

    applyCommonOptions(easy);
    curl_easy_setopt(easy, CURLOPT_URL, urlBytes.constData());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, error);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, long(g_requestLimitMs));
    curl_easy_setopt(easy, CURLOPT_NOPROXY, noProxy.constData());
    curl_easy_setopt(easy, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_0));
    curl_easy_setopt(easy, CURLOPT_USERAGENT, agent.constData());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &t);
    curl_slist* headers = nullptr;
    headers = curl_slist_append(headers, "Accept: */*");
    if (method == RequestPostMethodMultiPartsFormData) {
        headers = curl_slist_append(headers, contentType.constData());
        headers = curl_slist_append(headers, "Expect:");
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, body.constData());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body.size()));
    }
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);

    const CURLcode rc = perform(easy);
    curl_off_t connectTime = 0;
    curl_easy_getinfo(easy, CURLINFO_CONNECT_TIME_T, &connectTime);
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    // A refused handshake comes after the connection, though the connect time may not tell.
    m_bConnected = rc == CURLE_OK || (rc == CURLE_OPERATION_TIMEDOUT ? connectTime > 0
                                                                      : rc != CURLE_COULDNT_RESOLVE_PROXY &&
                                                                            rc != CURLE_COULDNT_RESOLVE_HOST &&
                                                                            rc != CURLE_COULDNT_CONNECT);
    curl_slist_free_all(headers);
    curl_easy_cleanup(easy);

    if (rc != CURLE_OK) {
        m_strError = t.headersTooLong ? LoadResString(IDS_HTTP_HEADERS_TOO_LONG)
                                      : failureText(rc, QString::fromUtf8(*error ? error : curl_easy_strerror(rc)),
                                                    m_bConnected);
        return false;
    }
    // An error page, a redirect (never followed) or anything else but a 2xx is no answer.
    if (status < 200 || status > 299) {
        m_strError = LoadResString(IDS_HTTP_ERROR_STATUS).arg(status);
        return false;
    }
    m_body = t.body;
    if (m_body.isEmpty()) {
        m_strError = LoadResString(IDS_HTTP_EMPTY_ANSWER);
        return false;
    }
    return true;
}

bool GenericHTTPClient::CheckConnection(const QString& schemeAndHost, QString* why) {
    if (why) why->clear();
    initCurl();
    // The host and port of the service; the connection test itself is a bare TCP connect.
    const QUrl url(schemeAndHost);
    if (!url.isValid() || url.host().isEmpty()) return false;
    const int port = url.port(url.scheme() == QLatin1String("https") ? 443 : 80);
    QString host = url.host(QUrl::FullyEncoded);
    if (host.contains(QLatin1Char(':'))) host = QLatin1Char('[') + host + QLatin1Char(']'); // IPv6
    const QByteArray target = QStringLiteral("http://%1:%2/").arg(host).arg(port).toUtf8();

    CURL* easy = curl_easy_init();
    if (!easy) {
        if (why) *why = clientMissing();
        return false;
    }
    applyCommonOptions(easy);
    curl_easy_setopt(easy, CURLOPT_URL, target.constData());
    curl_easy_setopt(easy, CURLOPT_CONNECT_ONLY, 1L);
    curl_easy_setopt(easy, CURLOPT_NOPROXY, "*");
    const CURLcode rc = perform(easy);
    curl_easy_cleanup(easy);
    return rc == CURLE_OK;
}

// Takes effect with the next transfer. Zero does not mean "at once": libcurl then uses its own
// default for connecting and sets no limit on the whole request.
void GenericHTTPClient::SetTimeLimits(int connectMs, int requestMs) {
    g_connectLimitMs = connectMs;
    g_requestLimitMs = requestMs;
}

int GenericHTTPClient::ConnectLimitMs() {
    return g_connectLimitMs;
}

int GenericHTTPClient::RequestLimitMs() {
    return g_requestLimitMs;
}

void GenericHTTPClient::SetCertificateAuthorities(const QString& pemFile) {
    g_caFile = pemFile.toLocal8Bit();
}
