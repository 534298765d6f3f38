// How the tool windows appear: see the header.
#include "widgets/ToolWindow.h"

#include "platform/DialogFrames.h"
#include "widgets/FirstExpose.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QTimer>
#include <QWindow>

// Xlib's macros clash with Qt's names, so it comes after every Qt header.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace toolWindow {
namespace {

// Openbox keeps the minimise button on every dialog whatever the Motif hints say, and draws
// maximise even for a fixed size; it leaves both off a toolbar-type window only. The dialog
// type follows for window managers that do not know the first.
void announceCloseOnly(QWidget *window)
{
    auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->display())
        return;
    Display *display = x11->display();
    Atom types[] = {XInternAtom(display, "_NET_WM_WINDOW_TYPE_TOOLBAR", False),
                    XInternAtom(display, "_NET_WM_WINDOW_TYPE_DIALOG", False)};
    XChangeProperty(display, window->winId(), XInternAtom(display, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32,
                    PropModeReplace, reinterpret_cast<unsigned char *>(types), 2);
}

// The show event comes after the native window exists and before it is mapped, the moment
// the window manager reads the type. Qt writes the type again only when the flags change.
class CloseOnlyFrames : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto *window = static_cast<QWidget *>(watched);
            // Qt adds the system menu hint of its own, so the flags are matched, not compared.
            if (window->isWindow() && window->windowType() == Qt::Dialog && (window->windowFlags() & flags()) == flags())
                announceCloseOnly(window);
        }
        return false;
    }
};

// Waits for the window's first show, when its native window exists, then for that window's
// first expose.
class FirstShow : public QObject {
public:
    FirstShow(QWidget *window, std::function<void()> action)
        : QObject(window)
        , m_action(std::move(action))
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Show || watched != parent())
            return false;
        auto *window = static_cast<QWidget *>(watched);
        window->removeEventFilter(this);
        QPointer<QWidget> guard(window);
        new FirstExpose(window->windowHandle(), [guard, action = std::move(m_action)] {
            QTimer::singleShot(0, guard, action);
        });
        deleteLater();
        return false;
    }

private:
    std::function<void()> m_action;
};

} // namespace

Qt::WindowFlags flags()
{
    return platform::closeOnlyDialogFlags();
}

void keepFramesCloseOnly(QApplication &application)
{
    application.installEventFilter(new CloseOnlyFrames(&application));
}

void centreOnScreen(QWidget *window)
{
    QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

void leavePlaceToWindowSystem(QWidget *window)
{
    // A dialog centres itself over its owner as it shows unless it has been placed. The
    // native window made now, before anything placed it, carries no place; marked as placed
    // from then on, the dialog leaves it so.
    window->winId();
    window->setAttribute(Qt::WA_Moved);
}

void whenOnScreen(QWidget *window, std::function<void()> action)
{
    new FirstShow(window, std::move(action));
}

void bringToFront(QWidget *window)
{
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace toolWindow
