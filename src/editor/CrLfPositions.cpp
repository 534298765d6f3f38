// CR LF offsets over a QTextDocument: block b starts at CR LF offset position + b.
#include "editor/CrLfPositions.h"

#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>

namespace crlf {

int toOffset(const QTextDocument &document, int position)
{
    const QTextBlock block = document.findBlock(position);
    return position + (block.isValid() ? block.blockNumber() : document.blockCount() - 1);
}

QTextBlock blockAt(const QTextDocument &document, int offset)
{
    int low = 0;
    int high = document.blockCount() - 1;
    while (low < high) { // last block whose CR LF start is at or before offset
        const int middle = (low + high + 1) / 2;
        if (document.findBlockByNumber(middle).position() + middle <= offset)
            low = middle;
        else
            high = middle - 1;
    }
    return document.findBlockByNumber(low);
}

int toPosition(const QTextDocument &document, int offset)
{
    if (offset <= 0)
        return 0;
    const QTextBlock block = blockAt(document, offset);
    const int column = offset - (block.position() + block.blockNumber());
    return block.position() + qMin(column, block.length() - 1);
}

namespace {

// Beyond this many CR LF characters ahead a search is cheaper than the walk: the search
// reads some 300 tree nodes, the walk one block per line.
constexpr int walkReach = 4096;

} // namespace

void BlockWalk::searchFor(int offset)
{
    m_block = crlf::blockAt(m_document, offset);
    m_start = m_block.position() + m_block.blockNumber();
}

QTextBlock BlockWalk::blockAt(int offset)
{
    if (!m_block.isValid() || offset - m_start > walkReach) {
        searchFor(offset);
        return m_block;
    }
    for (QTextBlock next = m_block.next(); next.isValid(); next = m_block.next()) {
        const int nextStart = m_start + m_block.length() + 1;
        if (offset < nextStart)
            break;
        m_block = next;
        m_start = nextStart;
    }
    return m_block;
}

int length(const QTextDocument &document)
{
    return document.characterCount() - 1 + document.blockCount() - 1;
}

QString text(const QTextDocument &document)
{
    return fromDocumentText(document.toRawText());
}

QString toDocumentText(const QString &crlfText)
{
    // Never longer than its source, so filled in place: every load and paste goes through here.
    QString result(crlfText.size(), Qt::Uninitialized);
    QChar *out = result.data();
    const QChar *in = crlfText.constData();
    const QChar *const end = in + crlfText.size();
    while (in != end) {
        const QChar c = *in++;
        if (c == QLatin1Char('\r')) {
            *out++ = QLatin1Char('\n');
            if (in != end && *in == QLatin1Char('\n'))
                ++in;
        } else if (c == QChar::LineSeparator || c == QChar::ParagraphSeparator) {
            // Shown as a line break, so it must count as one.
            *out++ = QLatin1Char('\n');
        } else {
            *out++ = c;
        }
    }
    result.truncate(out - result.constData());
    return result;
}

QString fromDocumentText(const QString &documentText)
{
    // Sized first and filled in place: every save and buffer command copies the whole text.
    const auto isBreak = [](QChar c) { return c == QLatin1Char('\n') || c == QChar::ParagraphSeparator; };
    const qsizetype breaks = std::count_if(documentText.cbegin(), documentText.cend(), isBreak);
    QString result(documentText.size() + breaks, Qt::Uninitialized);
    QChar *out = result.data();
    for (const QChar c : documentText) {
        if (isBreak(c)) {
            *out++ = QLatin1Char('\r');
            *out++ = QLatin1Char('\n');
        } else {
            *out++ = c;
        }
    }
    return result;
}

} // namespace crlf
