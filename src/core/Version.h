// The program's name and version text, shown in titles, the signature line and the about box.
#pragma once

#include <QString>

namespace quill {

inline QString versionText()
{
    return QStringLiteral("2.10");
}

// The title of messages that name no title of their own.
inline QString programTitle()
{
    return QStringLiteral("Quillnote");
}

} // namespace quill
