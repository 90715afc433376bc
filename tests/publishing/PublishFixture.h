#pragma once

// A competition document, the publish dialog on it, and the results-service fake it talks to.

#include "PublishSamples.h"
#include "competition/CZudDoc.h"
#include "fixtures/ResultsServiceFake.h"
#include "fixtures/ScriptedDialogs.h"
#include "platform/FontSubstitutes.h"
#include "publishing/CPublish.h"
#include "publishing/GenericHTTPClient.h"
#include "platform/AppSettings.h"
#include "platform/ProgramVersion.h"
#include "support/GlobalGuard.h"

#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace publishing_test {

struct PublishFixture : ::testing::Test {
    // The service's address, the program version and the installation number each test sets.
    const testsupport::GlobalGuard<QString> keepHost{g_strPublishHost};
    // Declared ahead of service, dialogs and doc, so the guards are destroyed after them.
    const testsupport::GlobalGuard<QString> keepPath{g_strPublishPath};
    const testsupport::GlobalGuard<QString> keepVersion{g_szVersion};
    const testsupport::GlobalGuard<int> keepInstallation{g_nInstallationNumber};
    fixtures::ResultsServiceFake service;
    fixtures::ScriptedDialogs dialogs;
    std::unique_ptr<CZudDoc> doc;

    void SetUp() override {
        InstallFontSubstitutes();
        // The fake has to run before its host is read below. A failure leaves SetUp here, with doc
        // still null.
        ASSERT_TRUE(service.Start());
        g_strPublishHost = service.Host();
        g_strPublishPath = QStringLiteral("/results/duruz");
        g_szVersion = QStringLiteral("4.30");
        g_nInstallationNumber = 0;
        // The limits are static and no guard covers them, which is why TearDown sets them again.
        GenericHTTPClient::SetTimeLimits(3000, 5000);
        doc = std::make_unique<CZudDoc>();
        setRecord(1, 10);
    }
    void TearDown() override { GenericHTTPClient::SetTimeLimits(10000, 30000); }

    // Replaces the whole record, so earlier edits to doc->m_Data are lost; call it before changing
    // single fields.
    void setRecord(int anzahl, int shots) { doc->m_Data = *sampleRecord(anzahl, shots); }

    // The dialog as the command opens it, shown offscreen.
    std::unique_ptr<CPublish> open() {
        auto dlg = std::make_unique<CPublish>();
        dlg->SetDocument(doc.get());
        dlg->SetTotals(3, 2);
        dlg->OnInitDialog();
        dlg->show();
        QApplication::processEvents();
        return dlg;
    }

    std::vector<fixtures::ResultsServiceFake::Request> requests(const QByteArray& script) const {
        std::vector<fixtures::ResultsServiceFake::Request> out;
        for (const auto& r : service.Requests())
            if (r.script() == script) out.push_back(r);
        return out;
    }
};

inline QString fromLatin1(const QByteArray& b) {
    return QString::fromLatin1(b);
}

// A picture of the window into the folder QUOR_SCREENSHOT_DIR names, when it names one.
inline void saveShot(QWidget& w, const QString& name) {
    if (!qEnvironmentVariableIsEmpty("QUOR_SCREENSHOT_DIR"))
        w.grab().save(qEnvironmentVariable("QUOR_SCREENSHOT_DIR") + QLatin1Char('/') + name);
}

} // namespace publishing_test
