// The system calls a file write goes through, so that tests can put a failing disk in
// their place; the program uses the Linux calls themselves.
#pragma once

#include <sys/types.h>

namespace platform {

// Each behaves as the system call of its name: -1 (or a short count) with errno set.
class FileWriteCalls {
public:
    virtual ~FileWriteCalls() = default;

    virtual ssize_t pwrite(int fd, const void *data, size_t size, off_t offset) = 0;
    virtual int fallocate(int fd, int mode, off_t offset, off_t length) = 0;
    virtual int ftruncate(int fd, off_t length) = 0;
    virtual int fsync(int fd) = 0;
    virtual int close(int fd) = 0;
    virtual int rename(const char *from, const char *to) = 0;
};

class LinuxFileWriteCalls : public FileWriteCalls {
public:
    ssize_t pwrite(int fd, const void *data, size_t size, off_t offset) override;
    int fallocate(int fd, int mode, off_t offset, off_t length) override;
    int ftruncate(int fd, off_t length) override;
    int fsync(int fd) override;
    int close(int fd) override;
    int rename(const char *from, const char *to) override;
};

} // namespace platform
