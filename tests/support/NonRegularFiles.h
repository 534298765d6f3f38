// What stands in a file's place instead of a regular file: a named pipe, whose open waits for a
// writer for good, a link to an endless device, or a folder.
#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaType>
#include <optional>

#include <sys/stat.h>

namespace testing {

enum class SpecialFile { Pipe, DeviceLink, Folder };

// Puts one at path, whose folder exists.
inline bool makeSpecialFile(SpecialFile kind, const QString &path)
{
    switch (kind) {
    case SpecialFile::Pipe:
        return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
    case SpecialFile::DeviceLink:
        return QFile::link(QStringLiteral("/dev/zero"), path);
    case SpecialFile::Folder:
        return QDir().mkdir(path);
    }
    return false;
}

// Whether path still holds one of that kind, not a file written in its place.
inline bool isSpecialFile(SpecialFile kind, const QString &path)
{
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return false;
    switch (kind) {
    case SpecialFile::Pipe:
        return S_ISFIFO(info.st_mode);
    case SpecialFile::DeviceLink:
        return S_ISLNK(info.st_mode) && QFileInfo(path).symLinkTarget() == QStringLiteral("/dev/zero");
    case SpecialFile::Folder:
        return S_ISDIR(info.st_mode);
    }
    return false;
}

} // namespace testing

Q_DECLARE_METATYPE(testing::SpecialFile)
Q_DECLARE_METATYPE(std::optional<testing::SpecialFile>)
