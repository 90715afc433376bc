/*
 * Keeps a short list of file paths in memory and mirrors it in numbered profile entries, the first
 * being the newest. ReadList must run before the first change, because Add and Remove write the
 * whole list back and would wipe stored entries that were not loaded. Paths are compared in
 * absolute, cleaned form.
 */
#include "platform/RecentFileList.h"

#include "platform/Profile.h"

#include <QDir>
#include <QFileInfo>

CRecentFileList::CRecentFileList(int size, const QString& section, const QString& entryPrefix)
    : m_nSize(size), m_strSection(section), m_strEntryPrefix(entryPrefix) {}

void CRecentFileList::ReadList() {
    m_files.clear();
    for (int i = 0; i < m_nSize; ++i) {
        const QString path =
            Profile::GetProfileString(m_strSection, m_strEntryPrefix + QString::number(i + 1));
        // Empty and repeated entries are skipped, so later ones move up to close the gap.
        if (!path.isEmpty() && indexOf(path) < 0) m_files.append(path);
    }
}

void CRecentFileList::WriteList() const {
    // Every slot is written: past the end of the list value() gives an empty string, which clears
    // entries left from a longer list.
    for (int i = 0; i < m_nSize; ++i)
        Profile::WriteProfileString(m_strSection, m_strEntryPrefix + QString::number(i + 1),
                                    m_files.value(i));
}

int CRecentFileList::indexOf(const QString& path) const {
    const Qt::CaseSensitivity cs =
#ifdef Q_OS_WIN
        Qt::CaseInsensitive;
#else
        Qt::CaseSensitive;
#endif
    const QString wanted = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    for (int i = 0; i < m_files.size(); ++i)
        if (QDir::cleanPath(QFileInfo(m_files[i]).absoluteFilePath()).compare(wanted, cs) == 0) return i;
    return -1;
}

void CRecentFileList::Add(const QString& path) {
    if (path.isEmpty() || m_nSize <= 0) return;
    const int found = indexOf(path);
    // Taking the old entry out first keeps a reopened file from appearing twice or pushing another
    // one off.
    if (found >= 0) m_files.removeAt(found);
    m_files.prepend(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    while (m_files.size() > m_nSize)
        m_files.removeLast();
    WriteList();
}

void CRecentFileList::Remove(int index) {
    if (index < 0 || index >= m_files.size()) return;
    m_files.removeAt(index);
    WriteList();
}

void CRecentFileList::Remove(const QString& path) {
    // A path not in the list gives -1, which the index overload ignores.
    Remove(indexOf(path));
}

QString CRecentFileList::GetMenuText(int index) const {
    QString name = QDir::toNativeSeparators(m_files.value(index));
    const int limit = 40;
    if (name.size() > limit) {
        // Keep the first folder and the file name: "C:\Wedstrijden\...\Ronde 3.qor".
        const QChar sep = QDir::separator();
        const QString file = QFileInfo(m_files.value(index)).fileName();
        const int second = name.indexOf(sep, name.indexOf(sep) + 1);
        const QString head = second > 0 ? name.left(second + 1) : QString();
        name = head + QStringLiteral("...") + sep + file;
    }
    // A single & would mark a shortcut key in a menu, so "A&B.qor" at index 0 shows as "&1
    // A&&B.qor".
    name.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return QLatin1Char('&') + QString::number(index + 1) + QLatin1Char(' ') + name;
}
