// The outline of a song: in text order its *HEAD and *MARK tags (their arguments), its member
// lines and the first line of each block of finger lines, each with its 1-based line number.
// A plain scan of the text, so the side panel and the tests share it.
#pragma once

#include <QList>
#include <QString>
#include <QStringView>

struct OutlineEntry {
    enum class Kind { Head, Mark, Member, Finger };

    Kind kind = Kind::Head;
    int line = 0; // 1-based, as the line display counts
    QString caption;

    bool operator==(const OutlineEntry &other) const
    {
        return kind == other.kind && line == other.line && caption == other.caption;
    }
};

namespace outline {

// Longest caption shown, in characters; a longer one ends in "…".
inline constexpr int captionLength = 40;

// The entries of a text whose lines end in CR LF, LF or CR.
QList<OutlineEntry> songOutline(QStringView text);

} // namespace outline
