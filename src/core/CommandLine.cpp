// Command-line splitting follows the C runtime's argv rules, so command lines built for
// Windows programs reach them with the same words on Linux.
#include "core/CommandLine.h"

#include <QFileInfo>
#include <QStandardPaths>

namespace core {
namespace {

// Turns command text into a program and its arguments. resolveCommandLine() first looks for a file
// name at the start of the text, blanks included, and splits the rest into words; without such a
// file it splits everything and takes the first word as the program. requestForFile() builds on
// that result and appends the file unsplit, so blanks and quotes in its name survive.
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
    // Longest first: "/opt/my tool -x" is tried whole, then as "/opt/my tool", before "/opt/my"
    // gets a chance.
    for (qsizetype end = text.size(); end > start; --end) {
        if (end < text.size() && !isBlank(text.at(end)))
            continue;
        // An end right after a blank is passed over, so trailing blanks do not count as part of
        // the name.
        if (isBlank(text.at(end - 1)))
            continue;
        if (QFileInfo(text.mid(start, end - start)).isFile())
            return end;
    }
    return -1;
}

} // namespace

QStringList splitWindowsCommandLine(const QString &commandLine)
{
    QStringList words;
    qsizetype i = skipBlanks(commandLine, 0);
    while (i < commandLine.size()) {
        QString word;
        // Quoting starts afresh with each word; an unclosed quote runs to the end of the text. A
        // bare "" still yields an empty word.
        bool inQuotes = false;
        while (i < commandLine.size()) {
            qsizetype backslashes = 0;
            while (i < commandLine.size() && commandLine.at(i) == QLatin1Char('\\')) {
                ++backslashes;
                ++i;
            }
            const bool atQuote = i < commandLine.size() && commandLine.at(i) == QLatin1Char('"');
            // Backslashes not followed by a quote are literal, so Windows paths keep theirs.
            if (!atQuote) {
                word += QString(backslashes, QLatin1Char('\\'));
                if (i >= commandLine.size() || (!inQuotes && isBlank(commandLine.at(i))))
                    break;
                word += commandLine.at(i++);
                continue;
            }
            // Before a quote, each pair gives one backslash and an odd one left over makes the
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
        words.append(word);
        i = skipBlanks(commandLine, i);
    }
    return words;
}

ProcessRequest resolveCommandLine(const QString &commandLine)
{
    ProcessRequest request;
    const qsizetype start = skipBlanks(commandLine, 0);
    // Relative names count from the current folder, so a file there wins over a program of the
    // same name on PATH.
    const qsizetype prefixEnd = existingFilePrefixEnd(commandLine, start);
    if (prefixEnd >= 0) {
        request.program = commandLine.mid(start, prefixEnd - start);
        request.arguments = splitWindowsCommandLine(commandLine.mid(prefixEnd));
    } else {
        // A quoted program path normally lands here, since its opening quote keeps it from
        // matching a file; splitting removes the quotes. Blank text leaves the program empty.
        request.arguments = splitWindowsCommandLine(commandLine);
        if (!request.arguments.isEmpty())
            request.program = request.arguments.takeFirst();
        if (!request.program.isEmpty() && !request.program.contains(QLatin1Char('/'))) {
            const QString found = QStandardPaths::findExecutable(request.program);
            if (!found.isEmpty())
                request.program = found;
        }
    }
    return request;
}

ProcessRequest requestForFile(const QString &storedProgram, const QString &file, const QString &switches)
{
    ProcessRequest request = resolveCommandLine(storedProgram);
    request.addFile(file);
    request.arguments += splitWindowsCommandLine(switches);
    return request;
}

} // namespace core
