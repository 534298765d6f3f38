// Position rules of the search and jump commands: see the header.
#include "editor/SearchRules.h"

namespace searchrules {

int inStr(int start, const QString &text, const QString &word)
{
    // A failed indexOf gives -1, so the + 1 yields 0 for "not found" and otherwise the 1-based
    // position.
    return int(text.indexOf(word, qMax(0, start - 1))) + 1;
}

std::optional<DocumentPattern> documentPattern(const QString &word)
{
    const QChar separator = QChar::ParagraphSeparator;
    if (word.contains(separator))
        return std::nullopt;
    DocumentPattern pattern;
    QString middle = word;
    if (middle.startsWith(QLatin1Char('\n'))) {
        pattern.startsOnLf = true;
        middle.remove(0, 1);
    }
    // The trailing CR comes off before the pairs are replaced, or the check for stray breaks below
    // would refuse it. LF, "a", CR thus becomes U+2029, "a", U+2029.
    const bool endsOnCr = middle.endsWith(QLatin1Char('\r'));
    if (endsOnCr)
        middle.chop(1);
    middle.replace(QLatin1String("\r\n"), QString(separator));
    if (middle.contains(QLatin1Char('\r')) || middle.contains(QLatin1Char('\n')))
        return std::nullopt;
    if (pattern.startsOnLf)
        pattern.text += separator;
    pattern.text += middle;
    if (endsOnCr)
        pattern.text += separator;
    return pattern;
}

QString distanceFor(const QString &word)
{
    // Added to a 0-based selection start, the length gives the 1-based position of the match's
    // last character: with start 4 and length 3, the search resumes at 7.
    return word.size() == 1 ? QStringLiteral("2") : QString::number(word.size());
}

int titleLength(const QString &afterQuote)
{
    const int quote = inStr(1, afterQuote, QStringLiteral("\""));
    return quote == 0 ? int(afterQuote.size()) : quote - 1;
}

std::optional<int> lineNumber(const QString &answer)
{
    const QString trimmed = answer.trimmed();
    // toInt alone would accept a sign. An empty answer passes this loop but fails in toInt, as
    // does a number too large for int.
    for (const QChar c : trimmed) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    }
    bool ok = false;
    const int number = trimmed.toInt(&ok);
    if (!ok)
        return std::nullopt;
    return number;
}

} // namespace searchrules
