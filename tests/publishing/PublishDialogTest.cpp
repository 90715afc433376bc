// The publish dialog's publication id, answer reading and QR code.
#include "PublishFixture.h"
#include "platform/widgets/CHyperLink.h"
#include "publishing/QRCodeModules.h"
#include "support/TestSupport.h"

#include <QImage>
#include <QPainter>
#include <QProcess>

using namespace publishing_test;
using Mode = fixtures::ResultsServiceFake::Mode;

TEST_F(PublishFixture, ThePublicationIdCountsSecondsFromItsBaseDate) {
    struct Case {
        COleDateTime reference;
        int installation;
        const char* id;
    } cases[] = {
        {COleDateTime(0.0), 0, "0000000000000000"},                                     // unset
        {COleDateTime(40000.5, COleDateTime::invalid), 7, "0000000000000007"},           // not valid
        {COleDateTime(1996, 6, 1, 0, 0, 0), 0, "0002024352000000"},                      // from 1990
        {COleDateTime(1997, 3, 1, 12, 0, 0), 42, "0000051408000042"},                    // from 1997
        {COleDateTime(1997, 1, 1, 0, 0, 1), 9999, "0000000000019999"},
        {COleDateTime(1989, 12, 31, 0, 0, 0), 0, "-000000864000000"},                    // before 1990
        // 9,929 days and 70,205 seconds; the seconds of the day's fraction come out one short in
        // double precision, and the id keeps that count.
        {COleDateTime(2024, 3, 9, 19, 30, 5), 0, "0008579358040000"},
    };
    for (const Case& c : cases) {
        doc->m_Data.ReferenceDate = c.reference;
        g_nInstallationNumber = c.installation;
        CPublish dlg;
        dlg.SetDocument(doc.get());
        EXPECT_EQ(dlg.m_strPublicationId, QLatin1String(c.id)) << c.reference.GetValue();
        EXPECT_EQ(dlg.m_strFileName, QLatin1String(c.id) + QStringLiteral(".xml"));
    }
}

TEST(PublishAnswer, AValueIsWhatFollowsTheKeyAndThreeCharactersUpToAQuote) {
    struct Case {
        const char* answer;
        const char* key;
        const char* value;
    } cases[] = {
        {"SDat: '01.02.2024 10:00:00'\nEmail: 'a@b.nl'\n", "SDat", "01.02.2024 10:00:00"},
        {"SDat: '01.02.2024'\nEmail: 'a@b.nl'\n", "Email", "a@b.nl"},
        {"SDat: ''\n", "SDat", ""},
        {"Kommentar: 'Info: vol'\nInfo: 'echt'\n", "Info", "ol"}, // the first occurrence counts
        {"Email: 'a'", "email", ""},                             // case matters
        {"SDat", "SDat", ""},                                    // nothing after the key
        {"SDat: '", "SDat", ""},                                 // fewer than four characters after it
        {"SDat: 'open", "SDat", ""},                             // no closing quote
        {"xxSDat=='v'", "SDat", "v"},
        {"", "SDat", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CPublish::ExtractAnswerValue(QString::fromLatin1(c.answer), QLatin1String(c.key)),
                  QLatin1String(c.value))
            << c.answer;
}

namespace {

// The widths of the runs of equal colour along one row of an image, within [x0, x1).
std::vector<int> runs(const QImage& img, int y, int x0, int x1) {
    std::vector<int> out;
    int start = x0;
    for (int x = x0 + 1; x <= x1; ++x)
        if (x == x1 || img.pixel(x, y) != img.pixel(start, y)) {
            out.push_back(x - start);
            start = x;
        }
    return out;
}

} // namespace

TEST(PublishQRCode, ModulesFillTheAreaExactlyAndDifferByOnePixelAtMost) {
    QRCodeModules code;
    code.width = 33;
    for (int r = 0; r < 33; ++r)
        for (int c = 0; c < 33; ++c)
            code.data.push_back((r + c) % 2 ? 0xC1 : 0xC0); // only bit 0 says dark
    struct Case {
        int side;
        int minModule, maxModule;
    } cases[] = {{132, 4, 4}, {140, 4, 5}, {33, 1, 1}};
    for (const Case& c : cases) {
        QImage img(c.side + 20, c.side + 20, QImage::Format_RGB32);
        img.fill(Qt::red);
        {
            QPainter p(&img);
            PaintQRCode(p, QRect(10, 10, c.side, c.side), code);
        }
        for (int y : {10, 10 + c.side / 2, 9 + c.side}) {
            const std::vector<int> widths = runs(img, y, 10, 10 + c.side);
            ASSERT_EQ(widths.size(), 33u) << c.side;
            for (int w : widths) {
                EXPECT_GE(w, c.minModule) << c.side;
                EXPECT_LE(w, c.maxModule) << c.side;
            }
        }
        // Nothing outside the area, and module (0, 0) is light, (0, 1) dark.
        EXPECT_EQ(img.pixel(9, 10), QColor(Qt::red).rgb());
        EXPECT_EQ(img.pixel(10 + c.side, 10), QColor(Qt::red).rgb());
        EXPECT_EQ(img.pixel(10, 10 + c.side), QColor(Qt::red).rgb());
        EXPECT_EQ(img.pixel(10, 10), QColor(Qt::white).rgb());
        EXPECT_EQ(img.pixel(10 + c.side - 1, 10 + c.side - 1), QColor(Qt::white).rgb());
        EXPECT_EQ(img.pixel(10 + c.maxModule, 10), QColor(Qt::black).rgb());
    }
}

TEST(PublishQRCode, TheCodeIsTheSmallestVersionAtLevelH) {
    // Level H in 8-bit mode holds 7 bytes in version 1 (21 modules), 58 in version 6 (41).
    struct Case {
        int bytes, width;
    } cases[] = {{7, 21}, {8, 25}, {58, 41}, {59, 45}};
    for (const Case& c : cases)
        EXPECT_EQ(EncodeQRCode(QString(c.bytes, QLatin1Char('a')))->width, c.width) << c.bytes;
    // Version 40 at level H holds 1,273 bytes; an address longer than that gets no code, and why.
    QString why;
    EXPECT_NE(EncodeQRCode(QString(1273, QLatin1Char('a')), &why), nullptr);
    EXPECT_TRUE(why.isEmpty());
    EXPECT_EQ(EncodeQRCode(QString(1274, QLatin1Char('a')), &why), nullptr);
    EXPECT_EQ(why, QStringLiteral("Die Adresse ist zu lang f\u00fcr einen QR-Code."));
}

TEST_F(PublishFixture, ThePaintedQRCodeReadsBackAsThePublicUrl) {
    service.SetMode(Mode::Refuse);
    g_strPublishPath = QStringLiteral("/uitslagen/telvaris-liga/results/duruz"); // a long address
    auto dlg = open();
    // The whole address shows, in a smaller text when it has to.
    EXPECT_LE(dlg->m_Link->sizeHint().width(), dlg->m_Link->width());
    const QRect area = dlg->QRCodeRect();
    ASSERT_FALSE(dlg->Item(CPublish::IDC_QR)->isVisible());
    ASSERT_GT(area.width(), 60);
    const QImage shot = dlg->grab().toImage();
    const QString path = testsupport::tempDir() + QStringLiteral("/publish-dialog.png");
    ASSERT_TRUE(shot.save(path));
    if (!qEnvironmentVariableIsEmpty("QUOR_SCREENSHOT_DIR"))
        shot.save(qEnvironmentVariable("QUOR_SCREENSHOT_DIR") + QStringLiteral("/publish-dialog.png"));
    // The corners of the code are dark (finder patterns), right at the area's edges.
    EXPECT_EQ(shot.pixel(area.topLeft()), QColor(Qt::black).rgb());
    EXPECT_EQ(shot.pixel(area.bottomRight().x(), area.top()), QColor(Qt::black).rgb());
    EXPECT_EQ(shot.pixel(area.left(), area.bottom()), QColor(Qt::black).rgb());
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("--quiet"), QStringLiteral("--raw"), path});
    ASSERT_TRUE(zbar.waitForFinished(30000));
    EXPECT_EQ(QString::fromUtf8(zbar.readAllStandardOutput()).trimmed(), dlg->PublicUrl());
    // Gone once the dialog is destroyed.
    dlg->OnDestroy();
    EXPECT_EQ(dlg->m_pQRCode, nullptr);
}
