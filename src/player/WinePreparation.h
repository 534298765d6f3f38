// The first start of a Windows program in a Wine prefix that does not exist yet: Wine takes
// seconds to set the prefix up before the program runs. This decides when that is over for
// the user, so the note saying so can go.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

class WinePreparation {
public:
    // After Wine has set the prefix up, the program shows its window within moments.
    static constexpr std::uint32_t afterReadyMs = 2000;
    // However Wine fares, the note does not stay longer.
    static constexpr std::uint32_t longestMs = 60000;

    // Whether starting the program at playerPath makes Wine set up a prefix first: a Windows
    // program, and no folder where the prefix is to be.
    static bool needed(const QString &playerPath);
    // Wine's own words once it has set a prefix up, among the program's output lines.
    static bool prefixReady(const QStringList &outputLines);

    explicit WinePreparation(std::uint32_t startTick) : m_start(startTick) {}

    // One look at the start: the tick count now, the program's last output lines and whether
    // its window is there. True once the preparation is over: the window is there, or two
    // seconds have passed since Wine set the prefix up, or it has lasted too long.
    bool over(std::uint32_t now, const QStringList &outputLines, bool windowShown);

private:
    std::uint32_t m_start;
    std::optional<std::uint32_t> m_readyAt;
};
