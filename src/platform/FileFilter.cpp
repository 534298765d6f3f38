// Windows filters pair a description with ";"-separated patterns; Qt reads the patterns
// from the last bracketed, blank-separated list of each filter.
#include "platform/FileFilter.h"

namespace platform {
namespace {

QString qtPattern(const QString &windowsPattern)
{
    // On Windows "*.*" also matches names without a dot: every file.
    if (windowsPattern == QLatin1String("*.*"))
        return QStringLiteral("*");
    return windowsPattern;
}

} // namespace

QStringList toQtNameFilters(const QString &windowsFilter)
{
    QStringList filters;
    const QStringList parts = windowsFilter.split(QLatin1Char('|'));
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (const QString &pattern : parts.at(i + 1).split(QLatin1Char(';'))) {
            const QString trimmed = pattern.trimmed();
            if (!trimmed.isEmpty())
                patterns.append(qtPattern(trimmed));
        }
        if (patterns.isEmpty())
            continue;
        patterns.removeDuplicates();
        const QString patternList = patterns.join(QLatin1Char(' '));
        QString description = parts.at(i).trimmed();
        if (description.isEmpty())
            description = patternList;
        filters.append(QStringLiteral("%1 (%2)").arg(description, patternList));
    }
    return filters;
}

} // namespace platform
