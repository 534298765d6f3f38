// The replace-all rule: see the header. Resuming right after the inserted replacement means
// resuming at the first character after the occurrence in the original text, so copying the
// text between occurrences gives the same result as rebuilding it at every occurrence.
#include "aids/ReplaceRule.h"

#include <QStringView>
#include <utility>

ReplaceRule::ReplaceRule(QString search, QString replacement)
    : m_search(std::move(search))
    , m_replacement(std::move(replacement))
{
}

QString ReplaceRule::apply(const QString &text) const
{
    if (m_search.isEmpty())
        return text;
    const QStringView source(text);
    QString result;
    result.reserve(text.size());
    qsizetype from = 0;
    for (qsizetype at = source.indexOf(m_search); at >= 0; at = source.indexOf(m_search, from)) {
        result += source.mid(from, at - from);
        result += m_replacement;
        from = at + m_search.size();
    }
    result += source.mid(from);
    return result;
}
