/*
 * Provokes an X protocol error on a connection of its own. The Xlib calls are looked up at run
 * time in the copy already loaded, since the error handler is set per library and not per
 * connection.
 */
#include "support/XErrorMaker.h"

#include <X11/Xlib.h>
#include <dlfcn.h>

bool MakeXErrorOnGoneWindow() {
    // the library SDL loaded, so that the handler in place is the one under test
    void* x11 = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    // RTLD_NOLOAD gives null instead of loading the library. A handle it does give holds a
    // reference, which both later returns release.
    if (!x11) return false;
    auto open = reinterpret_cast<Display* (*)(const char*)>(dlsym(x11, "XOpenDisplay"));
    auto close = reinterpret_cast<int (*)(Display*)>(dlsym(x11, "XCloseDisplay"));
    auto create = reinterpret_cast<Window (*)(Display*, Window, int, int, unsigned, unsigned, unsigned, unsigned long,
                                              unsigned long)>(dlsym(x11, "XCreateSimpleWindow"));
    auto destroy = reinterpret_cast<int (*)(Display*, Window)>(dlsym(x11, "XDestroyWindow"));
    auto send = reinterpret_cast<Status (*)(Display*, Window, Bool, long, XEvent*)>(dlsym(x11, "XSendEvent"));
    auto sync = reinterpret_cast<int (*)(Display*, Bool)>(dlsym(x11, "XSync"));
    Display* display = open && close && create && destroy && send && sync ? open(nullptr) : nullptr;
    if (!display) {
        dlclose(x11);
        return false;
    }
    const Window window = create(display, DefaultRootWindow(display), 0, 0, 10, 10, 0, 0, 0);
    destroy(display, window);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.format = 32;
    send(display, window, False, NoEventMask, &event);
    // Requests are buffered and errors come back later: XSync sends them and waits, so the handler
    // has run before the connection closes.
    sync(display, False);
    close(display);
    dlclose(x11);
    return true;
}
