#pragma once

#include "platform/DateTime.h"

#include <QByteArray>
#include <QString>
#include <cstdint>

// A byte stream in the framework archive's layout: little-endian numbers with no padding, texts with
// a length prefix, date-times as status and day count. A storing archive appends to a buffer in
// memory; a loading archive reads from one.
//
// Nothing throws. The first failure is kept: after it every read gives 0 or the empty text and every
// write is dropped, so a caller checks GetError() once, at the end.
class CArchive {
public:
    enum Mode { store, load };
    enum Error {
        noError = 0,
        endOfFile = 1, // a value (or a text's bytes) runs past the end of the stream
        badFormat = 2, // a value the stream cannot hold, such as a 64-bit text length of 2^31 or more
    };

    CArchive();                                // storing
    explicit CArchive(const QByteArray& data); // loading

    bool IsStoring() const { return m_mode == store; }
    bool IsLoading() const { return m_mode == load; }
    Error GetError() const { return m_error; }
    bool IsOk() const { return m_error == noError; }
    // Keeps the first failure only.
    void SetError(Error e);

    // Storing: what was written so far. Loading: the whole source.
    const QByteArray& GetBuffer() const { return m_buffer; }
    qsizetype GetPosition() const { return m_pos; }
    // Loading: the bytes not read yet.
    qsizetype Remaining() const { return m_buffer.size() - m_pos; }
    // Loading: fails with endOfFile, without reading, unless at least that many bytes remain.
    bool Require(std::uint64_t bytes);

    // Raw bytes, no prefix.
    void WriteBytes(const char* data, qsizetype size);
    void WriteBytes(const QByteArray& bytes) { WriteBytes(bytes.constData(), bytes.size()); }
    QByteArray ReadBytes(qsizetype size);
    // Loading: the next size bytes in the buffer, consumed, when that many remain and nothing failed
    // before; otherwise nullptr, with nothing consumed or marked as failed. For records decoded in
    // one go, read value by value where this gives nothing.
    const char* TakeBytes(qsizetype size);
    void Skip(qsizetype size);

    // A text in Windows-1252 when every character has a byte there, otherwise as 16-bit characters
    // (the marker FF FE FF, a length prefix counting characters, UTF-16LE), so nothing typed is lost.
    void WriteString(const QString& text);
    // Reads both the byte form and the 16-bit form.
    QString ReadString();
    // The length prefix in the shortest of its four forms.
    void WriteStringLength(std::uint64_t n);

    CArchive& operator<<(std::uint8_t v);
    CArchive& operator<<(std::uint16_t v);
    CArchive& operator<<(std::uint32_t v);
    CArchive& operator<<(std::int32_t v) { return *this << static_cast<std::uint32_t>(v); }
    CArchive& operator<<(std::uint64_t v);
    CArchive& operator<<(double v);
    CArchive& operator<<(const QString& v) {
        WriteString(v);
        return *this;
    }
    CArchive& operator<<(const COleDateTime& v);

    CArchive& operator>>(std::uint8_t& v);
    CArchive& operator>>(std::uint16_t& v);
    CArchive& operator>>(std::uint32_t& v);
    CArchive& operator>>(std::int32_t& v);
    CArchive& operator>>(std::uint64_t& v);
    CArchive& operator>>(double& v);
    CArchive& operator>>(QString& v) {
        v = ReadString();
        return *this;
    }
    // The status is kept as it stands, also one other than valid, invalid or null.
    CArchive& operator>>(COleDateTime& v);

private:
    std::uint64_t readLE(int bytes);
    void writeLE(std::uint64_t v, int bytes);
    std::uint64_t readStringLength(bool& wide);

    Mode m_mode;
    Error m_error = noError;
    QByteArray m_buffer;
    qsizetype m_pos = 0;
};
