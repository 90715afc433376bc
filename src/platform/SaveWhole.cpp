#include "platform/SaveWhole.h"

#include <QFile>
#include <QSaveFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#ifdef _WIN32
#include <windows.h>
#endif

bool SaveBytesWhole(const QString& path, const QByteArray& bytes, QString* error) {
    QSaveFile file(path);
    // Unbuffered, so that a write the disk refuses fails here: a buffered one would only fail in
    // commit(), which (Qt 6.4) then still replaces the target.
    bool ok = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    for (qint64 done = 0; ok && done < bytes.size();) {
        const qint64 n = file.write(bytes.constData() + done, bytes.size() - done);
        ok = n > 0;
        done += n;
    }
    ok = ok && file.flush() && file.error() == QFileDevice::NoError;
    if (ok && file.commit()) return true;
    if (error) *error = file.errorString();
    file.cancelWriting();
    return false;
}

bool ReplaceFileWith(const QString& finished, const QString& target, QString* error) {
#ifdef _WIN32
    // rename() there refuses an existing target.
    if (MoveFileExW(reinterpret_cast<const wchar_t*>(finished.utf16()), reinterpret_cast<const wchar_t*>(target.utf16()),
                    MOVEFILE_REPLACE_EXISTING))
        return true;
    if (error) *error = QString::number(GetLastError());
    return false;
#endif
    if (std::rename(QFile::encodeName(finished).constData(), QFile::encodeName(target).constData()) == 0)
        return true;
    if (error) *error = QString::fromLocal8Bit(std::strerror(errno));
    return false;
}
