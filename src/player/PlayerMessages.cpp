// Texts shared by playback and export, which both start the player.
#include "player/PlayerMessages.h"

#include "platform/Processes.h"

// Builds the message texts about a player that is not set, does not start or has ended, putting
// the given error or exit status into fixed Japanese wording.
QString playerMissingText()
{
    return QStringLiteral("Museの場所が設定されていません。\r\n"
                          "「設定」→「詳細設定」でMuse.exeの場所を指定して下さい。");
}

QString playerNotStartedText(const QString &error)
{
    return QStringLiteral("Museを起動できませんでした。\r\n") + error
        + QStringLiteral("\r\n「設定」→「詳細設定」でMuse.exeの場所を確かめて下さい。");
}

QString exitStatusText(const platform::RunningProcess &program)
{
    // A crash is asked about first and shows no number; otherwise exit code 3 reads "終了コード 3".
    return program.crashed() ? QStringLiteral("異常終了") : QStringLiteral("終了コード %1").arg(program.exitCode());
}
