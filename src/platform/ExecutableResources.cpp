/*
 * Finds the version resource in a PE or ELF program file and looks values up in the tree it holds.
 * VersionInfoSize and GetFileVersionInfo each map the file through withVersion, where
 * locateVersion picks a section finder by the file's first bytes and then walks the resource
 * directory to the version data. QueryValue needs no file: it parses a block already in memory
 * with readNode, going down one key at a time. Both paths read their numbers through Bytes, which
 * turns a read outside its range into a failure flag.
 */
#include "platform/ExecutableResources.h"

#include <QFile>
#include <QtEndian>
#include <cstring>

namespace {

constexpr quint16 kResourceTypeVersion = 16;

// Bounds-checked little-endian reads from a byte range; every read outside gives ok = false.
struct Bytes {
    const uchar* data = nullptr;
    quint64 size = 0;
    // Stays false after the first failed read, which itself gives 0, so callers can read several
    // fields and test once.
    bool ok = true;

    // Subtracting from size, once offset is known not to exceed it, cannot wrap the way offset + n
    // could.
    bool has(quint64 offset, quint64 n) const { return offset <= size && n <= size - offset; }
    quint16 u16(quint64 offset) {
        if (!has(offset, 2)) return ok = false, 0;
        return qFromLittleEndian<quint16>(data + offset);
    }
    quint32 u32(quint64 offset) {
        if (!has(offset, 4)) return ok = false, 0;
        return qFromLittleEndian<quint32>(data + offset);
    }
    quint64 u64(quint64 offset) {
        if (!has(offset, 8)) return ok = false, 0;
        return qFromLittleEndian<quint64>(data + offset);
    }
};

// Where the resource section lies in the file and which relative address its start has.
struct Section {
    quint64 offset = 0;
    quint64 size = 0;
    quint32 rva = 0;
    bool found = false;
};

// Follows the PE headers to the resource data directory, then looks for the section whose raw data
// holds that address.
Section findPeResources(Bytes& f) {
    Section s;
    const quint32 pe = f.u32(0x3C);
    if (!f.ok || f.u32(pe) != 0x00004550) // "PE\0\0"
        return s;
    const quint64 coff = pe + 4;
    const quint16 sections = f.u16(coff + 2);
    const quint16 optionalSize = f.u16(coff + 16);
    const quint64 opt = coff + 20;
    const quint16 magic = f.u16(opt);
    // The data directories start 112 bytes into a PE32+ optional header (magic 0x20B) and 96 bytes
    // into a PE32 one, with their count just before them. Resources have index 2, so at least
    // three must exist.
    const quint64 dirs = opt + (magic == 0x20B ? 112 : 96);
    const quint32 count = f.u32(dirs - 4);
    if (!f.ok || (magic != 0x10B && magic != 0x20B) || count < 3) return s;
    const quint32 rva = f.u32(dirs + 2 * 8);
    const quint32 size = f.u32(dirs + 2 * 8 + 4);
    if (!f.ok || rva == 0 || size == 0) return s;
    const quint64 table = opt + optionalSize;
    for (quint16 i = 0; i < sections && f.ok; ++i) {
        const quint64 h = table + quint64(i) * 40;
        const quint32 va = f.u32(h + 12);
        const quint32 rawSize = f.u32(h + 16);
        const quint32 raw = f.u32(h + 20);
        // Turns the address into a file offset: with va 0x3000, rawSize 0x800, raw 0x1200 and rva
        // 0x3100, the offset is 0x1300 and 0x700 bytes remain.
        if (f.ok && rva >= va && rva - va < rawSize) {
            s.offset = raw + quint64(rva - va);
            s.size = rawSize - (rva - va);
            s.rva = rva;
            s.found = f.has(s.offset, s.size);
            return s;
        }
    }
    return s;
}

Section findElfResources(Bytes& f) {
    Section s;
    const bool wide = f.data[4] == 2;
    if (f.data[5] != 1) // little-endian only
        return s;
    const quint64 shoff = wide ? f.u64(0x28) : f.u32(0x20);
    const quint16 entSize = f.u16(wide ? 0x3A : 0x2E);
    const quint16 count = f.u16(wide ? 0x3C : 0x30);
    const quint16 names = f.u16(wide ? 0x3E : 0x32);
    // The name table's index must be that of an existing section, and an entry must be large
    // enough for the fields read below.
    if (!f.ok || names >= count || entSize < (wide ? 64 : 40)) return s;
    auto header = [&](quint16 i) { return shoff + quint64(i) * entSize; };
    auto offsetOf = [&](quint64 h) { return wide ? f.u64(h + 24) : f.u32(h + 16); };
    auto sizeOf = [&](quint64 h) { return wide ? f.u64(h + 32) : f.u32(h + 20); };
    const quint64 strtab = offsetOf(header(names));
    const quint64 strsize = sizeOf(header(names));
    // The memcmp below reads this table directly, not through Bytes, so the whole table must lie
    // inside the file.
    if (!f.ok || !f.has(strtab, strsize)) return s;
    for (quint16 i = 0; i < count && f.ok; ++i) {
        const quint64 h = header(i);
        const quint32 name = f.u32(h);
        static const char kName[] = ".rsrc";
        // sizeof kName is 6 because it counts the terminating zero, so a longer name such as
        // ".rsrc2" does not match.
        if (!f.ok || name >= strsize || strsize - name < sizeof kName) continue;
        if (std::memcmp(f.data + strtab + name, kName, sizeof kName) != 0) continue;
        s.offset = offsetOf(h);
        s.size = sizeOf(h);
        s.rva = 0; // the directory's addresses count from the section start
        s.found = f.ok && f.has(s.offset, s.size);
        return s;
    }
    return s;
}

// The first entry of a directory with the given id (any id when id is 0); its target offset.
bool directoryEntry(Bytes& r, quint32 dir, quint16 id, quint32* target) {
    const quint16 named = r.u16(dir + 12);
    const quint16 ids = r.u16(dir + 14);
    for (quint32 i = 0; r.ok && i < quint32(named) + ids; ++i) {
        const quint32 e = dir + 16 + i * 8;
        const quint32 name = r.u32(e);
        // A set high bit marks an entry named by a string, which cannot match a numeric id.
        if (id != 0 && ((name & 0x80000000u) || name != id)) continue;
        *target = r.u32(e + 4);
        return r.ok;
    }
    return false;
}

// The version resource's bytes inside the mapped file; null when there is none.
const uchar* locateVersion(const uchar* data, quint64 fileSize, quint32* size) {
    Bytes f{data, fileSize};
    Section sec;
    if (fileSize >= 0x40 && data[0] == 'M' && data[1] == 'Z')
        sec = findPeResources(f);
    else if (fileSize >= 0x34 && std::memcmp(data,
                                             "\x7f"
                                             "ELF",
                                             4) == 0)
        sec = findElfResources(f);
    if (!sec.found) return nullptr;
    Bytes r{data + sec.offset, sec.size};
    quint32 t = 0;
    // The directory has three levels: type, name and language. A target with its high bit set is
    // another directory, otherwise a data entry, so the first two steps need the bit and the last
    // must not have it. The first name and first language win.
    if (!directoryEntry(r, 0, kResourceTypeVersion, &t) || !(t & 0x80000000u)) return nullptr;
    if (!directoryEntry(r, t & 0x7FFFFFFFu, 0, &t) || !(t & 0x80000000u)) return nullptr;
    if (!directoryEntry(r, t & 0x7FFFFFFFu, 0, &t) || (t & 0x80000000u)) return nullptr;
    const quint32 rva = r.u32(t);
    const quint32 len = r.u32(t + 4);
    // The data entry holds an address, not a section offset: with sec.rva 0x3000 and rva 0x3058
    // the bytes start at 0x58.
    if (!r.ok || rva < sec.rva || !r.has(rva - sec.rva, len) || len == 0) return nullptr;
    *size = len;
    return r.data + (rva - sec.rva);
}

// Maps the file and hands the version bytes to fn; false when there are none.
template <typename Fn> bool withVersion(const QString& path, Fn fn) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const qint64 n = file.size();
    uchar* map = n > 0 ? file.map(0, n) : nullptr;
    if (!map) return false;
    quint32 size = 0;
    const uchar* v = locateVersion(map, quint64(n), &size);
    // v points into the mapping, so fn must copy what it wants to keep; after unmap v is only
    // compared with null.
    if (v) fn(v, size);
    file.unmap(map);
    return v != nullptr;
}

quint32 align4(quint32 v) {
    return (v + 3) & ~3u;
}

// One node of the version tree: [start, end) and where its value and children begin.
struct Node {
    quint32 start = 0, end = 0;
    quint16 valueLength = 0, type = 0;
    QString key;
    quint32 value = 0, children = 0;
};

// A node is three 16-bit numbers (length, value length, type), a zero-terminated UTF-16 key, the
// value and the children, the last two aligned to 4 bytes from the block's start.
bool readNode(Bytes& b, quint32 at, quint32 limit, Node* n) {
    const quint16 length = b.u16(at);
    // Refusing lengths below 6 also guarantees that a child ends after it starts, so the loop in
    // QueryValue advances.
    if (!b.ok || length < 6 || at + length > limit) return false;
    n->start = at;
    n->end = at + length;
    n->valueLength = b.u16(at + 2);
    n->type = b.u16(at + 4);
    n->key.clear();
    quint32 p = at + 6;
    for (;; p += 2) {
        if (p + 2 > n->end) return false;
        const quint16 ch = b.u16(p);
        if (ch == 0) break;
        n->key.append(QChar(ch));
    }
    // For the key "FileVersion" in a node at 0, the zero lies at 6 + 22 = 28 and the value starts
    // at align4(30) = 32.
    n->value = align4(p + 2);
    // Text values give their length in 16-bit units, others in bytes.
    const quint32 valueBytes = n->type == 1 ? quint32(n->valueLength) * 2 : n->valueLength;
    n->children = align4(n->value + valueBytes);
    // Without these limits, padding after the key could put value past end and make the value's
    // size in QueryValue negative.
    if (n->value > n->end) n->value = n->end;
    if (n->children > n->end) n->children = n->end;
    return b.ok;
}

} // namespace

namespace ExecutableResources {

quint32 VersionInfoSize(const QString& path) {
    quint32 result = 0;
    withVersion(path, [&](const uchar*, quint32 size) { result = size; });
    return result;
}

bool GetFileVersionInfo(const QString& path, quint32 size, char* buffer) {
    // A buffer smaller than the block gets only the block's beginning, and the result is still
    // true.
    return withVersion(path, [&](const uchar* v, quint32 n) { std::memcpy(buffer, v, qMin(n, size)); });
}

bool QueryValue(const char* block, quint32 size, const QString& subBlock, QByteArray* value, bool* isText) {
    Bytes b{reinterpret_cast<const uchar*>(block), size};
    Node node;
    if (!readNode(b, 0, size, &node)) return false;
    // Empty parts are dropped, so "\" leaves no keys and the search stays at the root.
    const QStringList parts = subBlock.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        bool found = false;
        Node child;
        for (quint32 at = node.children; at + 6 <= node.end; at = align4(child.end)) {
            if (!readNode(b, at, node.end, &child)) return false;
            if (child.key.compare(part, Qt::CaseInsensitive) == 0) {
                found = true;
                break;
            }
        }
        if (!found) return false;
        node = child;
    }
    quint32 valueEnd =
        node.type == 1 ? node.value + quint32(node.valueLength) * 2 : node.value + node.valueLength;
    valueEnd = qMin(valueEnd, node.end);
    if (parts.isEmpty()) {
        // The root's value is the fixed file information: all of its 52 bytes inside the node,
        // starting with its signature.
        if (node.valueLength < 52 || valueEnd - node.value < 52 || b.u32(node.value) != 0xFEEF04BD)
            return false;
    }
    *value = QByteArray(block + node.value, int(valueEnd - node.value));
    *isText = node.type == 1;
    return b.ok;
}

} // namespace ExecutableResources
