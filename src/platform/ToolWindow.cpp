// How the tool windows appear: see the header.
#include "platform/ToolWindow.h"

#include <QGuiApplication>
#include <QScreen>

namespace toolWindow {

// Supplies the window flags of a fixed-size dialog, and places and raises such windows.
Qt::WindowFlags flags()
{
    return Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;
}

void centreOnScreen(QWidget *window)
{
    QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The frame, not the bare contents, is centred, since move() also positions a top-level window
    // by its frame.
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

void bringToFront(QWidget *window)
{
    // Shown first: a hidden window cannot be activated.
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace toolWindow
