// The Linux system calls, unchanged.
#include "platform/FileWriteCalls.h"

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

// Forwards each call to the system function of the same name, leaving result and errno untouched;
// the leading :: is needed, since without it the name would find the member itself and recurse
// without end.
ssize_t LinuxFileWriteCalls::pwrite(int fd, const void *data, size_t size, off_t offset)
{
    return ::pwrite(fd, data, size, offset);
}

int LinuxFileWriteCalls::fallocate(int fd, int mode, off_t offset, off_t length)
{
    return ::fallocate(fd, mode, offset, length);
}

int LinuxFileWriteCalls::ftruncate(int fd, off_t length)
{
    return ::ftruncate(fd, length);
}

int LinuxFileWriteCalls::fsync(int fd)
{
    return ::fsync(fd);
}

int LinuxFileWriteCalls::close(int fd)
{
    return ::close(fd);
}

int LinuxFileWriteCalls::rename(const char *from, const char *to)
{
    return ::rename(from, to);
}

} // namespace platform
