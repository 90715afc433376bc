#include "platform/SaveWhole.h"

#include "resources/StringTable.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstdio>
#include <cstring>
#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// A free name beside target: the hidden name with its six X made letters.
QString besideName(const QString& target) {
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString name = HiddenNameBeside(target);
    name.chop(6);
    for (int i = 0; i < 6; ++i)
        name += QLatin1Char(kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters - 1))]);
    return name;
}

QString readOnlyReason() {
    return LoadResString(IDS_FILE_READ_ONLY);
}

} // namespace

QString HiddenNameBeside(const QString& target) {
    const QFileInfo info(target);
    const QString dir = info.absolutePath();
    long longest = 255;
#ifdef _PC_NAME_MAX
    if (const long n = ::pathconf(QFile::encodeName(dir).constData(), _PC_NAME_MAX); n > 0) longest = n;
#endif
    const QString unique = QStringLiteral(".XXXXXX");
    QString name = info.fileName();
    while (!name.isEmpty() && QFile::encodeName(QLatin1Char('.') + name + unique).size() > longest)
        name.chop(name.size() >= 2 && name.back().isLowSurrogate() ? 2 : 1);
    return dir + QStringLiteral("/.") + name + unique;
}

bool IsReadOnlyFile(const QString& path) {
#ifdef _WIN32
    const QFileInfo info(path);
    return info.exists() && !info.isDir() && !info.isWritable();
#else
    const QByteArray p = QFile::encodeName(path);
    struct stat st;
    if (::stat(p.constData(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
    return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::faccessat(AT_FDCWD, p.constData(), W_OK, AT_EACCESS) != 0;
#endif
}

bool SaveBytesWhole(const QString& path, const QByteArray& bytes, QString* error) {
    QFileInfo info(path);
    for (int hops = 0; info.isSymLink() && hops < 40; ++hops)
        info.setFile(info.symLinkTarget());
    const QString target = info.filePath();
    if (IsReadOnlyFile(target)) {
        if (error) *error = readOnlyReason();
        return false;
    }
    QFile file;
    bool ok = false;
    for (int attempt = 0; attempt < 64 && !ok; ++attempt) {
        file.setFileName(besideName(target));
        // Unbuffered, so that a write the disk refuses fails at that write.
        ok = file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered);
        if (!ok && !QFileInfo::exists(file.fileName())) break; // not a name taken: the folder refuses
    }
    if (!ok) {
        if (error) *error = file.errorString();
        return false;
    }
    for (qint64 done = 0; ok && done < bytes.size();) {
        const qint64 n = file.write(bytes.constData() + done, bytes.size() - done);
        ok = n > 0;
        done += n;
    }
    ok = ok && file.flush() && file.error() == QFileDevice::NoError;
    if (!ok && error) *error = file.errorString();
    file.close();
    if (ok && ReplaceFileWith(file.fileName(), target, error)) return true;
    QFile::remove(file.fileName());
    return false;
}

bool ReplaceFileWith(const QString& finished, const QString& target, QString* error) {
    if (IsReadOnlyFile(target)) {
        if (error) *error = readOnlyReason();
        return false;
    }
#ifdef _WIN32
    // rename() there refuses an existing target.
    if (MoveFileExW(reinterpret_cast<const wchar_t*>(finished.utf16()), reinterpret_cast<const wchar_t*>(target.utf16()),
                    MOVEFILE_REPLACE_EXISTING))
        return true;
    if (error) *error = QString::number(GetLastError());
    return false;
#else
    const QByteArray from = QFile::encodeName(finished);
    const QByteArray to = QFile::encodeName(target);
    struct stat old;
    if (::stat(to.constData(), &old) == 0 && S_ISREG(old.st_mode)) {
        // Owner and group where this process may give them away (they stay its own otherwise);
        // then the mode, which a change of owner would clear the set-id bits of.
        const bool foreign = old.st_uid != ::geteuid() || old.st_gid != ::getegid();
        if (foreign && ::chown(from.constData(), old.st_uid, old.st_gid) != 0) {
            // Not allowed to give the file away: it stays this user's, with the old mode.
        }
        if (::chmod(from.constData(), old.st_mode & 07777) != 0) {
            if (error) *error = QString::fromLocal8Bit(std::strerror(errno));
            return false;
        }
    }
    if (std::rename(from.constData(), to.constData()) == 0) return true;
    if (error) *error = QString::fromLocal8Bit(std::strerror(errno));
    return false;
#endif
}
