// Wine for the tests that run the Windows stand-in player: a prefix of the test's own, its
// tools run to their end, a server kept up from one test function to the next, and the
// stand-ins or every Windows program of the prefix ended again.
#pragma once

#include "support/XvfbSession.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

namespace testing {

// A first Wine start on a loaded machine takes far longer than the usual 10 to 20 s.
constexpr int wineStartMs = 180000;

// Wine's loader now and then finds the fixed address of its shared user data taken by
// something the kernel placed at random, and gives up at once; a new start usually works.
// That is Wine's start-up, not what a test checks, so such a start is tried again.
inline const QString wineMappingFailure = QStringLiteral("failed to map the shared user data");
constexpr int wineStartTries = 3;

// Runs a Wine tool to its end; its output, or why it failed.
inline bool runWineTool(const QString &tool, const QStringList &arguments, QString *output)
{
    for (int attempt = 1;; ++attempt) {
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(tool, arguments);
        const bool ended = process.waitForStarted() && process.waitForFinished(wineStartMs);
        *output = QString::fromLocal8Bit(process.readAll()).trimmed();
        if (!ended)
            *output = tool + QStringLiteral(" did not end: ") + process.errorString() + QLatin1Char('\n') + *output;
        const bool ok = ended && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
        if (ok || !output->contains(wineMappingFailure) || attempt == wineStartTries)
            return ok;
    }
}

inline bool wineInstalled()
{
    return !QStandardPaths::findExecutable(QStringLiteral("wine")).isEmpty();
}

// Points WINEPREFIX at a new prefix in folder, for this process and what it starts, and
// makes it. False, with Wine's words in *why, when Wine cannot run here.
inline bool makeWinePrefix(const QString &folder, QString *why)
{
    const QString prefix = QDir(folder).filePath(QStringLiteral(".wine"));
    qputenv("WINEPREFIX", QFile::encodeName(prefix));
    // No Mono or Gecko installer dialog on the first start.
    qputenv("WINEDLLOVERRIDES", "mscoree,mshtml=");
    if (!runWineTool(QStringLiteral("wineboot"), {QStringLiteral("-i")}, why))
        return false;
    if (!QFileInfo(prefix + QStringLiteral("/dosdevices")).isDir()) {
        *why = QStringLiteral("wineboot made no drives: ") + *why;
        return false;
    }
    return true;
}

// Ends every Windows program of the prefix, and waits until its server is gone: a Wine
// program started sooner could reach the dying one and fail.
inline void endWine()
{
    if (!qEnvironmentVariableIsSet("WINEPREFIX"))
        return;
    QString output;
    runWineTool(QStringLiteral("wineserver"), {QStringLiteral("-k")}, &output);
    if (!runWineTool(QStringLiteral("wineserver"), {QStringLiteral("-w")}, &output))
        qWarning("wineserver -w: %s", qPrintable(output));
}

// Keeps the prefix's server, and with it the Windows services, up until endWine(): a Wine
// start then takes a fraction of a second instead of seconds. The server wineboot left would
// end a few seconds after the last program. False, with Wine's words in *why, when it did not.
inline bool keepWineRunning(QString *why)
{
    endWine();
    return runWineTool(QStringLiteral("wineserver"), {QStringLiteral("-p")}, why);
}

// Ends the stand-in players of the prefix, whose server and services stay; true once no
// stand-in window ("MUSE - " and the song's name) is on the screen, as one left there could
// take the next test's keys.
inline bool endStandIns(QString *why)
{
    // taskkill fails when no stand-in runs, which is no failure here.
    runWineTool(QStringLiteral("wine"), {QStringLiteral("taskkill"), QStringLiteral("/f"), QStringLiteral("/im"),
                                         QStringLiteral("Muse.exe")}, why);
    return waitUntil([] {
        return runXTool(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                    QStringLiteral("--name"), QStringLiteral("^MUSE - ")})
            .value_or(QString())
            .trimmed()
            .isEmpty();
    });
}

inline void forgetWinePrefix()
{
    qunsetenv("WINEPREFIX");
    qunsetenv("WINEDLLOVERRIDES");
}

} // namespace testing
