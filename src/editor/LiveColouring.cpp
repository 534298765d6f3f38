// Live colouring: an edit reported by the document in positions becomes one in CR LF
// offsets (the lengths before and after tell how much went), the spans follow it, and the
// ranges they report are painted from scratch, kind by kind in paint order.
#include "editor/LiveColouring.h"

#include "editor/CrLfPositions.h"
#include "editor/EditBuffer.h"
#include "editor/TagColouring.h"
#include "editor/TagColouringLayer.h"
#include "editor/TagSpans.h"
#include "platform/Settings.h"

#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

namespace {

// Text around an edit that the tag index needs: a tag word and its quote reach 6 characters.
constexpr int aroundReach = 6;

} // namespace

LiveColouring &LiveColouring::of(EditBuffer &buffer)
{
    if (LiveColouring *live = find(buffer))
        return *live;
    return *new LiveColouring(buffer);
}

LiveColouring *LiveColouring::find(EditBuffer &buffer)
{
    return buffer.findChild<LiveColouring *>(QString(), Qt::FindDirectChildrenOnly);
}

bool LiveColouring::switchedOn()
{
    return ReadSetting(QStringLiteral("Muse"), QStringLiteral("LiveColour")) != QLatin1String("No");
}

LiveColouring::LiveColouring(EditBuffer &buffer)
    : QObject(&buffer)
    , m_buffer(buffer)
    // Made first, so the painted runs have moved with an edit before it is repainted.
    , m_layer(TagColouringLayer::of(buffer))
{
    connect(buffer.document(), &QTextDocument::contentsChange, this, &LiveColouring::onContentsChange);
    connect(&buffer, &EditBuffer::replaced, this, &LiveColouring::rebuild);
    rebuild();
    refreshSettings();
}

void LiveColouring::refreshSettings()
{
    // As the full colouring: without a background colour nothing is painted.
    m_painting = switchedOn() && colouring::storedColour(QStringLiteral("TextBox")).has_value();
    for (const TagKind kind : TagSpans::paintOrder())
        m_colours[int(kind)] = m_painting ? colouring::kindColour(kind) : std::nullopt;
}

void LiveColouring::rebuild()
{
    m_spans = LiveTagSpans(m_buffer.text());
}

void LiveColouring::onContentsChange(int position, int, int added)
{
    // Loads are told by replaced(); format changes are not edits.
    if (m_buffer.changesHidden())
        return;
    QTextDocument &document = *m_buffer.document();
    const int documentEnd = document.characterCount() - 1;
    const int addedEnd = std::min(position + added, documentEnd);
    const int offset = crlf::toOffset(document, position);
    const int addedOffsets = crlf::toOffset(document, addedEnd) - offset;
    const int removedOffsets = m_spans.length() + addedOffsets - crlf::length(document);

    QTextCursor around(&document);
    const int aroundStart = std::max(0, position - aroundReach);
    around.setPosition(aroundStart);
    around.setPosition(std::min(documentEnd, addedEnd + aroundReach), QTextCursor::KeepAnchor);
    const std::vector<LiveTagSpans::Range> changed =
        m_spans.edit(offset, removedOffsets, addedOffsets, crlf::fromDocumentText(around.selectedText()),
                     crlf::toOffset(document, aroundStart));
    if (m_painting)
        repaint(changed);
}

void LiveColouring::repaint(const std::vector<LiveTagSpans::Range> &ranges)
{
    for (const LiveTagSpans::Range &range : ranges) {
        m_layer.erase(range.start, range.end - range.start);
        for (const TagKind kind : TagSpans::paintOrder()) {
            const std::optional<QColor> &colour = m_colours[int(kind)];
            if (!colour)
                continue;
            for (const TagSpan &span : m_spans.spansIn(kind, range.start, range.end)) {
                const int start = std::max(span.start, range.start);
                m_layer.paint(start, std::min(span.end(), range.end) - start, *colour);
            }
        }
    }
    if (!ranges.empty() && ranges.back().end >= m_spans.length() && m_spans.length() > 0)
        m_layer.paint(m_spans.length() - 1, 1, m_layer.rememberedBaseColour());
    m_layer.show();
}
