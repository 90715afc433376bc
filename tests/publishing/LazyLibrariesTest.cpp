// libcurl with its TLS stack and libqrencode are opened by the first request and the first QR code,
// not at start.
#include "PublishFixture.h"
#include "platform/LazyLibrary.h"
#include "platform/widgets/CHyperLink.h"
#include "publishing/GenericHTTPClient.h"
#include "publishing/QRCodeModules.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/types.h>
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

#ifdef QUOR_LAZY_LIBRARIES
namespace {

using namespace publishing_test;

// Where a child process of this one writes its failed checks.
QString logFile(qint64 parent) {
    return QDir::tempPath() + QStringLiteral("/quor-child-checks-%1.log").arg(parent);
}

// What the child processes said; empty when all went well.
QString childFailures() {
    QFile log(logFile(QCoreApplication::applicationPid()));
    if (!log.open(QIODevice::ReadOnly)) return QString();
    const QString text = QString::fromUtf8(log.readAll());
    log.remove();
    return text;
}

// Checks made in a child process; each failure goes to the parent's log, and the count of them is
// the child's exit code.
struct ChildChecks {
    int failures = 0;
    void operator()(bool ok, const QString& what) {
        if (ok) return;
        ++failures;
        QFile log(logFile(getppid()));
        if (log.open(QIODevice::Append)) log.write(what.toUtf8() + '\n');
    }
    [[noreturn]] void exit() {
        std::fflush(stderr);
        std::_Exit(failures);
    }
};

// The library's file as an empty file, as when it is bound away: the program starts without it.
void bindAway(const char* soname) {
    const QString empty = testsupport::tempDir() + QLatin1Char('/') + QLatin1String(soname);
    QFile file(empty);
    (void)file.open(QIODevice::WriteOnly);
    file.close();
    LazyLibrary::SetFileForTesting(soname, empty);
}

QString missing(const char* soname) {
    return QStringLiteral("De bibliotheek %1 kan niet worden geladen: ").arg(QLatin1String(soname));
}

} // namespace

// Each library bound away in a process of its own (a death test's child starts the program anew):
// the feature that needs it names it and says why it cannot be loaded.
TEST_F(PublishFixture, AMissingLibraryIsNamedByTheFeatureThatNeedsIt) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    childFailures();
    EXPECT_EXIT(
        {
            bindAway("libcurl.so.4");
            ChildChecks check;
            auto dlg = open();
            // The line names the library; the whole message, with the reason, shows on hovering
            // and in the boxes.
            const QString status = dlg->StatusText();
            const QString whole = dlg->StatusToolTip();
            check(status == QStringLiteral("De bibliotheek libcurl.so.4 kan niet worden geladen \u2026"),
                  QStringLiteral("opening: ") + status);
            check(whole.startsWith(missing("libcurl.so.4")) && whole.contains(QStringLiteral("too short")),
                  QStringLiteral("opening, whole: ") + whole);
            check(dialogs.boxes.empty(), QStringLiteral("a box when opening"));
            check(dlg->m_pQRCode != nullptr, QStringLiteral("no QR code"));
            saveShot(*dlg, QStringLiteral("publish-no-libcurl.png"));
            dlg->OnPublish();
            check(dlg->StatusText() == status, QStringLiteral("publishing: ") + dlg->StatusText());
            dlg->OnClosePublication();
            check(dlg->StatusText() == status, QStringLiteral("closing: ") + dlg->StatusText());
            check(dialogs.boxes.size() == 2, QStringLiteral("boxes: %1").arg(dialogs.boxes.size()));
            for (const auto& box : dialogs.boxes)
                check(box.text == whole, QStringLiteral("box: ") + box.text);
            check(service.Requests().empty(), QStringLiteral("a request reached the service"));
            check.exit();
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(childFailures(), QString());
    EXPECT_EXIT(
        {
            bindAway("libqrencode.so.4");
            ChildChecks check;
            auto dlg = open();
            check(dlg->m_pQRCode == nullptr, QStringLiteral("a QR code"));
            const QString why = dlg->QRCodeFailureText();
            check(why.startsWith(QStringLiteral("Der QR-Code kann nicht angezeigt werden.\n") +
                                 missing("libqrencode.so.4")),
                  QStringLiteral("the QR code's place: ") + why);
            // The link stays, and the operator is not sent looking for a code.
            check(dlg->m_Link->GetURL() == dlg->PublicUrl() && dlg->m_Link->isVisible(), QStringLiteral("link: ") + dlg->m_Link->GetURL());
            const QString info = qobject_cast<QLabel*>(dlg->Item(CPublish::IDC_INFO))->text();
            check(info == QStringLiteral("Na het publiceren is de uitslag via de link te zien."),
                  QStringLiteral("info: ") + info);
            check(dlg->StatusText() == QStringLiteral("Nicht ver\u00f6ffentlicht"), dlg->StatusText());
            // The reason is painted where the code would be, in the dialog's text colour.
            const QImage shot = dlg->grab().toImage();
            const QRect area = dlg->QRCodeRect();
            int ink = 0;
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x)
                    ink += shot.pixel(x, y) != shot.pixel(area.topLeft());
            check(ink > 200, QStringLiteral("text pixels: %1").arg(ink));
            saveShot(*dlg, QStringLiteral("publish-no-libqrencode.png"));
            check.exit();
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(childFailures(), QString());
}
#endif
