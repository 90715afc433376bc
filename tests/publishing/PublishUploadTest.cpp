// Uploads, status queries and closing against the results-service fake on 127.0.0.1.
#include "PublishFixture.h"
#include "matchsheet/CDateEdit.h"
#include "platform/CRegistry.h"
#include "platform/Clock.h"
#include "platform/Profile.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QTimer>
#include <set>

using namespace publishing_test;
using Mode = fixtures::ResultsServiceFake::Mode;

namespace {

// The cast yields null when the id names no QLineEdit, and callers use the result unchecked, so
// pass only the ids of edit fields such as IDC_EMAIL and IDC_COMMENT.
QLineEdit* edit(const CPublish& dlg, int id) {
    return qobject_cast<QLineEdit*>(dlg.Item(id));
}

QString infoText(const CPublish& dlg) {
    return qobject_cast<QLabel*>(dlg.Item(CPublish::IDC_INFO))->text();
}

// Thirty days from the program's Clock in the form the dialog shows and sends, so a Clock time on
// 09.03.2024 gives "08.04.2024". It is worked out anew at each call.
QString today30() {
    return (Clock::Now() + COleDateTimeSpan(30, 0, 0, 0)).Format(QStringLiteral("%d.%m.%Y"));
}

} // namespace

TEST_F(PublishFixture, OneRequestReachesTheServiceByteForByte) {
    // With the service refusing connections, opening sends no status query and puts no answer of
    // the service into the fields. The switch to Normal below then lets exactly one request
    // through.
    service.SetMode(Mode::Refuse); // the dialog opens without asking
    auto dlg = open();
    service.SetMode(Mode::Normal);
    service.ClearRequests();
    dlg->m_strEmail = QStringLiteral("a@b.nl");
    dlg->m_strComment = QStringLiteral("Caf\u00e9 \u20ac");
    // Only the title, file name, action and content are arguments; the e-mail and the comment come
    // from the members set above. A result of 0 means the service accepted the form.
    ASSERT_EQ(dlg->SendPublishForm(QStringLiteral("SV Eendracht - SC Oranje"), QStringLiteral("1.xml"),
                                   QStringLiteral("Create"), "<zud>\n</zud>\n"),
              0);
    const auto sent = service.Requests();
    ASSERT_EQ(sent.size(), 1u);
    const auto& r = sent[0];
    // A delimiter line is two dashes plus the boundary named in the Content-Type header, which
    // itself begins with two dashes, hence four here. The é goes out as the single Latin-1 byte
    // E9, while the euro sign has no Latin-1 byte and becomes the decimal reference 8364 (hex
    // 20AC). The body ends with a lone carriage return after the closing delimiter, with no line
    // feed.
    const QByteArray body = "----MULTI-PARTS-FORM-DATA-BOUNDARY\r\n"
                            "Content-Disposition: form-data; name=\"title\"\r\n\r\nSV Eendracht - SC Oranje\r\n"
                            "----MULTI-PARTS-FORM-DATA-BOUNDARY\r\n"
                            "Content-Disposition: form-data; name=\"fname\"\r\n\r\n1.xml\r\n"
                            "----MULTI-PARTS-FORM-DATA-BOUNDARY\r\n"
                            "Content-Disposition: form-data; name=\"action\"\r\n\r\nCreate\r\n"
                            "----MULTI-PARTS-FORM-DATA-BOUNDARY\r\n"
                            "Content-Disposition: form-data; name=\"email\"\r\n\r\na@b.nl\r\n"
                            "----MULTI-PARTS-FORM-DATA-BOUNDARY\r\n"
                            "Content-Disposition: form-data; name=\"comment\"\r\n\r\nCaf\xe9 &#8364;\r\n"
                            "----MULTI-PARTS-FORM-DATA-BOUNDARY\r\n"
                            "Content-Disposition: form-data; name=\"content\"\r\n\r\n<zud>\n</zud>\n\r\n"
                            "----MULTI-PARTS-FORM-DATA-BOUNDARY--\r";
    EXPECT_EQ(r.body, body);
    EXPECT_TRUE(r.raw.startsWith("POST /results/duruz/mitsub.php HTTP/1.0\r\n")) << r.raw.left(60).constData();
    // Comparing the names as a set makes an additional header fail the test as much as a lost one;
    // their order and their letter case do not matter.
    std::set<QByteArray> names;
    for (const auto& h : r.headers)
        names.insert(h.first.toLower());
    EXPECT_EQ(names, (std::set<QByteArray>{"host", "user-agent", "accept", "content-type", "content-length"}));
    EXPECT_EQ(r.header("Host"), service.Host().toLatin1());
    EXPECT_EQ(r.header("Accept"), "*/*");
    EXPECT_EQ(r.header("Content-Type"), "multipart/form-data; boundary=--MULTI-PARTS-FORM-DATA-BOUNDARY");
    // The length counts the whole body, including the final carriage return after the closing
    // delimiter.
    EXPECT_EQ(r.header("Content-Length"), QByteArray::number(body.size()));
    // The number after the slash is g_szVersion, which SetUp sets to 4.30.
    EXPECT_EQ(r.header("User-Agent"), "Telvaris Quor/4.30");
    // A request that went through keeps the index flag and the e-mail for the next time.
    EXPECT_EQ(Profile::GetProfileInt(QStringLiteral("Publish"), QStringLiteral("Index"), -1), 1);
    EXPECT_EQ(Profile::GetProfileString(QStringLiteral("Publish"), QStringLiteral("Email")), QStringLiteral("a@b.nl"));
}

TEST_F(PublishFixture, AnUploadIsOneCreateThenAppendsAndEndsWithTheStatus) {
    // The small record fits into one request and the large one does not, so both the lone Create
    // and the Create with Appends after it are covered.
    struct Case {
        int anzahl, shots;
        bool severalChunks;
    } cases[] = {{1, 10, false}, {5, 60, true}};
    for (const Case& c : cases) {
        setRecord(c.anzahl, c.shots);
        auto dlg = open();
        // Opening has already made a status query; dropping it leaves only what OnPublish sends.
        service.ClearRequests();
        dlg->OnPublish();
        const auto uploads = requests("mitsub.php");
        ASSERT_FALSE(uploads.empty());
        // Only "more than one" is checked, so the chunk size may change as long as the small
        // record still fits into one request and the large one still needs several.
        EXPECT_EQ(uploads.size() > 1, c.severalChunks);
        QByteArray joined;
        for (size_t i = 0; i < uploads.size(); ++i) {
            // The order matters: Create has to come first and every later chunk is an Append to
            // the same file name. The pieces joined in that order must equal what the service
            // holds, which is checked further down.
            EXPECT_EQ(uploads[i].field("action"), i == 0 ? "Create" : "Append") << i;
            EXPECT_EQ(uploads[i].field("fname"), dlg->m_strFileName.toLatin1());
            EXPECT_EQ(uploads[i].field("title"), "SV Eendracht - SC Oranje");
            joined += uploads[i].field("content");
        }
        EXPECT_TRUE(uploads.back().field("content").endsWith("</zud>\n"));
        EXPECT_TRUE(joined.startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\n<zud>\n"));
        // These are the totals 3 and 2 that the fixture's open() hands to SetTotals, not values
        // from the record.
        EXPECT_TRUE(joined.contains("\t<HGesamt>3</HGesamt>\n\t<GGesamt>2</GGesamt>\n"));
        EXPECT_EQ(joined.count("<HTNr>"), c.anzahl);
        // The status query comes last and shows what the service holds.
        const auto all = service.Requests();
        EXPECT_EQ(all.back().script(), "datch.php");
        EXPECT_EQ(all.back().fields.size(), 1u);
        const auto pub = service.Publications().at(dlg->m_strFileName.toLatin1());
        // Chunks are cut and put together again without loss: no byte is added, dropped or
        // repeated at a seam.
        EXPECT_EQ(pub.content, joined);
        EXPECT_EQ(dlg->StatusText(), QStringLiteral("Ver\u00f6ffentlicht am ") + fromLatin1(pub.sdat));
        // The end date was left at the value the dialog opens with, so the date that comes back is
        // today plus 30 days.
        EXPECT_EQ(infoText(*dlg), QStringLiteral("Online bis ") + today30());
    }
}

TEST_F(PublishFixture, EmailAndCommentGoOutTrimmedAndStayTrimmed) {
    auto dlg = open();
    // Spaces and tabs are put at both ends, because trimming has to take away either kind on
    // either side.
    edit(*dlg, CPublish::IDC_EMAIL)->setText(QStringLiteral(" \tsecretaris@example.org  "));
    edit(*dlg, CPublish::IDC_COMMENT)->setText(QStringLiteral("  Derby van het jaar \t"));
    dlg->OnPublish();
    // The members themselves hold the trimmed text, so a later request that is built from them,
    // such as a Delete, sends it trimmed too.
    EXPECT_EQ(dlg->m_strEmail, QStringLiteral("secretaris@example.org"));
    EXPECT_EQ(dlg->m_strComment, QStringLiteral("Derby van het jaar"));
    const auto uploads = requests("mitsub.php");
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(uploads[0].field("email"), "secretaris@example.org");
    EXPECT_EQ(uploads[0].field("comment"), "Derby van het jaar");
    EXPECT_TRUE(uploads[0].field("content").contains("\t<Kommentar>Derby van het jaar</Kommentar>\n"));
    EXPECT_EQ(edit(*dlg, CPublish::IDC_COMMENT)->text(), QStringLiteral("Derby van het jaar"));
}

TEST_F(PublishFixture, HostileTextsReachTheServiceCleanedAndComeBackAsTyped) {
    using namespace std::literals;
    // A line feed inside a name becomes a space and the ampersand becomes a reference, so the
    // title reads "1 &#38; Co" on one line.
    doc->m_Data.Thuisteam = QStringLiteral("SV Eendracht\n1 & Co");
    // U+0001 and U+FFFF are not allowed in XML 1.0 even as references, so they have to be dropped
    // rather than escaped.
    doc->m_Data.Bezoekers = text(u"SC Oranje\x01\xffff"sv);
    // The sv suffix keeps the length of the literal; a plain pointer would end the text at the
    // embedded NUL. The tab turns into a space and the NUL vanishes, while the space after it
    // stays.
    doc->m_Data.ParticipantName[0] = text(u"Jan\tde Vries\0 \u015eahin"sv);
    // Index 100 comes back as the first GTName, index 0 as the first HTName. The carriage return
    // and the line feed turn into one space each, which is why two spaces are expected before the
    // city.
    doc->m_Data.ParticipantName[100] = QStringLiteral("Zofia \u0141\u0105cka-W\u00f3jcik\r\nKrak\u00f3w\x1b");
    auto dlg = open();
    service.ClearRequests();
    // The outer spaces are trimmed and U+0002 is dropped, but the no-break space stays: trimming
    // must not count it as white space, although Unicode does.
    edit(*dlg, CPublish::IDC_EMAIL)->setText(text(u" secretaris@example.org\x02\u00a0 "sv));
    // The typed text looks like a character reference on purpose. Unless its ampersand is escaped,
    // a parser would read "&#65;" as the letter A and the operator's text would be changed.
    edit(*dlg, CPublish::IDC_COMMENT)->setText(text(u"\t&#65; Derby\tvan\x0c het jaar\u00a0\n"sv));
    dlg->OnPublish();
    ASSERT_TRUE(dlg->StatusText().startsWith(QStringLiteral("Ver\u00f6ffentlicht am "))) << qPrintable(dlg->StatusText());
    const QString comment = QStringLiteral("&#65; Derby van het jaar\u00a0");
    const QString email = QStringLiteral("secretaris@example.org\u00a0");
    EXPECT_EQ(dlg->m_strComment, comment);
    EXPECT_EQ(dlg->m_strEmail, email);
    const auto uploads = requests("mitsub.php");
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(uploads[0].field("title"), "SV Eendracht 1 &#38; Co - SC Oranje");
    // The typed "&#65;" travels as "&#38;#65;". A parser turns the first five characters back into
    // an ampersand and leaves "#65;" as plain text, so the typed characters return.
    EXPECT_EQ(uploads[0].field("comment"), "&#38;#65; Derby van het jaar\xa0");
    EXPECT_EQ(uploads[0].field("email"), "secretaris@example.org\xa0");
    // The document as the service stored it, read by a parser of its own.
    const QByteArray stored = service.Publications().at(dlg->m_strFileName.toLatin1()).content;
    // An independent parser is used so that a mistake in the program's own escaping cannot be
    // hidden by the same mistake in its reading.
    const ParsedDocument p = parseWithPython(stored);
    ASSERT_TRUE(p.error.isEmpty()) << qPrintable(p.error);
    // This comes to 20 + 2 * 80 = 180 elements. Text that was taken for markup, or an element that
    // got lost, would change the count.
    EXPECT_EQ(p.elements, 20 + 2 * (5 + 15 * 5));
    EXPECT_EQ(p.first.value(QStringLiteral("HName")), QStringLiteral("SV Eendracht 1 & Co"));
    EXPECT_EQ(p.first.value(QStringLiteral("GName")), QStringLiteral("SC Oranje"));
    EXPECT_EQ(p.first.value(QStringLiteral("HTName")), QStringLiteral("Jan de Vries \u015eahin"));
    EXPECT_EQ(p.first.value(QStringLiteral("GTName")), QStringLiteral("Zofia \u0141\u0105cka-W\u00f3jcik  Krak\u00f3w"));
    EXPECT_EQ(p.first.value(QStringLiteral("Kommentar")), comment);
    EXPECT_EQ(p.first.value(QStringLiteral("Email")), email);
    // Each line is the declaration, the opening or closing zud tag, or one element with exactly
    // one leading tab. A tab or line break let through from a typed text would break this pattern.
    for (const QByteArray& line : lines(stored))
        EXPECT_TRUE(line == "<zud>" || line == "</zud>" || line.startsWith("<?xml") ||
                    (line.startsWith('\t') && line.count('\t') == 1 && line.endsWith('>')))
            << line.constData();
    // The status query's answer shows the comment and the e-mail as they were typed.
    EXPECT_EQ(edit(*dlg, CPublish::IDC_COMMENT)->text(), comment);
    EXPECT_EQ(edit(*dlg, CPublish::IDC_EMAIL)->text(), email);
}

TEST_F(PublishFixture, TheEndDateIsSentAsTypedOrTodayPlus30) {
    // A date in the past is sent unchanged, so the field's text is not checked against the
    // present. An emptied field falls back to the same date that the dialog proposes on opening.
    struct Case {
        QString typed;
        QString sent;
    } cases[] = {{QStringLiteral("03.04.2001"), QStringLiteral("03.04.2001")}, {QString(), today30()}};
    for (const Case& c : cases) {
        auto dlg = open();
        // Each pass starts from a fresh dialog, so the date typed in the pass before must not have
        // been kept.
        EXPECT_EQ(dlg->m_DateEdit->text(), today30());
        dlg->m_DateEdit->setText(c.typed);
        service.ClearRequests();
        dlg->OnPublish();
        const auto uploads = requests("mitsub.php");
        ASSERT_EQ(uploads.size(), 1u);
        EXPECT_TRUE(uploads[0].field("content").contains("\t<BisDat>" + c.sent.toLatin1() + "</BisDat>\n"))
            << qPrintable(c.typed);
    }
}

TEST_F(PublishFixture, ClosingDeletesWithTheMembersValuesAndShowsTheNewState) {
    auto dlg = open();
    edit(*dlg, CPublish::IDC_EMAIL)->setText(QStringLiteral("a@b.nl"));
    dlg->OnPublish();
    ASSERT_TRUE(dlg->StatusText().startsWith(QStringLiteral("Ver\u00f6ffentlicht am ")));
    // This text is in the field only. Closing sends the member that OnPublish filled, so the
    // earlier address must be the one that goes out.
    edit(*dlg, CPublish::IDC_EMAIL)->setText(QStringLiteral("typed@later.nl")); // not taken by closing
    service.ClearRequests();
    dlg->OnClosePublication();
    const auto sent = service.Requests();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].field("action"), "Delete");
    EXPECT_EQ(sent[0].field("email"), "a@b.nl");
    EXPECT_EQ(sent[0].field("content"), "");
    // A Delete is the same six-field form as an upload (title, fname, action, email, comment,
    // content), with the content left empty instead of left out.
    EXPECT_EQ(sent[0].fields.size(), 6u);
    EXPECT_EQ(sent[1].script(), "datch.php");
    EXPECT_EQ(dlg->StatusText(), QStringLiteral("Nicht ver\u00f6ffentlicht"));
    EXPECT_TRUE(service.Publications().empty());
}

TEST_F(PublishFixture, AChunkWithoutAnswerStopsTheUpload) {
    // A record of several chunks is needed here: with a single chunk the test could not tell
    // whether the upload stops after a failure.
    setRecord(5, 60);
    auto dlg = open();
    service.SetMode(Mode::Empty);
    service.ClearRequests();
    dlg->OnPublish();
    EXPECT_EQ(dlg->StatusText(), QStringLiteral("Fehler beim Ver\u00f6ffentlichen"));
    // The status query is skipped as well after a failed chunk, so the error text is not
    // overwritten by a new state.
    ASSERT_EQ(service.Requests().size(), 1u); // the first chunk, nothing after it
    EXPECT_EQ(service.Requests()[0].field("action"), "Create");
    EXPECT_TRUE(dialogs.boxes.empty());
    // The e-mail is written to the profile only after a request succeeded, and the only request
    // here failed.
    EXPECT_FALSE(Profile::HasProfileEntry(QStringLiteral("Publish"), QStringLiteral("Email")));
}

TEST_F(PublishFixture, AServiceThatDoesNotAnswerTimesOutWhileTheDialogKeepsPainting) {
    struct Case {
        Mode mode;
        bool published;
    } cases[] = {{Mode::Silent, false}, {Mode::Slow, true}};
    // The second value limits a whole request to 1500 ms. The slow answers take 600 ms each, so
    // they stay within it, while the silent service runs into it.
    GenericHTTPClient::SetTimeLimits(1000, 1500);
    service.SetDelayMs(600);
    for (const Case& c : cases) {
        // The dialog opens while the service still answers normally, so the time measured below
        // holds only the work of OnPublish. The mode is set back at the end of each pass for this
        // reason.
        auto dlg = open();
        service.SetMode(c.mode);
        int ticks = 0;
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, [&] { ++ticks; });
        tick.start(50);
        QElapsedTimer clock;
        clock.start();
        dlg->OnPublish();
        const qint64 ms = clock.elapsed();
        if (c.published) {
            EXPECT_TRUE(dlg->StatusText().startsWith(QStringLiteral("Ver\u00f6ffentlicht am "))) << qPrintable(dlg->StatusText());
            // The upload and the status query each wait 600 ms, together 1200 ms.
            EXPECT_GE(ms, 1200); // two slow answers
        } else {
            EXPECT_EQ(dlg->StatusText(), QStringLiteral("Fehler beim Ver\u00f6ffentlichen"));
            // One timeout takes about 1500 ms; the bound is slightly lower to allow for timer
            // inaccuracy.
            EXPECT_GE(ms, 1400);
            EXPECT_LT(ms, 4000);
        }
        // At 50 ms a tick, even the 1200 ms of the slow case have room for 24 ticks. Eight is
        // enough to show that the event loop ran, and leaves slack for a busy machine.
        EXPECT_GE(ticks, 8) << "events were not handled during the request";
        service.SetMode(Mode::Normal);
    }
}

TEST_F(PublishFixture, WithoutConnectionNothingIsSentAndTheOperatorIsTold) {
    auto dlg = open();
    service.SetMode(Mode::Refuse);
    service.ClearRequests();
    dlg->OnPublish();
    EXPECT_EQ(dlg->StatusText(), QStringLiteral("Keine Internetverbindung"));
    dlg->OnClosePublication();
    EXPECT_EQ(dlg->StatusText(), QStringLiteral("Keine Internetverbindung"));
    // Publishing and closing each report the missing connection with one box of their own, besides
    // the status line.
    ASSERT_EQ(dialogs.boxes.size(), 2u);
    for (const auto& box : dialogs.boxes) {
        EXPECT_EQ(box.text, QStringLiteral("Keine Internetverbindung"));
        EXPECT_EQ(box.icon(), unsigned(MB_ICONEXCLAMATION));
    }
    // The connection is tested before any form is sent, so neither an upload nor a Delete was
    // tried.
    EXPECT_TRUE(service.Requests().empty());
}

TEST_F(PublishFixture, OpenedWithTheServiceDownItShowsTheProfilesValues) {
    Profile::WriteProfileString(QStringLiteral("Publish"), QStringLiteral("Email"), QStringLiteral("x@y.nl"));
    Profile::WriteProfileInt(QStringLiteral("Publish"), QStringLiteral("Index"), 0);
    service.SetMode(Mode::Refuse);
    auto dlg = open();
    EXPECT_EQ(dlg->StatusText(), QStringLiteral("Keine Internetverbindung"));
    EXPECT_EQ(edit(*dlg, CPublish::IDC_EMAIL)->text(), QStringLiteral("x@y.nl"));
    // The comment has no stored value to fall back on, unlike the e-mail and the index flag, so it
    // starts empty.
    EXPECT_EQ(edit(*dlg, CPublish::IDC_COMMENT)->text(), QString());
    EXPECT_EQ(infoText(*dlg), QString::fromUtf8(kDefaultPublishInfo));
    EXPECT_FALSE(qobject_cast<QCheckBox*>(dlg->Item(CPublish::IDC_INDEX))->isChecked());
    EXPECT_EQ(dlg->m_DateEdit->text(), today30());
    // Unlike publishing or closing, opening without a connection reports it in the status line
    // only and does not stop the operator with a box.
    EXPECT_TRUE(dialogs.boxes.empty());
    // The code is made from the public address alone, which needs no answer from the service.
    EXPECT_NE(dlg->m_pQRCode, nullptr);
}

TEST_F(PublishFixture, OpenedOnAPublishedCompetitionItShowsTheServicesValues) {
    // Only the exact text "1" ticks the box. "01" and "1 " would pass a conversion to a number, so
    // the value has to be compared as text.
    struct Case {
        QByteArray index;
        bool ticked;
    } cases[] = {{"1", true}, {"0", false}, {"01", false}, {"1 ", false}, {"", false}};
    for (const Case& c : cases) {
        // SetDocument alone works out the file name, without showing a dialog or sending anything.
        // Document and installation number are unchanged, so the dialog opened below gets the same
        // name and finds this publication.
        CPublish probe;
        probe.SetDocument(doc.get());
        fixtures::ResultsServiceFake::Publication p;
        p.sdat = "01.02.2024 10:00:00";
        p.email = "svc@example.org";
        p.comment = "Van de dienst";
        // The index flag and the end date have no fields of their own in the fake's publication;
        // they reach the dialog by way of the stored document.
        p.content = "\t<ShowIndex>" + c.index + "</ShowIndex>\n\t<BisDat>01.03.2024</BisDat>\n";
        service.SetPublication(probe.m_strFileName.toLatin1(), p);
        auto dlg = open();
        EXPECT_EQ(dlg->StatusText(), QStringLiteral("Ver\u00f6ffentlicht am 01.02.2024 10:00:00"));
        EXPECT_EQ(qobject_cast<QCheckBox*>(dlg->Item(CPublish::IDC_INDEX))->isChecked(), c.ticked)
            << c.index.constData();
        EXPECT_EQ(edit(*dlg, CPublish::IDC_EMAIL)->text(), QStringLiteral("svc@example.org"));
        EXPECT_EQ(edit(*dlg, CPublish::IDC_COMMENT)->text(), QStringLiteral("Van de dienst"));
        EXPECT_EQ(infoText(*dlg), QStringLiteral("Online bis 01.03.2024"));
        // The end date is not taken from the service.
        EXPECT_EQ(dlg->m_DateEdit->text(), today30());
    }
}

TEST_F(PublishFixture, AnAnswerIsReadUpTo99999Bytes) {
    CPublish probe;
    probe.SetDocument(doc.get());
    fixtures::ResultsServiceFake::Publication p;
    p.sdat = "01.02.2024 10:00:00";
    p.email = "a@b.nl";
    // Of the 99,999 bytes read, 99,940 are comment, which leaves 59 for the rest. That covers the
    // date, the e-mail and the quotes around the comment, but not the whole Info value.
    p.comment = QByteArray(99940, 'k'); // the answer's Info value ends past the limit
    p.content = "\t<ShowIndex>1</ShowIndex>\n\t<BisDat>01.03.2024</BisDat>\n";
    service.SetPublication(probe.m_strFileName.toLatin1(), p);
    // The info text and the index flag start with values the query must replace, so a query that
    // left them untouched would be noticed.
    QString sdat, email, comment, info = QStringLiteral("before");
    bool index = true;
    // A cut-off answer still counts as a success; only the values beyond the limit come back
    // empty.
    EXPECT_EQ(probe.QueryPublication(probe.m_strFileName, sdat, email, comment, info, index), 0);
    EXPECT_EQ(sdat, QStringLiteral("01.02.2024 10:00:00"));
    EXPECT_EQ(email, QStringLiteral("a@b.nl"));
    EXPECT_EQ(comment.size(), 99940);
    EXPECT_EQ(info, QString()); // cut off before its closing quote
    EXPECT_FALSE(index);
}

TEST_F(PublishFixture, TheConnectionValueChoosesTheScheme) {
    // The case without a stored value has to stay first, because a value written in one pass is
    // still there in the next. A missing value and 0 give http; any bit set gives https, not just
    // the lowest, as 0x00800000 shows.
    struct Case {
        bool write;
        std::uint32_t value;
        const char* scheme;
    } cases[] = {{false, 0, "http://"}, {true, 0, "http://"}, {true, 1, "https://"}, {true, 0x00800000, "https://"}};
    for (const Case& c : cases) {
        if (c.write) {
            CRegistry reg;
            ASSERT_TRUE(reg.CreateKey(RegRoot::CurrentUser, QLatin1String(kMakerKeyPath)));
            ASSERT_TRUE(reg.WriteDWORD(QStringLiteral("SConnection"), c.value));
        }
        // The dialog is made after the value is written, since it takes up the connection value
        // while it is being set up.
        CPublish dlg;
        dlg.SetDocument(doc.get());
        EXPECT_EQ(dlg.m_strScheme, QLatin1String(c.scheme));
        EXPECT_EQ(dlg.m_dwConnection, c.value);
        EXPECT_EQ(dlg.PublicUrl(), QLatin1String(c.scheme) + service.Host() +
                                       QStringLiteral("/results/duruz/quor.php?id=") + dlg.m_strPublicationId);
    }
}

// TLS: a service whose certificate the program cannot trust, or that names another host, is refused.
namespace {

bool makeCertificate(const QString& dir, const QString& name, const QString& altName) {
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("ec"),
                   QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"),
                   QStringLiteral("-nodes"), QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                   QStringLiteral("/CN=") + name, QStringLiteral("-addext"),
                   QStringLiteral("subjectAltName=") + altName, QStringLiteral("-keyout"),
                   dir + QStringLiteral("/key.pem"), QStringLiteral("-out"), dir + QStringLiteral("/cert.pem")});
    return openssl.waitForFinished(30000) && openssl.exitCode() == 0;
}

// Starts the TLS results service with the certificate of dir and points the program at it; the
// service's port, 0 when it did not start.
int startTlsService(QProcess& server, const QString& dir) {
    server.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(QUOR_TLS_SERVICE), dir + QStringLiteral("/cert.pem"),
                                                      dir + QStringLiteral("/key.pem")});
    if (!server.waitForReadyRead(10000)) return 0;
    const int port = server.readLine().trimmed().toInt();
    if (port > 0) g_strPublishHost = QStringLiteral("127.0.0.1:%1").arg(port);
    return port;
}

} // namespace

TEST_F(PublishFixture, TlsCertificatesAndHostNamesAreVerified) {
    // Trust and host name are checked separately: a right name without trust is refused, and so is
    // a trusted certificate for another name. Only both together are accepted.
    struct Case {
        const char* altName;
        bool trusted;
        bool accepted;
    } cases[] = {{"IP:127.0.0.1", false, false}, {"IP:127.0.0.1", true, true}, {"DNS:uitslagen.example", true, false}};
    {
        CRegistry reg;
        ASSERT_TRUE(reg.CreateKey(RegRoot::CurrentUser, QLatin1String(kMakerKeyPath)));
        ASSERT_TRUE(reg.WriteDWORD(QStringLiteral("SConnection"), 1));
    }
    int n = 0;
    for (const Case& c : cases) {
        // Each case gets a folder of its own, so no key or certificate of an earlier case is
        // picked up.
        const QString dir = testsupport::tempDir() + QStringLiteral("/tls%1").arg(n++);
        QDir().mkpath(dir);
        ASSERT_TRUE(makeCertificate(dir, QStringLiteral("quor-test"), QLatin1String(c.altName)));
        QProcess server;
        ASSERT_GT(startTlsService(server, dir), 0);
        // This setting belongs to the program as a whole, not to one dialog. An empty path means
        // no additional authority.
        GenericHTTPClient::SetCertificateAuthorities(c.trusted ? dir + QStringLiteral("/cert.pem") : QString());
        CPublish dlg;
        dlg.SetDocument(doc.get());
        ASSERT_EQ(dlg.m_strScheme, QStringLiteral("https://"));
        // The test only opens a connection and does no TLS handshake, so it succeeds even where
        // the certificate will be refused.
        EXPECT_TRUE(dlg.CheckInternetConnection());
        EXPECT_EQ(dlg.SendPublishForm(QStringLiteral("a - b"), dlg.m_strFileName, QStringLiteral("Create"), "x") == 0,
                  c.accepted)
            << c.altName << " trusted " << c.trusted;
        QByteArray said = server.readAll();
        QElapsedTimer waited;
        waited.start();
        // The service reports what happened from its own process, possibly after the client has
        // returned, so its output is collected until a verdict appears or three seconds have
        // passed.
        while (!said.contains("request") && !said.contains("refused") && waited.elapsed() < 3000) {
            server.waitForReadyRead(100);
            said += server.readAll();
        }
        // The connection test before it only connects and closes ("closed").
        EXPECT_EQ(said.contains("request"), c.accepted) << said.constData();
        EXPECT_EQ(said.contains("refused"), !c.accepted) << said.constData();
        server.kill();
        server.waitForFinished();
    }
    // None of the fixture's guards covers this setting, so it is cleared here; later tests would
    // otherwise go on using the last certificate.
    GenericHTTPClient::SetCertificateAuthorities(QString());
}

// A status query that fails says nothing about the publication: the status line tells the failure.
TEST_F(PublishFixture, AFailedStatusQueryShowsTheFailureNotNotPublished) {
    GenericHTTPClient::SetTimeLimits(500, 700);
    const QString notPublished = QStringLiteral("Nicht ver\u00f6ffentlicht");
    {
        // Opening: the service takes the connection and never answers.
        service.SetMode(Mode::Silent);
        auto dlg = open();
        EXPECT_EQ(dlg->StatusText(), QStringLiteral("Keine Antwort des Dienstes innerhalb von 0,7 s"));
        saveShot(*dlg, QStringLiteral("publish-status-timeout.png"));
        EXPECT_EQ(edit(*dlg, CPublish::IDC_COMMENT)->text(), QString());
    }
    {
        // Closing: the service goes away between the Delete and the status query.
        service.SetMode(Mode::Normal);
        auto dlg = open();
        ASSERT_EQ(dlg->StatusText(), notPublished);
        service.SetMode(Mode::Slow);
        // The long delay keeps the Delete waiting until the timer changes the mode at 150 ms, well
        // before the 700 ms limit. The timer can fire at all because events are handled while the
        // request runs.
        service.SetDelayMs(3000);
        QTimer::singleShot(150, [&] { service.SetMode(Mode::Refuse); }); // answers the Delete, then refuses
        dlg->OnClosePublication();
        EXPECT_EQ(dlg->StatusText(), QStringLiteral("Keine Internetverbindung"));
        ASSERT_GE(service.Requests().size(), 1u);
        EXPECT_EQ(service.Requests().back().field("action"), "Delete");
        // The connection was there when closing began, so no box appears; only the status query
        // after the Delete found the service gone.
        EXPECT_TRUE(dialogs.boxes.empty());
    }
    {
        // Opening over TLS against a certificate nobody vouches for: the connection test passes
        // (it only connects), the query is refused.
        CRegistry reg;
        ASSERT_TRUE(reg.CreateKey(RegRoot::CurrentUser, QLatin1String(kMakerKeyPath)));
        ASSERT_TRUE(reg.WriteDWORD(QStringLiteral("SConnection"), 1));
        const QString dir = testsupport::tempDir() + QStringLiteral("/tls-status");
        QDir().mkpath(dir);
        // The name matches the address, and no authority is set, so missing trust is the only
        // reason left for the refusal.
        ASSERT_TRUE(makeCertificate(dir, QStringLiteral("quor-test"), QStringLiteral("IP:127.0.0.1")));
        QProcess server;
        ASSERT_GT(startTlsService(server, dir), 0);
        auto dlg = open();
        ASSERT_EQ(dlg->m_strScheme, QStringLiteral("https://"));
        EXPECT_NE(dlg->StatusText(), notPublished);
        // Said in the dialog's words, with libcurl's reason after them.
        EXPECT_TRUE(dlg->StatusText().startsWith(QStringLiteral("Dem Zertifikat des Dienstes wird nicht vertraut: ")))
            << qPrintable(dlg->StatusText());
        EXPECT_TRUE(dlg->StatusText().contains(QStringLiteral("certificate"), Qt::CaseInsensitive))
            << qPrintable(dlg->StatusText());
        saveShot(*dlg, QStringLiteral("publish-status-failed.png"));
        server.kill();
        server.waitForFinished();
    }
}

// An error page, a missing script or a redirect is no answer of the service, whatever its body.
TEST_F(PublishFixture, OnlyA2xxAnswerCountsAsSuccess) {
    // The service's own answer has to be the last case: it leaves a publication and a stored
    // e-mail behind, and the failing cases require that neither exists.
    struct Case {
        int status; // 0: the service's own answer
        bool success;
    } cases[] = {{500, false}, {404, false}, {302, false}, {0, true}};
    for (const Case& c : cases) {
        auto dlg = open();
        ASSERT_EQ(dlg->StatusText(), QStringLiteral("Nicht ver\u00f6ffentlicht"));
        // Set only after opening, so that the dialog starts from a normal "not published" state
        // and the error first meets the upload.
        service.SetErrorStatus(c.status);
        service.ClearRequests();
        edit(*dlg, CPublish::IDC_EMAIL)->setText(QStringLiteral("a@b.nl"));
        dlg->OnPublish();
        const QString wrong = QStringLiteral("Falsche Antwort des Dienstes (HTTP-Status %1)").arg(c.status);
        if (c.success) {
            EXPECT_TRUE(dlg->StatusText().startsWith(QStringLiteral("Ver\u00f6ffentlicht am "))) << qPrintable(dlg->StatusText());
            EXPECT_EQ(Profile::GetProfileString(QStringLiteral("Publish"), QStringLiteral("Email")), QStringLiteral("a@b.nl"));
        } else {
            EXPECT_EQ(dlg->StatusText(), QStringLiteral("Fehler beim Ver\u00f6ffentlichen")) << c.status;
            // The status line keeps its general text after a failed upload; the exact cause, such
            // as "HTTP-Status 404", is put into the tooltip.
            EXPECT_EQ(dlg->Item(CPublish::IDC_STATUS)->toolTip(), wrong); // why, on hovering
            EXPECT_FALSE(Profile::HasProfileEntry(QStringLiteral("Publish"), QStringLiteral("Email"))) << c.status;
            // The upload stops at the first chunk; the redirect is not followed.
            const auto sent = service.Requests();
            ASSERT_EQ(sent.size(), 1u) << c.status;
            EXPECT_EQ(sent[0].field("action"), "Create");
            EXPECT_TRUE(dialogs.boxes.empty());
            // The status query gets the same page (one that even holds an "SDat" value).
            QString sdat, email, comment, info;
            bool index = false;
            EXPECT_EQ(dlg->QueryPublication(dlg->m_strFileName, sdat, email, comment, info, index), 1) << c.status;
            // The HTTP status is checked before the body is read, so the value in the error page
            // is not taken over.
            EXPECT_EQ(sdat, QString());
            auto reopened = open();
            // On opening there is no upload to report on, so the cause itself stands in the status
            // line instead of in the tooltip.
            EXPECT_EQ(reopened->StatusText(), wrong);
        }
        // Without this the next pass would open its dialog on the error page and fail its first
        // check.
        service.SetErrorStatus(0);
    }
}

// A failed status query says why in the dialog's own words; libcurl's text follows where it tells more.
TEST_F(PublishFixture, AFailedStatusQuerySaysWhyInTheDialogsWords) {
    GenericHTTPClient::SetTimeLimits(500, 700);
    struct Case {
        Mode mode;
        const char* status;
    } cases[] = {
        {Mode::Silent, "Keine Antwort des Dienstes innerhalb von 0,7 s"},
        {Mode::Hangup, "Leere Antwort des Dienstes"}, // libcurl: "Empty reply from server"
        {Mode::Empty, "Leere Antwort des Dienstes"},
    };
    for (const Case& c : cases) {
        // Set before opening, as the status line checked here comes from the query that opening
        // makes. A connection closed without an answer and an answer without content lead to the
        // same text.
        service.SetMode(c.mode);
        auto dlg = open();
        EXPECT_EQ(dlg->StatusText(), QString::fromUtf8(c.status)) << c.status;
    }
    // Only the connection test got through; then the service went away.
    service.SetMode(Mode::Normal);
    // This dialog only supplies the service's address. The request below goes through a client of
    // its own, without the connection test that would otherwise have caught the refusal first.
    auto dlg = open();
    service.SetMode(Mode::Refuse);
    GenericHTTPClient client;
    EXPECT_FALSE(client.Request(dlg->ServiceUrl("/datch.php"), GenericHTTPClient::RequestPostMethodMultiPartsFormData,
                                QStringLiteral("t")));
    // Tells a service that could not be reached from one that was reached but failed to answer.
    EXPECT_FALSE(client.ConnectionMade());
    EXPECT_TRUE(client.LastError().startsWith(QStringLiteral("Keine Verbindung zum Dienst: "))) << qPrintable(client.LastError());
    // The port is not part of the dialog's own words, so finding it shows that libcurl's reason
    // was added.
    EXPECT_TRUE(client.LastError().contains(QString::number(service.Port()))) << qPrintable(client.LastError());
}
