// One run of the MIDI converter that can be waited for, so its output is only taken once
// it has been written completely.
#pragma once

#include <QString>

class QProcess;

class ConverterProcess {
public:
    ConverterProcess() = default;
    // A run still going is left to finish on its own.
    ~ConverterProcess();
    ConverterProcess(const ConverterProcess &) = delete;
    ConverterProcess &operator=(const ConverterProcess &) = delete;

    // Starts the program of a Windows-style command line, found as every outside program
    // is found. False, with *error filled, when it could not be started.
    bool start(const QString &commandLine, QString *error);

    enum class Outcome { Succeeded, Failed, StillRunning };
    // Waits up to timeoutMs for the run to end; a crash or a non-zero exit code fails it.
    Outcome waitForFinished(int timeoutMs);

private:
    QProcess *m_process = nullptr;
};
