#include "competition/CompetitionFile.h"

#include "competition/CZudData.h"
#include "platform/Archive.h"
#include "platform/SaveWhole.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <memory>

namespace {

constexpr qsizetype kCountBytes = 4;

bool isContents(const CompoundFile::Entry& e) {
    return e.name.compare(QLatin1String(kContentsStreamName), Qt::CaseInsensitive) == 0;
}

// Assignment keeps the target's result counts and further shots; a loaded record brings its own.
// The loaded record goes afterwards, so its shots are handed over, not copied.
void takeLoaded(CZudData& to, CZudData&& from) {
    to = std::move(from);
    for (int i = 0; i < CZudData::kSlots; ++i) {
        to.Results[i].m_nCount = from.Results[i].m_nCount;
        std::copy(std::begin(from.Results[i].m_Extra), std::end(from.Results[i].m_Extra),
                  std::begin(to.Results[i].m_Extra));
    }
}

// The object count at the head of an object list; 0 for a list too short to hold one.
unsigned listCount(const QByteArray& itemList) {
    if (itemList.size() < kCountBytes) return 0;
    const auto* p = reinterpret_cast<const unsigned char*>(itemList.constData());
    return unsigned(p[0]) | unsigned(p[1]) << 8 | unsigned(p[2]) << 16 | unsigned(p[3]) << 24;
}

} // namespace

unsigned OleItems::Count() const {
    return listCount(itemList);
}

CompetitionFileResult ReadCompetitionStream(const QByteArray& stream, CZudData& data, QByteArray& itemList) {
    if (stream.isEmpty()) {
        itemList.clear();
        return kFileOk;
    }
    // Read into a copy, so a failure leaves the caller's record as it was.
    auto loaded = std::make_unique<CZudData>(data);
    CArchive ar(stream);
    loaded->Serialize(ar);
    if (ar.GetError() == CArchive::endOfFile) return kFileInvalidFormat;
    if (!ar.IsOk()) return kFileOpenFailed;
    // The object list is kept as it stands; it must at least hold its count. Without objects the list
    // is the count alone, and whatever follows it is no part of the competition.
    if (ar.Remaining() < kCountBytes) return kFileOpenFailed;
    itemList = ar.ReadBytes(ar.Remaining());
    if (listCount(itemList) == 0) itemList.truncate(kCountBytes);
    takeLoaded(data, std::move(*loaded));
    return kFileOk;
}

CompetitionFileResult LoadCompetitionFromBytes(const QByteArray& file, CZudData& data, OleItems& items, bool writable) {
    CompoundFile::Entry root;
    const CompoundFile::ReadResult r = CompoundFile::Read(file, root);
    if (r == CompoundFile::ReadResult::corrupt) return kFileOpenFailed;
    OleItems read;
    QByteArray stream = file;
    if (r == CompoundFile::ReadResult::ok) {
        stream.clear();
        int contents = 0;
        for (CompoundFile::Entry& e : root.children) {
            if (!isContents(e)) {
                read.entries.push_back(std::move(e));
                continue;
            }
            // A "Contents" that is a storage, or a second one, is a damaged file: saving it as a
            // competition without one would throw its content away.
            if (e.isStorage || ++contents > 1) return kFileOpenFailed;
            stream = std::move(e.data);
        }
        // Without "Contents" the file reads like one with an empty stream, as long as it can be
        // written to; read-only there is no competition to show.
        if (contents == 0 && !writable) return kFileOpenFailed;
    }
    const CompetitionFileResult result = ReadCompetitionStream(stream, data, read.itemList);
    if (result == kFileOk) items = std::move(read);
    return result;
}

CompetitionFileResult LoadCompetition(const QString& path, CZudData& data, OleItems& items) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return kFileOpenFailed;
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) return kFileOpenFailed;
    return LoadCompetitionFromBytes(bytes, data, items, QFileInfo(path).isWritable());
}

QByteArray WriteCompetitionStream(const CZudData& data, const QByteArray& itemList) {
    CArchive ar;
    // Storing only reads the record.
    const_cast<CZudData&>(data).Serialize(ar);
    if (itemList.size() >= kCountBytes)
        ar.WriteBytes(itemList);
    else
        ar << static_cast<std::uint32_t>(0);
    return ar.GetBuffer();
}

bool SaveCompetitionToBytes(const CZudData& data, const OleItems& items, QByteArray& file) {
    CompoundFile::Entry root;
    root.isStorage = true;
    root.classId = kQuorClassId;
    CompoundFile::Entry contents;
    contents.name = QLatin1String(kContentsStreamName);
    contents.data = WriteCompetitionStream(data, items.itemList);
    root.children.push_back(std::move(contents));
    for (const CompoundFile::Entry& e : items.entries)
        if (!isContents(e)) root.children.push_back(e);
    return CompoundFile::Write(root, file);
}

CompetitionFileResult SaveCompetition(const QString& path, const CZudData& data, const OleItems& items,
                                      QString* reason) {
    QByteArray bytes;
    if (!SaveCompetitionToBytes(data, items, bytes)) return kFileSaveFailed;
    return SaveBytesWhole(path, bytes, reason) ? kFileOk : kFileSaveFailed;
}
