// The edit buffer counts every line break as CR LF (two characters), while QTextDocument
// stores one separator per block. These convert between the two ways of counting.
#pragma once

#include <QString>

class QTextDocument;

namespace crlf {

// CR LF offset of a document position: the position plus its block number.
int toOffset(const QTextDocument &document, int position);
// Document position of a CR LF offset; an offset between CR and LF falls on the line end,
// offsets past the end fall on the end.
int toPosition(const QTextDocument &document, int offset);
// Length of the whole text counted with CR LF.
int length(const QTextDocument &document);
// The whole text with CR LF between lines, every character kept as stored.
QString text(const QTextDocument &document);
// Text with CR LF, lone CR, lone LF and the Unicode line and paragraph separators each
// turned into "\n", as the document stores it.
QString toDocumentText(const QString &crlfText);
// Text from the document (with "\n" or U+2029 between lines) with CR LF between lines.
QString fromDocumentText(const QString &documentText);

} // namespace crlf
