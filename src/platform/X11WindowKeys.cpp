// Finds the window by title among the top-level windows, activates it the way the running
// window manager accepts (or directly when none runs), waits until it really has the
// focus, and only then sends the key through XTEST: a key sent to a window without the
// focus is dropped silently. Then, where the program answers pings, it waits until the
// program has read the key, so the focus may move on.
#include "platform/X11WindowKeys.h"

#include <QByteArray>
#include <QList>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <chrono>
#include <memory>
#include <thread>

namespace platform {
namespace {

using SteadyClock = std::chrono::steady_clock;

// Per way of activating. A window manager that takes the request acts within milliseconds,
// but on a busy machine the window manager and the player (Wine) can each take seconds to
// get the processor; too short a wait tells the user the player is not running.
constexpr auto focusTimeout = std::chrono::seconds(10);
constexpr auto pollInterval = std::chrono::milliseconds(10);
// A program that answers pings does so as soon as it reads its events.
constexpr auto pingTimeout = std::chrono::seconds(3);
// Tells our ping from the window manager's, whose stamps are server times.
constexpr long pingStamp = 0x51554c4c;

// Xlib's default handler ends the program on any error, and a window listed a moment ago
// may be gone by the time it is asked about. Errors are counted instead while we work.
int xErrors = 0;

int countXError(Display *, XErrorEvent *)
{
    ++xErrors;
    return 0;
}

class XErrorTrap {
public:
    XErrorTrap() : m_previous(XSetErrorHandler(countXError)) { xErrors = 0; }
    ~XErrorTrap() { XSetErrorHandler(m_previous); }
    XErrorTrap(const XErrorTrap &) = delete;
    XErrorTrap &operator=(const XErrorTrap &) = delete;

    // Whether a request made since the last call failed; waits for the server's answers.
    bool failedSince(Display *display)
    {
        XSync(display, False);
        const bool failed = xErrors != m_seen;
        m_seen = xErrors;
        return failed;
    }

private:
    XErrorHandler m_previous;
    int m_seen = 0;
};

struct DisplayCloser {
    void operator()(Display *display) const { XCloseDisplay(display); }
};
using DisplayPtr = std::unique_ptr<Display, DisplayCloser>;

class X11Session {
public:
    explicit X11Session(Display *display)
        : m_display(display), m_root(DefaultRootWindow(display))
    {
    }

    Atom atom(const char *name) const { return XInternAtom(m_display, name, False); }

    // A property of 32-bit items (windows, atoms); Xlib hands them over as longs.
    QList<unsigned long> longs(Window window, Atom name) const
    {
        QList<unsigned long> items;
        Atom type = 0;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char *data = nullptr;
        if (XGetWindowProperty(m_display, window, name, 0, 1 << 16, False, AnyPropertyType, &type,
                               &format, &count, &after, &data) == Success && data) {
            if (format == 32) {
                const auto *values = reinterpret_cast<const unsigned long *>(data);
                items = QList<unsigned long>(values, values + count);
            }
            XFree(data);
        }
        return items;
    }

    bool hasProperty(Window window, Atom name) const
    {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char *data = nullptr;
        const bool read = XGetWindowProperty(m_display, window, name, 0, 0, False, AnyPropertyType,
                                             &type, &format, &count, &after, &data) == Success;
        if (data)
            XFree(data);
        return read && type != 0;
    }

    QString title(Window window) const
    {
        XTextProperty text{};
        if (XGetTextProperty(m_display, window, &text, atom("_NET_WM_NAME")) && text.value) {
            const QString title = QString::fromUtf8(reinterpret_cast<const char *>(text.value),
                                                    qsizetype(text.nitems));
            XFree(text.value);
            return title;
        }
        if (!XGetWMName(m_display, window, &text) || !text.value)
            return QString();
        QString title;
        if (text.encoding == XA_STRING) {
            title = QString::fromLatin1(reinterpret_cast<const char *>(text.value), qsizetype(text.nitems));
        } else {
            char **list = nullptr;
            int count = 0;
            if (Xutf8TextPropertyToTextList(m_display, &text, &list, &count) == Success && count > 0)
                title = QString::fromUtf8(list[0]);
            if (list)
                XFreeStringList(list);
        }
        XFree(text.value);
        return title;
    }

    // A window manager that follows the desktop conventions proves it with a check window
    // that points to itself.
    bool windowManagerRuns() const
    {
        const Atom check = atom("_NET_SUPPORTING_WM_CHECK");
        const QList<unsigned long> owner = longs(m_root, check);
        if (owner.isEmpty())
            return false;
        const QList<unsigned long> self = longs(owner.first(), check);
        return !self.isEmpty() && self.first() == owner.first();
    }

    // The managed client windows first, then the viewable children of the root, topmost first.
    QList<Window> topLevelWindows(bool withWindowManager) const
    {
        QList<Window> windows;
        if (withWindowManager) {
            for (const unsigned long window : longs(m_root, atom("_NET_CLIENT_LIST")))
                windows.append(Window(window));
        }
        Window root = 0;
        Window parent = 0;
        Window *children = nullptr;
        unsigned int count = 0;
        if (XQueryTree(m_display, m_root, &root, &parent, &children, &count)) {
            for (unsigned int i = count; i > 0; --i) {
                XWindowAttributes attributes;
                const Window child = children[i - 1];
                if (!windows.contains(child) && XGetWindowAttributes(m_display, child, &attributes)
                    && attributes.map_state == IsViewable)
                    windows.append(child);
            }
            if (children)
                XFree(children);
        }
        return windows;
    }

    bool hasFocus(Window window) const
    {
        Window focus = 0;
        int revert = 0;
        XGetInputFocus(m_display, &focus, &revert);
        // The application may have put the focus on one of its own child windows.
        while (focus != None && focus != PointerRoot && focus != m_root) {
            if (focus == window)
                return true;
            Window root = 0;
            Window parent = 0;
            Window *children = nullptr;
            unsigned int count = 0;
            if (!XQueryTree(m_display, focus, &root, &parent, &children, &count))
                return false;
            if (children)
                XFree(children);
            focus = parent;
        }
        return false;
    }

    bool waitForFocus(Window window) const
    {
        const auto deadline = SteadyClock::now() + focusTimeout;
        while (!hasFocus(window)) {
            if (SteadyClock::now() >= deadline)
                return false;
            std::this_thread::sleep_for(pollInterval);
        }
        return true;
    }

    // The window manager's own activation; it ignores windows it does not manage yet.
    void requestActivation(Window window) const
    {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = atom("_NET_ACTIVE_WINDOW");
        event.xclient.format = 32;
        event.xclient.data.l[0] = 2; // asked for by the user through a tool, not by an application
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(m_display, m_root, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
        XFlush(m_display);
    }

    bool activate(Window window, XErrorTrap &trap) const
    {
        const bool managed = windowManagerRuns()
            && longs(m_root, atom("_NET_SUPPORTED")).contains(atom("_NET_ACTIVE_WINDOW"))
            && hasProperty(window, atom("WM_STATE"));
        if (managed) {
            requestActivation(window);
            if (!trap.failedSince(m_display) && waitForFocus(window))
                return true;
        }
        XRaiseWindow(m_display, window);
        XSetInputFocus(m_display, window, RevertToParent, CurrentTime);
        return !trap.failedSince(m_display) && waitForFocus(window);
    }

    // Where the window's program answers pings (_NET_WM_PING; Wine does): waits until it has
    // read every event sent to it before the ping, the key among them. Wine hands a key to
    // the window that is in front when the program takes it, not when it arrived, so a focus
    // moved on at once would lose the key.
    void waitUntilEventsRead(Window window) const
    {
        const Atom protocols = atom("WM_PROTOCOLS");
        const Atom ping = atom("_NET_WM_PING");
        if (!longs(window, protocols).contains(ping))
            return;
        // The answer goes to the root window, for those who listen to its children.
        XSelectInput(m_display, m_root, SubstructureNotifyMask);
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = protocols;
        event.xclient.format = 32;
        event.xclient.data.l[0] = long(ping);
        event.xclient.data.l[1] = pingStamp;
        event.xclient.data.l[2] = long(window);
        XSendEvent(m_display, window, False, NoEventMask, &event);
        XFlush(m_display);
        const auto deadline = SteadyClock::now() + pingTimeout;
        while (SteadyClock::now() < deadline) {
            while (XPending(m_display) > 0) {
                XEvent answer{};
                XNextEvent(m_display, &answer);
                if (answer.type == ClientMessage && answer.xclient.message_type == protocols
                    && Atom(answer.xclient.data.l[0]) == ping && answer.xclient.data.l[1] == pingStamp
                    && Window(answer.xclient.data.l[2]) == window)
                    return;
            }
            std::this_thread::sleep_for(pollInterval);
        }
    }

    bool pressKey(KeySym symbol, XErrorTrap &trap) const
    {
        const KeyCode code = XKeysymToKeycode(m_display, symbol);
        if (code == 0)
            return false;
        const bool sent = XTestFakeKeyEvent(m_display, code, True, CurrentTime)
            && XTestFakeKeyEvent(m_display, code, False, CurrentTime);
        // XSync returns once the server has handled the presses.
        return !trap.failedSince(m_display) && sent;
    }

private:
    Display *m_display;
    Window m_root;
};

bool titleMatches(const QString &title, const QString &part)
{
    return title.compare(part, Qt::CaseInsensitive) == 0
        || title.startsWith(part, Qt::CaseInsensitive) || title.endsWith(part, Qt::CaseInsensitive);
}

Window findWindow(const X11Session &session, const QString &titlePart)
{
    for (const Window window : session.topLevelWindows(session.windowManagerRuns())) {
        if (titleMatches(session.title(window), titlePart))
            return window;
    }
    return None;
}

bool fail(QString *error, const QString &why)
{
    if (error)
        *error = why;
    return false;
}

DisplayPtr openDisplay(QString *error)
{
    DisplayPtr display(XOpenDisplay(nullptr));
    if (!display)
        fail(error, QStringLiteral("no X11 display"));
    return display;
}

} // namespace

bool X11WindowKeys::sendKey(const QString &titlePart, Key key, QString *error)
{
    const DisplayPtr display = openDisplay(error);
    if (!display)
        return false;
    int event = 0;
    int errorBase = 0;
    int major = 0;
    int minor = 0;
    if (!XTestQueryExtension(display.get(), &event, &errorBase, &major, &minor))
        return fail(error, QStringLiteral("the X server has no XTEST extension"));

    XErrorTrap trap;
    const X11Session session(display.get());
    const Window target = findWindow(session, titlePart);
    trap.failedSince(display.get()); // windows that vanished while we looked do not count
    if (target == None)
        return fail(error, QStringLiteral("no window titled \"%1\"").arg(titlePart));
    if (!session.activate(target, trap))
        return fail(error, QStringLiteral("the window \"%1\" did not take the focus").arg(titlePart));
    if (!session.pressKey(key == Key::Down ? XK_Down : XK_Up, trap))
        return fail(error, QStringLiteral("the key could not be sent"));
    session.waitUntilEventsRead(target);
    trap.failedSince(display.get()); // a window closed meanwhile had the key already
    return true;
}

bool X11WindowKeys::hasWindow(const QString &titlePart)
{
    const DisplayPtr display = openDisplay(nullptr);
    if (!display)
        return false;
    XErrorTrap trap;
    const X11Session session(display.get());
    const bool found = findWindow(session, titlePart) != None;
    trap.failedSince(display.get());
    return found;
}

bool X11WindowKeys::activateOwnWindow(quintptr window, QString *error)
{
    const DisplayPtr display = openDisplay(error);
    if (!display)
        return false;
    XErrorTrap trap;
    // Small numbers name no window but a focus mode (PointerRoot is 1), which would take the
    // keyboard from everyone.
    XWindowAttributes attributes;
    if (window == None || window == PointerRoot || !XGetWindowAttributes(display.get(), Window(window), &attributes)
        || trap.failedSince(display.get()))
        return fail(error, QStringLiteral("there is no window 0x%1").arg(window, 0, 16));
    const X11Session session(display.get());
    if (!session.activate(Window(window), trap))
        return fail(error, QStringLiteral("the window 0x%1 did not take the focus").arg(window, 0, 16));
    return true;
}

} // namespace platform
