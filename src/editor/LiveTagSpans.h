// The tag spans of a text kept up to date through edits, for colouring while typing and for
// the full colouring: every span the one-by-one tag selection picks, kind by kind. Each
// kind's spans form a chain (a selection resumes on the last character of the previous
// span, and unquoted words count only after the last quoted one), so an edit recomputes a
// kind's chain from the last span it cannot have changed until the new chain meets the
// old one again past the edit. Everything else keeps its spans. Offsets count characters
// of the text as the edit buffer returns it (CR LF is two).
#pragma once

#include "editor/GapList.h"
#include "editor/TagIndex.h"

#include <QList>
#include <QString>
#include <array>
#include <vector>

class LiveTagSpans {
public:
    struct Range {
        int start = 0;
        int end = 0;
    };

    explicit LiveTagSpans(const QString &text = QString());

    int length() const { return m_index.length(); }
    // The text changed (see TagIndex::edit). Answers the ranges, in the new text, whose
    // colours may have changed: sorted, never overlapping.
    std::vector<Range> edit(int offset, int removed, int added, const QString &around, int aroundStart);
    // The spans of the kind that overlap [start, end), in order.
    std::vector<TagSpan> spansIn(TagKind kind, int start, int end) const;
    // Every span of the kind, in order: what the one-by-one selection picks in the text.
    QList<TagSpan> spans(TagKind kind) const;

private:
    void editChain(TagKind kind, int offset, int removed, int added, std::vector<Range> &changed);

    TagIndex m_index;
    std::array<GapList<TagSpan>, TagIndex::kindCount> m_chains;
};
