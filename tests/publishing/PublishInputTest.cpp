// What the operator clicks or types while a request of the publish dialog runs. The clicks go in
// as the window system delivers them (queued, not sent straight to the widget), which is how a
// click on a real display reaches the program while it waits for the service.
#include "PublishFixture.h"

#include <QElapsedTimer>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

using namespace publishing_test;
using Mode = fixtures::ResultsServiceFake::Mode;

namespace {

// A press and release on the middle of the widget, queued as the window system queues them.
void queueClick(QWidget* w) {
    QWindow* window = w->window()->windowHandle();
    ASSERT_NE(window, nullptr);
    const QPointF local = w->mapTo(w->window(), QPointF(w->rect().center()));
    const QPointF global = w->mapToGlobal(QPointF(w->rect().center()));
    QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::AsynchronousDelivery>(
        window, local, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress);
    QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::AsynchronousDelivery>(
        window, local, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease);
}

void queueKey(QWidget* w, int key) {
    QWindow* window = w->window()->windowHandle();
    ASSERT_NE(window, nullptr);
    QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(
        window, QEvent::KeyPress, key, Qt::NoModifier);
    QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(
        window, QEvent::KeyRelease, key, Qt::NoModifier);
}

QPushButton* button(const CPublish& dlg, int id) {
    return qobject_cast<QPushButton*>(dlg.Item(id));
}

} // namespace

TEST_F(PublishFixture, WhatIsClickedDuringARequestIsDroppedAndTheOutcomeStays) {
    // During a silent upload the operator clicks "Publicatie sluiten", "Competitie publiceren"
    // again, or presses Escape. None of it runs afterwards: no Delete, no second upload, the
    // dialog stays open and shows why the upload failed.
    struct Case {
        const char* what;
        int button; // 0: the Escape key
    } cases[] = {{"close publication", CPublish::IDC_CLOSE_PUBLICATION}, {"publish", 1}, {"Escape", 0}};
    GenericHTTPClient::SetTimeLimits(500, 700);
    for (const Case& c : cases) {
        service.SetMode(Mode::Normal);
        auto dlg = open();
        ASSERT_TRUE(dlg->isVisible());
        service.SetMode(Mode::Silent);
        service.ClearRequests();
        std::vector<bool> enabledDuring;
        QTimer::singleShot(200, dlg.get(), [&] {
            for (int id : {1, int(CPublish::IDC_CLOSE_PUBLICATION), 2})
                enabledDuring.push_back(button(*dlg, id)->isEnabled());
            saveShot(*dlg, QStringLiteral("publish-busy.png"));
            if (c.button)
                queueClick(button(*dlg, c.button));
            else
                queueKey(dlg.get(), Qt::Key_Escape);
        });
        QElapsedTimer clock;
        clock.start();
        dlg->OnPublish();
        // The time of the one request that timed out; then the event loop runs on a while.
        QTest::qWait(300);
        EXPECT_LT(clock.elapsed(), 1800) << c.what;
        EXPECT_EQ(enabledDuring, std::vector<bool>(3, false)) << c.what;
        EXPECT_TRUE(dlg->isVisible()) << c.what;
        EXPECT_EQ(dlg->StatusText(), QStringLiteral("Fehler beim Ver\u00f6ffentlichen")) << c.what;
        const auto sent = service.Requests();
        ASSERT_EQ(sent.size(), 1u) << c.what;
        EXPECT_EQ(sent[0].field("action"), "Create") << c.what;
        for (int id : {1, int(CPublish::IDC_CLOSE_PUBLICATION), 2})
            EXPECT_TRUE(button(*dlg, id)->isEnabled()) << c.what << " button " << id;
        // Once the request is over, a click works again.
        service.SetMode(Mode::Normal);
        queueClick(button(*dlg, CPublish::IDC_CLOSE_PUBLICATION));
        QTest::qWait(100);
        EXPECT_EQ(dlg->StatusText(), QStringLiteral("Nicht ver\u00f6ffentlicht")) << c.what;
        ASSERT_EQ(service.Requests().size(), 3u) << c.what;
        EXPECT_EQ(service.Requests()[1].field("action"), "Delete") << c.what;
    }
}

// What would open a nested modal loop under a request (a box from a timer) does not: an OK box
// comes once the request has ended, a question gets its Cancel or No at once, a file dialog counts
// as cancelled.
TEST_F(PublishFixture, NoBoxOpensUnderARequest) {
    GenericHTTPClient::SetTimeLimits(500, 700);
    service.SetMode(Mode::Silent);
    auto dlg = open();
    int ok = 0, save = 0, erase = 0;
    bool chosen = true;
    size_t boxesDuring = 99;
    QTimer::singleShot(150, dlg.get(), [&] {
        ok = QuorMessageBox(QStringLiteral("Hinweis vom Zeitgeber"), MB_OK);
        save = QuorMessageBox(QStringLiteral("Speichern?"), MB_YESNOCANCEL);
        erase = QuorMessageBox(QStringLiteral("L\u00f6schen?"), MB_YESNO);
        dialogs.choose(QStringLiteral("/tmp/never.qor"));
        FileDialogRequest save;
        save.open = false;
        QString path;
        chosen = QuorFileDialog(save, path);
        boxesDuring = dialogs.boxes.size() + dialogs.fileDialogs.size();
    });
    QString sdat, email, comment, info;
    bool index = false;
    EXPECT_EQ(dlg->QueryPublication(dlg->m_strFileName, sdat, email, comment, info, index), 1);
    EXPECT_EQ(boxesDuring, 0u);
    EXPECT_EQ(ok, IDOK);
    EXPECT_EQ(save, IDCANCEL);
    EXPECT_EQ(erase, IDNO);
    EXPECT_FALSE(chosen);
    EXPECT_TRUE(dialogs.boxes.empty()); // not from inside the code that waited for the request
    QTest::qWait(50);
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].text, QStringLiteral("Hinweis vom Zeitgeber"));
}

// Should a modal window open under a request all the same, it can be answered, and the request's
// time limits hold while it is open.
TEST_F(PublishFixture, AModalWindowOpenedUnderARequestCanBeAnswered) {
    GenericHTTPClient::SetTimeLimits(1000, 1500);
    auto dlg = open();
    service.SetMode(Mode::Slow);
    service.SetDelayMs(300);
    bool answered = false, forced = false;
    QTimer::singleShot(100, dlg.get(), [&] {
        QDialog nested(dlg.get());
        auto* button = new QPushButton(QStringLiteral("OK"), &nested);
        QObject::connect(button, &QPushButton::clicked, &nested, &QDialog::accept);
        nested.resize(120, 60);
        QTimer::singleShot(1800, button, [button] { queueClick(button); }); // past the request limit
        QTimer::singleShot(4000, &nested, [&] {
            forced = true;
            nested.reject();
        });
        answered = nested.exec() == QDialog::Accepted;
    });
    GenericHTTPClient client;
    client.AddPostArgument("fname", dlg->m_strFileName.toLatin1());
    const bool got = client.Request(dlg->ServiceUrl("/datch.php"), GenericHTTPClient::RequestPostMethodMultiPartsFormData,
                                    QStringLiteral("t"));
    EXPECT_TRUE(answered);
    EXPECT_FALSE(forced);
    // The answer came after 300 ms, long before the window was answered.
    EXPECT_TRUE(got) << qPrintable(client.LastError());
    EXPECT_TRUE(client.GetResponseBody().startsWith("SDat: "));
}
