/*
 * Builds the match as one byte string, which the caller can then hand to WriteFileWhole.
 * ExportText writes the heading, then for each team its name line and one block per used pairing.
 * Texts are turned into single-byte characters before they are padded, because the column widths
 * are counted in bytes.
 */
#include "printing/TextExport.h"

#include "competition/CZudData.h"
#include "platform/AnsiCodePage.h"
#include "platform/SaveWhole.h"
#include "printing/BirthDateText.h"
#include "resources/StringTable.h"

#include <algorithm>

namespace {

const QByteArray kEol = QByteArrayLiteral("\r\n");

// A text longer than the width is kept whole, here and in padLeft, and pushes the rest of its line
// to the right.
QByteArray padRight(QByteArray text, int width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

QByteArray padLeft(const QByteArray& text, int width) {
    return text.size() < width ? QByteArray(width - text.size(), ' ') + text : text;
}

QByteArray number(int value, int width) {
    return padLeft(QByteArray::number(value), width);
}

QByteArray date(const COleDateTime& d) {
    return ExportBytes(d.Format(QStringLiteral("%d.%m.%y")));
}

// "\r\n          %-30s %7d\r\n\r\n" of the team name and its duel wins.
QByteArray teamLine(const QString& name, int wins) {
    return kEol + QByteArray(10, ' ') + padRight(ExportBytes(name), 30) + ' ' + number(wins, 7) + kEol + kEol;
}

// Makes the result line, then a line for reserve and licence and one for targets and birth date,
// each only if it has something to show, and an empty line.
QByteArray shooterLines(const CZudData& d, int s, int seriesCount) {
    const QByteArray reserve = ExportBytes(LoadResString(IDS_RESERVE));
    const CErgebnis& r = d.Results[s];

    QByteArray out = padLeft(ExportBytes(d.ParticipantNumber[s]), 8) + ' ' + padRight(ExportBytes(d.ParticipantName[s]), 30);
    for (int k = 0; k < seriesCount; ++k)
        out += number(r.m_Series[k], 3) + ' ';
    out += ' ' + number(r.m_nTotal, 5) + kEol;

    // Status 0 marks a reserve.
    const bool isReserve = d.ParticipantStatus[s] == 0;
    const bool hasLicence = !d.LicenceNumber[s].isEmpty();
    if (isReserve || hasLicence) {
        // Both branches fill 42 columns, so the licence starts at the same place with or without
        // the reserve text.
        out += isReserve ? padRight(QByteArray(4, ' ') + reserve, 41) + ' ' : QByteArray(42, ' ');
        if (hasLicence)
            out += ExportBytes(LoadResString(IDS_PRINT_LICENCE)) + ' ' + ExportBytes(d.LicenceNumber[s]);
        out += kEol;
    }

    const bool hasTargets = !d.FirstTarget[s].isEmpty() || !d.LastTarget[s].isEmpty();
    const bool hasBirth = HasPrintableBirthDate(d, s);
    if (hasTargets || hasBirth) {
        QByteArray targets;
        if (hasTargets)
            targets = ExportBytes(LoadResString(IDS_TARGET_NUMBERS)) + ' ' + ExportBytes(d.FirstTarget[s]) + " - " +
                      ExportBytes(d.LastTarget[s]);
        // 4 + 38 columns put the birth date below the licence.
        out += QByteArray(4, ' ') + padRight(targets, 38);
        if (hasBirth) out += ExportBytes(LoadResString(IDS_BIRTH_DATE)) + ' ' + date(d.BirthDate[s]);
        out += kEol;
    }
    return out + kEol;
}

} // namespace

QByteArray ExportBytes(const QString& text) {
    return AnsiCodePage::EncodeWithBaseLetters(text);
}

QByteArray ExportText(const CZudData& d, int homeWins, int visitorWins) {
    const int pairings = d.UsedPairings();
    // Only full series of ten get a column, and at most 6: 40 shots give 4 columns, 75 give 6.
    const int seriesCount = std::clamp(d.Schusszahl / 10, 0, 6);
    const QByteArray indent(20, ' ');

    QByteArray out = indent + ExportBytes(d.Klasse + ' ' + d.Poule + ' ' + d.Discipline) + kEol;
    out += indent + ExportBytes(LoadResString(IDS_PRINT_ON)) + ' ' + date(d.Datum) + ' ' +
           ExportBytes(LoadResString(IDS_PRINT_IN)) + ' ' + ExportBytes(d.Locatie) + kEol + kEol;
    out += teamLine(d.Thuisteam, homeWins);
    for (int j = 0; j < pairings; ++j)
        out += shooterLines(d, j, seriesCount);
    out += kEol + teamLine(d.Bezoekers, visitorWins);
    // The visitors' slots start at kTeamSlots, so pairing j is slot j at home and kTeamSlots + j
    // here.
    for (int j = 0; j < pairings; ++j)
        out += shooterLines(d, CZudData::kTeamSlots + j, seriesCount);
    return out;
}

bool WriteFileWhole(const QString& path, const QByteArray& bytes, QString* error) {
    return SaveBytesWhole(path, bytes, error);
}
