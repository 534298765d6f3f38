// Stands in for the running MUSE player's window: a top-level X11 window with the given
// title that writes the name of every key pressed in it, one a line, to a log file.
//
// Usage: fake_player_window TITLE LOG [wm-name-only]
// "<LOG>.ready" appears once the window is mapped (and listed by the window manager, when one
// runs). With "wm-name-only" the title is set
// only as the Latin-1 WM_NAME, as older programs do. Ends by itself after ten minutes, so a
// failed test leaves nothing behind.
//
// It also answers the tests' questions about the display, so that they need no Xlib:
//   fake_player_window --check-display      exit 0 when $DISPLAY accepts a connection
//   fake_player_window --window-manager     exit 0 once a window manager has announced
//                                           itself on the root window (60 s at most)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

namespace {

bool windowManagerAnnounced(Display *display)
{
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char *data = nullptr;
    XGetWindowProperty(display, DefaultRootWindow(display),
                       XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False), 0, 1, False,
                       AnyPropertyType, &type, &format, &count, &after, &data);
    if (data)
        XFree(data);
    return count == 1;
}

bool hasWmState(Display *display, Window window)
{
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char *data = nullptr;
    XGetWindowProperty(display, window, XInternAtom(display, "WM_STATE", False), 0, 2, False,
                       AnyPropertyType, &type, &format, &count, &after, &data);
    if (data)
        XFree(data);
    return type != 0;
}

// The announcement comes before the window manager takes windows (a window mapped in that
// moment is never taken), so a probe window is mapped until the manager has taken it.
int waitForWindowManager()
{
    // As long as the tests' own bound on X waits: a loaded machine starts openbox slowly.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    Display *display = nullptr;
    while (!display || !windowManagerAnnounced(display)) {
        if (display)
            XCloseDisplay(display);
        if (std::chrono::steady_clock::now() >= end)
            return 1;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        display = XOpenDisplay(nullptr);
    }
    const Window probe = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 10, 10, 0, 0, 0);
    bool taken = false;
    while (!taken && std::chrono::steady_clock::now() < end) {
        XMapWindow(display, probe);
        XSync(display, False);
        for (int i = 0; i < 10 && !taken; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            taken = hasWmState(display, probe);
        }
        if (!taken) {
            XUnmapWindow(display, probe);
            XSync(display, False);
        }
    }
    XDestroyWindow(display, probe);
    XCloseDisplay(display);
    return taken ? 0 : 1;
}

// Whether the window manager lists window among the windows it manages: before that, a
// search of its client list cannot find the window, although it is already mapped.
bool managed(Display *display, Window window)
{
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char *data = nullptr;
    XGetWindowProperty(display, DefaultRootWindow(display), XInternAtom(display, "_NET_CLIENT_LIST", False),
                       0, 4096, False, XA_WINDOW, &type, &format, &count, &after, &data);
    bool found = false;
    const auto *windows = reinterpret_cast<const unsigned long *>(data);
    for (unsigned long i = 0; i < count && !found; ++i)
        found = windows[i] == window;
    if (data)
        XFree(data);
    return found;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 2 && std::strcmp(argv[1], "--check-display") == 0) {
        Display *display = XOpenDisplay(nullptr);
        if (display)
            XCloseDisplay(display);
        return display ? 0 : 1;
    }
    if (argc == 2 && std::strcmp(argv[1], "--window-manager") == 0)
        return waitForWindowManager();
    if (argc < 3)
        return 2;
    const std::string title = argv[1];
    const std::string log = argv[2];
    const bool wmNameOnly = argc > 3 && std::strcmp(argv[3], "wm-name-only") == 0;

    Display *display = XOpenDisplay(nullptr);
    if (!display)
        return 3;
    const int screen = DefaultScreen(display);
    const Window window = XCreateSimpleWindow(display, RootWindow(display, screen), 10, 10, 320, 200,
                                              1, BlackPixel(display, screen), WhitePixel(display, screen));
    XSelectInput(display, window, KeyPressMask | StructureNotifyMask);

    XTextProperty name{};
    name.value = reinterpret_cast<unsigned char *>(const_cast<char *>(title.c_str()));
    name.encoding = XA_STRING;
    name.format = 8;
    name.nitems = title.size();
    XSetWMName(display, window, &name);
    if (!wmNameOnly) {
        XChangeProperty(display, window, XInternAtom(display, "_NET_WM_NAME", False),
                        XInternAtom(display, "UTF8_STRING", False), 8, PropModeReplace,
                        reinterpret_cast<const unsigned char *>(title.c_str()), int(title.size()));
    }
    XWMHints hints{};
    hints.flags = InputHint;
    hints.input = True;
    XSetWMHints(display, window, &hints);
    XMapWindow(display, window);
    XFlush(display);

    // Ended by its test; the bound only keeps a forgotten window from living on.
    const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(10);
    bool mapped = false;
    bool ready = false;
    while (std::chrono::steady_clock::now() < end) {
        // Under a window manager the window is ready once the manager lists it, which on a
        // loaded machine may come well after the map.
        if (mapped && !ready && (!windowManagerAnnounced(display) || managed(display, window))) {
            std::ofstream(log + ".ready") << "mapped\n";
            ready = true;
        }
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify) {
                mapped = true;
            } else if (event.type == KeyPress) {
                const char *key = XKeysymToString(XLookupKeysym(&event.xkey, 0));
                std::ofstream(log, std::ios::app) << (key ? key : "?") << '\n';
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    XCloseDisplay(display);
    return 0;
}
