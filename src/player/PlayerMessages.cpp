// Texts shared by playback and export, which both start the player.
#include "player/PlayerMessages.h"

#include "platform/Platform.h"

void showStop(QWidget *owner, const QString &text, const QString &title)
{
    platform::MessageRequest request;
    request.text = text;
    request.title = title;
    request.icon = platform::MessageIcon::Stop;
    request.buttons = platform::MessageButtons::Ok;
    platform::dialogs().message(owner, request);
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
