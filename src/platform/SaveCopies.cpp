// Only this user's own copies go: a folder shared with others may hold theirs, which a save
// of theirs may still be writing.
#include "platform/SaveCopies.h"

#include "platform/FileWriting.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

namespace platform {

void removeLeftSaveCopies(const QStringList &folders, const QDateTime &startedAt)
{
    const qint64 startMs = startedAt.toMSecsSinceEpoch();
    for (const QString &folder : folders) {
        const QDir dir(folder);
        const QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
        for (const QString &name : names) {
            if (!isSaveCopyName(name))
                continue;
            const QByteArray path = QFile::encodeName(dir.filePath(name));
            struct stat info {};
            if (::lstat(path.constData(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid())
                continue;
            const qint64 writtenMs = qint64(info.st_mtim.tv_sec) * 1000 + info.st_mtim.tv_nsec / 1000000;
            if (writtenMs < startMs)
                ::unlink(path.constData());
        }
    }
}

} // namespace platform
