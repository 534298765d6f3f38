// Starting outside programs and opening files with the desktop's default application.
#pragma once

#include "platform/ProcessRequest.h"

#include <QObject>
#include <QString>
#include <memory>

namespace platform {

// A program started to be waited for. Letting go of it while it runs leaves it running.
class RunningProcess : public QObject {
    Q_OBJECT
public:
    virtual bool isRunning() const = 0;
    // Once it has ended: its exit code, and whether it crashed instead of exiting.
    virtual int exitCode() const = 0;
    virtual bool crashed() const = 0;
    // Blocks up to timeoutMs; true once it has ended.
    virtual bool waitForFinished(int timeoutMs) = 0;

signals:
    void finished();
};

class Processes {
public:
    virtual ~Processes() = default;

    // Starts the program detached: the editor neither waits for it nor watches it.
    // Returns false (and fills *error when given) when it could not be started.
    virtual bool start(const ProcessRequest &request, QString *error = nullptr) = 0;
    // Starts the program as a child to be waited for; null (with *error filled) when it
    // could not be started.
    virtual std::unique_ptr<RunningProcess> run(const ProcessRequest &request, QString *error) = 0;
    // Opens a file with the desktop's default application; false when that failed.
    virtual bool openWithDesktop(const QString &path) = 0;
};

} // namespace platform
