// The view of the edit buffer: a plain-text editor without word wrap whose line breaks are
// always real lines, whose pop-up menu opens on the release of the right button, and which
// hands dropped files on to be opened instead of typing their addresses. It numbers its lines
// in a margin inside its frame, marks the caret's line with a band, and asks for zoom steps
// when the mouse wheel turns with Ctrl held.
#pragma once

#include <QList>
#include <QPlainTextEdit>

class LineNumberMargin;

class BufferView : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit BufferView(QWidget *parent = nullptr);

    // A line on screen: its number from 1, as the line display counts, and its stretch in
    // the viewport's (and the margin's) coordinates.
    struct VisibleLine {
        int number;
        int top;
        int height;
    };
    // The lines that meet the rows top … bottom of the viewport, in order.
    QList<VisibleLine> visibleLines(int top, int bottom) const;
    // Number from 1 of the caret's line (of the selection's start, as the line display).
    int caretLineNumber() const;

    void setLineNumbersShown(bool shown);
    bool lineNumbersShown() const;
    LineNumberMargin *lineNumberMargin() const { return m_margin; }

signals:
    void popupRequested(const QPoint &globalPosition);
    void fileDropped(const QString &path);
    // Ctrl and the wheel: positive steps larger, negative smaller.
    void zoomRequested(int steps);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;
    void wheelEvent(QWheelEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void updateMarginWidth();
    void placeMargin();
    void followUpdate(const QRect &rect, int dy);
    void markCaretLine();

    LineNumberMargin *m_margin;
    int m_wheelAngle = 0; // Ctrl+wheel turning not yet a whole step
};
