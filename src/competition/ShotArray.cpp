/*
 * Gives an array its block of shots on the first write access and lets arrays without one read
 * from a single shared block of empty shots. Copying takes over the source's state, so a copy of
 * an array without storage has none either. Write and Read put no count into the archive, so the
 * caller must read with the count it wrote.
 */
#include "competition/ShotArray.h"

#include "platform/Archive.h"

#include <algorithm>
#include <memory>
#include <new>
#include <type_traits>

static_assert(std::is_trivially_copyable_v<CSchuss> && std::is_trivially_destructible_v<CSchuss>,
              "ShotArray makes its shots in raw storage and never destroys them one by one");

const CSchuss* ShotArray::Empty() {
    static const CSchuss empty[kSize];
    return empty;
}

void ShotArray::Release::operator()(CSchuss* p) const {
    ::operator delete(p);
}

std::unique_ptr<CSchuss, ShotArray::Release> ShotArray::allocate() {
    return std::unique_ptr<CSchuss, Release>(static_cast<CSchuss*>(::operator new(sizeof(CSchuss) * kSize)));
}

CSchuss* ShotArray::held() {
    if (!m_shots) {
        auto shots = allocate();
        std::uninitialized_fill(shots.get(), shots.get() + kSize, CSchuss());
        m_shots = std::move(shots);
    }
    return m_shots.get();
}

ShotArray& ShotArray::operator=(const ShotArray& o) {
    if (this == &o) return *this;
    if (!o.m_shots) {
        m_shots.reset();
        return *this;
    }
    if (m_shots) {
        std::copy(o.begin(), o.end(), m_shots.get());
    } else {
        auto shots = allocate();
        std::uninitialized_copy(o.begin(), o.end(), shots.get());
        m_shots = std::move(shots);
    }
    return *this;
}

// A held array whose shots are all empty equals one without storage, because begin() then supplies
// the shared empty block.
bool ShotArray::operator==(const ShotArray& o) const {
    if (!m_shots && !o.m_shots) return true;
    return std::equal(begin(), end(), o.begin());
}

void ShotArray::Write(CArchive& ar, int count) const {
    const CSchuss* shots = begin();
    for (int i = 0; i < count; ++i)
        shots[i].Write(ar);
}

void ShotArray::Read(CArchive& ar, int count) {
    int i = 0;
    if (!m_shots) {
        CSchuss shot;
        for (; i < count; ++i) {
            shot.Read(ar);
            if (shot != CSchuss()) break;
        }
        // Also covers a count of 0, so m_shots is set whenever the last loop is reached. With
        // count 20 and record 3 the first that is not empty, shot 3 is stored here and the last
        // loop reads 4 to 19.
        if (i == count) return;
        // The first shot that is not empty: those before it were empty records. The storage is
        // taken empty, as any first write takes it; the records after it are read into their
        // places below.
        held()[i] = shot;
        ++i;
    }
    CSchuss* shots = m_shots.get();
    for (; i < count; ++i)
        shots[i].Read(ar);
}
