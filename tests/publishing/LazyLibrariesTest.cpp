// libcurl with its TLS stack and libqrencode are opened by the first request and the first QR code,
// not at start.
#include "publishing/GenericHTTPClient.h"
#include "publishing/QRCodeModules.h"

#include <QFile>
#include <functional>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

bool mapped(const char* name) {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(name);
}

// A port on the loopback that takes connections (the kernel completes them; nothing answers).
struct Listener {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    int port = 0;
    Listener() {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t n = sizeof a;
        if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&a), n) == 0 && ::listen(fd, 4) == 0 &&
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n) == 0)
            port = ntohs(a.sin_port);
    }
    ~Listener() {
        if (fd >= 0) ::close(fd);
    }
};

} // namespace

#ifdef QUOR_LAZY_LIBRARIES
TEST(PublishingLibraries, OpenOnFirstUse) {
    const struct {
        const char* library;
        std::function<void()> firstUse;
    } cases[] = {
        {"libcurl.so",
         [] {
             Listener listening;
             ASSERT_NE(listening.port, 0);
             EXPECT_TRUE(GenericHTTPClient::CheckConnection(QStringLiteral("http://127.0.0.1:%1").arg(listening.port)));
         }},
        {"libqrencode.so",
         [] {
             const auto code = EncodeQRCode(QStringLiteral("https://uitslagen.example/Łódź-İzmir"));
             ASSERT_NE(code, nullptr);
             EXPECT_GE(code->width, 21);
         }},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(mapped(c.library)) << c.library;
        c.firstUse();
        EXPECT_TRUE(mapped(c.library)) << c.library;
    }
    // The TLS stack came with libcurl.
    EXPECT_TRUE(mapped("libssl.so") || mapped("libgnutls.so"));
}
#endif
