// The archive picker's unpacking: the archive is unpacked on a worker thread while the
// windows go on repainting. When it takes longer than half a second, a progress window
// shows whose "やめる" stops it.
#pragma once

#include "files/LhaUnpacker.h"

#include <QList>
#include <QString>

class QWidget;

class frmLZHUnpacking {
public:
    static constexpr int progressDelayMs = 500;

    frmLZHUnpacking(QWidget *owner, const QString &archivePath, const QString &folder);

    // Unpacks and returns the unpacker's code (Cancelled after "やめる"); files receives the
    // files written.
    quint32 run(QList<LhaUnpacker::File> *files);

private:
    QWidget *m_owner;
    QString m_archivePath;
    QString m_folder;
};
