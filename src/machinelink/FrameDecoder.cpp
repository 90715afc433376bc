/*
 * Checks and decodes the scoring machine's two frame formats, R and S, into a CAwg with its shots.
 * Each decoder first runs its check, which tests length, shot count, full length and check byte in
 * that order, and leaves awg untouched unless the frame is good. Header fields are then read at
 * fixed offsets, followed by one 24-byte record per shot. A bad field inside a good frame does not
 * reject it: the shot is marked invalid or the field gets a substitute value.
 */
#include "machinelink/FrameDecoder.h"

#include "competition/TargetTypeTable.h"
#include "competition/CAwg.h"
#include "platform/DecimalScan.h"

namespace {

// A digit: the byte's code minus '0', with no test, in unsigned 16-bit arithmetic.
inline std::uint16_t digit(unsigned char b) {
    // A byte below '0' wraps: a blank gives 65520, not -16. Callers have to range-check what they
    // build from it.
    return static_cast<std::uint16_t>(b - '0');
}

inline std::int32_t number32(const unsigned char* field, std::size_t size) {
    std::int32_t v = 0;
    return DecimalScan::ScanInt32(field, size, v) ? v : -1;
}

std::int32_t participantNumber(const unsigned char* field) {
    long long v = 0;
    if (!DecimalScan::ScanInt(field, 8, v)) return -1;
    return static_cast<std::int32_t>(v); // 8 characters: always within 32 bits
}

std::uint16_t targetType(const unsigned char* code) {
    for (int t = 0; t < TargetType::kCount; ++t)
        if (code[0] == static_cast<unsigned char>(TargetType::kCodes[t][0]) &&
            code[1] == static_cast<unsigned char>(TargetType::kCodes[t][1]))
            return static_cast<std::uint16_t>(t);
    // An unknown code is treated as type 0, like the table's first entry.
    return 0;
}

// X or Y: the field's number, -1 when it is not one, negated after a '-' sign byte.
inline std::int32_t coordinate(unsigned char sign, const unsigned char* field, std::size_t size) {
    const std::int32_t v = number32(field, size);
    return sign == '-' ? -v : v;
}

// Copies from awg, so the decoders must fill the header fields before their shot loop.
void startShot(CSchuss& s, const CAwg& awg, std::uint16_t factor) {
    s.Reset();
    s.m_dwReserved = awg.m_wFrei;
    s.m_nNumber = awg.m_nNr;
    s.m_wState = SHOT_MEASURED;
    s.m_wTargetType = awg.m_wScheibentyp;
    s.m_wFactor = factor;
}

// The decoders call this before they set distance and coordinates, so an invalid shot still
// receives those.
void markInvalid(CSchuss& s) {
    s.Reset();
    s.m_wState = SHOT_INVALID;
}

inline void rotateShot(CSchuss& s) {
    // Both values are copied first because m_nX is overwritten before it is needed for m_nY. The
    // point (30, 10) becomes (-10, 30).
    const std::int32_t x = s.m_nX;
    const std::int32_t y = s.m_nY;
    s.m_nX = -y;
    s.m_nY = x;
}

} // namespace

namespace Frame {

int RikaShotCount(const unsigned char* data, std::size_t held) {
    if (held < 31) return -1;
    // The cast keeps a wrapped count non-negative, so -1 can only mean that too few bytes are
    // held.
    return static_cast<std::uint16_t>(100 * digit(data[28]) + 10 * digit(data[29]) + digit(data[30]));
}

std::uint8_t RikaCheckByte(const unsigned char* data, int c) {
    std::uint8_t x = 0x01;
    // For one shot this covers bytes 0 to 55, and the check byte is at 57. The buffer's length is
    // not known here, so the caller must have tested it.
    const std::size_t last = 24u * static_cast<std::size_t>(c) + 31u;
    for (std::size_t p = 0; p <= last; ++p)
        x ^= data[p];
    return static_cast<std::uint8_t>(x ^ 0x04);
}

int StandardShift(const unsigned char* data, std::size_t held) {
    // A carriage return at byte 18 means that the two-character target type is absent and every
    // later field lies two bytes earlier.
    return held > 18 && data[18] == 0x0D ? 2 : 0;
}

int StandardShotCount(const unsigned char* data, std::size_t held, int shift) {
    if (held < static_cast<std::size_t>(30 - shift)) return -1;
    const unsigned char tensByte = data[28 - shift];
    // The tens place may be blank: a blank and '5' count as 5.
    const std::uint16_t tens = tensByte == ' ' ? 0 : digit(tensByte);
    return static_cast<std::uint16_t>(10 * tens + digit(data[29 - shift]));
}

std::uint8_t StandardCheckByte(const unsigned char* data, int c, int shift) {
    std::uint8_t x = 0x02;
    // For one shot the last byte covered is 54, or 52 in a shifted frame; the check byte follows
    // two places later.
    const std::size_t last = 24u * static_cast<std::size_t>(c) + 30u - static_cast<std::size_t>(shift);
    for (std::size_t p = 0; p <= last; ++p)
        x ^= data[p];
    return static_cast<std::uint8_t>(x ^ 0x17);
}

FrameStatus CheckRikaFrame(const unsigned char* data, std::size_t held, int* shotCount) {
    if (held < kRikaHeaderBytes) return FrameStatus::TooShort;
    const int c = RikaShotCount(data, held);
    // The count is tested before it is used, since the frame length and the position of the check
    // byte are computed from it.
    if (c < 1 || c > CAwg::kMaxShots) return FrameStatus::BadCount;
    if (held < RikaFrameLength(c)) return FrameStatus::TooShort;
    if (RikaCheckByte(data, c) != data[24 * c + 33]) return FrameStatus::BadCheck;
    // Written only for a good frame; the caller may pass null.
    if (shotCount) *shotCount = c;
    return FrameStatus::Good;
}

FrameStatus CheckStandardFrame(const unsigned char* data, std::size_t held, int* shotCount) {
    if (held < kStandardMinBytes) return FrameStatus::TooShort;
    const int s = StandardShift(data, held);
    const int c = StandardShotCount(data, held, s);
    if (c < 1 || c > CAwg::kMaxShots) return FrameStatus::BadCount;
    if (held < StandardFrameLength(c, s)) return FrameStatus::TooShort;
    if (StandardCheckByte(data, c, s) != data[24 * c - s + 32]) return FrameStatus::BadCheck;
    if (shotCount) *shotCount = c;
    return FrameStatus::Good;
}

} // namespace Frame

bool DecodeRikaFrame(const unsigned char* data, std::size_t held, bool rotate, CAwg& awg) {
    int c = 0;
    if (Frame::CheckRikaFrame(data, held, &c) != Frame::FrameStatus::Good) return false;

    awg.m_wFrei = 0;
    awg.m_nNr = participantNumber(data + 13);
    // This format carries a single number, so both members get it.
    awg.m_nNr2 = participantNumber(data + 13);
    awg.m_wScheibentyp = targetType(data + 22);
    awg.m_wKopfNr = 0;
    const std::uint16_t factor = static_cast<std::uint16_t>(10 * digit(data[25]) + digit(data[26]));
    awg.m_wAnzahl = static_cast<std::uint16_t>(c);

    // A frame with a single shot is not turned, even when rotation is on.
    const bool turn = rotate && c > 1;
    for (int i = 0; i < c; ++i) {
        // Shot 0 starts at byte 32, shot 1 at 56.
        const unsigned char* r = data + 32 + 24 * i;
        CSchuss& s = awg.m_Schuss[i];
        startShot(s, awg, factor);

        std::int32_t value = 0;
        if (DecimalScan::ScanInt32(r + 0, 3, value))
            s.m_wValue = static_cast<std::uint16_t>(value);
        else
            markInvalid(s);

        std::int32_t d = 0;
        // A zero factor would divide by zero, so it gives the same no-distance value as an
        // unreadable field.
        if (!DecimalScan::ScanInt32(r + 4, 5, d) || factor == 0) {
            s.m_dwDistance = 0xFFFFFFFFu;
        } else {
            // Integer division drops the remainder: 1234 with factor 45 gives 12340 / 45 = 274.
            const std::uint32_t converted = static_cast<std::uint32_t>(d) * 10u / factor;
            s.m_dwDistance = converted == 65530u ? 0xFFFFFFFFu : converted;
        }

        s.m_nX = coordinate(r[10], r + 11, 5);
        s.m_nY = coordinate(r[17], r + 18, 5);
        // Turned only after both coordinates are in, since each new one comes from the other.
        if (turn) rotateShot(s);
    }
    return true;
}

bool DecodeStandardFrame(const unsigned char* data, std::size_t held, bool rotate, CAwg& awg) {
    int c = 0;
    if (Frame::CheckStandardFrame(data, held, &c) != Frame::FrameStatus::Good) return false;
    const int sh = Frame::StandardShift(data, held);

    awg.m_wFrei = 0;
    awg.m_nNr = participantNumber(data + 0);
    awg.m_nNr2 = participantNumber(data + 9);
    // A shifted frame has no type code, so its type is 0.
    awg.m_wScheibentyp = sh == 0 ? targetType(data + 18) : 0;
    // Only a '1' counts as ten; a blank or any other byte adds nothing. '1' and '2' give 12.
    const std::uint16_t tens = data[21 - sh] == '1' ? 10 : 0;
    awg.m_wKopfNr = static_cast<std::uint16_t>(tens + digit(data[22 - sh]));
    // The byte between the two digits is skipped: '4' and '5' around it give 45.
    const std::uint16_t factor = static_cast<std::uint16_t>(10 * digit(data[24 - sh]) + digit(data[26 - sh]));
    awg.m_wAnzahl = static_cast<std::uint16_t>(c);

    // Unlike the R format, only type 0 is turned, which includes every shifted frame.
    const bool turn = rotate && c > 1 && awg.m_wScheibentyp == 0;
    for (int i = 0; i < c; ++i) {
        // Shot 1 starts at byte 55, or at 53 in a shifted frame.
        const unsigned char* r = data + 31 - sh + 24 * i;
        CSchuss& s = awg.m_Schuss[i];
        startShot(s, awg, factor);

        std::int32_t a = 0, b = 0;
        if (DecimalScan::ScanIntDotInt(r + 0, 4, a, b))
            s.m_wValue = static_cast<std::uint16_t>(10 * a + b);
        else
            markInvalid(s);

        if (!DecimalScan::ScanIntDotInt(r + 5, 6, a, b) || factor == 0)
            s.m_dwDistance = 0xFFFFFFFFu;
        else
            s.m_dwDistance =
                static_cast<std::uint32_t>((10 * a + b) * 10 / static_cast<std::int32_t>(factor));

        s.m_nX = coordinate(r[12], r + 13, 4);
        s.m_nY = coordinate(r[18], r + 19, 4);
        if (turn) rotateShot(s);
    }
    return true;
}
