// Live colouring: the spans follow the edit record with the text around it, and the ranges
// they report are painted from scratch, kind by kind in paint order.
#include "editor/LiveColouring.h"

#include "editor/CrLfPositions.h"
#include "editor/EditBuffer.h"
#include "editor/TagColouring.h"
#include "editor/TagColouringLayer.h"
#include "editor/TagKinds.h"
#include "platform/SettingsKeys.h"

#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

namespace {

// Text around an edit that the tag index needs: a tag word and its quote reach 6 characters.
constexpr int aroundReach = 6;

} // namespace

bool LiveColouring::switchedOn()
{
    return settings::liveColouringOn();
}

LiveColouring::LiveColouring(EditBuffer &buffer, TagColouringLayer &layer)
    : m_buffer(buffer)
    , m_layer(layer)
{
    rebuild();
    refreshSettings();
}

void LiveColouring::refreshSettings()
{
    // As the full colouring: without a background colour nothing is painted.
    m_painting = switchedOn() && colouring::storedColour(QStringLiteral("TextBox")).has_value();
    for (const TagKind kind : TagKinds::paintOrder())
        m_colours[int(kind)] = m_painting ? colouring::kindColour(kind) : std::nullopt;
}

void LiveColouring::rebuild()
{
    m_spans = LiveTagSpans(m_buffer.text());
}

void LiveColouring::edit(const EditRecord &record)
{
    if (record.replacesAll()) {
        rebuild();
        return;
    }
    QTextDocument &document = *m_buffer.document();
    QTextCursor around(&document);
    const int aroundStart = std::max(0, record.position - aroundReach);
    around.setPosition(aroundStart);
    around.setPosition(std::min(document.characterCount() - 1, record.positionAfter + aroundReach),
                       QTextCursor::KeepAnchor);
    const std::vector<LiveTagSpans::Range> changed =
        m_spans.edit(record.offset, record.removed, record.added, crlf::fromDocumentText(around.selectedText()),
                     crlf::toOffset(document, aroundStart));
    if (m_painting)
        repaint(changed);
}

void LiveColouring::repaint(const std::vector<LiveTagSpans::Range> &ranges)
{
    for (const LiveTagSpans::Range &range : ranges) {
        m_layer.erase(range.start, range.end - range.start);
        for (const TagKind kind : TagKinds::paintOrder()) {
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
