// Live tag spans: see the header. A span depends only on the text from its start to at
// most TagIndex::longestSpan characters on, and on the span before it; an unquoted span
// also on there being no quoted occurrence of its kind after it.
#include "editor/LiveTagSpans.h"

#include <algorithm>

namespace {

constexpr int wordLength = 5;

void addRange(std::vector<LiveTagSpans::Range> &ranges, int start, int end)
{
    if (start < end)
        ranges.push_back({start, end});
}

// Sorted, overlapping and touching ranges joined.
std::vector<LiveTagSpans::Range> joined(std::vector<LiveTagSpans::Range> ranges)
{
    std::sort(ranges.begin(), ranges.end(),
              [](const LiveTagSpans::Range &a, const LiveTagSpans::Range &b) { return a.start < b.start; });
    std::vector<LiveTagSpans::Range> result;
    for (const LiveTagSpans::Range &range : ranges) {
        if (!result.empty() && range.start <= result.back().end)
            result.back().end = std::max(result.back().end, range.end);
        else
            result.push_back(range);
    }
    return result;
}

} // namespace

LiveTagSpans::LiveTagSpans(const QString &text)
    : m_index(text)
{
    for (int kind = 0; kind < TagIndex::kindCount; ++kind) {
        int resume = 0;
        while (const std::optional<TagSpan> span = m_index.nextSpan(TagKind(kind), resume)) {
            m_chains[kind].insertAtGap(*span);
            resume = span->end() - 1;
        }
    }
}

std::vector<LiveTagSpans::Range> LiveTagSpans::edit(int offset, int removed, int added, const QString &around,
                                                    int aroundStart)
{
    const int oldLength = m_index.length();
    m_index.edit(offset, removed, added, around, aroundStart);
    std::vector<Range> changed;
    for (int kind = 0; kind < TagIndex::kindCount; ++kind)
        editChain(TagKind(kind), offset, removed, added, changed);
    // The last character is shown in the base colour: after an edit at the end the one
    // before it takes its tag colour back and the new last one loses it.
    if (offset + removed == oldLength)
        addRange(changed, std::max(0, offset - 1), length());
    return joined(std::move(changed));
}

void LiveTagSpans::editChain(TagKind kind, int offset, int removed, int added, std::vector<Range> &changed)
{
    GapList<TagSpan> &chain = m_chains[int(kind)];
    const int delta = added - removed;
    const int editEnd = offset + added;
    // Spans that started in the removed text are gone; the later ones move.
    chain.moveGap(chain.partitionPoint([offset](const TagSpan &span) { return span.start < offset; }));
    while (!chain.gapAtEnd() && chain.afterGap().start < offset + removed) {
        addRange(changed, offset, std::max(editEnd, chain.afterGap().end() + delta));
        chain.eraseAfterGap();
    }
    chain.shiftAfterGap(delta);

    // Spans that end before the edit's reach keep their place in the chain, unquoted ones
    // only while no quoted occurrence of the kind came after them.
    const std::size_t clear = chain.partitionPoint(
        [offset](const TagSpan &span) { return span.start + TagIndex::longestSpan <= offset; });
    std::size_t keep = clear;
    if (m_index.nextQuoted(kind, std::max(0, offset - wordLength)) >= 0)
        keep = std::min(keep, chain.partitionPoint([](const TagSpan &span) { return span.quoted; }));
    chain.moveGap(keep);
    int resume = keep > 0 ? chain.beforeGap().end() - 1 : 0;

    // Old spans left of the gap's right side are before the edit (as they were) or after it
    // (moved with the text); either may have grown into the edit by delta.
    const auto oldExtentEnd = [&](const TagSpan &span) {
        return span.start < offset ? span.end() + std::max(0, delta) : span.end();
    };
    for (;;) {
        const std::optional<TagSpan> next = m_index.nextSpan(kind, resume);
        while (!chain.gapAtEnd() && (!next || chain.afterGap().start < next->start)) {
            addRange(changed, chain.afterGap().start, oldExtentEnd(chain.afterGap()));
            chain.eraseAfterGap();
        }
        if (!next)
            return;
        const bool touchesEdit = next->start <= editEnd && next->end() >= offset;
        if (!chain.gapAtEnd() && chain.afterGap().start == next->start) {
            const TagSpan old = chain.afterGap();
            const bool same = old.length == next->length && old.quoted == next->quoted;
            // Past the edit the text is the old one, so from a span both chains share on
            // they are the same.
            if (same && next->start >= editEnd)
                return;
            chain.eraseAfterGap();
            if (!same || touchesEdit) {
                addRange(changed, old.start, oldExtentEnd(old));
                addRange(changed, next->start, next->end());
            }
        } else {
            addRange(changed, next->start, next->end());
        }
        chain.insertAtGap(*next);
        resume = next->end() - 1;
    }
}

std::vector<TagSpan> LiveTagSpans::spansIn(TagKind kind, int start, int end) const
{
    const GapList<TagSpan> &chain = m_chains[int(kind)];
    std::vector<TagSpan> result;
    for (std::size_t i = chain.partitionPoint([start](const TagSpan &span) { return span.end() <= start; });
         i < chain.size(); ++i) {
        const TagSpan span = chain[i];
        if (span.start >= end)
            break;
        result.push_back(span);
    }
    return result;
}

QList<TagSpan> LiveTagSpans::spans(TagKind kind) const
{
    const GapList<TagSpan> &chain = m_chains[int(kind)];
    QList<TagSpan> result;
    result.reserve(qsizetype(chain.size()));
    for (std::size_t i = 0; i < chain.size(); ++i)
        result.append(chain[i]);
    return result;
}
