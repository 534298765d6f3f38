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

TagColouringLayer &TagColouringLayer::of(EditBuffer &buffer)
{
    if (auto *layer = buffer.findChild<TagColouringLayer *>(QString(), Qt::FindDirectChildrenOnly))
        return *layer;
    return *new TagColouringLayer(buffer);
}

TagColouringLayer::TagColouringLayer(EditBuffer &buffer)
    : QObject(&buffer)
    , m_buffer(buffer)
    , m_document(buffer.document())
{
    connect(m_document, &QTextDocument::contentsChange, this, &TagColouringLayer::onContentsChange);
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

std::pair<int, int> TagColouringLayer::positions(int offset, int length) const
{
    return {crlf::toPosition(*m_document, offset), crlf::toPosition(*m_document, offset + length)};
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
    const auto [start, end] = positions(offset, length);
    m_runs.paint(start, end, colour);
    addChanged(start, end);
}

void TagColouringLayer::erase(int offset, int length)
{
    const auto [start, end] = positions(offset, length);
    m_runs.erase(start, end);
    addChanged(start, end);
}

void TagColouringLayer::show()
{
    if (m_changed.empty())
        return;
    std::vector<Stretch> stretches;
    for (const auto &[start, end] : m_changed)
        stretches.push_back({m_document->findBlock(start).blockNumber(), m_document->findBlock(end - 1).blockNumber()});
    m_changed.clear();
    std::sort(stretches.begin(), stretches.end(),
              [](const Stretch &a, const Stretch &b) { return a.firstBlock < b.firstBlock; });
    std::vector<Stretch> joined;
    for (const Stretch &stretch : stretches) {
        if (!joined.empty() && stretch.firstBlock <= joined.back().lastBlock + 1)
            joined.back().lastBlock = std::max(joined.back().lastBlock, stretch.lastBlock);
        else
            joined.push_back(stretch);
    }
    for (const Stretch &stretch : joined) {
        drawBlocks(stretch.firstBlock, stretch.lastBlock);
        const int from = m_document->findBlockByNumber(stretch.firstBlock).position();
        const QTextBlock last = m_document->findBlockByNumber(stretch.lastBlock);
        // A layout update per stretch; it also settles the change the new formats left
        // pending, which would otherwise widen the range reported for the next edit.
        m_document->markContentsDirty(from, last.position() + last.length() - from);
    }
}

void TagColouringLayer::drawBlocks(int firstBlock, int lastBlock)
{
    for (QTextBlock block = m_document->findBlockByNumber(firstBlock);
         block.isValid() && block.blockNumber() <= lastBlock; block = block.next()) {
        QList<QTextLayout::FormatRange> formats;
        for (const TagColouringRuns::Run &run : m_runs.runsIn(block.position(), block.position() + block.length())) {
            QTextLayout::FormatRange range;
            range.start = run.start - block.position();
            range.length = run.end - run.start;
            range.format.setForeground(run.colour);
            formats.append(range);
        }
        QTextLayout *layout = block.layout();
        if (formats.isEmpty() && layout->formats().isEmpty())
            continue;
        layout->setFormats(formats);
    }
}

void TagColouringLayer::onContentsChange(int position, int removed, int added)
{
    // With nothing painted no block has formats, so there is nothing to move.
    if (m_runs.isEmpty())
        return;
    m_runs.edit(position, removed, added);
    // The layout redoes these blocks right after this notification, with the new formats.
    const int first = m_document->findBlock(position).blockNumber();
    const QTextBlock last = m_document->findBlock(position + added);
    drawBlocks(first, last.isValid() ? last.blockNumber() : m_document->blockCount() - 1);
}
