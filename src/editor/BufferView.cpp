// Shift+Enter would insert a line separator inside one line, which neither counts as a
// line nor saves as CR LF: it inserts an ordinary line break instead. Pasted and dropped
// text gets the same treatment for its line and paragraph separators.
// The margin sits in the room the viewport leaves at its left, and repaints the stretches
// the text repaints; the band is an extra selection of the caret's line, which the view
// draws under the text and under a real selection.
#include "editor/BufferView.h"

#include "editor/CrLfPositions.h"
#include "editor/DroppedFile.h"
#include "editor/LineNumberMargin.h"
#include "editor/MarginColours.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QTextBlock>
#include <QWheelEvent>

namespace {

// One notch of an ordinary mouse wheel; touchpads send parts of it.
constexpr int wheelNotch = 120;

} // namespace

BufferView::BufferView(QWidget *parent)
    : QPlainTextEdit(parent)
    , m_margin(new LineNumberMargin(this))
{
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setContextMenuPolicy(Qt::PreventContextMenu);
    connect(this, &QPlainTextEdit::blockCountChanged, this, &BufferView::updateMarginWidth);
    connect(this, &QPlainTextEdit::updateRequest, this, &BufferView::followUpdate);
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, &BufferView::markCaretLine);
    updateMarginWidth();
    markCaretLine();
}

QList<BufferView::VisibleLine> BufferView::visibleLines(int top, int bottom) const
{
    QList<VisibleLine> lines;
    QTextBlock block = firstVisibleBlock();
    const QPointF offset = contentOffset();
    int number = block.blockNumber() + 1;
    int lineTop = qRound(blockBoundingGeometry(block).translated(offset).top());
    while (block.isValid() && lineTop <= bottom) {
        const int height = qRound(blockBoundingRect(block).height());
        if (block.isVisible() && lineTop + height > top)
            lines.append({number, lineTop, height});
        block = block.next();
        lineTop += height;
        ++number;
    }
    return lines;
}

int BufferView::caretLineNumber() const
{
    return document()->findBlock(textCursor().selectionStart()).blockNumber() + 1;
}

void BufferView::setLineNumbersShown(bool shown)
{
    m_margin->setVisible(shown);
    updateMarginWidth();
}

bool BufferView::lineNumbersShown() const
{
    return !m_margin->isHidden();
}

void BufferView::updateMarginWidth()
{
    const int width = lineNumbersShown() ? m_margin->neededWidth() : 0;
    if (viewportMargins().left() == width)
        return;
    setViewportMargins(width, 0, 0, 0);
    placeMargin();
}

void BufferView::placeMargin()
{
    const QRect contents = contentsRect();
    m_margin->setGeometry(contents.left(), contents.top(), viewportMargins().left(), contents.height());
}

void BufferView::followUpdate(const QRect &rect, int dy)
{
    if (!lineNumbersShown())
        return;
    if (dy != 0)
        m_margin->scroll(0, dy);
    else
        m_margin->update(0, rect.y(), m_margin->width(), rect.height());
}

void BufferView::markCaretLine()
{
    QTextEdit::ExtraSelection band;
    band.format.setBackground(MarginColours::forBackground(palette().color(QPalette::Base)).band);
    band.format.setProperty(QTextFormat::FullWidthSelection, true);
    // The line of a selection's start, as the line display and the margin count it.
    band.cursor = QTextCursor(document());
    band.cursor.setPosition(textCursor().selectionStart());
    // Repaints the line left and the line reached across the viewport, so the margin
    // repaints their numbers too.
    setExtraSelections({band});
}

void BufferView::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & Qt::ShiftModifier)) {
        textCursor().insertBlock();
        ensureCursorVisible();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void BufferView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton && rect().contains(event->position().toPoint())) {
        emit popupRequested(event->globalPosition().toPoint());
        return;
    }
    QPlainTextEdit::mouseReleaseEvent(event);
}

// Files win over the text that comes with them (their addresses); other data goes in as text.
void BufferView::dragEnterEvent(QDragEnterEvent *event)
{
    if (firstDroppedFile(event->mimeData()).isEmpty()) {
        QPlainTextEdit::dragEnterEvent(event);
        return;
    }
    event->acceptProposedAction();
}

void BufferView::dragMoveEvent(QDragMoveEvent *event)
{
    if (firstDroppedFile(event->mimeData()).isEmpty()) {
        QPlainTextEdit::dragMoveEvent(event);
        return;
    }
    event->acceptProposedAction();
}

void BufferView::dropEvent(QDropEvent *event)
{
    const QString path = firstDroppedFile(event->mimeData());
    if (path.isEmpty()) {
        QPlainTextEdit::dropEvent(event);
        return;
    }
    event->acceptProposedAction();
    emit fileDropped(path);
}

void BufferView::insertFromMimeData(const QMimeData *source)
{
    if (!source || !source->hasText())
        return;
    textCursor().insertText(crlf::toDocumentText(source->text()));
    ensureCursorVisible();
}

void BufferView::wheelEvent(QWheelEvent *event)
{
    if (!(event->modifiers() & Qt::ControlModifier)) {
        QPlainTextEdit::wheelEvent(event);
        return;
    }
    m_wheelAngle += event->angleDelta().y();
    const int steps = m_wheelAngle / wheelNotch;
    m_wheelAngle -= steps * wheelNotch;
    if (steps != 0)
        emit zoomRequested(steps);
    event->accept();
}

void BufferView::resizeEvent(QResizeEvent *event)
{
    QPlainTextEdit::resizeEvent(event);
    placeMargin();
}

void BufferView::changeEvent(QEvent *event)
{
    QPlainTextEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        updateMarginWidth();
        m_margin->update();
    } else if (event->type() == QEvent::PaletteChange) {
        markCaretLine();
        m_margin->update();
    }
}
