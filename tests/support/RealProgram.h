// The built program run for real on the session's X display, from a private folder and with
// home folders of its own, as the X tests start it.
#pragma once

#include "support/XvfbSession.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <optional>

namespace testing {

// Which X tool the tests need is missing here, or empty when none is.
inline QString whyNoXTools()
{
    for (const char *program : {"Xvfb", "xdotool", "xwininfo", "xprop", "openbox"}) {
        if (QStandardPaths::findExecutable(QLatin1String(program)).isEmpty())
            return QStringLiteral("%1 is not installed; scripts/install-deps installs it").arg(QLatin1String(program));
    }
    return {};
}

// The program copied to root/program/, beside the settings file it reads there; empty on failure.
inline QString copyRealProgram(const QTemporaryDir &root)
{
    const QString program = root.filePath(QStringLiteral("program/quillnote"));
    if (!QDir().mkpath(QFileInfo(program).path()) || !QFile::copy(qEnvironmentVariable("QUILL_BINARY"), program)
        || !QFile::setPermissions(program, QFile::permissions(program) | QFile::ExeOwner))
        return {};
    return program;
}

// Qt's own X platform on the current DISPLAY, whatever desktop the tests were started from,
// and home folders of its own under root.
inline std::optional<QProcessEnvironment> realProgramEnvironment(const QTemporaryDir &root)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *variable : {"QT_QPA_PLATFORMTHEME", "XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "QT_QPA_PLATFORM",
                                 "QT_SCALE_FACTOR", "QT_FONT_DPI"})
        environment.remove(QLatin1String(variable));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("DISPLAY"), qEnvironmentVariable("DISPLAY"));
    for (const char *variable : {"HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_RUNTIME_DIR"}) {
        const QString folder = root.filePath(QLatin1String(variable));
        if (!QDir().mkpath(folder))
            return std::nullopt;
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        environment.insert(QLatin1String(variable), folder);
    }
    return environment;
}

// Starts the program in root with that environment; it ends with the test at the latest.
inline bool startRealProgram(QProcess &quill, const QProcessEnvironment &environment, const QTemporaryDir &root,
                             const QString &program, const QStringList &arguments = {})
{
    quill.setProcessEnvironment(environment);
    quill.setWorkingDirectory(root.path());
    quill.setProcessChannelMode(QProcess::ForwardedChannels);
    endWithTest(quill);
    quill.start(program, arguments);
    return quill.waitForStarted(xWaitMs);
}

// The same with the environment above.
inline bool startRealProgram(QProcess &quill, const QTemporaryDir &root, const QString &program,
                             const QStringList &arguments = {})
{
    const auto environment = realProgramEnvironment(root);
    return environment && startRealProgram(quill, *environment, root, program, arguments);
}

// The program's visible top-level window titled exactly title, if it shows one.
inline std::optional<QString> programWindow(const QProcess &program, const QString &title)
{
    const auto ids = runXTool(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                          QStringLiteral("--pid"), QString::number(program.processId())});
    for (const QString &id : ids.value_or(QString()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (runXTool(QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), id}).value_or(QString()).trimmed() == title)
            return id;
    }
    return std::nullopt;
}

// Copies the program into root beside settingsFile as its settings, starts it on the current
// display and waits for its main window; nothing, and *why says what failed, when none showed.
inline std::optional<QString> startToMainWindow(QProcess &program, const QTemporaryDir &root,
                                                const QByteArray &settingsFile, QString *why)
{
    const QString path = copyRealProgram(root);
    QFile settings(root.filePath(QStringLiteral("program/quill.ini")));
    if (path.isEmpty() || !settings.open(QIODevice::WriteOnly) || settings.write(settingsFile) != settingsFile.size()) {
        *why = QStringLiteral("the program and its settings could not be put in place");
        return std::nullopt;
    }
    settings.close();
    if (!startRealProgram(program, root, path)) {
        *why = QStringLiteral("the program did not start: ") + program.errorString();
        return std::nullopt;
    }
    std::optional<QString> mainWindow;
    if (!waitUntil([&] {
            return (mainWindow = programWindow(program, QStringLiteral("Quillnote --無題")))
                || program.state() != QProcess::Running;
        })
        || !mainWindow) {
        *why = QStringLiteral("the program showed no main window");
        return std::nullopt;
    }
    return mainWindow;
}

// The same, waiting until it shows; nothing when it does not, or the program ended first.
inline std::optional<QString> waitForProgramWindow(const QProcess &program, const QString &title)
{
    std::optional<QString> found;
    waitUntil([&] { return (found = programWindow(program, title)) || program.state() != QProcess::Running; });
    return found;
}

} // namespace testing
