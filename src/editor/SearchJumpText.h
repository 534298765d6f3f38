// The text the search commands look in: InStr over the CR LF text of the edit buffer,
// without spelling that text out. The document's own text is copied once and reused until
// the text changes, so repeated searches cost only the distance they scan.
#pragma once

#include <QObject>
#include <QString>

class EditorText;
class QTextDocument;

class SearchJumpText : public QObject {
public:
    explicit SearchJumpText(const EditorText &text);

    // 1-based position in the CR LF text of the first word at or after 1-based position
    // start, 0 when there is none; equal to InStr on that text.
    int inStr(int start, const QString &word);

private:
    const QString &documentText();

    const QTextDocument &m_document;
    QString m_text;
    bool m_stale = true;
};
