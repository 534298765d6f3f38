// A private X server for one test, optionally with the openbox window manager, and the
// fake player window that logs the keys it receives. DISPLAY points at the server while
// the session lives; everything started is ended when it goes.
#pragma once

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <functional>
#include <memory>
#include <vector>

#include <csignal>
#include <sys/prctl.h>

namespace testing {

// Bounds every wait below; a healthy server needs a fraction of it.
constexpr int xWaitMs = 10000;

inline bool waitUntil(const std::function<bool()> &condition)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > xWaitMs)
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
    if (!process.waitForFinished(3000)) {
        process.kill();
        process.waitForFinished(3000);
    }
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

    // Starts Xvfb on the first free display from :100 and points DISPLAY at it.
    bool start(QString *why)
    {
        m_savedDisplay = qgetenv("DISPLAY");
        for (int number = 100; number < 160; ++number) {
            if (QFileInfo::exists(socketPath(number))
                || QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(number)))
                continue;
            const QString display = QStringLiteral(":%1").arg(number);
            m_server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            endWithTest(m_server);
            m_server.start(QStringLiteral("Xvfb"), {display, QStringLiteral("-screen"), QStringLiteral("0"),
                                                    QStringLiteral("800x600x24"), QStringLiteral("-nolisten"),
                                                    QStringLiteral("tcp")});
            if (!m_server.waitForStarted(xWaitMs)) {
                *why = QStringLiteral("Xvfb does not start");
                return false;
            }
            // Another test may have taken the display a moment earlier; its Xvfb then ends ours.
            bool ended = false;
            waitUntil([&] {
                ended = m_server.waitForFinished(20);
                return ended || QFileInfo::exists(socketPath(number));
            });
            qputenv("DISPLAY", display.toLatin1());
            if (!ended && ask(QStringLiteral("--check-display")) && !m_server.waitForFinished(100))
                return true;
            endProcess(m_server);
        }
        *why = QStringLiteral("no free display between :100 and :159");
        return false;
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
    static QString socketPath(int number) { return QStringLiteral("/tmp/.X11-unix/X%1").arg(number); }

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
