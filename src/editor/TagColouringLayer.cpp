// The colouring layer: see the header. Extra layout formats are what syntax highlighting
// uses; they are relative to their block, so after an edit only the edited blocks are
// redrawn from the runs, which have moved with the text.
#include "editor/TagColouringLayer.h"

#include "editor/CrLfPositions.h"
#include "editor/EditBuffer.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>

namespace {

// The block column of a CR LF column of a block of the length (its line end included): the
// CR and the LF are both the line end, and what lies beyond is past the block.
int blockColumn(int column, int length)
{
    return column < length ? column : column == length ? length - 1 : length;
}

} // namespace

TagColouringLayer::TagColouringLayer(EditBuffer &buffer)
    : m_buffer(buffer)
    , m_document(buffer.document())
{
}

void TagColouringLayer::setBaseColour(const QColor &colour)
{
    const std::vector<TagColouringRuns::Run> runs = m_runs.runs();
    if (!runs.empty())
        addChanged(runs.front().start, runs.back().end);
    m_runs.clear();
    setTypingColour(colour);
    m_rememberedBase = colour;
}

void TagColouringLayer::setTypingColour(const QColor &colour)
{
    QPlainTextEdit *view = m_buffer.view();
    QPalette palette = view->palette();
    palette.setColor(QPalette::Text, colour);
    view->setPalette(palette);
}

void TagColouringLayer::addChanged(int start, int end)
{
    if (start >= end)
        return;
    // Painting in text order mostly extends the last change.
    if (!m_changed.empty() && start >= m_changed.back().first && start <= m_changed.back().second) {
        m_changed.back().second = std::max(m_changed.back().second, end);
        return;
    }
    m_changed.emplace_back(start, end);
}

void TagColouringLayer::paint(int offset, int length, const QColor &colour)
{
    m_runs.paint(offset, offset + length, colour);
    addChanged(offset, offset + length);
}

void TagColouringLayer::erase(int offset, int length)
{
    m_runs.erase(offset, offset + length);
    addChanged(offset, offset + length);
}

void TagColouringLayer::show()
{
    if (m_changed.empty())
        return;
    // In text order and joined, the changes are found in one walk over the blocks.
    std::sort(m_changed.begin(), m_changed.end());
    std::vector<std::pair<int, int>> ranges;
    for (const auto &[start, end] : m_changed) {
        if (!ranges.empty() && start <= ranges.back().second)
            ranges.back().second = std::max(ranges.back().second, end);
        else
            ranges.emplace_back(start, end);
    }
    m_changed.clear();
    crlf::BlockWalk blocks(*m_document);
    std::vector<Stretch> stretches;
    for (const auto &[start, end] : ranges) {
        const QTextBlock first = blocks.blockAt(start);
        const int firstStart = blocks.blockStart();
        const QTextBlock last = blocks.blockAt(end - 1);
        if (!stretches.empty() && (first == stretches.back().last || first == stretches.back().last.next()))
            stretches.back().last = last;
        else
            stretches.push_back({first, firstStart, last});
    }
    for (const Stretch &stretch : stretches) {
        drawBlocks(stretch.first, stretch.start, stretch.last);
        const int from = stretch.first.position();
        // A layout update per stretch; it also settles the change the new formats left
        // pending, which would otherwise widen the range reported for the next edit.
        m_document->markContentsDirty(from, stretch.last.position() + stretch.last.length() - from);
    }
}

void TagColouringLayer::drawBlocks(QTextBlock block, int start, const QTextBlock &last)
{
    for (; block.isValid(); block = block.next()) {
        const int length = block.length();
        QList<QTextLayout::FormatRange> formats;
        for (const TagColouringRuns::Run &run : m_runs.runsIn(start, start + length + 1)) {
            QTextLayout::FormatRange range;
            range.start = blockColumn(run.start - start, length);
            range.length = blockColumn(run.end - start, length) - range.start;
            if (range.length <= 0)
                continue;
            range.format.setForeground(run.colour);
            formats.append(range);
        }
        QTextLayout *layout = block.layout();
        if (!formats.isEmpty() || !layout->formats().isEmpty())
            layout->setFormats(formats);
        if (block == last)
            break;
        start += length + 1;
    }
}

void TagColouringLayer::edit(const EditRecord &record)
{
    // A new text comes in new blocks, which have no formats.
    if (record.replacesAll()) {
        m_runs.clear();
        m_changed.clear();
        return;
    }
    // With nothing painted no block has formats, so there is nothing to move.
    if (m_runs.isEmpty())
        return;
    m_runs.edit(record.offset, record.removed, record.added);
    // The layout redoes these blocks right after the change is told, with the new formats.
    const QTextBlock first = m_document->findBlock(record.position);
    drawBlocks(first, record.offset - (record.position - first.position()), m_document->findBlock(record.positionAfter));
}
