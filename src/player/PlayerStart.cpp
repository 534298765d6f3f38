// The player is watched only for a moment: long enough to catch one that could not open its
// file or its libraries, never so long that a running player is tied to the editor. A first
// start that makes Wine set up its prefix is watched, with a note on the screen, until the
// set-up is over, and its moment only begins then.
#include "player/PlayerStart.h"

#include "platform/Platform.h"
#include "player/PlayerMessages.h"
#include "player/WineNote.h"
#include "player/WinePreparation.h"
#include "widgets/Messages.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <optional>

namespace {

constexpr std::uint32_t quickEndMs = 2000;
constexpr int shownLines = 6;
// How often a start with a Wine set-up looks whether it is over.
constexpr int preparationLookMs = 100;

QString endText(const QString &headline, const QString &whose, const platform::RunningProcess &player)
{
    QString text = headline.arg(exitStatusText(player));
    const QStringList lines = player.lastLines(shownLines);
    if (!lines.isEmpty())
        text += QStringLiteral("\r\n%1が最後に出力した行:\r\n").arg(whose) + lines.join(QStringLiteral("\r\n"));
    return text;
}

class StartWatch : public QObject {
public:
    StartWatch(QWidget *owner, std::unique_ptr<platform::RunningProcess> player, bool winePreparing,
               QString windowTitle)
        : QObject(QCoreApplication::instance()), m_owner(owner), m_player(std::move(player)),
          m_windowTitle(std::move(windowTitle))
    {
        connect(m_player.get(), &platform::RunningProcess::finished, this, &StartWatch::ended);
        m_timer.setSingleShot(true);
        connect(&m_timer, &QTimer::timeout, this, &StartWatch::release);
        if (!winePreparing) {
            watchQuickEnd();
            return;
        }
        m_preparation.emplace(platform::clock().tickCount());
        m_note = new WineNote(owner);
        connect(&m_look, &QTimer::timeout, this, &StartWatch::lookAtPreparation);
        m_look.start(preparationLookMs);
    }
    ~StartWatch() override { delete m_note; }

private:
    // The player's own start counts from here: its first seconds come after Wine's set-up.
    void watchQuickEnd()
    {
        m_started = platform::clock().tickCount();
        m_timer.start(int(quickEndMs));
    }

    void lookAtPreparation()
    {
        const bool shown = !m_windowTitle.isEmpty() && platform::windowKeys().hasWindow(m_windowTitle);
        if (!m_preparation->over(platform::clock().tickCount(), m_player->lastLines(shownLines), shown))
            return;
        endPreparation();
        watchQuickEnd();
    }

    void endPreparation()
    {
        m_look.stop();
        m_preparation.reset();
        delete m_note;
    }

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
        const bool preparing = m_preparation.has_value();
        if (preparing)
            endPreparation();
        // Measured, not left to the timer: a busy event loop may notice the end late.
        const bool early = preparing || platform::clock().tickCount() - m_started <= quickEndMs;
        const bool failed = early && (m_player->crashed() || m_player->exitCode() != 0);
        QString text;
        if (failed && preparing)
            text = endText(QStringLiteral("Wine の準備ができませんでした（%1）。"), QStringLiteral("Wine"), *m_player);
        else if (failed)
            text = endText(QStringLiteral("Museが起動してすぐに終わりました（%1）。"), QStringLiteral("Muse"), *m_player);
        // Not from inside the player's own signal.
        QTimer::singleShot(0, this, &StartWatch::release);
        if (failed)
            messages::tell(m_owner, text, messages::Icon::Stop);
    }

    QPointer<QWidget> m_owner;
    std::unique_ptr<platform::RunningProcess> m_player;
    QString m_windowTitle;
    QTimer m_timer;
    std::uint32_t m_started = 0;
    std::optional<WinePreparation> m_preparation;
    QTimer m_look;
    QPointer<WineNote> m_note;
};

} // namespace

bool startPlayer(QWidget *owner, const core::ProcessRequest &request, const QString &windowTitle)
{
    // Before the start, which makes the prefix folder at once.
    const bool winePreparing = WinePreparation::needed(request.program);
    QString error;
    std::unique_ptr<platform::RunningProcess> player = platform::processes().run(request, &error);
    if (!player) {
        messages::tell(owner, playerNotStartedText(error), messages::Icon::Stop);
        return false;
    }
    new StartWatch(owner, std::move(player), winePreparing, windowTitle);
    return true;
}
