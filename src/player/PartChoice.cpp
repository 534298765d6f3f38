// The song's parts and the ones left out: see the header.
#include "player/PartChoice.h"

#include "editor/EditBuffer.h"
#include "editor/EditorText.h"

namespace {

// Typing goes on for a while; the list follows once it pauses.
constexpr int lookAgainMs = 200;

} // namespace

PartChoice::PartChoice(EditorText &text, QObject *parent)
    : QObject(parent)
    , m_text(text)
{
    m_lookAgain.setSingleShot(true);
    m_lookAgain.setInterval(lookAgainMs);
    connect(&m_lookAgain, &QTimer::timeout, this, &PartChoice::refresh);
    // Every edit restarts the single-shot timer: edits at 0, 150 and 300 ms lead to one refresh,
    // at about 500 ms.
    connect(&m_text, &EditorText::edited, &m_lookAgain, qOverload<>(&QTimer::start));
    m_parts = songParts(m_text.buffer().text());
}

QString PartChoice::leftOut() const
{
    // The letters come in the set's order, which is unspecified, and include ones the song doesn't
    // have at present; leftOutOfSong() follows the song's order instead.
    QString letters;
    for (QChar part : m_leftOut)
        letters += part;
    return letters;
}

QStringList PartChoice::leftOutOfSong() const
{
    QStringList letters;
    for (const SongPart &part : m_parts) {
        if (m_leftOut.contains(part.letter))
            letters.append(QString(part.letter));
    }
    return letters;
}

void PartChoice::setHeard(QChar part, bool heard)
{
    if (heard == isHeard(part))
        return;
    if (heard)
        m_leftOut.remove(part);
    else
        m_leftOut.insert(part);
    emit changed();
}

void PartChoice::hearAll()
{
    if (m_leftOut.isEmpty())
        return;
    m_leftOut.clear();
    emit changed();
}

void PartChoice::solo(QChar part)
{
    // Starting from a copy keeps letters outside the song left out: with parts A, B, C and C, X
    // left out, solo on B gives A, C, X.
    QSet<QChar> leftOut = m_leftOut;
    for (const SongPart &listed : std::as_const(m_parts)) {
        if (listed.letter == part)
            leftOut.remove(listed.letter);
        else
            leftOut.insert(listed.letter);
    }
    if (leftOut == m_leftOut)
        return;
    m_leftOut = leftOut;
    emit changed();
}

void PartChoice::refresh()
{
    // A direct call makes a pending look unnecessary.
    m_lookAgain.stop();
    QList<SongPart> parts = songParts(m_text.buffer().text());
    if (parts == m_parts)
        return;
    // m_leftOut is not trimmed to the new list, so a part that disappears during editing is still
    // left out when it returns.
    m_parts = std::move(parts);
    emit changed();
}
