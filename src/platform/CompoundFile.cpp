#include "platform/CompoundFile.h"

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
    initGsf();
    root = Entry();
    Ref<GsfInput> input(
        gsf_input_memory_new(reinterpret_cast<const guint8*>(bytes.constData()), bytes.size(), FALSE));
    if (!input.ptr) return ReadResult::notCompound;
    GError* err = nullptr;
    Ref<GsfInfile> ole(gsf_infile_msole_new(input.ptr, &err));
    if (err) g_error_free(err);
    // Bytes that carry the signature are a compound file even when they do not open: a damaged one.
    if (!ole.ptr) return hasSignature(bytes) ? ReadResult::corrupt : ReadResult::notCompound;
    const ReadResult r = readStorage(ole.ptr, bytes.size(), 0, root);
    if (r != ReadResult::ok) root = Entry();
    return r;
}

bool CompoundFile::Write(const Entry& root, QByteArray& out) {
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
