#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

// A compound file (OLE structured storage) held in memory as a tree of storages and streams, read and
// written through libgsf. Timestamps and the sector layout are not kept; names, class identifiers
// and stream bytes are.
class CompoundFile {
public:
    using ClassId = std::array<std::uint8_t, 16>; // in the file's byte order

    struct Entry {
        QString name;
        bool isStorage = false;
        QByteArray data;             // a stream's bytes
        ClassId classId{};           // a storage's class identifier; all zero when it has none
        std::vector<Entry> children; // a storage's entries, in the order the file lists them

        // The child of that name, compared without regard to case as the format compares names.
        const Entry* Find(const QString& childName) const;
    };

    enum class ReadResult {
        ok,
        notCompound, // the bytes do not begin with the compound-file signature
        corrupt,     // they do, but the file does not open, a stream cannot be read, the storages
                     // nest too deep or the directory holds an entry that could not be read; also
                     // whenever libgsf cannot be opened (CompoundFileLibraryError says why)
    };

    // Storages nested deeper than this are refused as corrupt.
    static constexpr int kMaxDepth = 32;

    // Reads the whole file; root receives the root storage (its name is not kept).
    static ReadResult Read(const QByteArray& bytes, Entry& root);
    // The compound file of the tree under root. Returns false when it cannot be built.
    static bool Write(const Entry& root, QByteArray& out);
};
