// When the parameter box of the tag-command row receives a hint. The refresh asks every
// 500 ms; a command's hint is given once per choice of that command, so that a parameter the
// user types afterwards survives until another of the seven commands is chosen.
#pragma once

#include <QString>

#include <optional>

class TagCopyHint {
public:
    // The hint to put into the parameter box now, or nothing to leave the box unchanged
    // (the same command as last time, or a command text that is none of the seven).
    std::optional<QString> refresh(const QString &command);

private:
    QString m_hintedCommand;
};
