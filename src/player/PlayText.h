// The text of the temporary MUSE file, built from the edited text line by line: the
// selection or the whole text for play and reload, the song from the caret's block for the
// commands that play from the caret, without the finger lines of the parts left out, and
// with the final CR LF the file always has.
#pragma once

#include "player/SongLines.h"

#include <QList>
#include <QString>
#include <QStringView>

struct PlaySource {
    QString text;          // the whole text, CR LF between lines
    int selStart = 0;      // offsets that count every line break as CR LF
    int selLength = 0;
    QString leftOut;       // letters of the parts not to be heard
    bool withHeader = true; // a selection of finger lines alone takes the song's header
};

class PlayText {
public:
    enum class Outcome {
        Ready,
        NothingAfterCaret, // the caret stands after the last finger line
        NoPartHeard,       // every finger line to be played belongs to a part left out
    };

    struct Result {
        Outcome outcome = Outcome::Ready;
        QString text;       // with the final CR LF; empty unless ready
        int startLine = 0;  // 0-based first line of the block played from
    };

    explicit PlayText(PlaySource source);

    // Play and reload: the selection when there is one, else the whole text. A selection
    // that holds finger lines but no member line has the header's lines that come before
    // it written first, unless withHeader is off.
    Result selectionOrWhole() const;
    // From the block that holds the given line, or the first block after it: every earlier
    // line that is no finger line, then everything from that block's first line on.
    Result fromLine(int line) const;

private:
    // A piece of one line of the text: the whole line, or the part a selection covers.
    struct Piece {
        int line;
        QStringView text;
    };

    Piece wholeLine(int line) const { return {line, m_lines[line]}; }
    // An empty piece holds nothing to play, whatever its line.
    LineKind kindOf(const Piece &piece) const;
    Result finish(const QList<Piece> &pieces) const;
    int lineOfOffset(int offset) const;

    PlaySource m_source;
    QList<QStringView> m_lines;
    QList<int> m_lineStarts; // CR LF offset of each line
};
