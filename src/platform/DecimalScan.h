#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>

// Stand-ins for the C library's formatted read of a signed decimal integer ("%d", "%ld") over a field
// of known length: leading white space is skipped, an optional sign is taken, then digits up to the
// first other character or the end of the field. A field without a digit is not a number.
// The reads never look past the field, whatever it holds (a string end inside it ends the read too).
namespace DecimalScan {

inline bool IsCSpace(unsigned c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Reads a number from bytes [data, data + size). On success stores it in value, sets *consumed (when
// given) to the number of bytes taken and returns true. Values beyond the 64-bit range saturate.
inline bool ScanInt(const unsigned char* data, std::size_t size, long long& value,
                    std::size_t* consumed = nullptr) {
    std::size_t p = 0;
    while (p < size && IsCSpace(data[p]))
        ++p;
    bool negative = false;
    if (p < size && (data[p] == '+' || data[p] == '-')) {
        negative = data[p] == '-';
        ++p;
    }
    if (p >= size || data[p] < '0' || data[p] > '9') return false;
    unsigned long long v = 0;
    bool saturated = false;
    for (; p < size && data[p] >= '0' && data[p] <= '9'; ++p) {
        if (!saturated) {
            v = v * 10 + (data[p] - '0');
            if (v > 0x7FFFFFFFFFFFFFFFull) saturated = true;
        }
    }
    if (saturated) v = 0x7FFFFFFFFFFFFFFFull;
    value = negative ? -static_cast<long long>(v) : static_cast<long long>(v);
    if (consumed) *consumed = p;
    return true;
}

// "%d" of a short field (at most 9 characters are ever passed, so the value fits 32 bits).
inline bool ScanInt32(const unsigned char* data, std::size_t size, std::int32_t& value) {
    long long v = 0;
    if (!ScanInt(data, size, v)) return false;
    value = static_cast<std::int32_t>(v);
    return true;
}

// "%d.%d" of a field: a number, then '.', then a number (white space allowed before it, as the C read
// skips it); both numbers are needed.
inline bool ScanIntDotInt(const unsigned char* data, std::size_t size, std::int32_t& a, std::int32_t& b) {
    long long va = 0, vb = 0;
    std::size_t used = 0;
    if (!ScanInt(data, size, va, &used)) return false;
    if (used >= size || data[used] != '.') return false;
    ++used;
    if (!ScanInt(data + used, size - used, vb)) return false;
    a = static_cast<std::int32_t>(va);
    b = static_cast<std::int32_t>(vb);
    return true;
}

// "%ld" of a text (the record's number texts). Characters outside ASCII end the number.
inline bool ScanInt(const QString& text, long long& value) {
    const QByteArray latin = text.toLatin1(); // non-Latin-1 characters become '?', which ends a read
    return ScanInt(reinterpret_cast<const unsigned char*>(latin.constData()),
                   static_cast<std::size_t>(latin.size()), value);
}

// True when the whole text is minDigits..maxDigits ASCII digits (hexadecimal ones with hex).
inline bool IsDigits(QStringView text, int minDigits, int maxDigits, bool hex = false) {
    if (text.size() < minDigits || text.size() > maxDigits) return false;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const bool digit = (u >= '0' && u <= '9') || (hex && ((u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F')));
        if (!digit) return false;
    }
    return true;
}

} // namespace DecimalScan
