// The parts of the edited song and which of them playback leaves out. The list follows the
// text as it changes; a part is heard until the user leaves it out, and the choice lasts
// for the run (it is not stored), also while the part is missing from the text.
#pragma once

#include "player/SongLines.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QTimer>

class EditorText;

class PartChoice : public QObject {
    Q_OBJECT

public:
    explicit PartChoice(EditorText &text, QObject *parent = nullptr);

    // As of the last look at the text: at most a moment after the last change.
    const QList<SongPart> &parts() const { return m_parts; }
    bool isHeard(QChar part) const { return !m_leftOut.contains(part); }
    // Every letter left out, for the temporary file.
    QString leftOut() const;
    // The letters left out that the text names, in part order: what the status line shows.
    QStringList leftOutOfSong() const;

    void setHeard(QChar part, bool heard);
    void hearAll();
    // Only this part of the list heard.
    void solo(QChar part);
    // Looks at the text now instead of a moment later.
    void refresh();

signals:
    // The list of parts, a caption or the choice changed.
    void changed();

private:
    EditorText &m_text;
    QList<SongPart> m_parts;
    QSet<QChar> m_leftOut;
    QTimer m_lookAgain;
};
