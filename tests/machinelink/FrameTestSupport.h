#pragma once

#include <QByteArray>
#include <cstdint>

namespace frametest {

// The check byte worked out independently of the decoder: start XOR bytes 0..last XOR end.
inline std::uint8_t xorCheck(const QByteArray& f, int last, std::uint8_t start, std::uint8_t end) {
    std::uint8_t x = start;
    for (int p = 0; p <= last; ++p)
        x ^= static_cast<std::uint8_t>(f[p]);
    return static_cast<std::uint8_t>(x ^ end);
}

} // namespace frametest
