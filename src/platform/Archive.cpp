#include "platform/Archive.h"

#include "platform/AnsiCodePage.h"

#include <cstring>

namespace {
// A 64-bit text length from this value on is refused as a format error.
constexpr std::uint64_t kMaxLength64 = 0x80000000u;
} // namespace

CArchive::CArchive() : m_mode(store) {}

CArchive::CArchive(const QByteArray& data) : m_mode(load), m_buffer(data) {}

void CArchive::SetError(Error e) {
    if (m_error == noError) m_error = e;
}

bool CArchive::Require(std::uint64_t bytes) {
    if (!IsOk()) return false;
    if (bytes > static_cast<std::uint64_t>(Remaining())) {
        SetError(endOfFile);
        return false;
    }
    return true;
}

void CArchive::WriteBytes(const char* data, qsizetype size) {
    if (IsOk() && IsStoring()) m_buffer.append(data, size);
}

QByteArray CArchive::ReadBytes(qsizetype size) {
    if (size < 0 || !Require(static_cast<std::uint64_t>(size))) return QByteArray();
    // The result owns a copy of its bytes, so it may outlive the archive.
    QByteArray out(m_buffer.constData() + m_pos, size);
    m_pos += size;
    return out;
}

const char* CArchive::TakeBytes(qsizetype size) {
    if (!IsOk() || !IsLoading() || size < 0 || size > Remaining()) return nullptr;
    const char* p = m_buffer.constData() + m_pos;
    m_pos += size;
    return p;
}

void CArchive::Skip(qsizetype size) {
    if (size >= 0 && Require(static_cast<std::uint64_t>(size))) m_pos += size;
}

// Goes from the last byte to the first, shifting what it has upwards: 34 12 gives 0x12, then
// 0x1234. When too few bytes remain, the position stays put and the result is 0.
std::uint64_t CArchive::readLE(int bytes) {
    if (!Require(bytes)) return 0;
    const auto* p = reinterpret_cast<const unsigned char*>(m_buffer.constData() + m_pos);
    std::uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | p[i];
    m_pos += bytes;
    return v;
}

// Shifting fixes the byte order whatever the machine uses: 0x1234 in two bytes becomes 34 12. The
// local buffer limits a number to 8 bytes.
void CArchive::writeLE(std::uint64_t v, int bytes) {
    char b[8];
    for (int i = 0; i < bytes; ++i)
        b[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    WriteBytes(b, bytes);
}

CArchive& CArchive::operator<<(std::uint8_t v) {
    writeLE(v, 1);
    return *this;
}
CArchive& CArchive::operator<<(std::uint16_t v) {
    writeLE(v, 2);
    return *this;
}
CArchive& CArchive::operator<<(std::uint32_t v) {
    writeLE(v, 4);
    return *this;
}
CArchive& CArchive::operator<<(std::uint64_t v) {
    writeLE(v, 8);
    return *this;
}
CArchive& CArchive::operator<<(double v) {
    std::uint64_t bits;
    // Copies the bit pattern rather than converting the value, so the number comes back exactly.
    std::memcpy(&bits, &v, sizeof bits);
    writeLE(bits, 8);
    return *this;
}
CArchive& CArchive::operator<<(const COleDateTime& v) {
    *this << static_cast<std::uint32_t>(v.GetStatus()) << v.GetValue();
    return *this;
}

CArchive& CArchive::operator>>(std::uint8_t& v) {
    v = static_cast<std::uint8_t>(readLE(1));
    return *this;
}
CArchive& CArchive::operator>>(std::uint16_t& v) {
    v = static_cast<std::uint16_t>(readLE(2));
    return *this;
}
CArchive& CArchive::operator>>(std::uint32_t& v) {
    v = static_cast<std::uint32_t>(readLE(4));
    return *this;
}
CArchive& CArchive::operator>>(std::int32_t& v) {
    v = static_cast<std::int32_t>(static_cast<std::uint32_t>(readLE(4)));
    return *this;
}
CArchive& CArchive::operator>>(std::uint64_t& v) {
    v = readLE(8);
    return *this;
}
CArchive& CArchive::operator>>(double& v) {
    const std::uint64_t bits = readLE(8);
    std::memcpy(&v, &bits, sizeof v);
    return *this;
}
CArchive& CArchive::operator>>(COleDateTime& v) {
    std::uint32_t status = 0;
    double days = 0.0;
    *this >> status >> days;
    v.SetValue(days, static_cast<COleDateTime::DateTimeStatus>(status));
    return *this;
}

// 3 is stored as 03, 300 as FF 2C 01 and 0xFFFE as FF FF FF FE FF 00 00. The highest value of a
// narrower form announces a wider one, so a length equal to it must move on to the next form.
void CArchive::WriteStringLength(std::uint64_t n) {
    if (n < 0xFF) {
        *this << static_cast<std::uint8_t>(n);
        return;
    }
    *this << static_cast<std::uint8_t>(0xFF);
    // 0xFFFE is the 16-bit marker, so a length of 0xFFFE already needs the 32-bit form.
    if (n < 0xFFFE) {
        *this << static_cast<std::uint16_t>(n);
        return;
    }
    *this << static_cast<std::uint16_t>(0xFFFF);
    if (n < 0xFFFFFFFFu) {
        *this << static_cast<std::uint32_t>(n);
        return;
    }
    *this << static_cast<std::uint32_t>(0xFFFFFFFFu) << n;
}

void CArchive::WriteString(const QString& text) {
    bool fits = false;
    const QByteArray ansi = AnsiCodePage::Encode(text, &fits);
    if (fits) {
        WriteStringLength(static_cast<std::uint64_t>(ansi.size()));
        WriteBytes(ansi);
        return;
    }
    *this << static_cast<std::uint8_t>(0xFF) << static_cast<std::uint16_t>(0xFFFE);
    // The prefix counts 16-bit units, not bytes: a single ś (U+015B) is stored as FF FE FF 01 5B
    // 01.
    WriteStringLength(static_cast<std::uint64_t>(text.size()));
    QByteArray wide(text.size() * 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        wide[2 * i] = static_cast<char>(c & 0xFF);
        wide[2 * i + 1] = static_cast<char>(c >> 8);
    }
    WriteBytes(wide);
}

// Undoes WriteStringLength() and sets wide when the 16-bit marker stands before the length. After
// a failed read the tested value is 0, so the next comparison returns 0 as the length.
std::uint64_t CArchive::readStringLength(bool& wide) {
    wide = false;
    std::uint8_t b = 0;
    *this >> b;
    if (b < 0xFF) return b;
    std::uint16_t w = 0;
    *this >> w;
    if (w == 0xFFFE) {
        // The marker comes once; after it a 0xFFFE is a length.
        wide = true;
        *this >> b;
        if (b < 0xFF) return b;
        *this >> w;
    }
    if (w < 0xFFFF) return w;
    std::uint32_t d = 0;
    *this >> d;
    if (d < 0xFFFFFFFFu) return d;
    std::uint64_t q = 0;
    *this >> q;
    // WriteStringLength() uses this form only from 0xFFFFFFFF on, so whatever it writes here is
    // refused; only a smaller length spelled out in 64 bits passes.
    if (q >= kMaxLength64) {
        SetError(badFormat);
        return 0;
    }
    return q;
}

QString CArchive::ReadString() {
    bool wide = false;
    const std::uint64_t n = readStringLength(wide);
    // Check the length against the stream before anything is allocated for it.
    if (!IsOk() || !Require(wide ? 2 * n : n)) return QString();
    const char* p = m_buffer.constData() + m_pos;
    const auto count = static_cast<qsizetype>(n);
    if (!wide) {
        m_pos += count;
        return AnsiCodePage::Decode(p, count);
    }
    QString out(count, Qt::Uninitialized);
    QChar* dst = out.data();
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    for (qsizetype i = 0; i < count; ++i)
        dst[i] = QChar(static_cast<char16_t>(u[2 * i] | (u[2 * i + 1] << 8)));
    m_pos += 2 * count;
    return out;
}
