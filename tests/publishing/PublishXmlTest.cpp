// The publish document: its lines, its values and its cutting into the pieces of one upload.
#include "PublishSamples.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace publishing_test;

namespace {

// Expected header of the sample record and sample header, written out as literal text so that a
// change in element order, spelling or date format shows up. The two markers take the shooters per
// team and the shots per shooter; every other value has to match what the sample helpers fill in.
const char* const kHeaderLines =
    "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\n"
    "<zud>\n"
    "\t<ShowIndex>1</ShowIndex>\n"
    "\t<Language>Dutch</Language>\n"
    "\t<Version>4.30</Version>\n"
    "\t<SDat>10.03.2024 08:05:09</SDat>\n"
    "\t<TDat>09.03.2024 19:30:05</TDat>\n"
    "\t<BisDat>09.04.2024</BisDat>\n"
    "\t<Email>secretaris@example.org</Email>\n"
    "\t<Kommentar>Thuiswedstrijd</Kommentar>\n"
    "\t<Anzahl>%1</Anzahl>\n"
    "\t<SchussAnzahl>%2</SchussAnzahl>\n"
    "\t<Zehntelwertung>0</Zehntelwertung>\n"
    "\t<Klasse>Hoofdklasse</Klasse>\n"
    "\t<Gruppe>A</Gruppe>\n"
    "\t<Runde>3</Runde>\n"
    "\t<Ort>Utrecht</Ort>\n"
    "\t<Datum>09.03.2024</Datum>\n"
    "\t<HName>SV Eendracht</HName>\n"
    "\t<GName>SC Oranje</GName>\n"
    "\t<HGesamt>3</HGesamt>\n"
    "\t<GGesamt>2</GGesamt>\n";

// The first arg() fills %1 and the second %2. The root element is left open, so a caller appends
// either participant blocks or the closing tag.
QByteArray header(int anzahl, int shots) {
    return QString::fromLatin1(kHeaderLines).arg(anzahl).arg(shots).toLatin1();
}

// The lines between one element's line and the next line of that element (or the end).
QByteArray block(const QByteArray& doc, const QByteArray& firstLine) {
    // The end is always sought at a visitor's number line, also when the block starts at a home
    // shooter. With one shooter per team that gives exactly one participant; with more, a home
    // block would run on through all the home shooters after it.
    const qsizetype a = doc.indexOf(firstLine);
    const qsizetype b = doc.indexOf("\t<GTNr>", a + 1);
    // A missing first line gives an empty array, which then fails the caller's comparison. The
    // last visitor has no following number line, so its block ends at the root's end tag.
    return a < 0 ? QByteArray() : doc.mid(a, (b < 0 ? doc.indexOf("</zud>") : b) - a);
}

} // namespace

// With Anzahl 0 no participant block may be written, and the exact comparison also rules out stray
// blank lines between header and root.
TEST(PublishXml, WithoutShootersTheDocumentIsItsHeaderAndRoot) {
    const auto d = sampleRecord(0, 20);
    EXPECT_EQ(PublishXml(*d, sampleHeader()), header(0, 20) + "</zud>\n");
}

TEST(PublishXml, EveryLineIsOneTabbedElementEndedByALineFeed) {
    const auto d = sampleRecord(2, 20);
    // An ampersand and angle brackets in a name would break the one-element pattern below if they
    // were written unescaped.
    d->Thuisteam = QStringLiteral("Team & <Co>");
    const QByteArray doc = PublishXml(*d, sampleHeader());
    EXPECT_FALSE(doc.contains('\r'));
    ASSERT_TRUE(doc.endsWith("</zud>\n"));
    const QList<QByteArray> l = lines(doc);
    ASSERT_GT(l.size(), 3);
    EXPECT_EQ(l[0], "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>");
    EXPECT_EQ(l[1], "<zud>");
    EXPECT_EQ(l.back(), "</zud>");
    // The back reference \1 demands that the end tag has the same name as the start tag. The value
    // may be empty but holds no raw angle bracket, tab or line feed.
    const QRegularExpression element(QStringLiteral("^\\t<(\\w+)>[^<>\\n\\t]*</\\1>$"));
    // The loop skips the XML declaration and the root's start tag at the front and the root's end
    // tag at the back, since those three lines have no tab.
    for (qsizetype i = 2; i + 1 < l.size(); ++i)
        ASSERT_TRUE(element.match(QString::fromLatin1(l[i])).hasMatch()) << "line " << i << ": " << l[i].constData();
    // Home slots first, then the visitors; slot 1 of each team after slot 0.
    const qsizetype h0 = doc.indexOf("<HTNr>1000<"), h1 = doc.indexOf("<HTNr>1001<");
    const qsizetype g0 = doc.indexOf("<GTNr>1100<"), g1 = doc.indexOf("<GTNr>1101<");
    // indexOf gives -1 for text that is not found, so the chain starting at h0 > 0 proves both
    // that all four numbers are present and that they come in this order.
    EXPECT_TRUE(h0 > 0 && h0 < h1 && h1 < g0 && g0 < g1);
}

// Slots 0 and up belong to the home team and slots 100 and up to the visitors, so index 100 is the
// first visitor. The visitor's block is compared in full, the home block only at its start.
TEST(PublishXml, AParticipantsBlockHoldsSeriesTotalShotsAndShootOff) {
    const auto d = sampleRecord(1, 10);
    // Only the first shoot-off shot is filled. Its manual state is written as Type 0, while an
    // untouched shot gives Type 1, and the negative X distance checks that the sign survives.
    d->Results[100].m_ShootOff[0].m_wState = SHOT_MANUAL;
    d->Results[100].m_ShootOff[0].SetValue(87);
    d->Results[100].m_ShootOff[0].m_nX = -250;
    d->ParticipantStatus[100] = 2;
    const QByteArray doc = PublishXml(*d, sampleHeader());
    // Each shot has its own position, so swapped or repeated shots are noticed: for k = 3 the
    // lines hold XDist -70 and YDist -15.
    QByteArray visitorShots;
    for (int k = 0; k < 10; ++k)
        visitorShots += "\t<Ring>98</Ring>\n\t<Type>3</Type>\n\t<Scheibe>2</Scheibe>\n\t<XDist>" +
                        QByteArray::number(10 * k - 100) + "</XDist>\n\t<YDist>" + QByteArray::number(-5 * k) +
                        "</YDist>\n";
    const QByteArray emptyShot = "\t<Ring>0</Ring>\n\t<Type>1</Type>\n\t<Scheibe>0</Scheibe>\n\t<XDist>0</XDist>\n"
                                 "\t<YDist>0</YDist>\n";
    // Order within a block: number, name, type, series, total, the ten match shots, then five
    // shoot-off places. The one filled place comes first and four empty groups follow it. The
    // series line is 90 although each Ring line is 98, so it is not the sum of the Ring lines.
    const QByteArray expected = "\t<GTNr>1100</GTNr>\n\t<GTName>Schutter 100</GTName>\n\t<GTType>X</GTType>\n"
                                "\t<GSerie>90</GSerie>\n\t<GTGesamt>90</GTGesamt>\n" +
                                visitorShots +
                                "\t<Ring>87</Ring>\n\t<Type>0</Type>\n\t<Scheibe>0</Scheibe>\n\t<XDist>-250</XDist>\n"
                                "\t<YDist>0</YDist>\n" +
                                emptyShot + emptyShot + emptyShot + emptyShot;
    EXPECT_EQ(block(doc, "\t<GTNr>"), expected);
    // The home block must follow the header directly; status R and a series of 100 tell it apart
    // from the visitor's X and 90.
    EXPECT_TRUE(doc.startsWith(header(1, 10) + "\t<HTNr>1000</HTNr>\n\t<HTName>Schutter 0</HTName>\n"
                                               "\t<HTType>R</HTType>\n\t<HSerie>100</HSerie>\n"
                                               "\t<HTGesamt>100</HTGesamt>\n\t<Ring>100</Ring>\n"));
}

// A series line covers ten shots and a part series gets its own line, so 25 shots give 3 lines.
// The shot groups are the match shots plus five shoot-off places: 25 + 5 = 30.
TEST(PublishXml, SeriesLinesAndShotGroupsFollowTheRecordsShotCount) {
    struct Case {
        int shots, seriesLines, shotGroups;
    } cases[] = {{10, 1, 15}, {20, 2, 25}, {25, 3, 30}};
    for (const Case& c : cases) {
        const auto d = sampleRecord(1, c.shots);
        d->Results[0].SetShotCount(40); // the result's own count does not matter
        // With one shooter per team this block holds only the home shooter, so the counts are not
        // mixed with the visitor's.
        const QByteArray home = block(PublishXml(*d, sampleHeader()), "\t<HTNr>");
        EXPECT_EQ(count(home, "<HSerie>"), c.seriesLines) << c.shots;
        EXPECT_EQ(count(home, "<Ring>"), c.shotGroups) << c.shots;
        // Ring opens a shot group and YDist closes it; equal counts show that no group is cut
        // short.
        EXPECT_EQ(count(home, "<YDist>"), c.shotGroups) << c.shots;
    }
}

// A slot without number, name or shots is still written in full, because the number of elements
// per participant is fixed. Ten match shots and five shoot-off places give 15 groups here too.
TEST(PublishXml, AnEmptySlotStillHasItsWholeBlock) {
    auto d = std::make_unique<CZudData>();
    d->Anzahl = 1;
    d->Schusszahl = 10;
    d->ParticipantNumber[0].clear();
    d->ParticipantName[0].clear();
    const QByteArray home = block(PublishXml(*d, sampleHeader()), "\t<HTNr>");
    EXPECT_TRUE(home.startsWith("\t<HTNr></HTNr>\n\t<HTName></HTName>\n\t<HTType></HTType>\n\t<HSerie>0</HSerie>\n"
                                "\t<HTGesamt>0</HTGesamt>\n\t<Ring>0</Ring>\n\t<Type>1</Type>\n"))
        << home.left(200).constData();
    EXPECT_EQ(count(home, "<Ring>"), 15);
}

// The five characters that XML reserves become named entities, Latin-1 characters stay single
// bytes, and everything beyond becomes a decimal reference, such as U+20AC as 8364. The last row
// is a surrogate pair in the QString and must give one reference, 127919, not two.
TEST(PublishXml, ValuesKeepEveryCharacterTyped) {
    struct Case {
        QString text;
        QByteArray written;
    } cases[] = {
        {QStringLiteral("A&B <C> \"D\" 'E'"), "A&amp;B &lt;C&gt; &quot;D&quot; &apos;E&apos;"},
        {QStringLiteral("Caf\u00e9 M\u00fcller"), "Caf\xe9 M\xfcller"},
        {QStringLiteral("5 \u20ac"), "5 &#8364;"},
        {QStringLiteral("\u0141\u00f3d\u017a"), "&#321;\xf3" "d&#378;"},
        {QStringLiteral("\u015ei\u015fli"), "&#350;i&#351;li"},
        {QStringLiteral("\U0001F3AF"), "&#127919;"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(XmlText(c.text), c.written) << qPrintable(c.text);
}

// Reads the document with an independent XML parser, so that a mistake shared by the writer and
// the expected strings in the other tests would still show.
TEST(PublishXml, AnXmlReaderGetsBackWhatWasTyped) {
    const auto d = sampleRecord(1, 10);
    d->Thuisteam = QStringLiteral("\u0141\u00f3d\u017a & \u015ei\u015fli \u20ac <1> \"x\" 'y'");
    d->ParticipantName[100] = QStringLiteral("M\u00fcller");
    const QString path = testsupport::tempDir() + QStringLiteral("/publish.xml");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(PublishXml(*d, sampleHeader()));
    // Closing flushes the buffered bytes; the Python process opens the file by its path and would
    // otherwise find it short or empty.
    f.close();
    QProcess py;
    // The script prints the home team, the first visitor's name and the number of root children,
    // separated by bars. It writes UTF-8 bytes to the raw buffer so that the locale's encoding
    // cannot alter them.
    py.start(QStringLiteral("/usr/bin/python3"),
             {QStringLiteral("-c"),
              QStringLiteral("import sys, xml.etree.ElementTree as E\n"
                             "r = E.parse(sys.argv[1]).getroot()\n"
                             "sys.stdout.buffer.write((r.find('HName').text + '|' + r.find('GTName').text + '|' + "
                             "str(len(r))).encode('utf-8'))"),
              path});
    // Fails when Python did not start as well as when it takes over 20 seconds. A document that
    // does not parse ends the script with a non-zero exit code, and its error text is shown.
    ASSERT_TRUE(py.waitForFinished(20000));
    ASSERT_EQ(py.exitCode(), 0) << py.readAllStandardError().constData();
    // 20 header elements, 5 + 15 * 5 per participant.
    EXPECT_EQ(QString::fromUtf8(py.readAllStandardOutput()), d->Thuisteam + QStringLiteral("|M\u00fcller|") +
                                                                 QString::number(20 + 2 * (5 + 75)));
}

TEST(PublishXml, HeaderTrimsEmailAndComment) {
    // Only space, tab, line feed, vertical tab, form feed and carriage return are trimmed.
    struct Case {
        QString email, comment;
        QByteArray emailLine, commentLine;
    } cases[] = {
        {QStringLiteral(" \t a@b.nl \r\n"), QStringLiteral("\v\f Derby \n"), "\t<Email>a@b.nl</Email>\n",
         "\t<Kommentar>Derby</Kommentar>\n"},
        {QStringLiteral("\u00a0a@b.nl "), QStringLiteral(" Derby\u00a0\u2003\t"), "\t<Email>\xa0" "a@b.nl</Email>\n",
         "\t<Kommentar>Derby\xa0&#8195;</Kommentar>\n"},
    };
    const auto d = sampleRecord(0, 20);
    // The second row has no-break and em spaces next to the text. They must stay, as a byte and as
    // reference 8195, whereas QString::trimmed() would remove them along with the plain blanks.
    for (const Case& c : cases) {
        PublishHeader h = sampleHeader();
        h.email = c.email;
        h.comment = c.comment;
        const QByteArray doc = PublishXml(*d, h);
        EXPECT_TRUE(doc.contains(c.emailLine)) << doc.constData();
        EXPECT_TRUE(doc.contains(c.commentLine)) << doc.constData();
    }
}

TEST(PublishXml, CharactersXmlCannotHoldAreLeftOutAndLineBreaksBecomeBlanks) {
    using namespace std::literals;
    // Each text goes through both encoders. In these rows they differ only at an ampersand, which
    // is &amp; in the document and &#38; in the form. Tab, line feed and carriage return each
    // become one blank, so a CR LF pair gives two.
    struct Case {
        QString typed;
        QByteArray document; // XmlText
        QByteArray form;     // Latin1WithReferences
    } cases[] = {
        {text(u"A\x01" "B\x08" "C\x0b\x0c\x0e\x1f" "D"sv), "ABCD", "ABCD"},
        {text(u"x\0y"sv), "xy", "xy"},
        {text(u"\xfffe" "Kees\xffff"sv), "Kees", "Kees"},
        {QStringLiteral("Jan\tde\nVries\r\nJr"), "Jan de Vries  Jr", "Jan de Vries  Jr"},
        {QStringLiteral("\u00a0Kees\u00a0"), "\xa0Kees\xa0", "\xa0Kees\xa0"},
        {QStringLiteral("\u0141\u00f3d\x02\u017a"), "&#321;\xf3" "d&#378;", "&#321;\xf3" "d&#378;"},
        // A reference typed as text stays text.
        {QStringLiteral("&#65; &#x1;"), "&amp;#65; &amp;#x1;", "&#38;#65; &#38;#x1;"},
        {QStringLiteral("A&B"), "A&amp;B", "A&#38;B"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(XmlText(c.typed), c.document) << qPrintable(c.typed);
        EXPECT_EQ(Latin1WithReferences(c.typed), c.form) << qPrintable(c.typed);
    }
    // What the service sends back decodes to the text as it went out.
    const QString typed = QStringLiteral("&#65; &amp; \u20ac &#38; \u015e");
    // Decoding must go over the text once: "&#65;" goes out as "&#38;#65;" and has to come back as
    // "&#65;", not as the letter A.
    EXPECT_EQ(DecodeLatin1WithReferences(Latin1WithReferences(typed)), typed);
}

TEST(PublishXml, HostileNamesStillGiveAWellFormedDocumentOfOneElementPerLine) {
    using namespace std::literals;
    const auto d = sampleRecord(2, 10);
    d->Thuisteam = QStringLiteral("SV Eendracht\n1");
    d->Bezoekers = text(u"SC\x0bOranje\xffff"sv);
    // The sv suffix keeps the trailing null character in the text; a plain literal would end
    // before it and the case would test nothing.
    d->ParticipantName[0] = text(u"Jan\tde\x01Vries\0"sv);
    d->ParticipantName[101] = QStringLiteral("Ay\u015fe \u00c7elik\r\nKrak\u00f3w\x1f");
    d->ParticipantNumber[1] = text(u"\xfffe" "1001"sv);
    // The typed reference names a character that XML forbids. If its ampersand were not escaped,
    // the parser would reject the whole document.
    d->Klasse = QStringLiteral("&#1;Hoofdklasse\x7f");
    PublishHeader h = sampleHeader();
    h.comment = text(u"\x03" "Derby\tvan het\njaar"sv);
    const QByteArray doc = PublishXml(*d, h);
    const QRegularExpression element(QStringLiteral("^\\t<(\\w+)>[^<>\\n\\t]*</\\1>$"));
    const QList<QByteArray> l = lines(doc);
    for (qsizetype i = 2; i + 1 < l.size(); ++i)
        ASSERT_TRUE(element.match(QString::fromLatin1(l[i])).hasMatch()) << "line " << i << ": " << l[i].constData();
    const ParsedDocument p = parseWithPython(doc);
    ASSERT_TRUE(p.error.isEmpty()) << qPrintable(p.error);
    // Two shooters in each of two teams make four blocks of 5 + 15 * 5 elements; with the 20
    // header elements that is 340.
    EXPECT_EQ(p.elements, 20 + 4 * (5 + 75));
    EXPECT_EQ(p.first.value(QStringLiteral("HName")), QStringLiteral("SV Eendracht 1"));
    EXPECT_EQ(p.first.value(QStringLiteral("GName")), QStringLiteral("SCOranje"));
    EXPECT_EQ(p.first.value(QStringLiteral("HTName")), QStringLiteral("Jan deVries"));
    EXPECT_EQ(p.first.value(QStringLiteral("Klasse")), QStringLiteral("&#1;Hoofdklasse\x7f"));
    EXPECT_EQ(p.first.value(QStringLiteral("Kommentar")), QStringLiteral("Derby van het jaar"));
    EXPECT_TRUE(doc.contains("\t<HTNr>1001</HTNr>\n"));
    EXPECT_TRUE(doc.contains("\t<GTName>Ay&#351;e \xc7" "elik  Krak\xf3w</GTName>\n"));
}

// Chunks: a cut comes only after a shot's five lines, once the held text passes 5,000 characters.
namespace {

// The comment length at which the held text first passes the threshold right after the last
// shot of the document (its one and only chunk test that fires).
int commentLengthForCutAfterLastShot(const CZudData& d) {
    PublishHeader h = sampleHeader();
    h.comment.clear();
    // The root's end tag is written after the last chunk test, so its 7 bytes do not count; the -
    // 1 drops the literal's terminating null.
    const qsizetype withoutRoot = PublishXml(d, h).size() - qsizetype(sizeof "</zud>\n" - 1);
    return int(kPublishChunkThreshold + 1 - withoutRoot);
}

} // namespace

TEST(PublishXmlChunks, ADocumentThatStaysUnderTheThresholdIsOnePiece) {
    const auto d = sampleRecord(1, 10);
    const int cut = commentLengthForCutAfterLastShot(*d);
    // The sample must be well below the threshold without a comment, otherwise the length computed
    // here would be useless for QString.
    ASSERT_GT(cut, 1);
    PublishHeader h = sampleHeader();
    h.comment = QString(cut - 1, QLatin1Char('x')); // 5,000 characters held at the last test: no cut
    const std::vector<QByteArray> chunks = PublishXmlChunks(*d, h);
    ASSERT_EQ(chunks.size(), 1u);
    // The held 5,000 characters are not above the threshold, so the 7 bytes of the root's end tag
    // join the same piece.
    EXPECT_EQ(chunks[0].size(), kPublishChunkThreshold + 7);
    EXPECT_TRUE(chunks[0].endsWith("\t<YDist>0</YDist>\n</zud>\n"));
}

TEST(PublishXmlChunks, ACutAfterTheLastShotLeavesTheRootEndTagAlone) {
    const auto d = sampleRecord(1, 10);
    PublishHeader h = sampleHeader();
    h.comment = QString(commentLengthForCutAfterLastShot(*d), QLatin1Char('x'));
    const std::vector<QByteArray> chunks = PublishXmlChunks(*d, h);
    // One character more than in the test above turns one piece into two, which pins the
    // comparison as strictly greater than.
    ASSERT_EQ(chunks.size(), 2u);
    EXPECT_EQ(chunks[0].size(), kPublishChunkThreshold + 1);
    EXPECT_TRUE(chunks[0].endsWith("</YDist>\n"));
    EXPECT_EQ(chunks[1], "</zud>\n");
}

TEST(PublishXmlChunks, ABigMatchIsCutAfterShotsAndJoinsBackWhole) {
    const auto d = sampleRecord(5, 60);
    const PublishHeader h = sampleHeader();
    const std::vector<QByteArray> chunks = PublishXmlChunks(*d, h);
    ASSERT_GT(chunks.size(), 5u);
    QByteArray joined;
    for (size_t i = 0; i < chunks.size(); ++i) {
        joined += chunks[i];
        // The last piece holds whatever is left after the final cut, so neither the size limits
        // nor the ending of the others apply to it.
        if (i + 1 == chunks.size()) break;
        EXPECT_GT(chunks[i].size(), kPublishChunkThreshold) << i;
        // The overshoot stays small because the size is tested after every shot; at most one
        // shot's lines, or those plus the opening lines of the next participant, are added between
        // two tests.
        EXPECT_LT(chunks[i].size(), kPublishChunkThreshold + 300) << i;
        EXPECT_TRUE(chunks[i].endsWith("</YDist>\n")) << i;
    }
    EXPECT_TRUE(chunks.back().endsWith("</zud>\n"));
    // Nothing may be lost, repeated or added at a cut: the joined pieces equal the document
    // written in one go.
    EXPECT_EQ(joined, PublishXml(*d, h));
}

TEST(PublishXmlChunks, ALongCommentIsCutAfterTheFirstShot) {
    const auto d = sampleRecord(1, 10);
    PublishHeader h = sampleHeader();
    // The header alone is already over the threshold, yet the cut has to wait for the end of the
    // first shot. The comment therefore stays in one piece, together with exactly one Ring line.
    h.comment = QString(6000, QLatin1Char('c'));
    const std::vector<QByteArray> chunks = PublishXmlChunks(*d, h);
    ASSERT_GE(chunks.size(), 2u);
    EXPECT_EQ(count(chunks[0], "<Ring>"), 1);
    EXPECT_TRUE(chunks[0].contains(QByteArray(6000, 'c')));
}
