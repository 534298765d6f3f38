// The converter runs as a child of this program rather than detached, because its output
// is copied when it has ended. A file left by an earlier run is not taken for this run's.
#include "player/ConverterProcess.h"

#include "core/CommandLine.h"
#include "platform/Platform.h"
#include "player/ConversionNames.h"
#include "player/ConversionProgress.h"
#include "player/PlayerMessages.h"

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

bool ConverterProcess::start(const QString &converterPath, const QString &midiPath, QString *error)
{
    m_output = conversion::converterOutputPath(midiPath);
    // This is read before the converter starts, since a fast run could otherwise write its file
    // first and make it look like an earlier one.
    const QFileInfo before(m_output);
    m_outputExisted = before.exists();
    m_outputModified = before.lastModified();
    m_outputSize = before.size();
    // A failed start leaves m_process null, and the other methods use it unchecked, so wait() may
    // be called only after start() returned true.
    m_process = platform::processes().run(core::requestForFile(converterPath, midiPath), error);
    return m_process != nullptr;
}

ConverterProcess::Outcome ConverterProcess::wait(QWidget *owner, int timeoutMs)
{
    // A converter that has already ended may have sent its finished signal before anything is
    // connected; the loop below would then run until the timeout.
    if (!m_process->isRunning())
        return Outcome::Ended;
    ConversionProgress progress(owner);
    QEventLoop loop;
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(m_process.get(), &platform::RunningProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
    bool stopped = false;
    // Escape and closing the window reject the dialog too, so they stop the run like the button.
    QObject::connect(&progress, &QDialog::rejected, &loop, [&] {
        stopped = true;
        loop.quit();
    });
    progress.show();
    timeout.start(timeoutMs);
    loop.exec();
    // Asked before stopped, so a run that ended just as the user pressed the button keeps its
    // result.
    if (!m_process->isRunning())
        return Outcome::Ended;
    if (stopped) {
        m_process->kill();
        return Outcome::Stopped;
    }
    return Outcome::StillRunning;
}

QString ConverterProcess::exitStatusText() const
{
    return ::exitStatusText(*m_process);
}

bool ConverterProcess::touchedOutput() const
{
    const QFileInfo after(m_output);
    if (!after.exists())
        return false;
    // Either difference is enough: a 500-byte file rewritten as 620 bytes within one timestamp
    // step still counts as touched.
    return !m_outputExisted || after.lastModified() != m_outputModified || after.size() != m_outputSize;
}

bool ConverterProcess::wroteOutput() const
{
    return touchedOutput() && QFileInfo(m_output).size() > 0;
}

void ConverterProcess::removeOutput() const
{
    // An earlier run's file that this run left alone stays.
    if (touchedOutput())
        QFile::remove(m_output);
}
