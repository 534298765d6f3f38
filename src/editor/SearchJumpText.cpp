// Search over a document's own text with CR LF offsets: see the header.
#include "editor/SearchJumpText.h"

#include "editor/CrLfPositions.h"
#include "editor/EditBuffer.h"
#include "editor/EditorText.h"
#include "editor/SearchRules.h"

#include <QTextDocument>

SearchJumpText::SearchJumpText(const EditorText &text)
    : m_document(*text.buffer().document())
{
    connect(&text, &EditorText::edited, this, [this] { m_stale = true; });
}

int SearchJumpText::inStr(int start, const QString &word)
{
    const int from = qMax(0, start - 1);
    if (from > crlf::length(m_document))
        return 0;
    if (word.isEmpty())
        return from + 1;
    const std::optional<searchrules::DocumentPattern> pattern = searchrules::documentPattern(word);
    if (!pattern)
        return 0;
    const QString &text = documentText();
    const int shift = pattern->startsOnLf ? 1 : 0;
    // Only a match on the line break where the search starts can lie before its start.
    for (qsizetype at = text.indexOf(pattern->text, crlf::toPosition(m_document, from)); at >= 0;
         at = text.indexOf(pattern->text, at + 1)) {
        const int offset = crlf::toOffset(m_document, int(at)) + shift;
        if (offset >= from)
            return offset + 1;
    }
    return 0;
}

const QString &SearchJumpText::documentText()
{
    if (m_stale) {
        m_text = m_document.toRawText();
        m_stale = false;
    }
    return m_text;
}
