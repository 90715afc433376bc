#pragma once

#include "competition/CSchuss.h"

#include <memory>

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

    bool operator==(const ShotArray& o) const;
    bool operator!=(const ShotArray& o) const { return !(*this == o); }

    static const CSchuss* Empty();

private:
    CSchuss* held();

    std::unique_ptr<CSchuss[]> m_shots;
};
