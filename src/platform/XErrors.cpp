#include "platform/XErrors.h"

#include <X11/Xlib.h>
#include <dlfcn.h>

#include <cstdio>

namespace plat {
namespace {

using SetErrorHandlerFn = XErrorHandler (*)(XErrorHandler);
using GetErrorTextFn = int (*)(Display*, int, char*, int);

GetErrorTextFn g_getErrorText = nullptr;

int LogXError(Display* display, XErrorEvent* e) {
    char text[160] = "";
    if (g_getErrorText) g_getErrorText(display, e->error_code, text, sizeof text);
    std::fprintf(stderr, "tumblebrawl: X error %d (%s) of request %d.%d on resource 0x%lx; ignored\n",
                 static_cast<int>(e->error_code), text, static_cast<int>(e->request_code),
                 static_cast<int>(e->minor_code), static_cast<unsigned long>(e->resourceid));
    return 0;
}

}  // namespace

void LogXErrorsInstead() {
    // the library SDL loaded for its X11 video; not loaded, no X in use
    void* x11 = ::dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (!x11) return;
    const auto setHandler = reinterpret_cast<SetErrorHandlerFn>(::dlsym(x11, "XSetErrorHandler"));
    g_getErrorText = reinterpret_cast<GetErrorTextFn>(::dlsym(x11, "XGetErrorText"));
    if (setHandler) setHandler(&LogXError);
    // SDL's own reference keeps the library loaded
    ::dlclose(x11);
}

}  // namespace plat
