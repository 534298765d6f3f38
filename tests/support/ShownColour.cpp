// Shown colours for tests: see the header.
#include "support/ShownColour.h"

#include "editor/CrLfPositions.h"
#include "editor/EditBuffer.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace testing {

// Returns at the first source that sets a foreground; a format without one, such as a mere
// underline, is passed over.
QColor colourAt(const EditBuffer &buffer, int offset)
{
    const QTextDocument &document = *buffer.document();
    const int position = crlf::toPosition(document, offset);
    const QTextBlock block = document.findBlock(position);
    const int column = position - block.position();
    // These ranges count from the start of the block, hence column, and exclude their end: start 3
    // with length 2 covers columns 3 and 4.
    for (const QTextLayout::FormatRange &range : block.layout()->formats()) {
        if (column >= range.start && column < range.start + range.length && range.format.hasProperty(QTextFormat::ForegroundBrush))
            return range.format.foreground().color();
    }
    // Fragments hold document positions, so position is compared here, not column.
    for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
        const QTextFragment part = fragment.fragment();
        if (part.contains(position) && part.charFormat().hasProperty(QTextFormat::ForegroundBrush))
            return part.charFormat().foreground().color();
    }
    return buffer.view()->palette().color(QPalette::Text);
}

} // namespace testing
