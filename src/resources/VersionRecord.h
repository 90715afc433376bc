#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

// Writer of a version record in the VS_VERSIONINFO layout (fixed file information, one string
// table, the translation) and of the resource directory that holds it, as a Windows program
// file carries it in its resource section.
struct VersionRecordInfo {
    quint16 fileVersion[4] = {0, 0, 0, 0};
    quint16 productVersion[4] = {0, 0, 0, 0};
    quint16 language = 1031;
    quint16 codePage = 1200;
    QList<QPair<QString, QString>> strings; // name, value, in this order
};

QByteArray BuildVersionRecord(const VersionRecordInfo& info);

// A resource section whose only entry is `data` as resource type/name/language. Data addresses
// in the directory are relative addresses, counted from `sectionRva`.
QByteArray BuildResourceSection(quint16 type, quint16 name, quint16 language, const QByteArray& data,
                                quint32 sectionRva);

inline constexpr quint16 kResourceTypeVersion = 16;
