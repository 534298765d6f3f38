// The file that dragged data offers to open: data counts only when it carries local files,
// and the first one is taken.
#pragma once

#include <QString>

class QMimeData;

// Empty when the data carries no local file.
QString firstDroppedFile(const QMimeData *data);
