// The edit buffer `Text1`: the whole document in a plain-text view, offered to the rest of
// the program with 0-based positions that count every line break as CR LF.
#pragma once

#include "editor/BufferBytes.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QString>

class QPlainTextEdit;
class QTextDocument;

class EditBuffer : public QObject {
    Q_OBJECT

public:
    explicit EditBuffer(QPlainTextEdit *view);

    QPlainTextEdit *view() const { return m_view; }
    QTextDocument *document() const;

    QString text() const;
    // Replaces everything and fires changed once.
    void setText(const QString &text);
    int length() const;
    // Length of the text in CP932 bytes, kept from the changes.
    qsizetype byteLength() const { return m_bytes.bytes(); }

    int selStart() const;
    // Collapses the selection to a caret at the offset, as setting a start does.
    void setSelStart(int offset);
    int selLength() const;
    // Extends the selection from its start.
    void setSelLength(int length);
    QString selText() const;
    // Replaces the selection, or inserts at the caret.
    void setSelText(const QString &text);

    // Colours the selected characters; a format change, never a text change.
    void setSelColour(const QColor &colour);
    void setBackColour(const QColor &colour);
    QColor backColour() const;

    QFont font() const;
    void setFont(const QFont &font);
    void setFocus();
    // True while the buffer changes its text or formats in ways it does not tell as edits
    // (a whole new text, colours of the selection).
    bool changesHidden() const { return m_silenced > 0; }
    // 0-based line of the caret, or of the selection start when there is a selection.
    int caretLine() const;
    // 0-based column of the same place: the characters before it in its line, counted as
    // the user sees them (a character with its combining marks, a surrogate pair: one).
    int caretColumn() const;

signals:
    // The whole text was replaced (a load); fired before changed.
    void replaced();
    // Fired on every change of the text; format changes do not fire it.
    void changed();

private:
    void onContentsChange(int position, int removed, int added);

    QPlainTextEdit *m_view;
    BufferBytes m_bytes;
    int m_silenced = 0; // changes made while above 0 are not told
};
