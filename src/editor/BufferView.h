// The view of the edit buffer: a plain-text editor without word wrap whose line breaks are
// always real lines, whose pop-up menu opens on the release of the right button, and which
// hands dropped files on to be opened instead of typing their addresses.
#pragma once

#include <QPlainTextEdit>

class BufferView : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit BufferView(QWidget *parent = nullptr);

signals:
    void popupRequested(const QPoint &globalPosition);
    void fileDropped(const QString &path);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;
};
