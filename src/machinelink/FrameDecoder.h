#pragma once

// Decoding of a received scoring-machine frame into a transfer. The receiver threads see
// the start byte (SOH in protocol R, STX in protocol S), collect the bytes after it in their buffer and
// pass the buffer with the number of bytes held. Positions count the bytes after the start byte from 0.
// No function here reads past the bytes held, whatever a count field claims.

#include "competition/CAwg.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>

namespace Frame {

// The largest frame after the start byte: 140 shots, 24 x 140 + 34 bytes.
inline constexpr std::size_t kMaxFrameBytes = 24 * CAwg::kMaxShots + 34; // 3394
// Each receiver thread's buffer.
inline constexpr std::size_t kReceiveBufferBytes = 3396;

// Protocol R ---------------------------------------------------------------------------------------

// Bytes a protocol R thread collects before it looks at the shot count.
inline constexpr std::size_t kRikaHeaderBytes = 33;
// Shot count c from the digits at positions 28..30 (100 x d28 + 10 x d29 + d30, each digit the byte
// minus '0' in unsigned 16-bit arithmetic, no test that it is a digit); -1 when fewer than 31 bytes
// are held. A count outside 1..140 is a frame error.
int RikaShotCount(const unsigned char* data, std::size_t held);
// Bytes after SOH that a frame of c shots needs: 24c + 34.
inline constexpr std::size_t RikaFrameLength(int c) {
    return 24u * static_cast<std::size_t>(c) + 34u;
}
// The check byte a frame of c shots must carry at position 24c + 33: 01 XOR bytes 0 .. 24c + 31 XOR 04.
// The caller makes sure that 24c + 32 bytes are held.
std::uint8_t RikaCheckByte(const unsigned char* data, int c);

// Protocol S ---------------------------------------------------------------------------------------

// The fewest bytes a protocol S frame must hold before anything else is tested.
inline constexpr std::size_t kStandardMinBytes = 32;
// The shift s: 2 when byte 18 is CR (the frame has no target type code), else 0; 0 when fewer than 19
// bytes are held.
int StandardShift(const unsigned char* data, std::size_t held);
// Shot count c = 10 x (byte 28 - s, a blank counting 0) + d(29 - s); -1 when fewer than 30 - s bytes
// are held.
int StandardShotCount(const unsigned char* data, std::size_t held, int shift);
// Bytes after STX that a frame of c shots with shift s needs: 24c - s + 34 (the byte after the check
// byte must be present).
inline constexpr std::size_t StandardFrameLength(int c, int shift) {
    return 24u * static_cast<std::size_t>(c) + 34u - static_cast<std::size_t>(shift);
}
// The check byte at position 24c - s + 32: 02 XOR bytes 0 .. 24c - s + 30 XOR 17. The caller makes sure
// that 24c - s + 31 bytes are held.
std::uint8_t StandardCheckByte(const unsigned char* data, int c, int shift);

// Whole frames -------------------------------------------------------------------------------------

enum class FrameStatus {
    Good,
    TooShort, // fewer bytes held than the header or the shot count needs
    BadCount, // shot count outside 1..140
    BadCheck, // check byte wrong
};

// Tests a frame without decoding it; sets *shotCount (when given) to c for a good frame.
FrameStatus CheckRikaFrame(const unsigned char* data, std::size_t held, int* shotCount = nullptr);
FrameStatus CheckStandardFrame(const unsigned char* data, std::size_t held, int* shotCount = nullptr);

} // namespace Frame

// Decodes the bytes after the start byte into the transfer. True for a good frame, with every field of
// the transfer and its first c shots filled (the other shots keep what they held); false for a frame
// error (count outside 1..140, fewer bytes than the count needs, wrong check byte), with the transfer
// untouched. rotate is the setting m_bRotScheibe: a quarter turn (X = -Y, Y = X) of every shot of a
// transfer of more than one shot (protocol S: and of target type 0). A factor of 0 gives the distance
// -1, like an unreadable one.
bool DecodeRikaFrame(const unsigned char* data, std::size_t held, bool rotate, CAwg& awg);
bool DecodeStandardFrame(const unsigned char* data, std::size_t held, bool rotate, CAwg& awg);

inline bool DecodeRikaFrame(const QByteArray& bytes, bool rotate, CAwg& awg) {
    return DecodeRikaFrame(reinterpret_cast<const unsigned char*>(bytes.constData()),
                           static_cast<std::size_t>(bytes.size()), rotate, awg);
}
inline bool DecodeStandardFrame(const QByteArray& bytes, bool rotate, CAwg& awg) {
    return DecodeStandardFrame(reinterpret_cast<const unsigned char*>(bytes.constData()),
                               static_cast<std::size_t>(bytes.size()), rotate, awg);
}
