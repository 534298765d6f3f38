// A ".exe" without its run bit cannot be executed here, so it is given to wine instead.
#include "platform/ProgramLaunch.h"

#include <QFileInfo>
#include <QStandardPaths>

namespace platform {
namespace {

bool isWindowsProgramName(const QString &program)
{
    return program.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive);
}

ProgramLaunch failure(const QString &error)
{
    ProgramLaunch launch;
    launch.error = error;
    return launch;
}

} // namespace

ProgramLaunch planLaunch(const ProcessRequest &request)
{
    if (request.program.isEmpty())
        return failure(QStringLiteral("No program given"));
    const QFileInfo info(request.program);
    if (!info.exists())
        return failure(QStringLiteral("Program not found: %1").arg(request.program));
    if (!info.isFile())
        return failure(QStringLiteral("Not a program file: %1").arg(request.program));

    ProgramLaunch launch;
    // A bare name would make the process starter search PATH instead of taking this file.
    launch.program = info.absoluteFilePath();
    launch.arguments = request.arguments;
    launch.workingFolder = request.workingFolder;
    if (info.isExecutable())
        return launch;
    if (!isWindowsProgramName(launch.program))
        return failure(QStringLiteral("Program is not executable: %1").arg(launch.program));

    const QString wine = QStandardPaths::findExecutable(QStringLiteral("wine"));
    if (wine.isEmpty())
        return failure(QStringLiteral("wine is needed to start %1 but was not found on PATH")
                           .arg(launch.program));
    launch.arguments.prepend(launch.program);
    launch.program = wine;
    return launch;
}

} // namespace platform
