// flock on a descriptor closed on exec, so a program the editor starts never keeps the lock
// after the editor has gone.
#include "platform/FileLock.h"

#include "platform/SystemErrorText.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

bool fail(QString *error, int errorNumber)
{
    if (error)
        *error = systemErrorText(errorNumber) + QStringLiteral("。");
    return false;
}

} // namespace

std::unique_ptr<FileLock> FileLock::take(const QString &path, QString *error)
{
    const QByteArray name = QFile::encodeName(path);
    // A holder that deletes the file lets go after the deletion; a lock taken on the
    // deleted file in between would guard nothing, so it is taken again on the new one.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            fail(error, errno);
            return nullptr;
        }
        int result;
        do {
            result = ::flock(fd, LOCK_EX | LOCK_NB);
        } while (result != 0 && errno == EINTR);
        if (result != 0) {
            const int lockError = errno;
            ::close(fd);
            if (lockError != EWOULDBLOCK)
                fail(error, lockError);
            return nullptr;
        }
        struct stat locked {};
        struct stat named {};
        if (::fstat(fd, &locked) == 0 && ::stat(name.constData(), &named) == 0 && locked.st_dev == named.st_dev
            && locked.st_ino == named.st_ino)
            return std::unique_ptr<FileLock>(new FileLock(path, fd));
        ::close(fd);
    }
    fail(error, EAGAIN);
    return nullptr;
}

FileLock::FileLock(const QString &path, int fd)
    : m_path(path)
    , m_fd(fd)
{
}

FileLock::~FileLock()
{
    ::close(m_fd);
}

void FileLock::removeFile()
{
    ::unlink(QFile::encodeName(m_path).constData());
}

} // namespace platform
