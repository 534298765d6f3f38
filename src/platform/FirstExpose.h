// Runs an action once, at a window's first expose: by then the window system has placed the
// window and framed it, so its place on the screen and its frame are known.
#pragma once

#include <QObject>
#include <functional>

class QWindow;

class FirstExpose : public QObject {
public:
    // Owned by the window; goes once the action has run.
    FirstExpose(QWindow *window, std::function<void()> action);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<void()> m_action;
};
