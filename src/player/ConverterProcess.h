// One run of the MIDI converter: started, waited for without stopping the editor, and
// judged by the output file it leaves.
#pragma once

#include "platform/Processes.h"

#include <QDateTime>
#include <QString>
#include <memory>

class QWidget;

class ConverterProcess {
public:
    // Starts the converter at converterPath (as the user stored it) on the MIDI file.
    // False, with *error filled, when it could not be started.
    bool start(const QString &converterPath, const QString &midiPath, QString *error);

    enum class Outcome { Ended, StillRunning, Stopped };
    // Waits up to timeoutMs while the event loop runs, with a progress window over owner
    // whose "やめる" ends the converter (Stopped). A run still going when this object goes
    // is left to finish on its own.
    Outcome wait(QWidget *owner, int timeoutMs);

    // After it has ended: whether it exited with status 0, and that status.
    bool exitedCleanly() const { return !m_process->crashed() && m_process->exitCode() == 0; }
    QString exitStatusText() const;
    // The output file was written during this run and is not empty.
    bool wroteOutput() const;
    // Removes what this run wrote of the output file.
    void removeOutput() const;

    QString outputPath() const { return m_output; }

private:
    bool touchedOutput() const;

    std::unique_ptr<platform::RunningProcess> m_process;
    QString m_output;
    bool m_outputExisted = false;
    QDateTime m_outputModified;
    qint64 m_outputSize = 0;
};
