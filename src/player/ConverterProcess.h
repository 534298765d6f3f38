// One run of the MIDI converter that can be waited for, so its output is only taken once
// it has been written completely.
#pragma once

#include "platform/Processes.h"

#include <QString>
#include <memory>

class ConverterProcess {
public:
    // Starts the converter at converterPath (as the user stored it) on the MIDI file.
    // False, with *error filled, when it could not be started.
    bool start(const QString &converterPath, const QString &midiPath, QString *error);

    enum class Outcome { Succeeded, Failed, StillRunning };
    // Waits up to timeoutMs for the run to end; a crash or a non-zero exit code fails it.
    // A run still going when this object goes is left to finish on its own.
    Outcome waitForFinished(int timeoutMs);

private:
    std::unique_ptr<platform::RunningProcess> m_process;
};
