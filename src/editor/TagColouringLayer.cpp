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
    startChanging();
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

void TagColouringLayer::paint(int offset, int length, const QColor &colour)
{
    startChanging();
    m_runs.paint(crlf::toPosition(*m_document, offset), crlf::toPosition(*m_document, offset + length),
                 colour);
}

void TagColouringLayer::startChanging()
{
    if (m_changing)
        return;
    m_shown = m_runs;
    m_changing = true;
}

void TagColouringLayer::show()
{
    if (!m_changing)
        return;
    m_changing = false;
    // Blocks that showed runs and blocks that get them; all others have no formats.
    std::vector<int> blocks;
    addBlocksOf(m_shown, blocks);
    addBlocksOf(m_runs, blocks);
    m_shown.clear();
    if (blocks.empty())
        return;
    std::sort(blocks.begin(), blocks.end());
    blocks.erase(std::unique(blocks.begin(), blocks.end()), blocks.end());
    for (const int block : blocks)
        drawBlocks(block, block);
    const int from = m_document->findBlockByNumber(blocks.front()).position();
    const QTextBlock last = m_document->findBlockByNumber(blocks.back());
    // One layout update for all blocks; it also settles the change the new formats left
    // pending, which would otherwise widen the range reported for the next edit.
    m_document->markContentsDirty(from, last.position() + last.length() - from);
}

void TagColouringLayer::addBlocksOf(const TagColouringRuns &runs, std::vector<int> &blocks) const
{
    for (const TagColouringRuns::Run &run : runs.runs()) {
        for (QTextBlock block = m_document->findBlock(run.start);
             block.isValid() && block.position() < run.end; block = block.next())
            blocks.push_back(block.blockNumber());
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
    if (m_runs.isEmpty() && m_shown.isEmpty())
        return;
    m_runs.edit(position, removed, added);
    if (m_changing) {
        m_shown.edit(position, removed, added);
        return;
    }
    // The layout redoes these blocks right after this notification, with the new formats.
    const int first = m_document->findBlock(position).blockNumber();
    const QTextBlock last = m_document->findBlock(position + added);
    drawBlocks(first, last.isValid() ? last.blockNumber() : m_document->blockCount() - 1);
}
