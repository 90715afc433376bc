#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace pefixture {

// A minimal 32-bit Windows program file: headers, one ".text" section and, when versionRecord is
// not empty, a ".rsrc" section whose resource directory holds it as the version resource.
QByteArray programFile(const QByteArray& versionRecord);

// A version record with the given strings in table 040704b0 (or the given language) and the
// file version 4.3.0.4 in its fixed information.
QByteArray versionRecord(const QList<QPair<QString, QString>>& strings, quint16 language = 1031);

} // namespace pefixture
