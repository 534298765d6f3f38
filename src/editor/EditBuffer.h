// The edit buffer `Text1`: the whole document in a plain-text view, offered to the rest of
// the program with 0-based positions that count every line break as CR LF. Each change of
// its text is told once, as an edit record.
#pragma once

#include "editor/EditRecord.h"

#include <QColor>
#include <QFont>
#include <QList>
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
    // Replaces everything; told once, as a replacement.
    void setText(const QString &text);
    // Replaces everything by a file's text; told once, as a load.
    void loadText(const QString &text);
    int length() const;

    int selStart() const;
    // Collapses the selection to a caret at the offset, as setting a start does.
    void setSelStart(int offset);
    int selLength() const;
    // Extends the selection from its start.
    void setSelLength(int length);
    QString selText() const;
    // Replaces the selection, or inserts at the caret.
    void setSelText(const QString &text);
    // Replaces the `length` characters at each offset (ascending, none overlapping the next)
    // by the text: one undo step, told as one edit. The caret ends after the last of them.
    void replaceSpans(const QList<int> &offsets, int length, const QString &text);

    // Colours the selected characters; a format change, never a text change.
    void setSelColour(const QColor &colour);
    void setBackColour(const QColor &colour);
    QColor backColour() const;

    QFont font() const;
    void setFont(const QFont &font);
    void setFocus();
    // 0-based line of the caret, or of the selection start when there is a selection.
    int caretLine() const;
    // 0-based column of the same place: the characters before it in its line, counted as
    // the user sees them (a character with its combining marks, a surrogate pair: one).
    int caretColumn() const;

signals:
    // Every change of the text, once; format changes are not told. The owner of the text
    // (EditorText) hands it to the parts that follow the text; everybody else listens there.
    void changed(const EditRecord &record);

private:
    void replaceText(const QString &text, EditRecord::Cause cause);
    void onContentsChange(int position, int removed, int added);

    QPlainTextEdit *m_view;
    int m_length = 0;   // CR LF length of the text as last told
    int m_silenced = 0; // changes made while above 0 are not told as they come
};
