// The lines of a MUSE text as playback sees them, without parsing music: finger lines ("#"
// first), member lines ("@" first) and the rest, and the parts they name.
#pragma once

#include <QList>
#include <QString>
#include <QStringView>

enum class LineKind { Finger, Member, Other };

LineKind lineKind(QStringView line);
// The character after the "#" or "@"; a null character when the line has none.
QChar linePart(QStringView line);

struct SongPart {
    QChar letter;
    // "@A" followed by the rest of the part's first member line, or "@A" alone without one.
    QString caption;

    bool operator==(const SongPart &other) const { return letter == other.letter && caption == other.caption; }
};

// Every part named by a member line or a finger line of the text (CR LF between lines), in
// the order A … O, then Z.
QList<SongPart> songParts(QStringView text);
