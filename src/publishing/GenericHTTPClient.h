#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <utility>
#include <vector>

// The HTTP client of the publishing requests: a multipart/form-data POST over HTTP/1.0 whose body
// this class builds byte for byte, the answer body returned as it came (at most 99,999 bytes).
// TLS certificates and host names are always verified.
//
// A request never freezes the program: the connection must be made within the connect limit and
// the whole request must end within the request limit, which hold whatever the caller's thread
// does meanwhile. While it runs, the caller's thread keeps handling events, so windows repaint;
// the user's input to any window meanwhile is dropped, not kept for after the request, and no
// window closes and no message box opens (BlockingRequest).
class GenericHTTPClient {
public:
    enum RequestMethod { RequestGetMethod = 1, RequestPostMethod = 2, RequestPostMethodMultiPartsFormData = 3 };
    enum : int { kMaxAnswerBytes = 99999, kMaxHeaderBytes = 99999 };
    static constexpr const char* kBoundary = "--MULTI-PARTS-FORM-DATA-BOUNDARY";

    GenericHTTPClient();
    ~GenericHTTPClient();
    GenericHTTPClient(const GenericHTTPClient&) = delete;
    GenericHTTPClient& operator=(const GenericHTTPClient&) = delete;

    // Extra flags for every request (the maker key's connection value). A nonzero value asks for a
    // secured connection; none of them relaxes the certificate checks.
    void SetRequestFlags(std::uint32_t flags) { m_dwFlags = flags; }
    std::uint32_t RequestFlags() const { return m_dwFlags; }
    void ClearPostArguments() { m_args.clear(); }
    // A text field (type 0), in the order added. Values are bytes as the service receives them.
    void AddPostArgument(const QByteArray& name, const QByteArray& value, int type = 0);

    // True when the connection was made, the request sent completely, and the answer has a 2xx
    // status, its headers could be read and its body is not empty. A redirect is not followed.
    bool Request(const QString& url, int method, const QString& userAgent);
    QByteArray GetResponseBody() const { return m_body; }
    // Why the last request failed, as the operator may read it.
    QString LastError() const { return m_strError; }
    // Whether the last request got as far as a connection to the host.
    bool ConnectionMade() const { return m_bConnected; }

    // The body of a multipart form: one part per field, then the closing delimiter and a single
    // carriage return.
    static QByteArray MultipartBody(const std::vector<std::pair<QByteArray, QByteArray>>& fields);

    // Whether a TCP connection to the host of scheme + host ("host" or "host:port") can be made
    // within the connect limit. Nothing is sent. When no connection can be tried at all (libcurl
    // cannot be loaded), why says so; it stays empty when the connection failed.
    static bool CheckConnection(const QString& schemeAndHost, QString* why = nullptr);

    // Time limits in milliseconds: making the connection and the whole request (10 s and 30 s).
    static void SetTimeLimits(int connectMs, int requestMs);
    static int ConnectLimitMs();
    static int RequestLimitMs();
    // A file of certificate authorities trusted in place of the system's (empty: the system's).
    static void SetCertificateAuthorities(const QString& pemFile);

private:
    std::uint32_t m_dwFlags = 0;
    std::vector<std::pair<QByteArray, QByteArray>> m_args;
    QByteArray m_body;
    QString m_strError;
    bool m_bConnected = false;
};
