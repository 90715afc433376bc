/*
 * Builds the record and header that publishing tests start from, and takes the produced text apart
 * again for comparison. sampleRecord fills both teams by a fixed rule, so expected values can be
 * worked out from a slot number. On the reading side, lines and count look at raw bytes, while
 * parseWithPython passes the text to a separate XML parser, so that a mistake shared by the
 * program's own writer and reader would still show.
 */
#pragma once

// Competitions to publish, and readers of the published text.

#include "competition/CZudData.h"
#include "publishing/PublishXml.h"
#include "support/TestSupport.h"

#include <QByteArray>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QProcess>
#include <QVariant>
#include <memory>
#include <ostream>
#include <string_view>

// GoogleTest finds these two printers by the argument's type. QByteArray and QString live in the
// global namespace, so the functions must stay outside publishing_test.
inline void PrintTo(const QByteArray& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace publishing_test {

// Two teams of `anzahl` shooters with `shots` shots each; slot s scores 100 - (s % 7) tenths per shot.
inline std::unique_ptr<CZudData> sampleRecord(int anzahl, int shots) {
    auto d = std::make_unique<CZudData>();
    d->Anzahl = anzahl;
    d->Schusszahl = shots;
    d->Thuisteam = QStringLiteral("SV Eendracht");
    d->Bezoekers = QStringLiteral("SC Oranje");
    d->Klasse = QStringLiteral("Hoofdklasse");
    d->Poule = QStringLiteral("A");
    d->Discipline = QStringLiteral("3");
    d->Locatie = QStringLiteral("Utrecht");
    d->Datum = COleDateTime(2024, 3, 9, 0, 0, 0);
    d->ReferenceDate = COleDateTime(2024, 3, 9, 19, 30, 5);
    for (int team = 0; team < 2; ++team)
        for (int i = 0; i < anzahl; ++i) {
            // The visitors start at slot kTeamSlots however few shooters there are; the slots
            // between anzahl and kTeamSlots are not filled here.
            const int s = team * CZudData::kTeamSlots + i;
            d->ParticipantName[s] = QStringLiteral("Schutter %1").arg(s);
            d->ParticipantNumber[s] = QString::number(1000 + s);
            d->ParticipantStatus[s] = 0;
            CErgebnis& r = d->Results[s];
            r.SetShotCount(shots);
            for (int k = 0; k < shots; ++k) {
                CSchuss shot;
                // Slot 0 shoots 100s, slot 6 shoots 94s and slot 7 shoots 100s again, so
                // neighbouring shooters of a team differ.
                shot.SetValue(std::uint16_t(100 - (s % 7)));
                shot.m_wState = SHOT_MEASURED;
                shot.m_wTargetType = 2;
                shot.m_nX = 10 * k - s;
                shot.m_nY = -5 * k;
                r.SetShot(k, shot);
            }
            // Called once the last shot is set, so that it works on the full series.
            r.Recompute();
        }
    return d;
}

// The end date lies 30 days after the upload date: 10 March plus 30 days is 9 April. The
// single-digit hour, minute and second show whether the writer pads with zeros.
inline PublishHeader sampleHeader() {
    PublishHeader h;
    h.showIndex = true;
    h.language = QStringLiteral("Dutch");
    h.version = QStringLiteral("4.30");
    h.uploadTime = COleDateTime(2024, 3, 10, 8, 5, 9);
    h.endDate = COleDateTime(2024, 4, 9, 0, 0, 0);
    h.email = QStringLiteral("secretaris@example.org");
    h.comment = QStringLiteral("Thuiswedstrijd");
    h.homeWins = 3;
    h.visitorWins = 2;
    return h;
}

// The lines of a document without their line feeds (the text must end with one).
inline QList<QByteArray> lines(const QByteArray& doc) {
    QList<QByteArray> l = doc.split('\n');
    // Only one empty piece is dropped: "a\n" gives one line, while "a\n\n" gives "a" and an empty
    // line, so a stray blank line stays visible.
    if (!l.isEmpty() && l.back().isEmpty()) l.pop_back();
    return l;
}

inline int count(const QByteArray& doc, const QByteArray& what) {
    return int(doc.count(what));
}

// A document as an XML parser of its own (Python's) reads it: the number of elements below the
// root and the text of the first element of each name. `error` holds the parser's complaint.
struct ParsedDocument {
    QString error;
    int elements = 0;
    QMap<QString, QString> first;
};

// Each call overwrites the same file in the test's temporary directory. On failure error is set
// and the other members keep their defaults, so callers check error first.
inline ParsedDocument parseWithPython(const QByteArray& doc) {
    ParsedDocument out;
    const QString path = testsupport::tempDir() + QStringLiteral("/parsed.xml");
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(doc) != doc.size()) {
        out.error = QStringLiteral("cannot write ") + path;
        return out;
    }
    // Closing writes out buffered data before the other process opens the file.
    f.close();
    QProcess py;
    py.start(QStringLiteral("/usr/bin/python3"),
             {QStringLiteral("-c"),
              QStringLiteral("import sys, json, xml.etree.ElementTree as E\n"
                             "r = E.parse(sys.argv[1]).getroot()\n"
                             "first = {}\n"
                             "for e in r: first.setdefault(e.tag, e.text or '')\n"
                             "sys.stdout.write(json.dumps({'elements': len(r), 'first': first}))\n"),
              path});
    // Malformed XML ends the script with an exception, hence a nonzero exit code and a message on
    // standard error. A timeout may leave that output empty, so a fixed text stands in and error
    // is not empty.
    if (!py.waitForFinished(20000) || py.exitCode() != 0) {
        out.error = QString::fromUtf8(py.readAllStandardError()).trimmed();
        if (out.error.isEmpty()) out.error = QStringLiteral("python did not finish");
        return out;
    }
    const QJsonObject o = QJsonDocument::fromJson(py.readAllStandardOutput()).object();
    out.elements = o.value(QStringLiteral("elements")).toInt();
    const QVariantMap first = o.value(QStringLiteral("first")).toObject().toVariantMap();
    for (auto it = first.begin(); it != first.end(); ++it)
        out.first.insert(it.key(), it.value().toString());
    return out;
}

// A text as written, NULs included: text(u"a\0b"sv).
inline QString text(std::u16string_view v) {
    // QChar is one 16-bit unit like char16_t, and the explicit size carries the copy past a NUL.
    return QString(reinterpret_cast<const QChar*>(v.data()), qsizetype(v.size()));
}

} // namespace publishing_test
