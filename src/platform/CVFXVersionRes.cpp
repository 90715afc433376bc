/*
 * Holds, copies and prints one file's version data. Show gets its text from GetDescription, which
 * asks IsEmpty whether there is anything to list and TextName for each label; Clear goes through
 * Assign.
 */
#include "platform/CVFXVersionRes.h"

#include "platform/MessageBox.h"

#include <cstdio>

const char* CVFXVersionRes::TextName(int text) {
    // Indexed by the Text enum, so both lists must keep the same order; an enum value added
    // without a name here would leave a null pointer in the table.
    static const char* const kNames[TextCount] = {"FileVersion",      "ProductVersion", "CompanyName",
                                                  "FileDescription",  "InternalName",   "LegalCopyright",
                                                  "OriginalFilename", "ProductName",    "Comments",
                                                  "LegalTrademarks",  "PrivateBuild",   "SpecialBuild"};
    return text >= 0 && text < TextCount ? kNames[text] : "";
}

void CVFXVersionRes::Clear() {
    Assign(CVFXVersionRes());
}

bool CVFXVersionRes::IsEmpty() const {
    if (!m_strFileName.isEmpty()) return false;
    for (int i = 0; i < 4; ++i)
        if (m_FileVersion[i] || m_ProductVersion[i]) return false;
    for (const QString& t : m_strText)
        if (!t.isEmpty()) return false;
    return true;
}

void CVFXVersionRes::Assign(const CVFXVersionRes& other) {
    m_strFileName = other.m_strFileName;
    for (int i = 0; i < 4; ++i) {
        m_FileVersion[i] = other.m_FileVersion[i];
        m_ProductVersion[i] = other.m_ProductVersion[i];
    }
    for (int i = 0; i < TextCount; ++i)
        m_strText[i] = other.m_strText[i];
}

void CVFXVersionRes::GetDescription(QString& out) const {
    if (IsEmpty()) {
        out = QStringLiteral("No version information is available");
        return;
    }
    out = QStringLiteral("VS_VERSION_INFO for %1:\n\n").arg(m_strFileName);
    // Both values go in with one arg call, so a "%1" or "%2" inside a text is kept as it is.
    for (int i = 0; i < TextCount; ++i)
        out += QStringLiteral("%1: %2\n").arg(QLatin1String(TextName(i)), m_strText[i]);
}

void CVFXVersionRes::Show(bool toConsole) const {
    QString text;
    GetDescription(text);
    if (toConsole) {
        // Printing through "%s" keeps percent signs in the text from being read as formats.
        std::printf("%s", text.toLocal8Bit().constData());
        std::fflush(stdout);
    } else {
        QuorMessageBox(text, MB_OK | MB_ICONINFORMATION);
    }
}
