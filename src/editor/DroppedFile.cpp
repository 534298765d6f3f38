// Dragged files arrive as a list of addresses.
#include "editor/DroppedFile.h"

#include <QMimeData>
#include <QUrl>

QString firstDroppedFile(const QMimeData *data)
{
    if (!data || !data->hasUrls())
        return QString();
    const QList<QUrl> urls = data->urls();
    return urls.isEmpty() ? QString() : urls.first().toLocalFile();
}
