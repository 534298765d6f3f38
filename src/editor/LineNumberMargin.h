// The line-number margin at the left of the edit buffer: each visible line's number in the
// buffer's font, right-aligned, in a muted shade of the buffer's background colour; the
// caret line's number stands out.
#pragma once

#include <QWidget>

class BufferView;

class LineNumberMargin : public QWidget {
    Q_OBJECT

public:
    explicit LineNumberMargin(BufferView *view);

    // Room for the digits of the view's line count, never fewer than three digits so the
    // text does not move while a song grows to its first hundred lines.
    int neededWidth() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    // The wheel over the numbers scrolls (and with Ctrl zooms) as over the text.
    void wheelEvent(QWheelEvent *event) override;

private:
    BufferView *m_view;
};
