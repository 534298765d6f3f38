// The read-only file-name box `Text11`, which also takes files dropped on it.
#pragma once

#include <QLineEdit>

class FileNameBox : public QLineEdit {
    Q_OBJECT

public:
    explicit FileNameBox(QWidget *parent = nullptr);

signals:
    void fileDropped(const QString &path);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
};
