// What the tool windows share in how they appear: a fixed-size window without
// minimise and maximise buttons, centred on the screen unless the window system is to place
// it, and one modeless copy per program that the menu brings to the front when it is already
// open.
#pragma once

#include <QDialog>
#include <QPointer>
#include <functional>

class QApplication;

namespace toolWindow {

enum class Placement { Centred, ByWindowSystem };

Qt::WindowFlags flags();
// From now on every window built with flags() tells the X window manager, before it is
// mapped, that it has no minimise or maximise button. Called once at start-up.
void keepFramesCloseOnly(QApplication &application);
void centreOnScreen(QWidget *window);
// Before the first show: the window asks for no place, so the window system chooses one.
void leavePlaceToWindowSystem(QWidget *window);
// Runs action once the window has first shown on the screen, placed by the window system,
// from the event loop: a box it brings up then stands over the window where it is.
void whenOnScreen(QWidget *window, std::function<void()> action);
void bringToFront(QWidget *window);

// Shows the one modeless window kept in `slot`, making it with `make` when there is none.
template <typename Window, typename Make>
Window *showModeless(QPointer<Window> &slot, Make make, Placement placement = Placement::Centred)
{
    if (!slot) {
        slot = make();
        slot->setAttribute(Qt::WA_DeleteOnClose);
        if (placement == Placement::Centred)
            centreOnScreen(slot);
        else
            leavePlaceToWindowSystem(slot);
    }
    bringToFront(slot);
    return slot;
}

} // namespace toolWindow
