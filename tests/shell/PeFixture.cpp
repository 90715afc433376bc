/*
 * Builds the bytes of small Windows program files in memory, so that version-reading tests need no
 * real executable. versionRecord turns strings and fixed numbers into a record, and programFile
 * lays such a record into a resource section behind the headers. Offsets are computed by hand into
 * a zero-filled buffer, so header fields that are not set stay 0.
 */
#include "shell/PeFixture.h"

#include "resources/VersionRecord.h"

#include <QtEndian>

namespace pefixture {

namespace {

void set16(QByteArray& b, int at, quint16 v) {
    qToLittleEndian(v, b.data() + at);
}
void set32(QByteArray& b, int at, quint32 v) {
    qToLittleEndian(v, b.data() + at);
}
void setName(QByteArray& b, int at, const char* name) {
    for (int i = 0; name[i]; ++i)
        b[at + i] = name[i];
}

} // namespace

QByteArray programFile(const QByteArray& versionRecord) {
    const quint32 rsrcRva = 0x2000;
    const QByteArray rsrc = versionRecord.isEmpty()
                                ? QByteArray()
                                : BuildResourceSection(kResourceTypeVersion, 1, 1031, versionRecord, rsrcRva);
    const int sections = rsrc.isEmpty() ? 1 : 2;
    QByteArray f(0x400, '\0');
    f[0] = 'M';
    f[1] = 'Z';
    set32(f, 0x3C, 0x80); // e_lfanew
    setName(f, 0x80, "PE");
    const int coff = 0x84;
    set16(f, coff, 0x14C); // i386
    set16(f, coff + 2, quint16(sections));
    set16(f, coff + 16, 224); // optional header size
    const int opt = coff + 20;
    set16(f, opt, 0x10B);   // PE32
    set32(f, opt + 92, 16); // data directories
    if (!rsrc.isEmpty()) {
        // Directory entries are 8 bytes, so entry 2, the resource table, lies 16 bytes into the
        // list. Its address must equal the one given to BuildResourceSection and the one in the
        // section header.
        set32(f, opt + 96 + 16, rsrcRva);
        set32(f, opt + 96 + 20, quint32(rsrc.size()));
    }
    const int table = opt + 224;
    setName(f, table, ".text");
    set32(f, table + 8, 0x10); // virtual size
    set32(f, table + 12, 0x1000);
    set32(f, table + 16, 0x200); // raw size
    set32(f, table + 20, 0x200); // raw offset
    if (!rsrc.isEmpty()) {
        setName(f, table + 40, ".rsrc");
        set32(f, table + 48, quint32(rsrc.size()));
        set32(f, table + 52, rsrcRva);
        set32(f, table + 56, quint32(rsrc.size()));
        // The buffer is still 0x400 bytes long here, so the section appended next starts at
        // exactly this offset.
        set32(f, table + 60, 0x400);
        f.append(rsrc);
    }
    return f;
}

QByteArray versionRecord(const QList<QPair<QString, QString>>& strings, quint16 language) {
    VersionRecordInfo info;
    const quint16 v[4] = {4, 3, 0, 4};
    for (int i = 0; i < 4; ++i) {
        info.fileVersion[i] = v[i];
        info.productVersion[i] = quint16(v[i] + 1);
    }
    info.language = language;
    info.strings = strings;
    return BuildVersionRecord(info);
}

} // namespace pefixture
