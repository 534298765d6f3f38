// When the copy of an unsaved document is due: a quiet moment after the last change, and
// no later than a longest wait after the first change not yet copied, so steady typing is
// copied too. Times are tick counts in milliseconds, which may wrap.
#pragma once

#include <cstdint>
#include <optional>

class RecoverySchedule {
public:
    static constexpr int quietMs = 2000;
    static constexpr int longestMs = 30000;

    // A change at now; the milliseconds from now until the copy is due.
    int changed(std::uint32_t now);
    // The copy was taken, or is no longer wanted.
    void reset() { m_firstChange.reset(); }
    bool pending() const { return m_firstChange.has_value(); }

private:
    std::optional<std::uint32_t> m_firstChange;
};
