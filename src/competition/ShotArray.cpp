/*
 * Allocates the shots on first writable access and lets unheld arrays share one static empty set.
 */
#include "competition/ShotArray.h"

#include <algorithm>

const CSchuss* ShotArray::Empty() {
    static const CSchuss empty[kSize];
    return empty;
}

CSchuss* ShotArray::held() {
    if (!m_shots) m_shots = std::make_unique<CSchuss[]>(kSize);
    return m_shots.get();
}

ShotArray& ShotArray::operator=(const ShotArray& o) {
    if (this == &o) return *this;
    // Copying an unheld array frees this storage instead of filling it with empty shots.
    if (!o.m_shots) {
        m_shots.reset();
        return *this;
    }
    std::copy(o.begin(), o.end(), held());
    return *this;
}

bool ShotArray::operator==(const ShotArray& o) const {
    // A held array of empty shots still equals an unheld one.
    if (!m_shots && !o.m_shots) return true;
    return std::equal(begin(), end(), o.begin());
}
