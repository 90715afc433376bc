#include "platform/CompoundFile.h"

#include "platform/CompoundFileLibrary.h"

// Built with QT_NO_KEYWORDS (see CMakeLists.txt): glib headers use "signals" as an identifier.
#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-memory.h>
#include <gsf/gsf-utils.h>

#include <cstring>
#include <mutex>
#include <vector>

namespace {

void initGsf() {
    static std::once_flag once;
    std::call_once(once, [] { gsf_init(); });
}

// Owns one reference of a GObject.
template <typename T> struct Ref {
    explicit Ref(T* p) : ptr(p) {}
    ~Ref() {
        if (ptr) g_object_unref(ptr);
    }
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    T* ptr;
};

using ReadResult = CompoundFile::ReadResult;

ReadResult readStream(GsfInput* input, qsizetype fileSize, QByteArray& data) {
    const gsf_off_t size = gsf_input_size(input);
    // A stream cannot hold more than the file does: refuse such a size before allocating it.
    if (size < 0 || size > fileSize) return ReadResult::corrupt;
    data.resize(static_cast<qsizetype>(size));
    if (size > 0 && !gsf_input_read(input, static_cast<size_t>(size), reinterpret_cast<guint8*>(data.data())))
        return ReadResult::corrupt;
    return ReadResult::ok;
}

ReadResult readStorage(GsfInfile* storage, qsizetype fileSize, int depth, CompoundFile::Entry& entry) {
    if (depth > CompoundFile::kMaxDepth) return ReadResult::corrupt;
    entry.isStorage = true;
    gsf_infile_msole_get_class_id(GSF_INFILE_MSOLE(storage), entry.classId.data());
    const int n = gsf_infile_num_children(storage);
    entry.children.reserve(n > 0 ? n : 0);
    for (int i = 0; i < n; ++i) {
        Ref<GsfInput> child(gsf_infile_child_by_index(storage, i));
        if (!child.ptr) return ReadResult::corrupt;
        CompoundFile::Entry e;
        const char* name = gsf_infile_name_by_index(storage, i);
        e.name = QString::fromUtf8(name ? name : "");
        const bool isStorage =
            GSF_IS_INFILE(child.ptr) && gsf_infile_num_children(GSF_INFILE(child.ptr)) >= 0;
        const ReadResult r = isStorage ? readStorage(GSF_INFILE(child.ptr), fileSize, depth + 1, e)
                                       : readStream(child.ptr, fileSize, e.data);
        if (r != ReadResult::ok) return r;
        entry.children.push_back(std::move(e));
    }
    return ReadResult::ok;
}

// The first eight bytes of every compound file.
bool hasSignature(const QByteArray& bytes) {
    static const char kSignature[8] = {'\xD0', '\xCF', '\x11', '\xE0', '\xA1', '\xB1', '\x1A', '\xE1'};
    return bytes.size() >= 8 && std::memcmp(bytes.constData(), kSignature, 8) == 0;
}

// The directory as the file itself lays it out, walked without the library: the number of entries
// reachable from the root entry (the root included), or -1 when the directory cannot be walked.
// The library leaves out an entry it cannot take (a size beyond any stream, a name too long, an
// unknown type) and with it the siblings below it in the tree, so a file it reads with fewer
// entries than this has lost some of them.
class DirectoryWalk {
public:
    explicit DirectoryWalk(const QByteArray& bytes) : m_bytes(bytes) {}

    int Count() {
        if (m_bytes.size() < 512) return -1;
        const unsigned shift = u16(0x1E);
        if (shift != 9 && shift != 12) return -1;
        m_sectorSize = qsizetype(1) << shift;
        if (!readFat()) return -1;
        if (!readDirectory(u32(0x30))) return -1;
        if (entries() == 0 || type(0) != 5) return -1;
        // Each entry once, through the sibling links and the storages' child links; an entry
        // reached twice (a loop) or outside the directory means the directory is damaged.
        std::vector<bool> seen(size_t(entries()), false);
        seen[0] = true;
        int count = 1;
        std::vector<std::uint32_t> pending{child(0)};
        while (!pending.empty()) {
            const std::uint32_t e = pending.back();
            pending.pop_back();
            if (e == kNoStream) continue;
            if (qsizetype(e) >= entries() || seen[e]) return -1;
            seen[e] = true;
            ++count;
            pending.push_back(left(e));
            pending.push_back(right(e));
            if (type(e) == 1) pending.push_back(child(e));
        }
        return count;
    }

private:
    static constexpr std::uint32_t kNoStream = 0xFFFFFFFF;
    static constexpr std::uint32_t kMaxSector = 0xFFFFFFFA;
    static constexpr qsizetype kEntryBytes = 128;

    std::uint32_t at32(const QByteArray& b, qsizetype p) const {
        const auto* d = reinterpret_cast<const unsigned char*>(b.constData()) + p;
        return std::uint32_t(d[0]) | std::uint32_t(d[1]) << 8 | std::uint32_t(d[2]) << 16 |
               std::uint32_t(d[3]) << 24;
    }
    std::uint32_t u32(qsizetype p) const { return at32(m_bytes, p); }
    unsigned u16(qsizetype p) const {
        const auto* d = reinterpret_cast<const unsigned char*>(m_bytes.constData()) + p;
        return unsigned(d[0]) | unsigned(d[1]) << 8;
    }
    // Sector n starts after the header, which takes one sector.
    bool sector(std::uint32_t n, QByteArray& out) const {
        if (n > kMaxSector) return false;
        const qsizetype at = (qsizetype(n) + 1) * m_sectorSize;
        if (at + m_sectorSize > m_bytes.size()) return false;
        out = m_bytes.mid(at, m_sectorSize);
        return true;
    }
    qsizetype maxSectors() const { return m_bytes.size() / m_sectorSize + 1; }

    bool readFat() {
        std::vector<std::uint32_t> fatSectors;
        const std::uint32_t total = u32(0x2C);
        if (qsizetype(total) > maxSectors()) return false;
        for (int i = 0; i < 109 && fatSectors.size() < total; ++i)
            fatSectors.push_back(u32(0x4C + 4 * i));
        std::uint32_t next = u32(0x44);
        QByteArray s;
        const qsizetype perSector = m_sectorSize / 4 - 1;
        for (qsizetype guard = 0; fatSectors.size() < total; ++guard) {
            if (guard > maxSectors() || !sector(next, s)) return false;
            for (qsizetype i = 0; i < perSector && fatSectors.size() < total; ++i)
                fatSectors.push_back(at32(s, 4 * i));
            next = at32(s, 4 * perSector);
        }
        for (std::uint32_t f : fatSectors) {
            if (!sector(f, s)) return false;
            for (qsizetype i = 0; i < m_sectorSize / 4; ++i)
                m_fat.push_back(at32(s, 4 * i));
        }
        return true;
    }

    bool readDirectory(std::uint32_t first) {
        QByteArray s;
        std::uint32_t n = first;
        for (qsizetype guard = 0; n <= kMaxSector; ++guard) {
            if (guard > maxSectors() || n >= m_fat.size() || !sector(n, s)) return false;
            m_dir += s;
            n = m_fat[n];
        }
        return n == 0xFFFFFFFE; // the end of a chain
    }

    qsizetype entries() const { return m_dir.size() / kEntryBytes; }
    unsigned type(std::uint32_t e) const { return static_cast<unsigned char>(m_dir[qsizetype(e) * kEntryBytes + 0x42]); }
    std::uint32_t left(std::uint32_t e) const { return at32(m_dir, qsizetype(e) * kEntryBytes + 0x44); }
    std::uint32_t right(std::uint32_t e) const { return at32(m_dir, qsizetype(e) * kEntryBytes + 0x48); }
    std::uint32_t child(std::uint32_t e) const { return at32(m_dir, qsizetype(e) * kEntryBytes + 0x4C); }

    const QByteArray& m_bytes;
    qsizetype m_sectorSize = 512;
    std::vector<std::uint32_t> m_fat;
    QByteArray m_dir;
};

int entryCount(const CompoundFile::Entry& e) {
    int n = 1;
    for (const CompoundFile::Entry& c : e.children)
        n += entryCount(c);
    return n;
}

bool isZero(const CompoundFile::ClassId& id) {
    for (auto b : id)
        if (b) return false;
    return true;
}

bool writeChildren(GsfOutfile* storage, const CompoundFile::Entry& entry) {
    for (const CompoundFile::Entry& c : entry.children) {
        Ref<GsfOutput> out(gsf_outfile_new_child(storage, c.name.toUtf8().constData(), c.isStorage));
        if (!out.ptr) return false;
        bool ok = true;
        if (c.isStorage) {
            if (!isZero(c.classId))
                ok = gsf_outfile_msole_set_class_id(GSF_OUTFILE_MSOLE(out.ptr), c.classId.data());
            ok = ok && writeChildren(GSF_OUTFILE(out.ptr), c);
        } else if (!c.data.isEmpty()) {
            ok = gsf_output_write(out.ptr, static_cast<size_t>(c.data.size()),
                                  reinterpret_cast<const guint8*>(c.data.constData()));
        }
        ok = gsf_output_close(out.ptr) && ok;
        if (!ok) return false;
    }
    return true;
}

} // namespace

const CompoundFile::Entry* CompoundFile::Entry::Find(const QString& childName) const {
    for (const Entry& c : children)
        if (c.name.compare(childName, Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}

CompoundFile::ReadResult CompoundFile::Read(const QByteArray& bytes, Entry& root) {
    root = Entry();
    // Without the library not even the signature is looked at: the file is not read at all.
    if (!CompoundFileLibraryError().isEmpty()) return ReadResult::corrupt;
    initGsf();
    Ref<GsfInput> input(
        gsf_input_memory_new(reinterpret_cast<const guint8*>(bytes.constData()), bytes.size(), FALSE));
    if (!input.ptr) return ReadResult::notCompound;
    GError* err = nullptr;
    Ref<GsfInfile> ole(gsf_infile_msole_new(input.ptr, &err));
    if (err) g_error_free(err);
    // Bytes that carry the signature are a compound file even when they do not open: a damaged one.
    if (!ole.ptr) return hasSignature(bytes) ? ReadResult::corrupt : ReadResult::notCompound;
    ReadResult r = readStorage(ole.ptr, bytes.size(), 0, root);
    // Every entry the directory holds must have been read: a file that lost one (its "Contents"
    // stream, say) must not pass for one that never had it.
    if (r == ReadResult::ok && DirectoryWalk(bytes).Count() != entryCount(root)) r = ReadResult::corrupt;
    if (r != ReadResult::ok) root = Entry();
    return r;
}

bool CompoundFile::Write(const Entry& root, QByteArray& out) {
    if (!CompoundFileLibraryError().isEmpty()) return false;
    initGsf();
    Ref<GsfOutput> sink(gsf_output_memory_new());
    if (!sink.ptr) return false;
    bool ok = false;
    {
        Ref<GsfOutfile> ole(gsf_outfile_msole_new(sink.ptr));
        if (!ole.ptr) return false;
        ok = gsf_outfile_msole_set_class_id(GSF_OUTFILE_MSOLE(ole.ptr), root.classId.data());
        ok = writeChildren(ole.ptr, root) && ok;
        ok = gsf_output_close(GSF_OUTPUT(ole.ptr)) && ok;
    }
    if (!ok) return false;
    const gsf_off_t size = gsf_output_size(sink.ptr);
    const guint8* data = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(sink.ptr));
    if (size < 0 || (size > 0 && !data)) return false;
    // Closing the compound file closed the sink; its bytes stay until it is released.
    out = QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    return true;
}
