// Playback and reload of the text being edited in the outside MUSE player, through the
// temporary MUSE file.
#pragma once

#include "player/PlayText.h"

#include <QString>
#include <functional>

class EditBuffer;
class QWidget;

class MusePlayer {
public:
    // Messages are shown over owner.
    MusePlayer(const EditBuffer &buffer, QWidget *owner);

    // Letters of the parts whose finger lines every temporary file leaves out.
    void setLeftOut(const QString &parts) { m_leftOut = parts; }
    // Told what a command sent, for the status line.
    void setStatusNote(std::function<void(const QString &)> note) { m_note = std::move(note); }

    // The selection, or the whole text when nothing is selected, in CP932 with one final
    // CR LF; a selection of finger lines alone has the song's header before it unless
    // "PlayHeader" is "No". False, after telling the user, when the file was not written.
    bool WriteTempMuseFile();
    // Starts a new player on the temporary file with the switches that are on.
    void PlayInMuse();
    // Rewrites the temporary file and, as "Muse-Reload" asks, sends the running player its
    // reload key; then, unless "ReloadReturn" is "No", the keyboard comes back to the
    // buffer's window with caret, selection and scroll position untouched. Without a reload
    // key it notes that none is set.
    void ReloadInMuse();
    // Play and reload with the song from the caret's block: every earlier line but the
    // finger lines, then the rest of the text; the selection is ignored.
    void playFromCaret();
    void reloadFromCaret();
    // Whether a player window showing the temporary file is there.
    static bool playerWindowShown();

private:
    enum class Start { SelectionOrWhole, Caret };

    void play(Start start);
    void reload(Start start);
    // The temporary file for the chosen start. False, after telling the user, when it was
    // not written; otherwise *note says what was written, when there is anything to say.
    bool write(Start start, QString *note);
    bool write(const QString &text);
    void tell(const QString &note) const;
    void returnToEditor() const;

    const EditBuffer &m_buffer;
    QWidget *m_owner;
    QString m_leftOut;
    std::function<void(const QString &)> m_note;
};
