// Single-line text fields hold no line breaks. A path or a name pasted with its line end
// would be shown and used, yet the settings file refuses it, so it would silently not be
// kept; the line breaks are dropped as the text comes in instead.
#pragma once

#include <QString>

namespace singleLineFields {

// From now on every single-line field of the program (QLineEdit, including those inside
// editable lists and the platform's dialogs) drops the line breaks typed, pasted, dropped or
// set into it. A field with a validator of its own keeps it and is left alone. Installing
// twice is harmless.
void install();

QString withoutLineBreaks(QString text);

} // namespace singleLineFields
