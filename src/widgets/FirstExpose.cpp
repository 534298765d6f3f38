// The first expose of a window: see the header.
#include "widgets/FirstExpose.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

FirstExpose::FirstExpose(QWindow *window, std::function<void()> action)
    : QObject(window)
    , m_action(std::move(action))
{
    window->installEventFilter(this);
}

bool FirstExpose::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Expose && static_cast<QWindow *>(watched)->isExposed() && m_action) {
        std::exchange(m_action, nullptr)();
        deleteLater();
    }
    return false;
}

namespace {

// Waits for the window's show, when its window handle exists, then for its first expose.
class FirstShow : public QObject {
public:
    FirstShow(QWidget *window, int delayMs, std::function<void()> action)
        : QObject(window), m_delayMs(delayMs), m_action(std::move(action))
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *window = static_cast<QWidget *>(watched);
        if (event->type() != QEvent::Show || !window->windowHandle() || !m_action)
            return false;
        // The expose paints the window after its filters have seen it; a timer fires only
        // from the event loop, so after that paint.
        const auto start = [window, delayMs = m_delayMs, action = std::exchange(m_action, nullptr)] {
            QTimer::singleShot(delayMs, window, action);
        };
        if (window->windowHandle()->isExposed())
            start();
        else
            new FirstExpose(window->windowHandle(), start);
        deleteLater();
        return false;
    }

private:
    int m_delayMs;
    std::function<void()> m_action;
};

} // namespace

void afterFirstPaint(QWidget *window, int delayMs, std::function<void()> action)
{
    new FirstShow(window, delayMs, std::move(action));
}
