// Dropped data counts only when it carries local files; the first one is taken.
#include "editor/FileNameBox.h"

#include "editor/DroppedFile.h"

#include <QDragEnterEvent>
#include <QDropEvent>

// Being read-only, the box would turn drops away if the line edit's own drag handlers ran; the
// overrides below replace them and look for a file instead.
FileNameBox::FileNameBox(QWidget *parent)
    : QLineEdit(parent)
{
    setReadOnly(true);
    setAcceptDrops(true);
}

void FileNameBox::dragEnterEvent(QDragEnterEvent *event)
{
    if (!firstDroppedFile(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void FileNameBox::dragMoveEvent(QDragMoveEvent *event)
{
    if (!firstDroppedFile(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

// The shown name stays as it is; the path only goes out by fileDropped.
void FileNameBox::dropEvent(QDropEvent *event)
{
    const QString path = firstDroppedFile(event->mimeData());
    if (path.isEmpty())
        return;
    event->acceptProposedAction();
    emit fileDropped(path);
}
