// Tag index: see the header. An edit replaces the entries whose characters it touched (a
// word also depends on the character after it) and moves the later ones.
#include "editor/TagIndex.h"

#include <algorithm>

namespace {

constexpr int windowLength = 300;
constexpr int wordLength = 5;      // "*HEAD"
constexpr int quotedExtent = 6;    // "*HEAD" and the opening quote
constexpr int unquotedExtent = 7;  // "*HEAD" and the two characters after it
const QChar quote = QLatin1Char('"');

const char *const kindLetters[TagIndex::kindCount] = {"HEAD", "TEXT", "STOP", "MARK", "WAVE", "DRUM", "FING"};

// The kind whose four letters start at index of text, or -1.
int kindAt(const QString &text, int index)
{
    for (int kind = 0; kind < TagIndex::kindCount; ++kind) {
        const char *word = kindLetters[kind];
        int i = 0;
        while (i < 4 && text.at(index + i) == QLatin1Char(word[i]))
            ++i;
        if (i == 4)
            return kind;
    }
    return -1;
}

// The first entry at or after from, or -1.
int firstFrom(const GapList<int> &offsets, int from)
{
    const std::size_t index = offsets.partitionPoint([from](int offset) { return offset < from; });
    return index < offsets.size() ? offsets[index] : -1;
}

// Takes the entries in [from, removedEnd) out and moves the later ones by delta; the gap
// is left where entries from `from` on belong.
void replaceRange(GapList<int> &offsets, int from, int removedEnd, int delta)
{
    offsets.moveGap(offsets.partitionPoint([from](int offset) { return offset < from; }));
    while (!offsets.gapAtEnd() && offsets.afterGap() < removedEnd)
        offsets.eraseAfterGap();
    offsets.shiftAfterGap(delta);
}

} // namespace

QLatin1String TagIndex::letters(TagKind kind)
{
    return QLatin1String(kindLetters[int(kind)]);
}

TagIndex::TagIndex(const QString &text)
    : m_length(int(text.size()))
{
    scan(text, 0, 0, 0, m_length);
}

void TagIndex::scan(const QString &text, int textStart, int from, int quotesFrom, int to)
{
    const int textEnd = textStart + int(text.size());
    for (int offset = std::max(from, textStart); offset < std::min(to, textEnd); ++offset) {
        const int i = offset - textStart;
        const QChar c = text.at(i);
        if (c == quote) {
            if (offset >= quotesFrom)
                m_quotes.insertAtGap(offset);
        } else if (c == QLatin1Char('*') && offset + wordLength <= textEnd) {
            const int kind = kindAt(text, i + 1);
            if (kind < 0)
                continue;
            m_words[kind].insertAtGap(offset);
            if (offset + wordLength < textEnd && text.at(i + wordLength) == quote)
                m_quoted[kind].insertAtGap(offset);
        }
    }
}

void TagIndex::edit(int offset, int removed, int added, const QString &around, int aroundStart)
{
    const int delta = added - removed;
    const int wordsFrom = std::max(0, offset - wordLength);
    replaceRange(m_quotes, offset, offset + removed, delta);
    for (int kind = 0; kind < kindCount; ++kind) {
        replaceRange(m_words[kind], wordsFrom, offset + removed, delta);
        replaceRange(m_quoted[kind], wordsFrom, offset + removed, delta);
    }
    m_length += delta;
    scan(around, aroundStart, wordsFrom, offset, offset + added);
}

std::optional<TagSpan> TagIndex::nextSpan(TagKind kind, int resume) const
{
    int start = firstFrom(m_quoted[int(kind)], resume);
    const bool quoted = start >= 0;
    if (!quoted)
        start = firstFrom(m_words[int(kind)], resume);
    if (start < 0)
        return std::nullopt;
    const int extent = quoted ? quotedExtent : unquotedExtent;
    const int length = std::min(quoteInWindow(start + extent) + extent, m_length - start);
    return TagSpan{start, length, quoted};
}

int TagIndex::nextQuoted(TagKind kind, int from) const
{
    return firstFrom(m_quoted[int(kind)], from);
}

int TagIndex::quoteInWindow(int windowStart) const
{
    const int windowEnd = std::min(windowStart + windowLength, m_length);
    const int found = firstFrom(m_quotes, windowStart);
    return found >= 0 && found < windowEnd ? found - windowStart + 1 : 0;
}
