// Building the temporary file's text: see the header.
#include "player/PlayText.h"

#include <algorithm>

namespace {

// Cuts the edited text into lines once, then composes the text to be played from whole lines or
// parts of them. selectionOrWhole and fromLine only choose the pieces and their order; both hand
// them to finish, which drops the finger lines of left-out parts and ends each remaining piece
// with CR LF. Selection offsets are matched to lines through the start offsets recorded in the
// constructor.
const QString lineEnd = QStringLiteral("\r\n");

} // namespace

PlayText::PlayText(PlaySource source)
    : m_source(std::move(source))
{
    // The views point into m_source.text, so they are cut from the member, and that text must not
    // change afterwards.
    m_lines = QStringView(m_source.text).split(lineEnd);
    int offset = 0;
    for (QStringView line : std::as_const(m_lines)) {
        m_lineStarts.append(offset);
        // The line break counts as two: "#A" followed by "@B" gives the starts 0 and 4.
        offset += int(line.size()) + int(lineEnd.size());
    }
}

// The kind comes from the whole line, so a selection that begins in the middle of a "#" line still
// counts as a finger line of that part.
LineKind PlayText::kindOf(const Piece &piece) const
{
    return piece.text.isEmpty() ? LineKind::Other : lineKind(m_lines[piece.line]);
}

int PlayText::lineOfOffset(int offset) const
{
    const auto after = std::upper_bound(m_lineStarts.cbegin(), m_lineStarts.cend(), offset);
    return int(after - m_lineStarts.cbegin()) - 1;
}

PlayText::Result PlayText::selectionOrWhole() const
{
    QList<Piece> pieces;
    if (m_source.selLength <= 0) {
        for (int line = 0; line < m_lines.size(); ++line)
            pieces.append(wholeLine(line));
        return finish(pieces);
    }

    const int start = std::clamp(m_source.selStart, 0, int(m_source.text.size()));
    const int end = std::clamp(m_source.selStart + m_source.selLength, start, int(m_source.text.size()));
    const int firstLine = lineOfOffset(start);
    const int lastLine = lineOfOffset(end);
    bool fingers = false;
    bool members = false;
    for (int line = firstLine; line <= lastLine; ++line) {
        const int size = int(m_lines[line].size());
        // A selection that starts inside this line's CR LF is cut back to the line's end and
        // leaves an empty piece.
        const int from = std::min(std::max(start - m_lineStarts[line], 0), size);
        const int to = std::min(end - m_lineStarts[line], size);
        const Piece piece{line, m_lines[line].mid(from, std::max(to - from, 0))};
        fingers |= kindOf(piece) == LineKind::Finger;
        members |= kindOf(piece) == LineKind::Member;
        pieces.append(piece);
    }
    if (m_source.withHeader && fingers && !members) {
        // Only the header's lines above the selection: those inside it are already there.
        QList<Piece> header;
        for (int line = 0; line < firstLine && lineKind(m_lines[line]) != LineKind::Finger; ++line)
            header.append(wholeLine(line));
        pieces = header + pieces;
    }
    return finish(pieces);
}

PlayText::Result PlayText::fromLine(int line) const
{
    const int count = int(m_lines.size());
    int start = std::clamp(line, 0, count - 1);
    // Inside a block the search goes up to its first finger line; elsewhere it goes down to the
    // next one.
    if (lineKind(m_lines[start]) == LineKind::Finger) {
        while (start > 0 && lineKind(m_lines[start - 1]) == LineKind::Finger)
            --start;
    } else {
        while (start < count && lineKind(m_lines[start]) != LineKind::Finger)
            ++start;
        if (start == count)
            return {Outcome::NothingAfterCaret, {}, 0};
    }

    QList<Piece> pieces;
    for (int earlier = 0; earlier < start; ++earlier) {
        if (lineKind(m_lines[earlier]) != LineKind::Finger)
            pieces.append(wholeLine(earlier));
    }
    for (int later = start; later < count; ++later)
        pieces.append(wholeLine(later));
    Result result = finish(pieces);
    // Counted in the lines of the edited text, not of the result, which may have fewer.
    result.startLine = start;
    return result;
}

PlayText::Result PlayText::finish(const QList<Piece> &pieces) const
{
    QString text;
    bool leftOut = false;
    bool heard = false;
    for (const Piece &piece : pieces) {
        if (kindOf(piece) == LineKind::Finger) {
            const QChar part = linePart(m_lines[piece.line]);
            // A bare "#" names no part, so it is kept and counts as heard.
            if (!part.isNull() && m_source.leftOut.contains(part)) {
                leftOut = true;
                continue;
            }
            heard = true;
        }
        text += piece.text;
        text += lineEnd;
    }
    // A text without finger lines is still ready; this outcome needs at least one dropped and none
    // kept.
    if (leftOut && !heard)
        return {Outcome::NoPartHeard, {}, 0};
    return {Outcome::Ready, text, 0};
}
