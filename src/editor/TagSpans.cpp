// Tag spans: the occurrences are gathered in one scan, then each kind's selection walk is
// replayed over the sorted offsets, so no walk searches the text again.
#include "editor/TagSpans.h"

#include <algorithm>

namespace {

constexpr int windowLength = 300;
constexpr int wordLength = 5;          // "*HEAD"
constexpr int quotedExtent = 6;        // "*HEAD" and the opening quote
constexpr int unquotedExtent = 7;      // "*HEAD" and the two characters after it
const QChar quote = QLatin1Char('"');

const char *const letters[TagSpans::kindCount] = {"HEAD", "TEXT", "STOP", "MARK", "WAVE", "DRUM", "FING"};

int kindIndex(TagKind kind)
{
    return int(kind);
}

// The kind whose four letters start at offset, or -1.
int kindAt(const QString &text, int offset)
{
    for (int kind = 0; kind < TagSpans::kindCount; ++kind) {
        const char *word = letters[kind];
        int i = 0;
        while (i < 4 && text.at(offset + i) == QLatin1Char(word[i]))
            ++i;
        if (i == 4)
            return kind;
    }
    return -1;
}

// First offset in the sorted list at or after from, or -1.
int firstFrom(const std::vector<int> &offsets, int from)
{
    const auto found = std::lower_bound(offsets.begin(), offsets.end(), from);
    return found == offsets.end() ? -1 : *found;
}

} // namespace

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
    return QLatin1String(letters[kindIndex(kind)]);
}

TagSpans::TagSpans(const QString &text)
    : m_length(int(text.size()))
{
    for (int i = 0; i < m_length; ++i) {
        const QChar c = text.at(i);
        if (c == quote) {
            m_quotes.push_back(i);
        } else if (c == QLatin1Char('*') && i + wordLength <= m_length) {
            const int kind = kindAt(text, i + 1);
            if (kind < 0)
                continue;
            m_words[kind].push_back(i);
            if (i + wordLength < m_length && text.at(i + wordLength) == quote)
                m_quoted[kind].push_back(i);
        }
    }
}

QList<TagSpan> TagSpans::spans(TagKind kind) const
{
    const std::vector<int> &quoted = m_quoted[kindIndex(kind)];
    const std::vector<int> &words = m_words[kindIndex(kind)];
    QList<TagSpan> result;
    int resume = 0;
    for (;;) {
        int start = firstFrom(quoted, resume);
        int extent = quotedExtent;
        if (start < 0) {
            start = firstFrom(words, resume);
            extent = unquotedExtent;
        }
        if (start < 0)
            return result;
        const int length = std::min(quoteInWindow(start + extent) + extent, m_length - start);
        result.append({start, length});
        // The next search starts on the last character of this span.
        resume = start + length - 1;
    }
}

int TagSpans::quotedCount(TagKind kind, int limit) const
{
    return std::min(int(m_quoted[kindIndex(kind)].size()), limit);
}

int TagSpans::quoteInWindow(int windowStart) const
{
    const int windowEnd = std::min(windowStart + windowLength, m_length);
    const int found = firstFrom(m_quotes, windowStart);
    return found >= 0 && found < windowEnd ? found - windowStart + 1 : 0;
}
