// One change of the edit buffer's text, as every part that follows the text takes it: where
// it happened and how much went and came, in CR LF offsets (the buffer's own counting), and
// where it lies in the document, so a part that draws reaches its blocks without a search.
#pragma once

struct EditRecord {
    enum class Cause {
        Edit,    // typed, pasted, undone or redone, or a selection replaced by a command
        Replace, // the whole text set by a command
        Load,    // the whole text replaced by a file's text; the document is not modified
    };

    int offset = 0;  // CR LF offset of the first changed character
    int removed = 0; // CR LF characters that went
    int added = 0;   // CR LF characters that came, from offset on
    int position = 0;      // document position of offset
    int positionAfter = 0; // document position right after the added characters
    Cause cause = Cause::Edit;

    // A new text, not an edit of the old one.
    bool replacesAll() const { return cause != Cause::Edit; }
};
