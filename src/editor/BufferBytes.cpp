// Buffer bytes: see the header. A change replaces the lines from the one holding its start
// to the one holding the end of what it removed by the lines now holding what it added.
#include "editor/BufferBytes.h"

#include "editor/CrLfPositions.h"
#include "platform/Cp932.h"

#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>

BufferBytes::BufferBytes(const QTextDocument &document)
{
    m_lines.insertAtGap({0, 0});
    edit(document, 0, document.characterCount() - 1);
}

void BufferBytes::edit(const QTextDocument &document, int position, int added)
{
    const int end = std::min(position + added, document.characterCount() - 1);
    const int offset = crlf::toOffset(document, position);
    const int addedOffsets = crlf::toOffset(document, end) - offset;
    const int length = crlf::length(document);
    const int removedOffsets = m_length + addedOffsets - length;
    m_length = length;

    m_lines.moveGap(m_lines.partitionPoint([offset](const Line &line) { return line.start <= offset; }) - 1);
    while (!m_lines.gapAtEnd() && m_lines.afterGap().start <= offset + removedOffsets) {
        m_lineBytes -= m_lines.afterGap().bytes;
        m_lines.eraseAfterGap();
    }
    m_lines.shiftAfterGap(addedOffsets - removedOffsets);
    const QTextBlock last = document.findBlock(end);
    for (QTextBlock block = document.findBlock(position); block.isValid(); block = block.next()) {
        const qsizetype bytes = platform::cp932::byteLength(block.text());
        m_lines.insertAtGap({block.position() + block.blockNumber(), bytes});
        m_lineBytes += bytes;
        if (block == last)
            break;
    }
}
