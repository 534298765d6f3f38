// Edit buffer over QPlainTextEdit. This is the one place that hears the document's own change
// notice, and turns each into an edit record: the document counts one character per line
// break, so the CR LF lengths before and after tell how much went. QTextDocument reports a
// format change exactly like a text change, so our own format changes run under a guard
// that hides them. Replacing the whole text reports the removal and the insertion apart, so
// it is hidden the same way and told once, when the new text is in place.
#include "editor/EditBuffer.h"

#include "editor/CrLfPositions.h"

#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

EditBuffer::EditBuffer(QPlainTextEdit *view)
    : QObject(view)
    , m_view(view)
    , m_length(crlf::length(*view->document()))
{
    connect(document(), &QTextDocument::contentsChange, this, &EditBuffer::onContentsChange);
}

QTextDocument *EditBuffer::document() const
{
    return m_view->document();
}

QString EditBuffer::text() const
{
    return crlf::text(*document());
}

void EditBuffer::setText(const QString &text)
{
    replaceText(text, EditRecord::Cause::Replace);
}

void EditBuffer::loadText(const QString &text)
{
    replaceText(text, EditRecord::Cause::Load);
}

void EditBuffer::replaceText(const QString &text, EditRecord::Cause cause)
{
    EditRecord record;
    record.removed = m_length;
    record.cause = cause;
    {
        ++m_silenced;
        const auto done = qScopeGuard([this] { --m_silenced; });
        // The new text takes the format at the caret; a caret in coloured text would
        // colour all of it.
        QTextCursor plain(document());
        plain.setCharFormat(QTextCharFormat());
        m_view->setTextCursor(plain);
        m_view->setPlainText(crlf::toDocumentText(text));
    }
    m_length = crlf::length(*document());
    record.added = m_length;
    record.positionAfter = document()->characterCount() - 1;
    emit changed(record);
}

int EditBuffer::length() const
{
    return crlf::length(*document());
}

int EditBuffer::selStart() const
{
    return crlf::toOffset(*document(), m_view->textCursor().selectionStart());
}

void EditBuffer::setSelStart(int offset)
{
    QTextCursor cursor = m_view->textCursor();
    cursor.setPosition(crlf::toPosition(*document(), offset));
    m_view->setTextCursor(cursor);
}

int EditBuffer::selLength() const
{
    const QTextCursor cursor = m_view->textCursor();
    return crlf::toOffset(*document(), cursor.selectionEnd())
           - crlf::toOffset(*document(), cursor.selectionStart());
}

void EditBuffer::setSelLength(int length)
{
    QTextCursor cursor = m_view->textCursor();
    const int start = cursor.selectionStart();
    const int endOffset = crlf::toOffset(*document(), start) + qMax(0, length);
    cursor.setPosition(start);
    cursor.setPosition(crlf::toPosition(*document(), endOffset), QTextCursor::KeepAnchor);
    m_view->setTextCursor(cursor);
}

QString EditBuffer::selText() const
{
    return crlf::fromDocumentText(m_view->textCursor().selectedText());
}

void EditBuffer::setSelText(const QString &text)
{
    QTextCursor cursor = m_view->textCursor();
    cursor.insertText(crlf::toDocumentText(text));
    m_view->setTextCursor(cursor);
}

void EditBuffer::replaceSpans(const QList<int> &offsets, int length, const QString &text)
{
    if (offsets.isEmpty())
        return;
    const QTextDocument &document = *this->document();
    const QString inserted = crlf::toDocumentText(text);
    // From the last span back, so the offsets still ahead keep their places. The document
    // tells the changes of one edit block as one when the block ends.
    QTextCursor cursor(this->document());
    QTextCursor afterLast;
    cursor.beginEditBlock();
    for (auto offset = offsets.crbegin(); offset != offsets.crend(); ++offset) {
        cursor.setPosition(crlf::toPosition(document, *offset));
        cursor.setPosition(crlf::toPosition(document, *offset + length), QTextCursor::KeepAnchor);
        cursor.insertText(inserted);
        if (afterLast.isNull())
            afterLast = cursor; // moves on with the edits before it
    }
    cursor.endEditBlock();
    QTextCursor caret = m_view->textCursor();
    caret.setPosition(afterLast.position());
    m_view->setTextCursor(caret);
}

void EditBuffer::setSelColour(const QColor &colour)
{
    ++m_silenced;
    const auto done = qScopeGuard([this] { --m_silenced; });
    QTextCharFormat format;
    format.setForeground(colour);
    m_view->textCursor().mergeCharFormat(format);
}

void EditBuffer::setBackColour(const QColor &colour)
{
    QPalette palette = m_view->palette();
    palette.setColor(QPalette::Base, colour);
    m_view->setPalette(palette);
}

QColor EditBuffer::backColour() const
{
    return m_view->palette().color(QPalette::Base);
}

QFont EditBuffer::font() const
{
    return m_view->font();
}

void EditBuffer::setFont(const QFont &font)
{
    m_view->setFont(font);
}

void EditBuffer::setFocus()
{
    m_view->setFocus();
}

int EditBuffer::caretLine() const
{
    // As the line-from-character query: with a selection, the line of its start.
    return document()->findBlock(m_view->textCursor().selectionStart()).blockNumber();
}

int EditBuffer::caretColumn() const
{
    const int position = m_view->textCursor().selectionStart();
    const QTextBlock block = document()->findBlock(position);
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, block.text().left(position - block.position()));
    int count = 0;
    while (characters.toNextBoundary() > 0)
        ++count;
    return count;
}

void EditBuffer::onContentsChange(int position, int removed, int added)
{
    if (m_silenced > 0 || (removed == 0 && added == 0))
        return;
    const QTextDocument &document = *this->document();
    EditRecord record;
    record.position = position;
    // The count may take in the end of the document, which is no character of the text.
    record.positionAfter = std::min(position + added, document.characterCount() - 1);
    record.offset = crlf::toOffset(document, position);
    record.added = crlf::toOffset(document, record.positionAfter) - record.offset;
    const int length = crlf::length(document);
    record.removed = m_length + record.added - length;
    m_length = length;
    emit changed(record);
}
