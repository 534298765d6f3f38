// A disk for tests that fails where a test says: the real write calls otherwise. Install it
// with platform::install and put the real calls back with nullptr.
#pragma once

#include "platform/FileWriteCalls.h"

#include <QByteArray>
#include <QtGlobal>

#include <cerrno>

namespace testing {

// Writes reaching past writeLimit stop there, as on a full disk: a short write, then an error.
class FailingDisk : public platform::LinuxFileWriteCalls {
public:
    qint64 writeLimit = -1;
    int writeError = ENOSPC;
    int fallocateError = 0;
    int syncFailures = 0; // how many syncs fail; -1: all
    int renameError = 0;
    QByteArray renamedFrom;

    ssize_t pwrite(int fd, const void *data, size_t size, off_t offset) override
    {
        if (writeLimit >= 0 && qint64(offset + size) > writeLimit) {
            if (offset >= writeLimit) {
                errno = writeError;
                return -1;
            }
            size = size_t(writeLimit - offset);
        }
        return LinuxFileWriteCalls::pwrite(fd, data, size, offset);
    }
    int fallocate(int fd, int mode, off_t offset, off_t length) override
    {
        if (fallocateError != 0) {
            errno = fallocateError;
            return -1;
        }
        return LinuxFileWriteCalls::fallocate(fd, mode, offset, length);
    }
    int fsync(int fd) override
    {
        if (syncFailures != 0) {
            if (syncFailures > 0)
                --syncFailures;
            errno = EIO;
            return -1;
        }
        return LinuxFileWriteCalls::fsync(fd);
    }
    int rename(const char *from, const char *to) override
    {
        renamedFrom = from;
        if (renameError != 0) {
            errno = renameError;
            return -1;
        }
        return LinuxFileWriteCalls::rename(from, to);
    }
};

} // namespace testing
