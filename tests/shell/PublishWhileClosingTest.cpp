// Closing the main window while Bestand > Publiceren waits for a service that does not answer.
#include "shell/ShellHarness.h"

#include "competition/DocumentWindows.h"
#include "fixtures/ResultsServiceFake.h"
#include "platform/AppSettings.h"
#include "platform/CRegistry.h"
#include "publishing/CPublish.h"
#include "publishing/CPublishAkzeptieren.h"
#include "publishing/GenericHTTPClient.h"
#include "resources/CommandIds.h"
#include "support/GlobalGuard.h"

#include <QAction>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

using shelltest::ShellFixture;

TEST_F(ShellFixture, ClosingTheMainWindowWhileThePublishDialogAsksIsRefusedAndTheEditCanBeSaved) {
    const testsupport::GlobalGuard<QString> keepHost{g_strPublishHost};
    const testsupport::GlobalGuard<QString> keepPath{g_strPublishPath};
    const testsupport::GlobalGuard<std::function<void(CZudDoc*)>> keepPublish{TheDocumentWindows().publish};
    InstallPublishing();
    fixtures::ResultsServiceFake service;
    ASSERT_TRUE(service.Start());
    service.SetMode(fixtures::ResultsServiceFake::Mode::Silent);
    GenericHTTPClient::SetTimeLimits(1000, 1500);
    {
        CRegistry reg; // the service's notice was accepted before
        ASSERT_TRUE(reg.CreateKey(RegRoot::CurrentUser, QString::fromLatin1(kMakerKeyPath)));
        ASSERT_TRUE(reg.WriteDWORD(QStringLiteral("DemoLicenseAccepted"), 1));
    }
    UseMatchSheet();
    ASSERT_TRUE(app.InitInstance());
    g_strPublishHost = service.Host(); // after the start-up's own settings
    g_strPublishPath = QStringLiteral("/results");
    ASSERT_NE(doc(0), nullptr);
    // An unsaved edit on the sheet.
    auto* homeTeam = frame()->findChild<QLineEdit*>(QStringLiteral("edHomeTeam"));
    ASSERT_NE(homeTeam, nullptr);
    homeTeam->setText(QStringLiteral("SV Eendracht"));
    QWindow* main = frame()->windowHandle();
    ASSERT_NE(main, nullptr);

    // While the dialog's first status query waits, the window manager asks the main window to close.
    bool visibleDuring = false;
    size_t boxesDuring = 99;
    QTimer::singleShot(300, frame(), [main] {
        QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::AsynchronousDelivery>(main);
    });
    QTimer::singleShot(600, frame(), [&] {
        visibleDuring = frame()->isVisible();
        boxesDuring = dialogs.boxes.size();
    });
    // Once the dialog runs, its status is noted and it is closed.
    QString status;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* dlg = qobject_cast<CPublish*>(QApplication::activeModalWidget())) {
            status = dlg->StatusText();
            dlg->reject();
        }
    });
    poll.start(20);
    QElapsedTimer clock;
    clock.start();
    frame()->FindCommandAction(ID_PUBLISH)->trigger();
    const qint64 ms = clock.elapsed();
    poll.stop();
    GenericHTTPClient::SetTimeLimits(10000, 30000);

    EXPECT_TRUE(visibleDuring);
    EXPECT_EQ(boxesDuring, 0u); // no save question under the request
    EXPECT_EQ(status, QStringLiteral("Keine Antwort des Dienstes innerhalb von 1,5 s"));
    EXPECT_LT(ms, 4000);
    // The refused close is not kept for later.
    QTest::qWait(100);
    EXPECT_TRUE(frame()->isVisible());
    EXPECT_TRUE(dialogs.boxes.empty());
    // Now the window closes as usual: the save question comes, and Cancel keeps the edit.
    dialogs.answer(IDCANCEL);
    frame()->close();
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].buttons(), unsigned(MB_YESNOCANCEL));
    EXPECT_TRUE(frame()->isVisible());
    EXPECT_EQ(doc(0)->m_Data.Thuisteam, QStringLiteral("SV Eendracht"));
    dialogs.answer(IDNO); // and the fixture's closing goes without saving
}
