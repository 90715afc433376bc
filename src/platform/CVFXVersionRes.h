#pragma once

#include <QString>

// One file's version information: the numbers of the fixed file information and the twelve
// standard texts of its string table.
class CVFXVersionRes {
public:
    enum Text {
        FileVersion,
        ProductVersion,
        CompanyName,
        FileDescription,
        InternalName,
        LegalCopyright,
        OriginalFilename,
        ProductName,
        Comments,
        LegalTrademarks,
        PrivateBuild,
        SpecialBuild,
        TextCount
    };
    // The value names of the texts, in the order above.
    static const char* TextName(int text);

    CVFXVersionRes() = default;
    virtual ~CVFXVersionRes() = default;

    // The description to standard output (toConsole) or in an information box.
    virtual void Show(bool toConsole) const;
    virtual void Clear();
    virtual bool IsEmpty() const;
    virtual void Assign(const CVFXVersionRes& other);
    virtual void GetDescription(QString& out) const;

    QString m_strFileName;
    quint16 m_FileVersion[4] = {0, 0, 0, 0}; // most significant first
    quint16 m_ProductVersion[4] = {0, 0, 0, 0};
    QString m_strText[TextCount];
};
