#pragma once

#include <QString>
#include <QStringList>

// The recent-file list: most recent first, kept in the profile (section "Recent File List",
// entries "File1".."File4"). Changes are written at once.
class CRecentFileList {
public:
    explicit CRecentFileList(int size = 4, const QString& section = QStringLiteral("Recent File List"),
                             const QString& entryPrefix = QStringLiteral("File"));

    void ReadList();
    void WriteList() const;

    int GetSize() const { return m_nSize; }
    int count() const { return int(m_files.size()); }
    QString at(int index) const { return m_files.value(index); }
    const QStringList& files() const { return m_files; }

    // Moves path (made absolute) to the front; the oldest entry falls off a full list.
    void Add(const QString& path);
    void Remove(int index);
    void Remove(const QString& path);

    // The text of a menu entry: "&1 name" with the path shortened to about 40 characters.
    QString GetMenuText(int index) const;

private:
    int indexOf(const QString& path) const;

    int m_nSize;
    QString m_strSection;
    QString m_strEntryPrefix;
    QStringList m_files;
};
