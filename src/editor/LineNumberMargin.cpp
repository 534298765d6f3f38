// The margin paints only the lines that meet the region asked for, so a typed character
// repaints one line's number, not the song's.
#include "editor/LineNumberMargin.h"

#include "editor/BufferView.h"
#include "editor/MarginColours.h"

#include <QCoreApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QTextDocument>
#include <algorithm>

namespace {

constexpr int fewestDigits = 3;

} // namespace

LineNumberMargin::LineNumberMargin(BufferView *view)
    : QWidget(view)
    , m_view(view)
{
    setObjectName(QStringLiteral("LineNumbers"));
    setFocusPolicy(Qt::NoFocus);
}

int LineNumberMargin::neededWidth() const
{
    // A count of 42 has two digits but gets room for three; 1200 gets room for four.
    const int digits = std::max(fewestDigits, int(QString::number(m_view->document()->blockCount()).size()));
    const QFontMetrics metrics(m_view->font());
    const int gap = metrics.horizontalAdvance(QLatin1Char(' '));
    // One space on each side of the digits; paintEvent leaves the right one free by ending the
    // numbers a space short of the edge.
    return gap + metrics.horizontalAdvance(QLatin1Char('9')) * digits + gap;
}

void LineNumberMargin::paintEvent(QPaintEvent *event)
{
    const QColor background = m_view->palette().color(QPalette::Base);
    // Derived afresh at each paint, so a changed palette needs only a repaint, with no stored
    // colours to update.
    const MarginColours colours = MarginColours::forBackground(background);
    QPainter painter(this);
    painter.fillRect(event->rect(), background);
    painter.setFont(m_view->font());
    const int caretLine = m_view->caretLineNumber();
    const int right = width() - painter.fontMetrics().horizontalAdvance(QLatin1Char(' '));
    // The event's top and bottom are margin coordinates handed over as they are, and line.top is
    // drawn at unchanged, so the margin's top must stay level with the top of the view's text
    // area.
    for (const BufferView::VisibleLine &line : m_view->visibleLines(event->rect().top(), event->rect().bottom())) {
        painter.setPen(line.number == caretLine ? colours.currentNumber : colours.numbers);
        painter.drawText(0, line.top, right, line.height, Qt::AlignRight | Qt::AlignTop, QString::number(line.number));
    }
    // A faint rule keeps the numbers apart from the text.
    painter.setPen(colours.band);
    painter.drawLine(width() - 1, event->rect().top(), width() - 1, event->rect().bottom());
}

void LineNumberMargin::wheelEvent(QWheelEvent *event)
{
    // sendEvent delivers before returning and does not take ownership, so passing on the caller's
    // event is fine.
    QCoreApplication::sendEvent(m_view->viewport(), event);
}
