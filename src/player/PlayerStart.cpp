// The player is watched only for a moment: long enough to catch one that could not open its
// file or its libraries, never so long that a running player is tied to the editor.
#include "player/PlayerStart.h"

#include "platform/Messages.h"
#include "platform/Platform.h"
#include "player/PlayerMessages.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <memory>

namespace {

constexpr int quickEndMs = 2000;
constexpr int shownLines = 6;

QString quickEndText(const platform::RunningProcess &player)
{
    QString text = QStringLiteral("Museが起動してすぐに終わりました（%1）。").arg(exitStatusText(player));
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
        connect(&m_timer, &QTimer::timeout, this, &StartWatch::release);
        m_timer.start(quickEndMs);
        m_started.start();
    }

private:
    // The handle goes at once, not with this object: a deferred delete can wait long in a
    // nested event loop, and the player must not be watched past its first seconds.
    void release()
    {
        m_player.reset();
        deleteLater();
    }

    void ended()
    {
        m_timer.stop();
        // Measured, not left to the timer: a busy event loop may notice the end late.
        const bool failed = m_started.elapsed() <= quickEndMs && (m_player->crashed() || m_player->exitCode() != 0);
        const QString text = failed ? quickEndText(*m_player) : QString();
        // Not from inside the player's own signal.
        QTimer::singleShot(0, this, &StartWatch::release);
        if (failed)
            messages::tell(m_owner, text, messages::Icon::Stop);
    }

    QPointer<QWidget> m_owner;
    std::unique_ptr<platform::RunningProcess> m_player;
    QTimer m_timer;
    QElapsedTimer m_started;
};

} // namespace

bool startPlayer(QWidget *owner, const platform::ProcessRequest &request)
{
    QString error;
    std::unique_ptr<platform::RunningProcess> player = platform::processes().run(request, &error);
    if (!player) {
        messages::tell(owner, playerNotStartedText(error), messages::Icon::Stop);
        return false;
    }
    new StartWatch(owner, std::move(player));
    return true;
}
