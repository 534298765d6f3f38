// The program's icon, the quill over staff paper that the desktop shows for it, for its
// windows.
#pragma once

#include <QIcon>

namespace quill {

QIcon programIcon();

} // namespace quill
