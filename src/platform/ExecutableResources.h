#pragma once

#include <QByteArray>
#include <QString>

// The version resource of a program file. A Windows program file keeps it in the resource
// directory its header points to; our own program file carries the same directory in an ELF
// section named ".rsrc". The block is the VS_VERSIONINFO tree of the resource.
namespace ExecutableResources {

// Size of the file's version block; 0 when the file has none or cannot be read.
quint32 VersionInfoSize(const QString& path);
// Reads the version block into buffer (at most size bytes); false when there is none.
bool GetFileVersionInfo(const QString& path, quint32 size, char* buffer);

// Looks a value up in a version block by a path such as "\" (the fixed file information) or
// "\StringFileInfo\040704b0\FileVersion" (keys compared without regard to case). On success
// value holds the value's bytes and isText whether the block marks it as text.
bool QueryValue(const char* block, quint32 size, const QString& subBlock, QByteArray* value, bool* isText);

} // namespace ExecutableResources
