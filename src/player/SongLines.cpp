// Line kinds and the parts of a text: see the header.
#include "player/SongLines.h"

#include <array>
#include <optional>

namespace {

// Sorts lines by their first character and collects the parts they name. songParts marks each part
// in a slot numbered by partIndex while it walks the text, then reads the slots in ascending
// order, so the result is in part order without sorting and holds no part twice.
constexpr int partCount = 16; // A … O, then Z

int partIndex(QChar letter)
{
    if (letter >= QLatin1Char('A') && letter <= QLatin1Char('O'))
        return letter.unicode() - 'A';
    return letter == QLatin1Char('Z') ? partCount - 1 : -1;
}

// The inverse of partIndex: 0 gives A, 14 gives O and 15 gives Z.
QChar partLetter(int index)
{
    return index == partCount - 1 ? QLatin1Char('Z') : QChar(u'A' + index);
}

} // namespace

LineKind lineKind(QStringView line)
{
    if (line.startsWith(QLatin1Char('#')))
        return LineKind::Finger;
    if (line.startsWith(QLatin1Char('@')))
        return LineKind::Member;
    return LineKind::Other;
}

QChar linePart(QStringView line)
{
    return line.size() > 1 ? line[1] : QChar();
}

QList<SongPart> songParts(QStringView text)
{
    std::array<bool, partCount> named{};
    std::array<std::optional<QStringView>, partCount> firstMember;
    for (QStringView line : text.split(u"\r\n")) {
        const LineKind kind = lineKind(line);
        if (kind == LineKind::Other)
            continue;
        const int index = partIndex(linePart(line));
        // Letters without a slot, such as P, and lines with no second character name no part.
        if (index < 0)
            continue;
        named[index] = true;
        if (kind == LineKind::Member && !firstMember[index])
            firstMember[index] = line;
    }
    QList<SongPart> parts;
    for (int index = 0; index < partCount; ++index) {
        if (!named[index])
            continue;
        const QChar letter = partLetter(index);
        // A part with finger lines alone gets a made-up caption: "@A piano" and "#B" give "@A
        // piano" and "@B".
        parts.append({letter, firstMember[index] ? firstMember[index]->toString()
                                                 : QLatin1Char('@') + QString(letter)});
    }
    return parts;
}
