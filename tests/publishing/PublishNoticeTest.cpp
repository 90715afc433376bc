// Command 40104: the online service's notice before the publish dialog, remembered in the maker key.
#include "PublishFixture.h"
#include "matchsheet/CMyEdit.h"
#include "matchsheet/SheetHarness.h"
#include "platform/CRegistry.h"
#include "platform/Profile.h"
#include "publishing/CPublishAkzeptieren.h"
#include "resources/CustomResources.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <functional>

using namespace publishing_test;
using Mode = fixtures::ResultsServiceFake::Mode;

namespace {

// Answers the modal dialogs as they come up, one step per dialog, and notes their names.
class DialogScript {
public:
    using Step = std::function<void(QWidget*)>;
    // OnPublish blocks in the modal loop of the dialog it opens, so a test cannot act after the
    // call. The timer fires inside that loop and answers from there; the script must therefore
    // exist before the command runs.
    DialogScript() {
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
        m_timer.start();
    }
    void then(Step step) { m_steps.push_back(std::move(step)); }
    std::vector<QString> seen;

private:
    void poll() {
        QWidget* w = QApplication::activeModalWidget();
        if (!w) {
            m_last = nullptr;
            return;
        }
        // The timer fires again every 20 ms while a dialog stays open; without this check one
        // dialog would use up several steps and be noted more than once.
        if (w == m_last) return;
        m_last = w;
        // The next dialog may take the same address once this one is gone.
        QObject::connect(static_cast<QDialog*>(w), &QDialog::finished, &m_timer, [this] { m_last = nullptr; });
        seen.push_back(w->objectName());
        // With no step left the dialog is rejected, so an unexpected or uninteresting dialog ends
        // instead of blocking the test.
        if (m_steps.empty()) {
            static_cast<QDialog*>(w)->reject();
            return;
        }
        // Moved out and erased before it runs, so the function stays valid while it closes the
        // dialog and cannot be taken a second time.
        Step step = std::move(m_steps.front());
        m_steps.erase(m_steps.begin());
        step(w);
    }
    QTimer m_timer;
    QWidget* m_last = nullptr;
    std::vector<Step> m_steps;
};

// The cast is unchecked, so this is for steps that answer the notice, not the publish dialog. The
// box is ticked before the click because the click may end the dialog.
void clickButton(QWidget* dialog, int id, bool tick = false) {
    auto* notice = static_cast<CPublishAkzeptieren*>(dialog);
    if (tick) qobject_cast<QCheckBox*>(notice->Item(CPublishAkzeptieren::IDC_DONT_SHOW_AGAIN))->setChecked(true);
    qobject_cast<QPushButton*>(notice->Item(id))->click();
}

// False when the key cannot be opened as well as when the value cannot be read, so a test for
// "nothing stored" need not care whether the key exists.
bool storedAcceptance(std::uint32_t& value) {
    CRegistry reg;
    if (!reg.Open(RegRoot::CurrentUser, QLatin1String(kMakerKeyPath))) return false;
    return reg.ReadDWORD(QStringLiteral("DemoLicenseAccepted"), value);
}

const QString kNotice = QStringLiteral("CPublishAkzeptieren");
const QString kPublish = QStringLiteral("CPublish");

// The command runs on sheet.doc, a different document from the doc that the base fixture creates.
// The base SetUp goes first because the service must exist before its mode is set.
struct NoticeFixture : PublishFixture {
    SheetHarness sheet;
    void SetUp() override {
        PublishFixture::SetUp();
        service.SetMode(Mode::Refuse); // the publish dialog opens without waiting for the service
        InstallPublishing();
        sheet.createAndBuild();
    }
    void TearDown() override {
        TheDocumentWindows().publish = nullptr;
        PublishFixture::TearDown();
    }
};

} // namespace

// The box is ticked although the operator declines, which shows that the tick alone stores
// nothing. The changed name still reaches the record, and the publish dialog does not follow.
TEST_F(NoticeFixture, DecliningEndsTheCommandAfterTheSheetWentIntoTheRecord) {
    sheet.view->m_edName[0]->setText(QStringLiteral("Nieuwe naam"));
    DialogScript script;
    script.then([](QWidget* w) { clickButton(w, 2, true); }); // "Niet accepteren", box ticked
    sheet.doc->OnPublish();
    EXPECT_EQ(script.seen, std::vector<QString>{kNotice});
    EXPECT_EQ(sheet.data->ParticipantName[0], QStringLiteral("Nieuwe naam"));
    std::uint32_t value = 0;
    EXPECT_FALSE(storedAcceptance(value));
}

// The first command uses both steps, one for the notice and one for the publish dialog. The second
// finds the queue empty, so its notice is rejected and no publish dialog comes up.
TEST_F(NoticeFixture, AcceptingWithoutTheTickAsksAgainNextTime) {
    sheet.view->m_nHomeWins = 4;
    sheet.view->m_nVisitorWins = 1;
    int homeWins = -1, visitorWins = -1;
    DialogScript script;
    script.then([](QWidget* w) { clickButton(w, 1); });
    // The totals are copied out while the dialog is open; the test looks at them only after the
    // command has returned.
    script.then([&](QWidget* w) {
        homeWins = static_cast<CPublish*>(w)->m_nHomeWins;
        visitorWins = static_cast<CPublish*>(w)->m_nVisitorWins;
        static_cast<QDialog*>(w)->reject();
    });
    sheet.doc->OnPublish();
    sheet.doc->OnPublish(); // the notice again, declined by the script's default
    EXPECT_EQ(script.seen, (std::vector<QString>{kNotice, kPublish, kNotice}));
    EXPECT_EQ(homeWins, 4);
    EXPECT_EQ(visitorWins, 1);
    // The publish dialog keeps its place.
    EXPECT_TRUE(Profile::HasProfileEntry(QStringLiteral("PublishPosition"), QStringLiteral("Left")));
    std::uint32_t value = 0;
    EXPECT_FALSE(storedAcceptance(value));
}

// One step is enough: it accepts the notice, and both publish dialogs are closed by the script's
// default. The second command goes straight to the publish dialog.
TEST_F(NoticeFixture, AcceptingWithTheTickCreatesTheKeyAndSkipsTheNoticeFromThenOn) {
    DialogScript script;
    script.then([](QWidget* w) { clickButton(w, 1, true); });
    sheet.doc->OnPublish();
    sheet.doc->OnPublish();
    EXPECT_EQ(script.seen, (std::vector<QString>{kNotice, kPublish, kPublish}));
    std::uint32_t value = 0;
    ASSERT_TRUE(storedAcceptance(value));
    EXPECT_EQ(value, 1u);
}

// 7 instead of 1 shows that the value is tested for being nonzero, not for equality with what
// accepting writes. A notice would appear in the seen list ahead of, or in place of, the publish
// dialog.
TEST_F(NoticeFixture, AnyNonzeroStoredValueSkipsTheNotice) {
    CRegistry reg;
    ASSERT_TRUE(reg.CreateKey(RegRoot::CurrentUser, QLatin1String(kMakerKeyPath)));
    ASSERT_TRUE(reg.WriteDWORD(QStringLiteral("DemoLicenseAccepted"), 7));
    reg.Close();
    DialogScript script;
    sheet.doc->OnPublish();
    EXPECT_EQ(script.seen, std::vector<QString>{kPublish});
}

TEST(PublishNotice, TheTextIsTheProgramsSingleByteResource) {
    std::size_t size = 0;
    const char* data = LoadCustomResource(203, 200, size);
    ASSERT_NE(data, nullptr);
    const QByteArray bytes(data, qsizetype(size));
    // The length 3 is given because the text ends in a NUL, which a plain literal conversion would
    // leave out.
    EXPECT_TRUE(bytes.endsWith(QByteArray("\r\n\0", 3)));
    EXPECT_FALSE(bytes.contains("\n\n")); // every line ends CR LF
    // The literal is split because the f's that follow would otherwise be read as further digits
    // of the \xf6 escape.
    EXPECT_TRUE(bytes.contains("Ver\xf6" "ffentlichung"));
    EXPECT_EQ(LoadCustomResource(204, 200, size), nullptr);

    CPublishAkzeptieren notice;
    notice.OnInitDialog();
    const QString text = qobject_cast<QPlainTextEdit*>(notice.Item(CPublishAkzeptieren::IDC_TEXT))->toPlainText();
    EXPECT_TRUE(text.contains(QStringLiteral("kostenloser Zusatzdienst")));
    EXPECT_TRUE(text.contains(QStringLiteral("nur \u00fcber den Link")));
    EXPECT_FALSE(qobject_cast<QCheckBox*>(notice.Item(CPublishAkzeptieren::IDC_DONT_SHOW_AGAIN))->isChecked());
    if (!qEnvironmentVariableIsEmpty("QUOR_SCREENSHOT_DIR")) {
        notice.show();
        QApplication::processEvents();
        notice.grab().save(qEnvironmentVariable("QUOR_SCREENSHOT_DIR") + QStringLiteral("/publish-notice.png"));
    }
}
