// The colour a character of the edit buffer is shown in, read back from what the view
// draws: the layout's extra formats, then the character's own format, then the text colour.
#pragma once

#include <QColor>

class EditBuffer;

namespace testing {

// The character at a CR LF offset.
QColor colourAt(const EditBuffer &buffer, int offset);

} // namespace testing
