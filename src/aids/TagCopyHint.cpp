// The parameter hint rule: see the header.
#include "aids/TagCopyHint.h"

#include "aids/TagCopyTables.h"

// Remembers a command only when it yields a hint, so passing through unknown text and back gives
// no second hint.
std::optional<QString> TagCopyHint::refresh(const QString &command)
{
    if (command == m_hintedCommand)
        return std::nullopt;
    const QString hint = tagCopy::commandHint(command);
    if (hint.isNull())
        return std::nullopt;
    m_hintedCommand = command;
    return hint;
}
