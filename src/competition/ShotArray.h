#pragma once

#include "competition/CSchuss.h"

#include <memory>

class CArchive;

// The 140 shots of a result, held only once one of them is written. Most of a record's 200 places
// never get a shot (and its snapshot is a second record): an empty place then costs a pointer
// instead of 4.4 KiB. Reading an empty place answers with empty shots and does not allocate.
class ShotArray {
public:
    enum : int { kSize = 140 };

    ShotArray() = default;
    ShotArray(const ShotArray& o) { *this = o; }
    ShotArray& operator=(const ShotArray& o);
    ShotArray(ShotArray&&) noexcept = default;
    ShotArray& operator=(ShotArray&&) noexcept = default;
    ~ShotArray() = default;

    const CSchuss& operator[](int i) const { return begin()[i]; }
    CSchuss& operator[](int i) { return held()[i]; }

    const CSchuss* begin() const { return m_shots ? m_shots.get() : Empty(); }
    const CSchuss* end() const { return begin() + kSize; }
    // Writable access: the shots are held from here on.
    CSchuss* begin() { return held(); }
    CSchuss* end() { return held() + kSize; }

    bool IsHeld() const { return m_shots != nullptr; }
    // Every shot empty again; the storage goes.
    void Clear() { m_shots.reset(); }

    // The records of the first count shots (0..kSize), in the competition file's form. Reading
    // leaves the shots from count on as they were; an array without storage takes it only at the
    // first record that is not empty, so a place of empty records stays without.
    void Write(CArchive& ar, int count) const;
    void Read(CArchive& ar, int count);

    bool operator==(const ShotArray& o) const;
    bool operator!=(const ShotArray& o) const { return !(*this == o); }

    static const CSchuss* Empty();

private:
    // Raw storage for kSize shots (a shot is trivially copied and destroyed): a copy is made
    // straight into it, without making every shot empty first.
    struct Release {
        void operator()(CSchuss* p) const;
    };
    static std::unique_ptr<CSchuss, Release> allocate();
    CSchuss* held();

    std::unique_ptr<CSchuss, Release> m_shots;
};
