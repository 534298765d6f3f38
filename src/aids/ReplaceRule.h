// One search-and-replace rule of the filter tool: every occurrence of a search word is
// replaced, left to right, and the search goes on right after each inserted replacement,
// so replaced text is never searched again. Positions count characters, compared exactly.
#pragma once

#include <QString>

class ReplaceRule {
public:
    ReplaceRule(QString search, QString replacement);

    // A rule needs a search word; an empty one finds nothing to replace.
    bool hasSearchWord() const { return !m_search.isEmpty(); }

    // The text with every occurrence replaced, built in one pass over the text.
    QString apply(const QString &text) const;

private:
    QString m_search;
    QString m_replacement;
};
