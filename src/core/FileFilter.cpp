// Windows filters pair a description with ";"-separated patterns; Qt reads the patterns
// from the last bracketed, blank-separated list of each filter.
#include "core/FileFilter.h"

namespace core {
namespace {

// Reads a "|"-separated filter text as pairs of description and patterns, giving Qt name filters
// or one default suffix per filter. Both public functions walk the pairs alike and skip those
// without patterns, so an index into one list fits the other.
QString qtPattern(const QString &windowsPattern)
{
    // On Windows "*.*" also matches names without a dot: every file.
    if (windowsPattern == QLatin1String("*.*"))
        return QStringLiteral("*");
    return windowsPattern;
}

QStringList patternsOf(const QString &windowsPatterns)
{
    QStringList patterns;
    for (const QString &pattern : windowsPatterns.split(QLatin1Char(';'))) {
        const QString trimmed = pattern.trimmed();
        // Drops the empty piece that a doubled or trailing ";" leaves.
        if (!trimmed.isEmpty())
            patterns.append(qtPattern(trimmed));
    }
    return patterns;
}

} // namespace

QStringList toQtNameFilters(const QString &windowsFilter)
{
    QStringList filters;
    const QStringList parts = windowsFilter.split(QLatin1Char('|'));
    // A last description without patterns forms no pair and is ignored.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = patternsOf(parts.at(i + 1));
        if (patterns.isEmpty())
            continue;
        patterns.removeDuplicates();
        const QString patternList = patterns.join(QLatin1Char(' '));
        QString description = parts.at(i).trimmed();
        if (description.isEmpty())
            description = patternList;
        // One arg() call fills both places together, so a "%2" inside the description stays text.
        filters.append(QStringLiteral("%1 (%2)").arg(description, patternList));
    }
    return filters;
}

QStringList filterSuffixes(const QString &windowsFilter)
{
    QStringList suffixes;
    const QStringList parts = windowsFilter.split(QLatin1Char('|'));
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QStringList patterns = patternsOf(parts.at(i + 1));
        if (patterns.isEmpty())
            continue;
        // The first pattern decides: "*.txt;*.log" gives "txt", while "*" gives an empty suffix.
        const QString first = patterns.first();
        const QString suffix = first.startsWith(QLatin1String("*.")) ? first.mid(2) : QString();
        const bool plain = !suffix.contains(QLatin1Char('*')) && !suffix.contains(QLatin1Char('?'))
                           && !suffix.contains(QLatin1Char('['));
        // A suffix holding wildcards becomes an empty entry; leaving it out would shift the later
        // indexes.
        suffixes.append(plain ? suffix : QString());
    }
    return suffixes;
}

} // namespace core
