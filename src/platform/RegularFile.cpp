// The type is checked before opening, and again on the descriptor opened without blocking,
// so a path swapped for a pipe in between is refused too.
#include "platform/RegularFile.h"

#include "platform/SystemErrorText.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

QString reasonFor(const struct stat &info)
{
    if (S_ISREG(info.st_mode))
        return QString();
    if (S_ISDIR(info.st_mode))
        return QStringLiteral("フォルダです。");
    return QStringLiteral("普通のファイルではありません（パイプや装置など）。");
}

QString systemError()
{
    return systemErrorText(errno) + u'。';
}

} // namespace

QString notRegularFileReason(const QString &path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return systemError();
    return reasonFor(info);
}

bool openRegularFile(QFile &file, const QString &path, QString *error)
{
    QString reason = notRegularFileReason(path);
    if (reason.isEmpty()) {
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        struct stat info {};
        if (fd < 0 || ::fstat(fd, &info) != 0)
            reason = systemError();
        else
            reason = reasonFor(info);
        if (reason.isEmpty() && file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
            return true;
        if (reason.isEmpty())
            reason = file.errorString();
        if (fd >= 0)
            ::close(fd);
    }
    if (error)
        *error = reason;
    return false;
}

} // namespace platform
