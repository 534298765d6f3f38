// Copies end in ".recovery", their locks in ".lock" with the same stem; a damaged copy moved
// aside ends in ".damaged" and is never read again.
#include "editor/RecoveryStore.h"

#include "platform/FileWriting.h"
#include "platform/Platform.h"
#include "platform/RegularFile.h"
#include "platform/SystemErrorText.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString copySuffix = QStringLiteral(".recovery");
const QString lockSuffix = QStringLiteral(".lock");
const QString asideSuffix = QStringLiteral(".damaged");
// Far beyond any text the buffer is given; a larger file is not ours.
constexpr qint64 mostCopyBytes = 256 * 1024 * 1024;

// Cuts by length alone, so the path must already end in the suffix: "/r/41-1000.recovery" gives
// "/r/41-1000".
QString stem(const QString &path, const QString &suffix)
{
    return path.left(path.size() - suffix.size());
}

QString reasonFor(int errorNumber)
{
    return platform::systemErrorText(errorNumber) + QStringLiteral("。");
}

// Each missing level is made private to the user.
bool makePrivateFolder(const QString &folder, QString *error)
{
    if (QFileInfo(folder).isDir())
        return true;
    // mkdir makes one level at a time, so parents come first; the root is its own parent, which
    // ends the recursion.
    const QString parent = QFileInfo(folder).absolutePath();
    if (parent != folder && !makePrivateFolder(parent, error))
        return false;
    // EEXIST counts as success because another process may make the folder between the check above
    // and this call.
    if (::mkdir(QFile::encodeName(folder).constData(), 0700) != 0 && errno != EEXIST) {
        *error = reasonFor(errno);
        return false;
    }
    return true;
}

// A file that cannot be opened or read gives a result without a copy, just as damaged content
// does, so callers only test whether copy is set.
recovery::Decoded readCopy(const QString &path)
{
    QFile file;
    QString reason;
    if (!platform::openRegularFile(file, path, &reason))
        return {std::nullopt, reason};
    if (file.size() > mostCopyBytes)
        return {std::nullopt, QStringLiteral("大きすぎます。")};
    const QByteArray bytes = file.readAll();
    // readAll reports no failure itself and may return only part of the file, so the error is
    // checked before decoding.
    if (file.error() != QFileDevice::NoError)
        return {std::nullopt, file.errorString()};
    return recovery::decode(bytes);
}

// An existing file at the target is replaced in one step; error may be null.
bool renameFile(const QString &from, const QString &to, QString *error)
{
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return true;
    if (error)
        *error = reasonFor(errno);
    return false;
}

} // namespace

RecoveryStore::RecoveryStore(const QString &folder)
    : m_folder(QDir::cleanPath(folder))
{
}

RecoveryStore::~RecoveryStore() = default;

QString RecoveryStore::defaultFolder()
{
    return platform::paths().stateFolder() + QStringLiteral("/recovery");
}

bool RecoveryStore::open(QString *error)
{
    if (!makePrivateFolder(m_folder, error))
        return false;
    // Process 41 starting at millisecond 1000 tries "41-1000.lock", then "41-1001.lock" and so on.
    const QString prefix = m_folder + QLatin1Char('/') + QString::number(QCoreApplication::applicationPid()) + QLatin1Char('-');
    // A name another store of this process took in the same millisecond is held: the next
    // millisecond's is tried.
    const qint64 startedAt = QDateTime::currentMSecsSinceEpoch();
    for (int attempt = 0; attempt < 1000 && !m_lock; ++attempt) {
        const QString base = prefix + QString::number(startedAt + attempt);
        QString reason;
        m_lock = platform::FileLock::take(base + lockSuffix, &reason);
        // No lock but a reason is a real failure and ends the search; no lock and no reason means
        // the name is held, so the loop goes on.
        if (!reason.isEmpty()) {
            *error = reason;
            return false;
        }
        if (m_lock)
            m_copyPath = base + copySuffix;
    }
    if (!m_lock)
        *error = QStringLiteral("ほかのプログラムが使っています。");
    return m_lock != nullptr;
}

bool RecoveryStore::writeCopy(const QByteArray &bytes, QString *error) const
{
    platform::WriteOptions options;
    options.mode = 0600;
    return platform::writeWholeFile(m_copyPath, bytes, error, options);
}

void RecoveryStore::removeCopy() const
{
    if (!m_copyPath.isEmpty())
        ::unlink(QFile::encodeName(m_copyPath).constData());
}

void RecoveryStore::close()
{
    if (!m_lock)
        return;
    // The copy goes while the lock is still held; released first, the lock would let another run
    // take this copy for one left behind.
    removeCopy();
    m_lock->removeFile();
    m_lock.reset();
}

std::vector<RecoveryStore::LeftCopy> RecoveryStore::findLeftBehind()
{
    std::vector<LeftCopy> found;
    const QDir folder(m_folder);
    // Until the first writeCopy this store's lock has no copy beside it and would look like a
    // leftover in the loop below.
    const QString ownLock = m_lock ? m_lock->path() : QString();
    for (const QString &name : folder.entryList({QLatin1Char('*') + lockSuffix}, QDir::Files | QDir::Hidden)) {
        const QString lockPath = folder.filePath(name);
        if (lockPath == ownLock)
            continue;
        const QString copyPath = stem(lockPath, lockSuffix) + copySuffix;
        if (QFileInfo::exists(copyPath))
            continue;
        if (const auto lock = platform::FileLock::take(lockPath))
            lock->removeFile();
    }
    for (const QString &name : folder.entryList({QLatin1Char('*') + copySuffix}, QDir::Files | QDir::Hidden)) {
        const QString copyPath = folder.filePath(name);
        if (copyPath == m_copyPath)
            continue;
        // A copy without a lock file is taken as its editor's too: the lock is made anew.
        std::unique_ptr<platform::FileLock> lock = platform::FileLock::take(stem(copyPath, copySuffix) + lockSuffix);
        // A lock that cannot be had leaves the copy alone, as its editor may still be running.
        if (!lock)
            continue;
        // The copy is read only once locked, and the lock stays with the entry so no other run can
        // offer the same copy while the user decides.
        found.push_back({copyPath, readCopy(copyPath), std::move(lock)});
    }
    // Readable copies come first, newest to oldest, then damaged ones in folder order. Past the
    // first test both sides have a copy or neither has, so checking left is enough before reading
    // right.
    std::stable_sort(found.begin(), found.end(), [](const LeftCopy &left, const LeftCopy &right) {
        if (left.content.copy.has_value() != right.content.copy.has_value())
            return left.content.copy.has_value();
        return left.content.copy && left.content.copy->copiedAt > right.content.copy->copiedAt;
    });
    return found;
}

bool RecoveryStore::takeOver(LeftCopy &copy, QString *error)
{
    // The old copy moves onto this store's own path, where the next writeCopy replaces it. On
    // failure the entry keeps its lock, so the caller can still discard it.
    if (!isOpen() || !renameFile(copy.path, m_copyPath, error))
        return false;
    copy.lock->removeFile();
    copy.lock.reset();
    return true;
}

// The entry must still hold its lock, so this cannot follow a successful takeOver or setAside.
void RecoveryStore::discard(LeftCopy &copy)
{
    ::unlink(QFile::encodeName(copy.path).constData());
    copy.lock->removeFile();
    copy.lock.reset();
}

QString RecoveryStore::setAside(LeftCopy &copy, QString *error)
{
    // "41-1000.recovery" becomes "41-1000.recovery.damaged", which the "*.recovery" search no
    // longer matches.
    const QString aside = copy.path + asideSuffix;
    if (!renameFile(copy.path, aside, error))
        return QString();
    copy.lock->removeFile();
    copy.lock.reset();
    return aside;
}
