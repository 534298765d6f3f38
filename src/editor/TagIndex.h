// Where the tag words and double quotes of a text are, kept up to date through edits: for
// each kind every tag word ("*HEAD"), the ones followed by a quote, and every quote, in
// sorted gap lists. Offsets count characters of the text as the edit buffer returns it (CR
// LF is two). The selection rules of the tag spans are answered from here, so no span
// search reads the text again.
#pragma once

#include "editor/GapList.h"

#include <QString>
#include <array>
#include <optional>

enum class TagKind { Head, Text, Stop, Mark, Wave, Drum, Fing };

struct TagSpan {
    int start = 0;
    int length = 0;
    bool quoted = false; // the tag word is followed by its quote
    int end() const { return start + length; }
    bool operator==(const TagSpan &other) const
    {
        return start == other.start && length == other.length;
    }
};

inline TagSpan movedBy(const TagSpan &span, int delta)
{
    return {span.start + delta, span.length, span.quoted};
}

class TagIndex {
public:
    static constexpr int kindCount = 7;
    // How far a span can reach beyond its start: the tag word, two characters and the
    // 300-character window.
    static constexpr int longestSpan = 307;

    // The kind's four capital letters, such as "HEAD".
    static QLatin1String letters(TagKind kind);

    explicit TagIndex(const QString &text = QString());

    int length() const { return m_length; }
    // The span the one-by-one selection picks when it resumes at resume: the first quoted
    // occurrence from there, or when there is none the first occurrence without quote.
    std::optional<TagSpan> nextSpan(TagKind kind, int resume) const;
    // The first quoted occurrence at or after from, or -1.
    int nextQuoted(TagKind kind, int from) const;

    // The text changed at offset: removed characters went and added ones came. around is
    // the new text from aroundStart; it covers at least 5 characters before the change and
    // 5 after it, or up to the start and the end of the text.
    void edit(int offset, int removed, int added, const QString &around, int aroundStart);

private:
    // Adds the words starting in [from, to) and the quotes in [quotesFrom, to) of text,
    // whose first character is at offset textStart; the lists must end before them.
    void scan(const QString &text, int textStart, int from, int quotesFrom, int to);
    // Offset of the first quote in the 300 characters from windowStart, counted from 1;
    // 0 when there is none.
    int quoteInWindow(int windowStart) const;

    int m_length = 0;
    GapList<int> m_quotes;
    std::array<GapList<int>, kindCount> m_words;  // every "*HEAD", quoted or not
    std::array<GapList<int>, kindCount> m_quoted; // the ones followed by a quote
};
