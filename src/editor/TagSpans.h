// Where the MUSE tag commands of a text are coloured: every span that the one-by-one tag
// selection would pick, kind by kind, answered from one scan of the text (the tag index).
// Offsets and lengths count characters of the text as the edit buffer returns it (CR LF
// is two).
#pragma once

#include "editor/TagIndex.h"

#include <QList>
#include <QString>
#include <array>

class TagSpans {
public:
    static constexpr int kindCount = TagIndex::kindCount;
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

private:
    TagIndex m_index;
};
