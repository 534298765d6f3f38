// Real limits a write meets, for tests that run as root or as a user alike: a folder that
// refuses new files, and a file size the system stops writes at part way (as a full disk
// stops them), with the writer seeing short writes and then an error.
#pragma once

#include <csignal>
#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace testing {

// Root writes into every folder; without CAP_DAC_OVERRIDE in its effective set it meets a
// folder's mode as any user does. The permitted set keeps it, so it comes back after.
// Capabilities belong to the thread: the write must happen on the constructing thread.
class FolderModesBindRoot {
public:
    FolderModesBindRoot()
    {
        if (::syscall(SYS_capget, &m_header, m_saved) != 0)
            return;
        __user_cap_data_struct lowered[2] = {m_saved[0], m_saved[1]};
        lowered[0].effective &= ~(1u << CAP_DAC_OVERRIDE);
        m_lowered = ::syscall(SYS_capset, &m_header, lowered) == 0;
    }
    ~FolderModesBindRoot()
    {
        if (m_lowered)
            ::syscall(SYS_capset, &m_header, m_saved);
    }
    FolderModesBindRoot(const FolderModesBindRoot &) = delete;
    FolderModesBindRoot &operator=(const FolderModesBindRoot &) = delete;

private:
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_saved[2] = {};
    bool m_lowered = false;
};

// No file of this process grows past the given size while this lives: a write that would
// is cut there and the next one fails with EFBIG. The soft limit alone is lowered, so it can
// be raised back; the signal the system sends first is ignored meanwhile.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        m_savedSignal = std::signal(SIGXFSZ, SIG_IGN);
        m_set = ::getrlimit(RLIMIT_FSIZE, &m_saved) == 0;
        if (m_set) {
            rlimit lowered = m_saved;
            lowered.rlim_cur = bytes;
            m_set = ::setrlimit(RLIMIT_FSIZE, &lowered) == 0;
        }
    }
    ~FileSizeLimit()
    {
        if (m_set)
            ::setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_savedSignal);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

    bool isSet() const { return m_set; }

private:
    rlimit m_saved{};
    bool m_set = false;
    void (*m_savedSignal)(int) = nullptr;
};

} // namespace testing
