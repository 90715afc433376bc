#pragma once

#include <QByteArray>
#include <QString>

// Writing a file so that it is there whole or not at all, and a failure is never taken for
// success: the bytes go to a file beside the target, unbuffered, and only once every byte has
// reached it does it replace the target (an existing file keeps its permissions). Otherwise the
// target stays as it was and the reason is given (the system's text, e.g. "No space left on
// device").
bool SaveBytesWhole(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// Puts a finished file in place of the target: a rename, which replaces an existing file at once.
// False with the reason when it cannot (the target is a folder, the folder is read-only); the
// finished file is then left where it is.
bool ReplaceFileWith(const QString& finished, const QString& target, QString* error = nullptr);
