// Buffer bytes: see the header. A change replaces the lines from the one holding its start
// to the one holding the end of what it removed by the lines now holding what it added.
#include "editor/BufferBytes.h"

#include "core/Cp932.h"
#include "editor/CrLfPositions.h"

#include <QTextBlock>
#include <QTextDocument>

namespace {

// More lines than this in one change are counted from one copy of the text.
constexpr int manyLinesAtOnce = 16;

} // namespace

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
    // A block gathers its text from the document's pieces at every call: a load or a large
    // paste reads the whole text once and counts it line by line.
    const bool manyLines = last.blockNumber() - block.blockNumber() > manyLinesAtOnce;
    const QString whole = manyLines ? document.toRawText() : QString();
    int blockPosition = block.position();
    // CR LF offset of the block's start: the record's offset less the columns before it.
    int start = offset - (record.position - blockPosition);
    for (; block.isValid(); block = block.next()) {
        const int length = block.length() - 1;
        const qsizetype bytes = manyLines
                                    ? core::cp932::byteLength(QStringView(whole).mid(blockPosition, length))
                                    : core::cp932::byteLength(block.text());
        m_lines.insertAtGap({start, bytes});
        m_lineBytes += bytes;
        if (block == last)
            break;
        start += length + 2;
        blockPosition += length + 1;
    }
}
