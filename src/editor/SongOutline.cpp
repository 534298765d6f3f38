// The outline of a song: see the header.
#include "editor/SongOutline.h"

namespace {

QString shortened(QStringView text)
{
    text = text.trimmed();
    if (text.size() <= outline::captionLength)
        return text.toString();
    // One character less than the limit leaves room for the ellipsis, so the result is exactly
    // captionLength long.
    return text.left(outline::captionLength - 1).toString() + QChar(0x2026);
}

// The argument after a tag word: the quoted text (to the closing quote or the line's end),
// or, without a quote, the rest of the line up to the next tag.
QString tagArgument(QStringView rest)
{
    rest = rest.trimmed();
    if (rest.startsWith(QLatin1Char('"'))) {
        rest = rest.mid(1);
        const qsizetype close = rest.indexOf(QLatin1Char('"'));
        return shortened(close >= 0 ? rest.left(close) : rest);
    }
    const qsizetype next = rest.indexOf(QLatin1Char('*'));
    return shortened(next >= 0 ? rest.left(next) : rest);
}

void addTags(QStringView line, int number, QList<OutlineEntry> &entries)
{
    // The search resumes just after each asterisk, not after the tag's argument, so several tags
    // on one line each get an entry. Near the line's end mid returns fewer than five characters,
    // which match neither word.
    for (qsizetype at = line.indexOf(QLatin1Char('*')); at >= 0; at = line.indexOf(QLatin1Char('*'), at + 1)) {
        const QStringView word = line.mid(at, 5);
        const bool isHead = word == QLatin1String("*HEAD");
        if (!isHead && word != QLatin1String("*MARK"))
            continue;
        entries.append({isHead ? OutlineEntry::Kind::Head : OutlineEntry::Kind::Mark, number,
                        word.toString() + QLatin1Char(' ') + tagArgument(line.mid(at + 5))});
    }
}

} // namespace

namespace outline {

QList<OutlineEntry> songOutline(QStringView text)
{
    QList<OutlineEntry> entries;
    bool inFingerBlock = false;
    int number = 0;
    qsizetype start = 0;
    // The <= lets an empty text, or the empty line after a final line break, count as a line; the
    // break at the end of the text ends the loop.
    while (start <= text.size()) {
        qsizetype end = start;
        while (end < text.size() && text[end] != QLatin1Char('\r') && text[end] != QLatin1Char('\n'))
            ++end;
        const QStringView line = text.mid(start, end - start);
        ++number;
        const bool finger = line.startsWith(QLatin1Char('#'));
        if (finger && !inFingerBlock)
            entries.append({OutlineEntry::Kind::Finger, number, QString::number(number) + QLatin1String(": ") + shortened(line)});
        else if (line.startsWith(QLatin1Char('@')))
            entries.append({OutlineEntry::Kind::Member, number, shortened(line)});
        inFingerBlock = finger;
        // Finger and member lines are scanned too, so their tags follow the line's own entry.
        addTags(line, number, entries);
        if (end == text.size())
            break;
        // A CR LF pair is skipped as one break, or it would count as two lines and shift every
        // later number.
        start = end + (text[end] == QLatin1Char('\r') && end + 1 < text.size() && text[end + 1] == QLatin1Char('\n') ? 2 : 1);
    }
    return entries;
}

} // namespace outline
