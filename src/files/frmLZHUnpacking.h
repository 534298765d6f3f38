// The archive picker's unpacking: the archive is unpacked on a worker thread while the
// windows go on repainting. When it takes longer than half a second, a progress window
// shows whose "やめる" stops it.
#pragma once

#include "files/LhaUnpacker.h"

#include <QString>

class QWidget;

class frmLZHUnpacking {
public:
    static constexpr int progressDelayMs = 500;

    frmLZHUnpacking(QWidget *owner, const QString &archivePath, const QString &folder);

    // Unpacks and returns the unpacker's code (Cancelled after "やめる"); outcome receives the
    // files written and the reason of a failed system call.
    quint32 run(LhaUnpacker::Outcome *outcome);

private:
    QWidget *m_owner;
    QString m_archivePath;
    QString m_folder;
};
