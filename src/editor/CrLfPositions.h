// The edit buffer counts every line break as CR LF (two characters), while QTextDocument
// stores one separator per block. These convert between the two ways of counting.
#pragma once

#include <QString>
#include <QTextBlock>

class QTextDocument;

namespace crlf {

// CR LF offset of a document position: the position plus its block number.
int toOffset(const QTextDocument &document, int position);
// Document position of a CR LF offset; an offset between CR and LF falls on the line end,
// offsets past the end fall on the end.
int toPosition(const QTextDocument &document, int offset);
// The block holding a CR LF offset: a line's CR and LF belong to its line, offsets past the
// end to the last block.
QTextBlock blockAt(const QTextDocument &document, int offset);

// The blocks of CR LF offsets asked in increasing order, found by walking on from the last
// one: offsets near each other cost their distance in lines, and one pass over sorted
// offsets costs one pass over the blocks. An offset far ahead is searched for instead.
class BlockWalk {
public:
    explicit BlockWalk(const QTextDocument &document)
        : m_document(document)
    {
    }

    // As crlf::blockAt; offsets must not decrease from one call to the next.
    QTextBlock blockAt(int offset);
    // CR LF offset of the start of the block blockAt answered last.
    int blockStart() const { return m_start; }

private:
    void searchFor(int offset);

    const QTextDocument &m_document;
    QTextBlock m_block;
    int m_start = 0;
};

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
