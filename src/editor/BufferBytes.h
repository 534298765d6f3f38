// The length of the edit buffer's text in CP932 bytes (LenMbcs), kept up to date from each
// change instead of encoding the whole text again: the bytes of every line, in a gap list
// keyed by the line's CR LF offset, so a change recounts only the lines it touched.
#pragma once

#include "editor/EditRecord.h"
#include "editor/GapList.h"

#include <QtGlobal>

class QTextDocument;

class BufferBytes {
public:
    explicit BufferBytes(const QTextDocument &document);

    // The text changed as the record tells; the document holds the new text.
    void edit(const QTextDocument &document, const EditRecord &record);
    // Bytes of the text with CR LF between lines.
    qsizetype bytes() const { return m_lineBytes + 2 * qsizetype(m_lines.size() - 1); }

    struct Line {
        int start = 0; // CR LF offset
        qsizetype bytes = 0;
    };

private:
    GapList<Line> m_lines;
    qsizetype m_lineBytes = 0; // of all lines, without their line ends
};

inline BufferBytes::Line movedBy(const BufferBytes::Line &line, int delta)
{
    return {line.start + delta, line.bytes};
}
