// The view of the edit buffer: a plain-text editor without word wrap whose line breaks are
// always real lines, and whose pop-up menu opens on the release of the right button.
#pragma once

#include <QPlainTextEdit>

class BufferView : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit BufferView(QWidget *parent = nullptr);

signals:
    void popupRequested(const QPoint &globalPosition);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;
};
