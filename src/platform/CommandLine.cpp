// Command-line splitting follows the C runtime's argv rules, so command lines built for
// Windows programs reach them with the same words on Linux.
#include "platform/CommandLine.h"

#include <QFileInfo>
#include <QStandardPaths>

namespace platform {
namespace {

// Turns one command-line text into a program path and its arguments, or into an error text.
// resolveCommandLine first tries the raw text as the path of an existing file, blanks included,
// and falls back to the first split word, looked up on PATH when it has no slash. Both routes then
// meet in the same file checks, which either accept the file, wrap it in a wine call or give a
// failure. Nothing is started here.
bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

qsizetype skipBlanks(const QString &text, qsizetype i)
{
    while (i < text.size() && isBlank(text.at(i)))
        ++i;
    return i;
}

// The end of the longest leading part of text (from start, cut where a blank follows)
// that names an existing file, or -1 when none does.
qsizetype existingFilePrefixEnd(const QString &text, qsizetype start)
{
    // Longest first, so for "/opt/my app/run -v" the whole text is tried, then "/opt/my app/run",
    // which wins before "/opt/my" is looked at. Empty text skips the loop and gives -1.
    for (qsizetype end = text.size(); end > start; --end) {
        if (end < text.size() && !isBlank(text.at(end)))
            continue;
        // In a run of blanks only the cut before the first one counts; the others would add
        // trailing blanks to the name.
        if (isBlank(text.at(end - 1)))
            continue;
        if (QFileInfo(text.mid(start, end - start)).isFile())
            return end;
    }
    return -1;
}

bool isWindowsProgramName(const QString &program)
{
    return program.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive);
}

ResolvedCommand failure(const QString &error)
{
    ResolvedCommand command;
    command.error = error;
    return command;
}

} // namespace

QStringList splitWindowsCommandLine(const QString &commandLine)
{
    QStringList words;
    qsizetype i = skipBlanks(commandLine, 0);
    while (i < commandLine.size()) {
        QString word;
        bool inQuotes = false;
        while (i < commandLine.size()) {
            qsizetype backslashes = 0;
            while (i < commandLine.size() && commandLine.at(i) == QLatin1Char('\\')) {
                ++backslashes;
                ++i;
            }
            const bool atQuote = i < commandLine.size() && commandLine.at(i) == QLatin1Char('"');
            if (!atQuote) {
                word += QString(backslashes, QLatin1Char('\\'));
                if (i >= commandLine.size() || (!inQuotes && isBlank(commandLine.at(i))))
                    break;
                word += commandLine.at(i++);
                continue;
            }
            // Before a quote each pair gives one backslash and an odd one left over makes the
            // quote literal: three backslashes and a quote give one backslash and a quote.
            word += QString(backslashes / 2, QLatin1Char('\\'));
            if (backslashes % 2 == 1) {
                word += QLatin1Char('"');
            } else if (inQuotes && i + 1 < commandLine.size()
                       && commandLine.at(i + 1) == QLatin1Char('"')) {
                word += QLatin1Char('"'); // "" inside quotes: a literal quote, still quoted
                ++i;
            } else {
                inQuotes = !inQuotes;
            }
            ++i;
        }
        // Appended even when empty, so "" on its own still counts as an argument.
        words.append(word);
        i = skipBlanks(commandLine, i);
    }
    return words;
}

ResolvedCommand resolveCommandLine(const QString &commandLine)
{
    ResolvedCommand command;
    const qsizetype start = skipBlanks(commandLine, 0);
    const qsizetype prefixEnd = existingFilePrefixEnd(commandLine, start);
    if (prefixEnd >= 0) {
        command.program = commandLine.mid(start, prefixEnd - start);
        // The rest starts at a blank or is empty, so no part of the program's name leaks into the
        // arguments.
        command.arguments = splitWindowsCommandLine(commandLine.mid(prefixEnd));
    } else {
        command.arguments = splitWindowsCommandLine(commandLine);
        if (command.arguments.isEmpty())
            return failure(QStringLiteral("No program given"));
        command.program = command.arguments.takeFirst();
        if (!command.program.contains(QLatin1Char('/'))) {
            const QString found = QStandardPaths::findExecutable(command.program);
            if (!found.isEmpty())
                command.program = found;
        }
    }

    // A relative name, including one not found on PATH, is taken from the current directory.
    const QFileInfo info(command.program);
    if (!info.exists())
        return failure(QStringLiteral("Program not found: %1").arg(command.program));
    if (!info.isFile())
        return failure(QStringLiteral("Not a program file: %1").arg(command.program));
    // A bare name would make the process starter search PATH instead of taking this file.
    command.program = info.absoluteFilePath();
    // Tested before the name, so an .exe with execute permission is returned without wine.
    if (info.isExecutable())
        return command;
    if (!isWindowsProgramName(command.program))
        return failure(QStringLiteral("Program is not executable: %1").arg(command.program));

    const QString wine = QStandardPaths::findExecutable(QStringLiteral("wine"));
    if (wine.isEmpty())
        return failure(QStringLiteral("wine is needed to start %1 but was not found on PATH")
                           .arg(command.program));
    // Must come before program is overwritten: wine takes the Windows program's path as its first
    // argument.
    command.arguments.prepend(command.program);
    command.program = wine;
    return command;
}

} // namespace platform
