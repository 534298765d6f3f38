// Buffer bytes: see the header. A change replaces the lines from the one holding its start
// to the one holding the end of what it removed by the lines now holding what it added.
#include "editor/BufferBytes.h"

#include "editor/CrLfPositions.h"
#include "platform/Cp932.h"

#include <QTextBlock>
#include <QTextDocument>

BufferBytes::BufferBytes(const QTextDocument &document)
{
    m_lines.insertAtGap({0, 0});
    EditRecord whole;
    whole.added = crlf::length(document);
    whole.positionAfter = document.characterCount() - 1;
    edit(document, whole);
}

void BufferBytes::edit(const QTextDocument &document, const EditRecord &record)
{
    const int offset = record.offset;
    m_lines.moveGap(m_lines.partitionPoint([offset](const Line &line) { return line.start <= offset; }) - 1);
    while (!m_lines.gapAtEnd() && m_lines.afterGap().start <= offset + record.removed) {
        m_lineBytes -= m_lines.afterGap().bytes;
        m_lines.eraseAfterGap();
    }
    m_lines.shiftAfterGap(record.added - record.removed);
    const QTextBlock last = document.findBlock(record.positionAfter);
    QTextBlock block = document.findBlock(record.position);
    // CR LF offset of the block's start: the record's offset less the columns before it.
    int start = offset - (record.position - block.position());
    for (; block.isValid(); block = block.next()) {
        const qsizetype bytes = platform::cp932::byteLength(block.text());
        m_lines.insertAtGap({start, bytes});
        m_lineBytes += bytes;
        if (block == last)
            break;
        start += block.length() + 1;
    }
}
