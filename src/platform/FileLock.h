// A lock file held by a running program: the system lets go of it when the program ends,
// however it ends, so a lock found free means its holder is gone, whatever process has the
// holder's number by now.
#pragma once

#include <QString>
#include <memory>

namespace platform {

class FileLock {
public:
    // Creates path (mode 0600) where it is missing and locks it; nothing when another
    // process holds it, or with the reason in error when it cannot be made or locked.
    static std::unique_ptr<FileLock> take(const QString &path, QString *error = nullptr);
    ~FileLock();
    FileLock(const FileLock &) = delete;
    FileLock &operator=(const FileLock &) = delete;

    QString path() const { return m_path; }
    // Deletes the lock file while it is still held; the lock goes with the object.
    void removeFile();

private:
    FileLock(const QString &path, int fd);

    QString m_path;
    int m_fd;
};

} // namespace platform
