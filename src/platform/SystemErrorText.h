// The reason a system call failed, told in Japanese for the program's messages.
#pragma once

#include <QString>

namespace platform {

// A short Japanese sentence without its final "。" for an errno value; a value without
// a text of its own is told with its number and the system's text.
QString systemErrorText(int errorNumber);

} // namespace platform
