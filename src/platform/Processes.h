// Starting outside programs and opening files with the desktop's default application.
#pragma once

#include "core/ProcessRequest.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <memory>

namespace platform {

// An outside program that was started.
class RunningProcess : public QObject {
    Q_OBJECT
public:
    virtual bool isRunning() const = 0;
    // Once it has ended: its exit code, and whether it crashed instead of exiting.
    virtual int exitCode() const = 0;
    virtual bool crashed() const = 0;
    // The last lines it printed (standard output and error together), at most lineCount.
    virtual QStringList lastLines(int lineCount) const = 0;
    // Ends it at once and returns when it has ended.
    virtual void kill() = 0;

signals:
    void finished();
};

class Processes {
public:
    virtual ~Processes() = default;

    // Starts the program as a child that can be watched or waited for; null (with *error
    // filled) when it could not be started. Letting go of it, or the editor ending, leaves
    // it running.
    virtual std::unique_ptr<RunningProcess> run(const core::ProcessRequest &request, QString *error) = 0;
    // Opens a file or a web address with the desktop's default application; false when
    // that failed.
    virtual bool openWithDesktop(const QUrl &url) = 0;
};

} // namespace platform
