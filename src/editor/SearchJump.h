// The search and jump commands of the main window: a text search and its repetition, the
// jump to the song title of the first *HEAD tag and the jump to a line number. They move
// the selection of the edit buffer and never change its text.
#pragma once

#include "editor/SearchJumpText.h"

#include <QString>

class EditBuffer;
class EditorText;
class QWidget;

class SearchJump {
public:
    SearchJump(EditorText &text, QWidget *dialogOwner);

    void SearchText();
    void SearchNext();
    void JumpToHead();
    void JumpToLine();

    // The last word given to SearchText, and the step SearchNext last used.
    QString instrString() const { return m_instrString; }
    QString distance() const { return m_distance; }

private:
    // Searches from the 1-based start and selects the match; false when there is none.
    bool selectNext(int start, const QString &word);

    EditBuffer &m_buffer;
    QWidget *m_dialogOwner;
    SearchJumpText m_bufferText;
    QString m_instrString;
    QString m_distance;
};
