// The first expose of a window: see the header.
#include "platform/FirstExpose.h"

#include <QEvent>
#include <QWindow>

// Watches the window's events until it is really exposed, then runs the stored action.
FirstExpose::FirstExpose(QWindow *window, std::function<void()> action)
    : QObject(window)
    , m_action(std::move(action))
{
    window->installEventFilter(this);
}

bool FirstExpose::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Expose && static_cast<QWindow *>(watched)->isExposed() && m_action) {
        // Emptied before the call, so an expose arriving during the action cannot run it again.
        std::exchange(m_action, nullptr)();
        deleteLater();
    }
    return false;
}
