// Playback and reload of the text being edited in the outside MUSE player, through the
// temporary MUSE file.
#pragma once

#include "player/PlayText.h"

#include <QString>

class EditBuffer;
class QWidget;

class MusePlayer {
public:
    // Messages are shown over owner.
    MusePlayer(const EditBuffer &buffer, QWidget *owner);

    // The selection, or the whole text when nothing is selected, in CP932 with one final
    // CR LF; a selection of finger lines alone has the song's header before it unless
    // "PlayHeader" is "No". False, after telling the user, when the file was not written.
    bool WriteTempMuseFile();
    // Starts a new player on the temporary file with the switches that are on.
    void PlayInMuse();
    // Rewrites the temporary file and, as "Muse-Reload" asks, sends the running player its
    // reload key.
    void ReloadInMuse();

private:
    PlaySource source() const;
    bool write(const PlayText::Result &text);

    const EditBuffer &m_buffer;
    QWidget *m_owner;
};
