// Runs an action once, at a window's first expose: by then the window system has placed the
// window and framed it, so its place on the screen and its frame are known. Also work that
// can wait until a window has been painted for the first time.
#pragma once

#include <QObject>
#include <functional>

class QWidget;
class QWindow;

class FirstExpose : public QObject {
public:
    // Owned by the window; goes once the action has run.
    FirstExpose(QWindow *window, std::function<void()> action);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<void()> m_action;
};

// Runs action delayMs after the first paint of a window not shown yet, from the event loop,
// so that the paint is not held up by it. Nothing runs once the window is gone.
void afterFirstPaint(QWidget *window, int delayMs, std::function<void()> action);
