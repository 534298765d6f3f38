// A private X server for one test, optionally with the openbox window manager, the fake
// player window that logs the keys it receives, and the X tools that drive a program from
// outside. DISPLAY points at the server while the session lives; everything started is
// ended when it goes.
#pragma once

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <csignal>
#include <sys/prctl.h>

namespace testing {

// Bounds every wait below; a healthy server needs a fraction of it, a loaded two-core
// machine running several X tests side by side much more.
constexpr int xWaitMs = 60000;

inline bool waitUntil(const std::function<bool()> &condition, int timeoutMs = xWaitMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QThread::msleep(20);
    }
    return true;
}

// A test that crashes still takes its X server and windows with it.
inline void endWithTest(QProcess &process)
{
    process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
}

inline void endProcess(QProcess &process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(xWaitMs)) {
        process.kill();
        process.waitForFinished(xWaitMs);
    }
}

// Runs an X tool (xdotool, xprop, …) on the display DISPLAY names; its standard output, or
// nothing when it failed.
inline std::optional<QString> runXTool(const QString &tool, const QStringList &arguments)
{
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(xWaitMs)) {
        process.kill();
        process.waitForFinished(xWaitMs);
        return std::nullopt;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Gives a window the keyboard: through the window manager where one runs, else directly.
inline bool focusWindow(const QString &window)
{
    return runXTool(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QStringLiteral("--sync"), window})
        || runXTool(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
}

inline bool pressXKeys(const QStringList &keys)
{
    return runXTool(QStringLiteral("xdotool"), QStringList{QStringLiteral("key"), QStringLiteral("--clearmodifiers")} + keys)
        .has_value();
}

// Whether one of the program's windows on the screen is an open menu.
inline bool menuShown(const QProcess &program)
{
    const auto ids = runXTool(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                          QStringLiteral("--pid"), QString::number(program.processId())});
    for (const QString &id : ids.value_or(QString()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (runXTool(QStringLiteral("xprop"), {QStringLiteral("-id"), id, QStringLiteral("_NET_WM_WINDOW_TYPE")})
                .value_or(QString())
                .contains(QStringLiteral("MENU")))
            return true;
    }
    return false;
}

// Ends the program through "QUILLの終了(&E)", the last entry of its file menu: Alt+F, and E
// only while the menu is open, since an E that reached the text would change the document
// and bring up the question about saving it. A lost Alt+F is pressed again.
inline bool endThroughFileMenu(QProcess &program, const QString &mainWindow)
{
    const bool ended = waitUntil([&] {
        if (program.state() == QProcess::NotRunning)
            return true;
        if (menuShown(program)) {
            pressXKeys({QStringLiteral("e")});
            // The menu closes as the entry is chosen, then the program ends; a menu still open
            // lost the key.
            return waitUntil([&] { return !menuShown(program) || program.state() == QProcess::NotRunning; }, 5000)
                && (program.state() == QProcess::NotRunning || program.waitForFinished(xWaitMs));
        }
        focusWindow(mainWindow);
        pressXKeys({QStringLiteral("alt+f")});
        if (!waitUntil([&] { return menuShown(program) || program.state() == QProcess::NotRunning; }, 5000))
            pressXKeys({QStringLiteral("Escape")});
        return false;
    });
    return ended && program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0;
}

class XvfbSession {
public:
    XvfbSession() = default;
    XvfbSession(const XvfbSession &) = delete;
    XvfbSession &operator=(const XvfbSession &) = delete;

    ~XvfbSession()
    {
        for (auto &window : m_windows)
            endProcess(*window);
        endProcess(m_windowManager);
        endProcess(m_server);
        if (m_savedDisplay.isNull())
            qunsetenv("DISPLAY");
        else
            qputenv("DISPLAY", m_savedDisplay);
    }

    static bool available() { return !QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty(); }
    static bool windowManagerAvailable()
    {
        return !QStandardPaths::findExecutable(QStringLiteral("openbox")).isEmpty();
    }

    // Starts Xvfb on a display it chooses itself and points DISPLAY at it. The server takes
    // the display's lock before it answers, so tests started side by side never share one.
    // Without -noreset the server resets when its last client leaves, and a program that
    // connects during that reset is refused: the next start of a test's program failed so.
    bool start(QString *why)
    {
        m_savedDisplay = qgetenv("DISPLAY");
        m_server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        endWithTest(m_server);
        m_server.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"),
                                                QStringLiteral("-screen"), QStringLiteral("0"),
                                                QStringLiteral("800x600x24"), QStringLiteral("-nolisten"),
                                                QStringLiteral("tcp"), QStringLiteral("-noreset")});
        if (!m_server.waitForStarted(xWaitMs)) {
            *why = QStringLiteral("Xvfb does not start");
            return false;
        }
        waitUntil([&] {
            m_server.waitForReadyRead(20);
            return m_server.canReadLine() || m_server.state() == QProcess::NotRunning;
        });
        bool number = false;
        const int display = m_server.readLine().trimmed().toInt(&number);
        if (!number) {
            *why = QStringLiteral("Xvfb named no display");
            endProcess(m_server);
            return false;
        }
        qputenv("DISPLAY", QStringLiteral(":%1").arg(display).toLatin1());
        if (!ask(QStringLiteral("--check-display"))) {
            *why = QStringLiteral("Xvfb does not accept connections");
            endProcess(m_server);
            return false;
        }
        return true;
    }

    // Starts openbox and waits until it has announced itself on the root window.
    bool startWindowManager(QString *why)
    {
        m_windowManager.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        endWithTest(m_windowManager);
        m_windowManager.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
        if (!m_windowManager.waitForStarted(xWaitMs) || !ask(QStringLiteral("--window-manager"))) {
            *why = QStringLiteral("openbox did not take the display");
            return false;
        }
        return true;
    }

    // Opens a fake player window titled title; its key log is log.
    bool openWindow(const QString &title, const QString &log, bool wmNameOnly = false)
    {
        QFile::remove(log);
        QFile::remove(log + QStringLiteral(".ready"));
        auto window = std::make_unique<QProcess>();
        window->setProcessChannelMode(QProcess::ForwardedChannels);
        endWithTest(*window);
        QStringList arguments{title, log};
        if (wmNameOnly)
            arguments.append(QStringLiteral("wm-name-only"));
        window->start(QStringLiteral(FAKE_PLAYER_WINDOW), arguments);
        const bool ready = window->waitForStarted(xWaitMs)
            && waitUntil([&] { return QFileInfo::exists(log + QStringLiteral(".ready")); });
        m_windows.push_back(std::move(window));
        return ready;
    }

    // The lines of a key log, waiting until it holds at least count of them.
    static QStringList keysLogged(const QString &log, int count)
    {
        QStringList lines;
        waitUntil([&] {
            QFile file(log);
            lines = file.open(QIODevice::ReadOnly)
                ? QString::fromLatin1(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                : QStringList();
            return lines.size() >= count;
        });
        return lines;
    }

private:
    // Runs one of the fake window program's questions about the display.
    static bool ask(const QString &question)
    {
        QProcess probe;
        probe.setProcessChannelMode(QProcess::ForwardedChannels);
        probe.start(QStringLiteral(FAKE_PLAYER_WINDOW), {question});
        return probe.waitForFinished(xWaitMs + 2000) && probe.exitStatus() == QProcess::NormalExit
            && probe.exitCode() == 0;
    }

    QProcess m_server;
    QProcess m_windowManager;
    std::vector<std::unique_ptr<QProcess>> m_windows;
    QByteArray m_savedDisplay;
};

} // namespace testing
