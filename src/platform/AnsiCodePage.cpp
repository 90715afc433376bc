#include "platform/AnsiCodePage.h"

#include <QList>

namespace {

// Unicode of the bytes 0x80..0x9F; the rest of the code page is Latin-1.
const char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The byte of a character, or -1 when the code page has none.
int toByte(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return c;
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == c) return 0x80 + i;
    return -1;
}

// Latin letters whose base letter Unicode does not give by decomposition (a stroke, a bar, a hook, a
// dotless or a ligature-like form), with that base letter.
struct BaseLetter {
    char16_t letter;
    char base;
};
const BaseLetter kUndecomposed[] = {
    {0x0110, 'D'}, {0x0111, 'd'}, {0x0126, 'H'}, {0x0127, 'h'}, {0x0131, 'i'}, {0x0138, 'k'}, {0x013F, 'L'},
    {0x0140, 'l'}, {0x0141, 'L'}, {0x0142, 'l'}, {0x0149, 'n'}, {0x014A, 'N'}, {0x014B, 'n'}, {0x0166, 'T'},
    {0x0167, 't'}, {0x0180, 'b'}, {0x0181, 'B'}, {0x0182, 'B'}, {0x0183, 'b'}, {0x0187, 'C'}, {0x0188, 'c'},
    {0x0189, 'D'}, {0x018A, 'D'}, {0x018B, 'D'}, {0x018C, 'd'}, {0x0191, 'F'}, {0x0193, 'G'}, {0x0197, 'I'},
    {0x0198, 'K'}, {0x0199, 'k'}, {0x019A, 'l'}, {0x019D, 'N'}, {0x019E, 'n'}, {0x01A4, 'P'}, {0x01A5, 'p'},
    {0x01AB, 't'}, {0x01AC, 'T'}, {0x01AD, 't'}, {0x01AE, 'T'}, {0x01B2, 'V'}, {0x01B3, 'Y'}, {0x01B4, 'y'},
    {0x01B5, 'Z'}, {0x01B6, 'z'}, {0x01E4, 'G'}, {0x01E5, 'g'}, {0x0221, 'd'}, {0x0224, 'Z'}, {0x0225, 'z'},
    {0x0234, 'l'}, {0x0235, 'n'}, {0x0236, 't'}, {0x0237, 'j'}, {0x023A, 'A'}, {0x023B, 'C'}, {0x023C, 'c'},
    {0x023D, 'L'}, {0x023E, 'T'}, {0x023F, 's'}, {0x0240, 'z'}, {0x0243, 'B'}, {0x0244, 'U'}, {0x0246, 'E'},
    {0x0247, 'e'}, {0x0248, 'J'}, {0x0249, 'j'}, {0x024A, 'Q'}, {0x024B, 'q'}, {0x024C, 'R'}, {0x024D, 'r'},
    {0x024E, 'Y'}, {0x024F, 'y'}, {0x0253, 'b'}, {0x0257, 'd'}, {0x0260, 'g'}, {0x0268, 'i'}, {0x026B, 'l'},
    {0x0272, 'n'}, {0x0289, 'u'}, {0x0290, 'z'},
};

// The byte of a character's base letter, or -1: a letter of the table, or a decomposition into a
// base letter (itself perhaps one of the table) followed by marks only.
int baseLetterByte(char32_t c) {
    for (const BaseLetter& b : kUndecomposed)
        if (b.letter == c) return b.base;
    if (c > 0xFFFF) return -1;
    const QString parts = QString(QChar(char16_t(c))).normalized(QString::NormalizationForm_KD);
    if (parts.isEmpty() || parts.at(0).isSurrogate() || parts == QString(QChar(char16_t(c)))) return -1;
    for (qsizetype i = 1; i < parts.size(); ++i)
        if (parts.at(i).category() != QChar::Mark_NonSpacing) return -1;
    const char16_t base = parts.at(0).unicode();
    const int b = toByte(base);
    if (b >= 0) return b;
    for (const BaseLetter& l : kUndecomposed)
        if (l.letter == base) return l.base;
    return -1;
}

} // namespace

namespace AnsiCodePage {

QString Decode(const char* data, qsizetype size) {
    QString out(size, Qt::Uninitialized);
    QChar* dst = out.data();
    for (qsizetype i = 0; i < size; ++i) {
        const unsigned char b = static_cast<unsigned char>(data[i]);
        dst[i] = QChar(b >= 0x80 && b < 0xA0 ? kHigh[b - 0x80] : char16_t(b));
    }
    return out;
}

bool CanEncode(const QString& text) {
    for (QChar c : text)
        if (toByte(c.unicode()) < 0) return false;
    return true;
}

QByteArray Encode(const QString& text, bool* ok) {
    QByteArray out(text.size(), Qt::Uninitialized);
    bool all = true;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int b = toByte(text.at(i).unicode());
        if (b < 0) all = false;
        out[i] = static_cast<char>(b < 0 ? '?' : b);
    }
    if (ok) *ok = all;
    return out;
}

QByteArray EncodeWithBaseLetters(const QString& text) {
    const QString composed = text.normalized(QString::NormalizationForm_C);
    QByteArray out;
    out.reserve(composed.size());
    for (char32_t c : composed.toUcs4()) {
        int b = c <= 0xFFFF ? toByte(char16_t(c)) : -1;
        if (b < 0) b = baseLetterByte(c);
        out += static_cast<char>(b < 0 ? '?' : b);
    }
    return out;
}

} // namespace AnsiCodePage
