// The command line is resolved once into a request whose file argument is marked. The
// player is watched only for a moment: long enough to catch one that could not open its
// file or its libraries, never so long that a running player is tied to the editor.
#include "player/PlayerStart.h"

#include "platform/CommandLine.h"
#include "platform/Platform.h"
#include "player/PlayerMessages.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <memory>

namespace {

constexpr int quickEndMs = 2000;
constexpr int shownLines = 6;

QString quickEndText(const platform::RunningProcess &player)
{
    const QString status = player.crashed() ? QStringLiteral("異常終了")
                                            : QStringLiteral("終了コード %1").arg(player.exitCode());
    QString text = QStringLiteral("Museが起動してすぐに終わりました（%1）。").arg(status);
    const QStringList lines = player.lastLines(shownLines);
    if (!lines.isEmpty())
        text += QStringLiteral("\r\nMuseが最後に出力した行:\r\n") + lines.join(QStringLiteral("\r\n"));
    return text;
}

class StartWatch : public QObject {
public:
    StartWatch(QWidget *owner, std::unique_ptr<platform::RunningProcess> player)
        : QObject(QCoreApplication::instance()), m_owner(owner), m_player(std::move(player))
    {
        connect(m_player.get(), &platform::RunningProcess::finished, this, &StartWatch::ended);
        m_timer.setSingleShot(true);
        connect(&m_timer, &QTimer::timeout, this, &QObject::deleteLater);
        m_timer.start(quickEndMs);
    }

private:
    void ended()
    {
        // Stopped first: the timer must not delete this while the message is open.
        m_timer.stop();
        deleteLater();
        if (m_player->crashed() || m_player->exitCode() != 0)
            showStop(m_owner, quickEndText(*m_player));
    }

    QPointer<QWidget> m_owner;
    std::unique_ptr<platform::RunningProcess> m_player;
    QTimer m_timer;
};

} // namespace

void startPlayer(QWidget *owner, const QString &commandLine, const QString &file)
{
    QString error;
    std::unique_ptr<platform::RunningProcess> player
        = platform::processes().run(platform::resolveCommandLine(commandLine, {file}), &error);
    if (!player) {
        showStop(owner, playerNotStartedText(error));
        return;
    }
    new StartWatch(owner, std::move(player));
}
