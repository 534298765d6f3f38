// Where the MUSE tag commands of a text are coloured: every span that the one-by-one tag
// selection would pick, kind by kind, found in a single scan of the text. Offsets and lengths
// count characters of the text as the edit buffer returns it (CR LF is two).
#pragma once

#include <QList>
#include <QString>
#include <array>
#include <vector>

enum class TagKind { Head, Text, Stop, Mark, Wave, Drum, Fing };

struct TagSpan {
    int start = 0;
    int length = 0;
    bool operator==(const TagSpan &other) const
    {
        return start == other.start && length == other.length;
    }
};

class TagSpans {
public:
    static constexpr int kindCount = 7;
    // The kinds in the order they are painted; a later kind paints over an earlier one.
    static const std::array<TagKind, kindCount> &paintOrder();
    // The tag word without its quote, such as "*HEAD".
    static QString tagWord(TagKind kind);
    // The key of the kind's colour, such as "HEAD".
    static QString colourKey(TagKind kind);

    explicit TagSpans(const QString &text);

    // The spans of one kind in the order of selection: each quoted occurrence with its
    // argument, then the unquoted ones after the last quoted span.
    QList<TagSpan> spans(TagKind kind) const;
    // Occurrences of the word with its quote, counted up to limit.
    int quotedCount(TagKind kind, int limit) const;

private:
    // Offset of the first quote in the window of 300 characters from windowStart, counted
    // from 1; 0 when the window holds none.
    int quoteInWindow(int windowStart) const;

    int m_length;
    std::vector<int> m_quotes;
    std::array<std::vector<int>, kindCount> m_words;  // every "*HEAD", quoted or not
    std::array<std::vector<int>, kindCount> m_quoted; // the ones followed by a quote
};
