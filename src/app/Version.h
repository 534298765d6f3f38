// The program's version text, shown in the title texts, the signature line and the about box.
#pragma once

#include <QString>

namespace quill {

inline QString versionText()
{
    return QStringLiteral("2.10");
}

} // namespace quill
