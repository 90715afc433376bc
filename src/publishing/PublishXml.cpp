/*
 * Turns a competition record into the XML text of an upload, already cut into chunks.
 * PublishXmlChunks writes the header lines, then the home participants, then the visitors, through
 * a Writer that holds text back until a shot is complete and the threshold is passed. Text values
 * go through encode, which cleans them before escaping, so markup stays intact and every byte fits
 * ISO-8859-1. The same encoder with other settings serves the plain form values, and
 * DecodeLatin1WithReferences reverses that form.
 */
#include "publishing/PublishXml.h"

#include "competition/CZudData.h"

#include <QRegularExpression>
#include <algorithm>

namespace {

bool allowedInXml(char32_t c) {
    return c >= 0x20 ? c != 0xFFFE && c != 0xFFFF : c == '\t' || c == '\n' || c == '\r';
}

// With entities the five XML characters are escaped; without them only "&" is, as a number. Either
// way é (U+00E9) stays one byte and € (U+20AC) becomes "&#8364;".
void appendCharacter(QByteArray& out, char32_t c, bool entities) {
    if (!entities && c == '&') {
        out += "&#38;";
        return;
    }
    if (entities) {
        switch (c) {
        case '&': out += "&amp;"; return;
        case '<': out += "&lt;"; return;
        case '>': out += "&gt;"; return;
        case '"': out += "&quot;"; return;
        case '\'': out += "&apos;"; return;
        default: break;
        }
    }
    if (c <= 0xFF)
        out += char(c);
    else
        out += "&#" + QByteArray::number(uint(c)) + ';';
}

QByteArray encode(const QString& text, bool entities) {
    QByteArray out;
    out.reserve(text.size());
    // Going by code points keeps a surrogate pair together: U+1F3AF gives the one reference
    // "&#127919;", not two halves.
    for (char32_t c : CleanPublishText(text).toUcs4())
        appendCharacter(out, c, entities);
    return out;
}

// Collects lines in m_held and moves them to the caller's vector on flush; that vector must
// outlive the writer.
class Writer {
public:
    explicit Writer(std::vector<QByteArray>& chunks) : m_chunks(chunks) {}

    // Writes the value as it is, so anything but digits must come through text(), which escapes
    // it.
    void line(const QByteArray& element, const QByteArray& value) {
        m_held += '\t';
        m_held += '<';
        m_held += element;
        m_held += '>';
        m_held += value;
        m_held += "</";
        m_held += element;
        m_held += ">\n";
    }
    void text(const QByteArray& element, const QString& value) { line(element, XmlText(value)); }
    void number(const QByteArray& element, long long value) { line(element, QByteArray::number(value)); }
    void raw(const char* text) { m_held += text; }

    void chunkTest() {
        // Exactly 5,000 bytes still stay together. The test runs only after a shot, so a chunk can
        // grow well past the threshold while header or series lines are written.
        if (m_held.size() > kPublishChunkThreshold) flush();
    }
    void flush() {
        m_chunks.push_back(m_held);
        m_held.clear();
    }

private:
    std::vector<QByteArray>& m_chunks;
    QByteArray m_held;
};

QString dateTimeText(const COleDateTime& t) {
    return t.Format(QStringLiteral("%d.%m.%Y %H:%M:%S"));
}

// The five lines of a shot are written before the test, so a cut never falls inside one.
void writeShot(Writer& w, const CSchuss& shot) {
    w.number("Ring", shot.m_wValue);
    w.number("Type", shot.m_wState);
    w.number("Scheibe", shot.m_wTargetType);
    w.number("XDist", shot.m_nX);
    w.number("YDist", shot.m_nY);
    w.chunkTest();
}

// slot indexes the record's arrays directly; home only picks the letter, so the caller must pass a
// matching pair.
void writeParticipant(Writer& w, const CZudData& data, int slot, bool home) {
    // Element names: the team's letter before the rest.
    const QByteArray p = home ? "H" : "G";
    auto name = [&p](const char* rest) { return p + rest; };
    // The record's count is clamped to the array size, so the loops below stay inside it.
    const int shots = std::clamp<int>(data.Schusszahl, 0, CErgebnis::kShots);
    // Rounded up to whole series of ten: 40 shots give 4 series, 45 give 5.
    const int series = std::min<int>((shots + 9) / 10, CErgebnis::kSeries);
    const CErgebnis& r = data.Results[slot];
    w.text(name("TNr"), data.ParticipantNumber[slot]);
    w.text(name("TName"), data.ParticipantName[slot]);
    w.text(name("TType"), data.GetStatusText(slot));
    for (int s = 0; s < series; ++s)
        w.number(name("Serie"), r.m_Series[s]);
    w.number(name("TGesamt"), r.m_nTotal);
    for (int i = 0; i < shots; ++i)
        writeShot(w, r.m_Shots[i]);
    // These go out in full, whatever the shot count says.
    for (const CSchuss& shot : r.m_ShootOff)
        writeShot(w, shot);
}

} // namespace

QString CleanPublishText(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (char32_t c : text.toUcs4()) {
        if (!allowedInXml(c)) continue;
        if (c == '\t' || c == '\n' || c == '\r') c = ' ';
        out += QString::fromUcs4(&c, 1);
    }
    return out;
}

QString TrimPublishBlanks(const QString& s) {
    qsizetype b = 0, e = s.size();
    auto blank = [](QChar c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); };
    // A text of blanks only moves b up to e, which gives an empty result.
    while (b < e && blank(s[b]))
        ++b;
    while (e > b && blank(s[e - 1]))
        --e;
    return s.mid(b, e - b);
}

QByteArray XmlText(const QString& text) {
    return encode(text, true);
}

// Because "&" is escaped too, a typed "&#65;" goes out as "&#38;#65;" and decodes to "&#65;"
// again, not to "A".
QByteArray Latin1WithReferences(const QString& text) {
    return encode(text, false);
}

QString DecodeLatin1WithReferences(const QByteArray& bytes) {
    const QString text = QString::fromLatin1(bytes);
    // The digit limits keep each number within what toUInt can hold.
    static const QRegularExpression ref(QStringLiteral("&#(?:([0-9]{1,7})|[xX]([0-9A-Fa-f]{1,6}));"));
    QString out;
    qsizetype from = 0;
    for (auto it = ref.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        bool ok = false;
        const uint code = m.capturedLength(1) ? m.captured(1).toUInt(&ok, 10) : m.captured(2).toUInt(&ok, 16);
        // Zero, surrogates and numbers beyond Unicode are no characters. As from does not move,
        // such a reference is later copied as the text it was.
        if (!ok || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) continue;
        out += QStringView(text).mid(from, m.capturedStart() - from);
        const char32_t c = code;
        out += QString::fromUcs4(&c, 1);
        // Decoded characters are not scanned again, so a decoded "&" cannot start a second
        // reference.
        from = m.capturedEnd();
    }
    out += QStringView(text).mid(from);
    return out;
}

std::vector<QByteArray> PublishXmlChunks(const CZudData& data, const PublishHeader& h) {
    std::vector<QByteArray> chunks;
    Writer w(chunks);
    w.raw("<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\n<zud>\n");
    w.text("ShowIndex", h.showIndex ? QStringLiteral("1") : QStringLiteral("0"));
    w.text("Language", h.language);
    w.text("Version", h.version);
    w.text("SDat", dateTimeText(h.uploadTime));
    w.text("TDat", dateTimeText(data.ReferenceDate));
    w.text("BisDat", QString::asprintf("%02d.%02d.%04d", h.endDate.GetDay(), h.endDate.GetMonth(),
                                       h.endDate.GetYear()));
    // Cleaned before trimming: a control character in front of a blank would stop the trim, and
    // its later removal would leave that blank at the start. The second cleaning inside text()
    // changes nothing.
    w.text("Email", TrimPublishBlanks(CleanPublishText(h.email)));
    w.text("Kommentar", TrimPublishBlanks(CleanPublishText(h.comment)));
    w.number("Anzahl", data.Anzahl);
    w.number("SchussAnzahl", data.Schusszahl);
    w.text("Zehntelwertung", QStringLiteral("0"));
    w.text("Klasse", data.Klasse);
    w.text("Gruppe", data.Poule);
    w.text("Runde", data.Discipline);
    w.text("Ort", data.Locatie);
    w.text("Datum", data.Datum.Format(QStringLiteral("%d.%m.%Y")));
    w.text("HName", data.Thuisteam);
    w.text("GName", data.Bezoekers);
    w.number("HGesamt", h.homeWins);
    w.number("GGesamt", h.visitorWins);
    const int pairings = data.UsedPairings();
    for (int i = 0; i < pairings; ++i)
        writeParticipant(w, data, i, true);
    // The visitors' slots start at kTeamSlots, after all home slots, however few pairings are
    // used.
    for (int i = 0; i < pairings; ++i)
        writeParticipant(w, data, CZudData::kTeamSlots + i, false);
    w.raw("</zud>\n");
    // Unconditional, so there is at least one chunk even when no shot was written.
    w.flush();
    return chunks;
}

QByteArray PublishXml(const CZudData& data, const PublishHeader& header) {
    QByteArray all;
    for (const QByteArray& c : PublishXmlChunks(data, header))
        all += c;
    return all;
}
