// The command line is resolved once into a request whose file argument is marked.
#include "player/PlayerStart.h"

#include "platform/CommandLine.h"
#include "platform/Platform.h"
#include "player/PlayerMessages.h"

void startPlayer(QWidget *owner, const QString &commandLine, const QString &file)
{
    QString error;
    if (!platform::processes().start(platform::resolveCommandLine(commandLine, {file}), &error))
        showStop(owner, playerNotStartedText(error));
}
