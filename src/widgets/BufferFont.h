// The edit buffer's font when the user has chosen none: monospaced and holding Japanese, so
// quotes, backslashes, asterisks and note letters have one shape and one width everywhere.
#pragma once

#include <QFont>

namespace widgets {

// Fontconfig's choice for "monospace:lang=ja"; the default fixed font when it has none.
QFont japaneseMonospaceFont();

} // namespace widgets
