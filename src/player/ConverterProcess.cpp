// The converter runs as a child of this program rather than detached, because its output
// is copied when it has ended.
#include "player/ConverterProcess.h"

#include "platform/CommandLine.h"
#include "platform/Platform.h"
#include "player/ConversionNames.h"

bool ConverterProcess::start(const QString &converterPath, const QString &midiPath, QString *error)
{
    const platform::ProcessRequest request
        = platform::resolveCommandLine(conversion::converterCommandLine(converterPath, midiPath), {midiPath});
    m_process = platform::processes().run(request, error);
    return m_process != nullptr;
}

ConverterProcess::Outcome ConverterProcess::waitForFinished(int timeoutMs)
{
    if (!m_process->waitForFinished(timeoutMs))
        return Outcome::StillRunning;
    const bool succeeded = !m_process->crashed() && m_process->exitCode() == 0;
    return succeeded ? Outcome::Succeeded : Outcome::Failed;
}
