// Texts shared by playback and export, which both start the player.
#include "player/PlayerMessages.h"

#include "platform/Platform.h"

namespace {

void showOk(QWidget *owner, const QString &text, const QString &title, platform::MessageIcon icon)
{
    platform::MessageRequest request;
    request.text = text;
    request.title = title;
    request.icon = icon;
    request.buttons = platform::MessageButtons::Ok;
    platform::dialogs().message(owner, request);
}

} // namespace

void showStop(QWidget *owner, const QString &text, const QString &title)
{
    showOk(owner, text, title, platform::MessageIcon::Stop);
}

void showNote(QWidget *owner, const QString &text)
{
    showOk(owner, text, QString(), platform::MessageIcon::Information);
}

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
    return program.crashed() ? QStringLiteral("異常終了") : QStringLiteral("終了コード %1").arg(program.exitCode());
}
