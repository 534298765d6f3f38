// A write is only done when every byte went out, the file reached the disk and took the
// old one's place. In place, room is asked for first so a full disk changes nothing, and
// the old bytes are kept to be written back when the write still fails.
#include "platform/FileWriting.h"

#include "platform/Platform.h"
#include "platform/SystemErrorText.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

const QByteArray copyMarker = QByteArrayLiteral(".quill-save-");
constexpr int copyLetters = 6;
// The old bytes of a file written in place are held in memory for putting them back.
constexpr qint64 mostBytesKeptInPlace = 64 * 1024 * 1024;

bool fail(QString *error, const QString &reason)
{
    if (error)
        *error = reason;
    return false;
}

QString reasonFor(int errorNumber)
{
    return systemErrorText(errorNumber) + QStringLiteral("。");
}

// A link stays a link: the file it names is the one written.
QByteArray targetOf(const QString &path)
{
    const QFileInfo info(path);
    if (info.isSymLink()) {
        const QString resolved = info.canonicalFilePath();
        return QFile::encodeName(resolved.isEmpty() ? info.symLinkTarget() : resolved);
    }
    return QFile::encodeName(info.absoluteFilePath());
}

QByteArray randomLetters()
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray text;
    for (int i = 0; i < copyLetters; ++i)
        text += letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)];
    return text;
}

// A new file beside target, named as isSaveCopyName knows it; -1 with errno set.
int createCopy(const QByteArray &target, QByteArray *copyPath)
{
    const qsizetype slash = target.lastIndexOf('/');
    const QByteArray folder = target.left(slash + 1);
    // A name near the system's limit is shortened in the copy only.
    const QByteArray name = target.mid(slash + 1).left(NAME_MAX - 1 - copyMarker.size() - copyLetters);
    for (int attempt = 0; attempt < 100; ++attempt) {
        *copyPath = folder + '.' + name + copyMarker + randomLetters();
        const int fd = ::open(copyPath->constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

// 0, or the errno of the write that failed.
int writeAll(FileWriteCalls &calls, int fd, const QByteArray &bytes)
{
    qint64 done = 0;
    while (done < bytes.size()) {
        const ssize_t written =
            calls.pwrite(fd, bytes.constData() + done, size_t(bytes.size() - done), off_t(done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return errno;
        if (written == 0)
            return EIO;
        done += written;
    }
    return 0;
}

int readAll(int fd, qint64 size, QByteArray *bytes)
{
    bytes->resize(size);
    qint64 done = 0;
    while (done < size) {
        const ssize_t got = ::pread(fd, bytes->data() + done, size_t(size - done), off_t(done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return errno;
        if (got == 0)
            break;
        done += got;
    }
    bytes->truncate(done);
    return 0;
}

// The rename is only lasting once the folder has reached the disk; a folder that cannot
// be synced is no failure of the write.
void syncFolderOf(const QByteArray &target)
{
    const int fd = ::open(target.left(target.lastIndexOf('/') + 1).constData(),
                          O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// The file ends up with the bytes it had, or the errno of what stopped that.
int putBack(FileWriteCalls &calls, int fd, const QByteArray &old)
{
    int error = writeAll(calls, fd, old);
    if (error == 0 && calls.ftruncate(fd, off_t(old.size())) != 0)
        error = errno;
    if (error == 0 && calls.fsync(fd) != 0)
        error = errno;
    return error;
}

bool writeInPlace(FileWriteCalls &calls, const QByteArray &target, const QByteArray &bytes, QString *error)
{
    const int fd = ::open(target.constData(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return fail(error, reasonFor(errno));
    struct stat info {};
    int failure = ::fstat(fd, &info) == 0 ? 0 : errno;
    if (failure == 0 && !S_ISREG(info.st_mode))
        failure = EISDIR;
    if (failure == 0 && info.st_size > mostBytesKeptInPlace) {
        ::close(fd);
        return fail(error, QStringLiteral("保存先のフォルダに新しいファイルを作れないため、"
                                          "大きなファイルは上書きできません。"));
    }
    QByteArray old;
    if (failure == 0)
        failure = readAll(fd, info.st_size, &old);
    // Room for the whole new text first: a full disk then leaves the file as it was.
    // Room past the end is taken without changing the file's size.
    if (failure == 0 && !bytes.isEmpty()
        && calls.fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, off_t(bytes.size())) != 0
        && errno != EOPNOTSUPP && errno != ENOSYS) {
        failure = errno;
        calls.ftruncate(fd, off_t(old.size()));
        ::close(fd);
        return fail(error, reasonFor(failure));
    }
    if (failure != 0) {
        ::close(fd);
        return fail(error, reasonFor(failure));
    }
    failure = writeAll(calls, fd, bytes);
    if (failure == 0 && bytes.size() < old.size() && calls.ftruncate(fd, off_t(bytes.size())) != 0)
        failure = errno;
    if (failure == 0 && calls.fsync(fd) != 0)
        failure = errno;
    if (failure != 0) {
        const int notPutBack = putBack(calls, fd, old);
        ::close(fd);
        if (notPutBack != 0)
            return fail(error, reasonFor(failure) + QStringLiteral("\r\n元の内容にも戻せませんでした（")
                                   + systemErrorText(notPutBack)
                                   + QStringLiteral("）。ファイルが壊れているかもしれません。"));
        return fail(error, reasonFor(failure));
    }
    if (calls.close(fd) != 0)
        return fail(error, reasonFor(errno));
    return true;
}

} // namespace

bool writeWholeFile(const QString &path, const QByteArray &bytes, QString *error, const WriteOptions &options)
{
    FileWriteCalls &calls = fileWriteCalls();
    const QByteArray target = targetOf(path);
    struct stat old {};
    const bool exists = ::stat(target.constData(), &old) == 0;
    if (!exists && errno != ENOENT)
        return fail(error, reasonFor(errno));
    if (exists && S_ISDIR(old.st_mode))
        return fail(error, reasonFor(EISDIR));
    if (exists && !S_ISREG(old.st_mode))
        return fail(error, QStringLiteral("普通のファイルではありません（パイプや装置など）。"));
    // A file made read-only is not replaced behind its owner's back.
    if (exists && ::faccessat(AT_FDCWD, target.constData(), W_OK, AT_EACCESS) != 0)
        return fail(error, reasonFor(errno));

    QByteArray copy;
    const int fd = createCopy(target, &copy);
    const auto folderRefuses = [&](int failure) {
        return exists && options.inPlaceWhenFolderLocked && (failure == EACCES || failure == EPERM);
    };
    if (fd < 0) {
        const int failure = errno;
        if (folderRefuses(failure))
            return writeInPlace(calls, target, bytes, error);
        return fail(error, reasonFor(failure));
    }
    // The replacement keeps the old file's owner and mode where the file system lets it (a
    // FAT stick takes neither); a mode asked for must hold.
    if (exists && (old.st_uid != ::geteuid() || old.st_gid != ::getegid()))
        (void)::fchown(fd, old.st_uid, old.st_gid);
    int failure = 0;
    if (options.mode)
        failure = ::fchmod(fd, *options.mode) == 0 ? 0 : errno;
    else if (exists)
        (void)::fchmod(fd, old.st_mode & 07777);
    if (failure == 0)
        failure = writeAll(calls, fd, bytes);
    if (failure == 0 && calls.fsync(fd) != 0)
        failure = errno;
    if (calls.close(fd) != 0 && failure == 0)
        failure = errno;
    const bool written = failure == 0;
    if (written && calls.rename(copy.constData(), target.constData()) != 0)
        failure = errno;
    if (failure != 0) {
        ::unlink(copy.constData());
        // A shared folder (sticky, as /tmp) takes a new file but not over another's file.
        if (written && folderRefuses(failure))
            return writeInPlace(calls, target, bytes, error);
        return fail(error, reasonFor(failure));
    }
    syncFolderOf(target);
    return true;
}

bool isSaveCopyName(const QString &fileName)
{
    static const QRegularExpression pattern(QStringLiteral("^\\..+\\.quill-save-[A-Za-z0-9]{6}$"));
    return pattern.match(fileName).hasMatch();
}

} // namespace platform
