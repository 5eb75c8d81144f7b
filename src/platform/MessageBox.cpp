#include "platform/MessageBox.h"

#include <SDL.h>

#include <cstdio>

#include "platform/TextCodec.h"
#include "platform/WinTypes.h"
#include "platform/Window.h"

namespace plat {
namespace {
std::function<int(const MessageBoxCall&)>& Hook() {
    static std::function<int(const MessageBoxCall&)> h;
    return h;
}
}  // namespace

int DefaultAnswer(int buttons) {
    if (buttons == MB_YESNO) return IDNO;
    if (buttons == MB_OKCANCEL) return IDCANCEL;
    return IDOK;
}

void SetMessageBoxHook(std::function<int(const MessageBoxCall&)> hook) { Hook() = std::move(hook); }

int SystemMessageBox(const std::string& text, const std::string& caption, int buttons) {
    if (Hook()) return Hook()({text, caption, buttons});
    std::string t = Cp949ToUtf8(text), c = Cp949ToUtf8(caption);
    const char* driver = SDL_GetCurrentVideoDriver();
    bool canShow = SDL_WasInit(SDL_INIT_VIDEO) ? (driver && std::string(driver) != "dummy")
                                               : (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"));
    const char* env = std::getenv("SDL_VIDEODRIVER");
    if (env && std::string(env) == "dummy") canShow = false;
    if (canShow) {
        SDL_MessageBoxButtonData yesno[2] = {
            {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, IDYES, "Yes"},
            {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, IDNO, "No"},
        };
        SDL_MessageBoxButtonData okcancel[2] = {
            {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, IDOK, "OK"},
            {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, IDCANCEL, "Cancel"},
        };
        SDL_MessageBoxButtonData ok[1] = {
            {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, IDOK, "OK"}};
        SDL_MessageBoxData data{};
        data.flags = SDL_MESSAGEBOX_INFORMATION;
        data.window = GetSdlWindow();
        data.title = c.c_str();
        data.message = t.c_str();
        if (buttons == MB_YESNO) {
            data.numbuttons = 2;
            data.buttons = yesno;
        } else if (buttons == MB_OKCANCEL) {
            data.numbuttons = 2;
            data.buttons = okcancel;
        } else {
            data.numbuttons = 1;
            data.buttons = ok;
        }
        int answer = 0;
        if (SDL_ShowMessageBox(&data, &answer) == 0) return answer < 0 ? DefaultAnswer(buttons) : answer;
    }
    std::fprintf(stderr, "[%s] %s\n", c.c_str(), t.c_str());
    return DefaultAnswer(buttons);
}

}  // namespace plat
