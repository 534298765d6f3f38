// Stands in for the running MUSE player's window: a top-level X11 window with the given
// title that writes the name of every key pressed in it, one a line, to a log file.
//
// Usage: fake_player_window TITLE LOG [wm-name-only]
// "<LOG>.ready" appears once the window is mapped. With "wm-name-only" the title is set
// only as the Latin-1 WM_NAME, as older programs do. Ends by itself after a minute, so a
// failed test leaves nothing behind.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

int main(int argc, char **argv)
{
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

    const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (std::chrono::steady_clock::now() < end) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify) {
                std::ofstream(log + ".ready") << "mapped\n";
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
