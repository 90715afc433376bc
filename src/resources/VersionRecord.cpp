#include "resources/VersionRecord.h"

#include <QtEndian>

namespace {

void put16(QByteArray& b, quint16 v) {
    char c[2];
    qToLittleEndian(v, c);
    b.append(c, 2);
}

void put32(QByteArray& b, quint32 v) {
    char c[4];
    qToLittleEndian(v, c);
    b.append(c, 4);
}

void putText(QByteArray& b, const QString& s) {
    for (const QChar ch : s)
        put16(b, ch.unicode());
    put16(b, 0);
}

void align4(QByteArray& b) {
    while (b.size() % 4)
        b.append('\0');
}

// One node of the tree: length, value length, type, key, value, children, each part on a
// 4-byte boundary; the length is patched in once the node is complete.
struct Node {
    QString key;
    quint16 type = 1; // 1 text, 0 binary
    QByteArray value;
    quint16 valueLength = 0; // in characters for text, bytes for binary
    QList<Node> children;
};

QByteArray write(const Node& n) {
    QByteArray b;
    put16(b, 0);
    put16(b, n.valueLength);
    put16(b, n.type);
    putText(b, n.key);
    align4(b);
    b.append(n.value);
    for (const Node& c : n.children) {
        align4(b);
        b.append(write(c));
    }
    qToLittleEndian<quint16>(quint16(b.size()), b.data());
    return b;
}

quint32 high(const quint16 v[4]) {
    return quint32(v[0]) << 16 | v[1];
}
quint32 low(const quint16 v[4]) {
    return quint32(v[2]) << 16 | v[3];
}

} // namespace

QByteArray BuildVersionRecord(const VersionRecordInfo& info) {
    Node root;
    root.key = QStringLiteral("VS_VERSION_INFO");
    root.type = 0;
    QByteArray& fixed = root.value;
    put32(fixed, 0xFEEF04BD); // signature
    put32(fixed, 0x00010000); // structure version
    put32(fixed, high(info.fileVersion));
    put32(fixed, low(info.fileVersion));
    put32(fixed, high(info.productVersion));
    put32(fixed, low(info.productVersion));
    put32(fixed, 0x3F); // flags mask
    put32(fixed, 0);    // flags
    put32(fixed, 0);    // OS: unknown
    put32(fixed, 1);    // file type: application
    put32(fixed, 0);    // subtype
    put32(fixed, 0);    // date, high
    put32(fixed, 0);    // date, low
    root.valueLength = quint16(fixed.size());

    Node table;
    table.key = QStringLiteral("%1%2")
                    .arg(info.language, 4, 16, QLatin1Char('0'))
                    .arg(info.codePage, 4, 16, QLatin1Char('0'));
    for (const auto& [name, text] : info.strings) {
        Node s;
        s.key = name;
        putText(s.value, text);
        s.valueLength = quint16(text.size() + 1);
        table.children.append(s);
    }
    Node stringInfo;
    stringInfo.key = QStringLiteral("StringFileInfo");
    stringInfo.children.append(table);

    Node translation;
    translation.key = QStringLiteral("Translation");
    translation.type = 0;
    put16(translation.value, info.language);
    put16(translation.value, info.codePage);
    translation.valueLength = 4;
    Node varInfo;
    varInfo.key = QStringLiteral("VarFileInfo");
    varInfo.children.append(translation);

    root.children = {stringInfo, varInfo};
    return write(root);
}

QByteArray BuildResourceSection(quint16 type, quint16 name, quint16 language, const QByteArray& data,
                                quint32 sectionRva) {
    // Three directory levels (type, name, language) of one id entry each, then the data entry.
    QByteArray b;
    auto directory = [&b](quint16 id, quint32 next, bool subdirectory) {
        put32(b, 0); // characteristics
        put32(b, 0); // time stamp
        put16(b, 0); // major version
        put16(b, 0); // minor version
        put16(b, 0); // named entries
        put16(b, 1); // id entries
        put32(b, id);
        put32(b, subdirectory ? (next | 0x80000000u) : next);
    };
    const quint32 dirSize = 24;
    directory(type, dirSize, true);
    directory(name, 2 * dirSize, true);
    directory(language, 3 * dirSize, false);
    const quint32 dataOffset = 3 * dirSize + 16;
    put32(b, sectionRva + dataOffset);
    put32(b, quint32(data.size()));
    put32(b, 0); // code page
    put32(b, 0); // reserved
    b.append(data);
    align4(b);
    return b;
}
