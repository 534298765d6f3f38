// The reference the tag span search is checked against, by the fuzz target and by the tests:
// the selection walk of one colouring pass as the buffer commands perform it, search by
// search, kept literal so it stays easy to compare with those commands.
#pragma once

#include "editor/TagKinds.h"

#include <QList>
#include <QString>

inline QList<TagSpan> literalTagWalk(const QString &text, TagKind kind)
{
    const QString word = TagKinds::tagWord(kind);
    const QString quotedWord = word + QLatin1Char('"');
    QList<TagSpan> spans;
    int from = 0;
    for (;;) {
        int p = int(text.indexOf(quotedWord, from));
        int extent = 6;
        if (p < 0) {
            p = int(text.indexOf(word, from));
            extent = 7;
        }
        if (p < 0)
            return spans;
        const int q = int(text.mid(p + extent, 300).indexOf(QLatin1Char('"'))) + 1;
        const int length = qMin(q + extent, int(text.size()) - p);
        spans.append({p, length});
        // The next search starts on the last character selected.
        from = p + length - 1;
    }
}
