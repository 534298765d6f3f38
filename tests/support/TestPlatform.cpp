// The fake platform: see the header.
#include "support/TestPlatform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace testing {
namespace {

// Puts the real service back only while this platform's own is the one installed.
template<typename Service, typename Fake>
void releaseService(Fake *fake, Service &(*installed)())
{
    // Both sides are compared as Service pointers, and the null below is typed so that overload
    // resolution picks the install() of this one service.
    if (&installed() == static_cast<Service *>(fake))
        platform::install(static_cast<Service *>(nullptr));
}

} // namespace

void FakeRunningProcess::end(int exitCode, bool crashed)
{
    // The state is complete before finished() goes out, so a directly connected slot already reads
    // the final exit code and crash flag.
    running = false;
    code = exitCode;
    crash = crashed;
    emit finished();
}

void FakeRunningProcess::kill()
{
    killed = true;
    // A kill after the end is still recorded in killed, but must not emit finished() again or
    // overwrite the exit code.
    if (running)
        end(0, true);
}

std::unique_ptr<platform::RunningProcess> FakeProcesses::run(const core::ProcessRequest &request,
                                                             QString *error)
{
    // Recorded before the outcome is known, so refused starts count too. After one refused and one
    // successful start, started holds 2 entries and running only 1: their indexes need not match.
    started.append(request);
    if (!startSucceeds) {
        *error = QStringLiteral("not started");
        return nullptr;
    }
    auto process = std::make_unique<FakeRunningProcess>();
    // The caller owns the process; the QPointer kept here turns null once it is deleted.
    running.append(process.get());
    return process;
}

bool FakeProcesses::openWithDesktop(const QUrl &url)
{
    opened.append(url);
    return openSucceeds;
}

QString RecordingMidiOutput::deviceName(int device) const
{
    // Device -1 stands outside names; an index past the end of names gives an empty string.
    if (device == -1)
        return QStringLiteral("MIDI Mapper");
    return names.value(device);
}

int RecordingMidiOutput::open(int device, Handle *handle, QString *reason)
{
    // Logged before the result is decided, so a refused open leaves an Open event whose handle
    // stays 0.
    events.append({Event::Open, device, 0, 0});
    if (openResult != 0) {
        if (reason)
            *reason = openReason;
        return openResult;
    }
    *handle = m_next++;
    // Handles count up from 1 and are not reused after close(), so each Message or Close event can
    // be matched to its Open event.
    events.last().handle = *handle;
    return 0;
}

void RecordingMidiOutput::shortMessage(Handle handle, std::uint32_t message)
{
    events.append({Event::Message, 0, handle, message});
}

void RecordingMidiOutput::close(Handle handle)
{
    events.append({Event::Close, 0, handle, 0});
}

TestPlatform::TestPlatform()
{
    const QString base = m_root.path();
    const char *variables[][2] = {{"HOME", "/home"},
                                  {"XDG_CONFIG_HOME", "/config"},
                                  {"XDG_CACHE_HOME", "/cache"},
                                  {"XDG_DATA_HOME", "/data"},
                                  {"XDG_STATE_HOME", "/state"},
                                  {"XDG_RUNTIME_DIR", "/runtime"}};
    for (const auto &variable : variables) {
        const QString folder = base + QLatin1String(variable[1]);
        QDir().mkpath(folder);
        // The old value must be read before it is overwritten. An unset variable gives a null
        // array, which the destructor tells apart from one set to an empty value.
        m_savedEnvironment.append({variable[0], qgetenv(variable[0])});
        qputenv(variable[0], QFile::encodeName(folder));
    }
    // The trailing slash matters: the executable's path here and settingsFile() append a bare file
    // name to it.
    paths.program = base + QStringLiteral("/program/");
    paths.settings = paths.program;
    paths.windows = base + QStringLiteral("/cache/quillnote");
    paths.desktop = base + QStringLiteral("/home/Desktop");
    paths.state = base + QStringLiteral("/state/quillnote");
    paths.executable = paths.program + QStringLiteral("quillnote");
    QDir().mkpath(paths.program);
    QDir().mkpath(paths.windows);

    // The services are this object's own members, installed by address, so the destructor has to
    // withdraw them before they go.
    platform::install(&dialogs);
    platform::install(&paths);
    platform::install(&clock);
    platform::install(&processes);
    platform::install(&lock);
    platform::install(&midi);
    platform::install(&windowKeys);
}

TestPlatform::~TestPlatform()
{
    // A test whose cleanup failed part-way leaves its platform alive until the next one is
    // made: what that newer one installed stays, so no later test reaches real dialogs or
    // the real home folder.
    releaseService(&dialogs, platform::dialogs);
    releaseService(&paths, platform::paths);
    releaseService(&clock, platform::clock);
    releaseService(&processes, platform::processes);
    releaseService(&lock, platform::instanceLock);
    releaseService(&midi, platform::midiOutput);
    releaseService(&windowKeys, platform::windowKeys);
    for (const auto &[name, value] : m_savedEnvironment) {
        // Only a variable still pointing below this root is restored; one that a newer platform
        // has redirected to its own root is left alone. m_root is a member, so its path is still
        // valid in this body.
        if (!qgetenv(name.constData()).startsWith(QFile::encodeName(m_root.path())))
            continue;
        if (value.isNull())
            qunsetenv(name.constData());
        else
            qputenv(name.constData(), value);
    }
}

QString TestPlatform::writeFile(const QString &relativePath, const QByteArray &bytes) const
{
    const QString path = m_root.filePath(relativePath);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // Opening with WriteOnly replaces earlier contents. The path is returned whether or not the
    // open succeeded.
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

QByteArray TestPlatform::readFile(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened and an empty one both give an empty array.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace testing
