/*
 * Turns a program file's version resource into a CVFXVersionRes. GetVersionInfo loads the resource
 * into one block, takes the version numbers from its root value, then has QueryString look up each
 * text in that same block. The language and code page given at construction choose the string
 * table.
 */
#include "platform/CVFXVersionInfo.h"

#include "platform/CVFXPointer.h"
#include "platform/ExecutableResources.h"

#include <QFileInfo>

namespace {

// The Windows language ids the program may ask for, by their primary language.
QLocale localeOf(quint16 lcid, const QLocale& fallback) {
    // The low ten bits are the primary language, so regional variants fall together: 0x0407 and
    // 0x0807 both give 7 and become German (Germany).
    switch (lcid & 0x3FF) {
    case 0x07:
        return QLocale(QLocale::German, QLocale::Germany);
    case 0x09:
        return QLocale(QLocale::English, QLocale::UnitedStates);
    case 0x0C:
        return QLocale(QLocale::French, QLocale::France);
    case 0x13:
        return QLocale(QLocale::Dutch, QLocale::Netherlands);
    default:
        return fallback;
    }
}

// Reads little-endian whatever the host's order; the uchar casts keep a byte such as 0xFF from
// being sign-extended into the higher bytes.
quint32 dword(const QByteArray& b, int offset) {
    return quint32(uchar(b[offset])) | quint32(uchar(b[offset + 1])) << 8 |
           quint32(uchar(b[offset + 2])) << 16 | quint32(uchar(b[offset + 3])) << 24;
}

// Each half holds two 16-bit numbers, high word first: ms 0x00020005 and ls 0x00010007 give 2, 5,
// 1, 7.
void split(quint32 ms, quint32 ls, quint16 out[4]) {
    out[0] = quint16(ms >> 16);
    out[1] = quint16(ms);
    out[2] = quint16(ls >> 16);
    out[3] = quint16(ls);
}

} // namespace

CVFXVersionInfo::CVFXVersionInfo(quint32 codePage, quint16 language)
    : m_wLanguage(language), m_dwCodePage(codePage), m_threadLocale(QLocale()),
      m_locale(localeOf(language, m_threadLocale)) {}

bool CVFXVersionInfo::QueryString(const char* block, quint32 blockSize, const QString& name, QString& out,
                                  int bufferSize) const {
    out.clear();
    // Four zero-padded hex digits each: the defaults 1031 and 1200 name the table "040704b0".
    const QString path = QStringLiteral("\\StringFileInfo\\%1%2\\%3")
                             .arg(m_wLanguage, 4, 16, QLatin1Char('0'))
                             .arg(m_dwCodePage, 4, 16, QLatin1Char('0'))
                             .arg(name);
    QByteArray value;
    bool isText = false;
    if (!ExecutableResources::QueryValue(block, blockSize, path, &value, &isText) || !isText) return false;
    QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(value.constData()), value.size() / 2);
    const int zero = text.indexOf(QChar(0));
    if (zero >= 0) text.truncate(zero);
    // With 256, a text of 255 characters stays whole and one of 256 loses its last; zero or less
    // means no limit.
    if (bufferSize > 0 && text.size() >= bufferSize) text.truncate(bufferSize - 1);
    out = text;
    return true;
}

bool CVFXVersionInfo::GetVersionInfo(const QString& path, CVFXVersionRes& res) const {
    res.Clear();
    const QString file = path.trimmed();
    if (file.isEmpty() || !QFileInfo(file).isFile()) return false;
    const quint32 size = ExecutableResources::VersionInfoSize(file);
    if (size == 0) return false;
    CVFXPointer block(new char[size]);
    if (!ExecutableResources::GetFileVersionInfo(file, size, block.Get())) return false;
    QByteArray fixed;
    bool isText = false;
    if (!ExecutableResources::QueryValue(block.Get(), size, QStringLiteral("\\"), &fixed, &isText))
        return false;
    // Set only after the root value was found: a failed call leaves res empty, and a successful
    // one is not IsEmpty even when its numbers are zero.
    res.m_strFileName = file;
    split(dword(fixed, 8), dword(fixed, 12), res.m_FileVersion);
    split(dword(fixed, 16), dword(fixed, 20), res.m_ProductVersion);
    static const int kOrder[] = {
        CVFXVersionRes::ProductVersion,   CVFXVersionRes::FileVersion,  CVFXVersionRes::CompanyName,
        CVFXVersionRes::FileDescription,  CVFXVersionRes::InternalName, CVFXVersionRes::LegalCopyright,
        CVFXVersionRes::OriginalFilename, CVFXVersionRes::ProductName,  CVFXVersionRes::Comments,
        CVFXVersionRes::LegalTrademarks,  CVFXVersionRes::PrivateBuild, CVFXVersionRes::SpecialBuild};
    // A missing text is no failure; QueryString leaves its slot empty.
    for (int t : kOrder)
        QueryString(block.Get(), size, QLatin1String(CVFXVersionRes::TextName(t)), res.m_strText[t]);
    return true;
}
