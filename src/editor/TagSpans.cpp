// Tag spans: each kind's selection walk is replayed over the tag index, so no walk searches
// the text again.
#include "editor/TagSpans.h"

#include <algorithm>

const std::array<TagKind, TagSpans::kindCount> &TagSpans::paintOrder()
{
    static const std::array<TagKind, kindCount> order = {TagKind::Head, TagKind::Text, TagKind::Stop,
                                                         TagKind::Mark, TagKind::Wave, TagKind::Drum,
                                                         TagKind::Fing};
    return order;
}

QString TagSpans::tagWord(TagKind kind)
{
    return QLatin1Char('*') + colourKey(kind);
}

QString TagSpans::colourKey(TagKind kind)
{
    return TagIndex::letters(kind);
}

TagSpans::TagSpans(const QString &text)
    : m_index(text)
{
}

QList<TagSpan> TagSpans::spans(TagKind kind) const
{
    QList<TagSpan> result;
    int resume = 0;
    while (const std::optional<TagSpan> span = m_index.nextSpan(kind, resume)) {
        result.append(*span);
        // The next search starts on the last character of this span.
        resume = span->end() - 1;
    }
    return result;
}
