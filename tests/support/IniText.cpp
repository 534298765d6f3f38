// Settings-file texts for tests: see the header.
#include "support/IniText.h"

#include "core/Cp932.h"
#include "support/TestPlatform.h"

namespace testing {

// Builds settings text as CP932 bytes and takes such text apart again. sectionLines filters out
// one section's lines, which settingValue and settingKeys then split at the first equals sign.
QByteArray iniText(const QStringList &lines)
{
    return core::cp932::encode(lines.join(QLatin1String("\r\n")) + QLatin1String("\r\n"));
}

QStringList sectionLines(const QString &text, const QString &section)
{
    QStringList lines;
    bool inside = false;
    for (const QString &line : text.split(QLatin1String("\r\n"))) {
        if (line.startsWith(QLatin1Char('['))) {
            // Any header line ends the current section; a repeated header of the same name adds
            // its lines to the result.
            inside = line == QLatin1Char('[') + section + QLatin1Char(']');
            continue;
        }
        if (inside && line.contains(QLatin1Char('=')))
            lines.append(line);
    }
    return lines;
}

QStringList sectionLinesOfFile(const QString &path, const QString &section)
{
    return sectionLines(core::cp932::decode(TestPlatform::readFile(path)).text, section);
}

QString settingValue(const QStringList &lines, const QString &key)
{
    // The first match wins, and later equals signs stay in the value: "a=b=c" gives "b=c" for key
    // "a".
    for (const QString &line : lines) {
        if (line.section(QLatin1Char('='), 0, 0) == key)
            return line.section(QLatin1Char('='), 1);
    }
    return QString();
}

QStringList settingKeys(const QStringList &lines)
{
    QStringList keys;
    for (const QString &line : lines)
        keys.append(line.section(QLatin1Char('='), 0, 0));
    return keys;
}

} // namespace testing
