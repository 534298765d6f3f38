// The status line's texts: see the header.
#include "app/StatusNotes.h"

#include <QLineEdit>

// Each setter stores its text and calls show(), which picks the first non-empty one of short note,
// kept note and standing text. The timeout empties the short note, uncovering whatever was stored
// meanwhile.
StatusNotes::StatusNotes(QLineEdit *line, int noteMs)
    : QObject(line)
    , m_line(line)
{
    m_noteTimer.setSingleShot(true);
    m_noteTimer.setInterval(noteMs);
    connect(&m_noteTimer, &QTimer::timeout, this, [this] {
        m_note.clear();
        show();
    });
}

void StatusNotes::setStanding(const QString &text)
{
    m_standing = text;
    show();
}

void StatusNotes::setKept(const QString &text)
{
    m_kept = text;
    show();
}

void StatusNotes::tell(const QString &text)
{
    m_note = text;
    // start() restarts a running timer, so an earlier note's timeout cannot clear this one.
    m_noteTimer.start();
    show();
}

void StatusNotes::show()
{
    m_line->setText(!m_note.isEmpty() ? m_note : !m_kept.isEmpty() ? m_kept : m_standing);
}
