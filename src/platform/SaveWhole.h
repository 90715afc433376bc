#pragma once

#include <QByteArray>
#include <QString>

// Writing a file so that it is there whole or not at all, and a failure is never taken for
// success: the bytes go to a file beside the target, unbuffered, and only once every byte has
// reached it does it replace the target. Otherwise the target stays as it was and the reason is
// given (the system's text, e.g. "No space left on device"). A link is followed: the file it
// points at is replaced, the link stays.
//
// One rule for every file the program writes over: a read-only target (IsReadOnlyFile) is refused
// before anything is written, with "Het bestand is alleen-lezen." as the reason; a replaced file
// keeps its mode, and its owner and group where the process may give them (an administrator).
bool SaveBytesWhole(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// Puts a finished file in place of the target: a rename, which replaces an existing file at once,
// after the finished file took the target's mode (and owner) as above. False with the reason when
// it cannot (the target is read-only or a folder, the folder is read-only); the finished file is
// then left where it is.
bool ReplaceFileWith(const QString& finished, const QString& target, QString* error = nullptr);

// An existing file (not a folder) whose permission bits deny this process writing to it, or that
// has no write bit at all. The bits count, not only what the system would allow: an administrator
// may write to any file, yet a file marked read-only stays so for them too.
bool IsReadOnlyFile(const QString& path);

// The name of a hidden file beside target, "." + name + ".XXXXXX", the name shortened (never inside
// a character) so that the whole fits the folder's longest name: a target whose name has the full
// length still gets one. The six X are for a part that makes it unique.
QString HiddenNameBeside(const QString& target);
