#pragma once

#include <QByteArray>
#include <QString>

// The program's ANSI code page, Windows-1252. The five bytes that Windows-1252 leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the control characters of the same number, so every byte
// string survives a decode and an encode unchanged.
namespace AnsiCodePage {

QString Decode(const char* data, qsizetype size);
inline QString Decode(const QByteArray& bytes) {
    return Decode(bytes.constData(), bytes.size());
}

// True when every character of the text has a Windows-1252 byte.
bool CanEncode(const QString& text);

// The text in Windows-1252; a character without a byte becomes '?'. Sets *ok (when given) to whether
// every character had one.
QByteArray Encode(const QString& text, bool* ok = nullptr);

// The text in Windows-1252 with one byte per character, for files whose columns must stay in line:
// the text is composed first (a letter typed as base and mark counts as one); a character without a
// byte of its own gets the byte of its base letter where it has one (ś gives s, ł gives l,
// ı gives i, also for the letters Unicode does not decompose), and '?' otherwise.
QByteArray EncodeWithBaseLetters(const QString& text);

} // namespace AnsiCodePage
