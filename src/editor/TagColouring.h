// Tag colouring of the edit buffer: the background, the base text colour and every MUSE tag
// in its kind's colour, all read from section "QUILL-Color" of the settings. Colouring runs
// on request only, is never an edit of the document and leaves the undo history alone.
#pragma once

#include "editor/TagIndex.h"

#include <QColor>
#include <optional>

class EditorText;

namespace colouring {

// The full colouring, asking nothing however many tags the text has. The caret, the
// selection and the scroll position stay, so the user goes on where they were.
void ColourTags(EditorText &text);
// What the document commands run: the full colouring when "AutoIrowake" is "Yes", else the
// base colours only; the caret (selection start) is kept.
void ApplyDisplayColours(EditorText &text);
// A colour of section "QUILL-Color"; nothing when it is not configured.
std::optional<QColor> storedColour(const QString &key);
// A kind's colour; STOP tags are red when theirs is not configured.
std::optional<QColor> kindColour(TagKind kind);

} // namespace colouring
