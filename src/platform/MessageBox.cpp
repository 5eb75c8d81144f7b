#include "platform/MessageBox.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "platform/Font.h"
#include "platform/QuitSignal.h"
#include "platform/TextCodec.h"
#include "platform/WinTypes.h"
#include "platform/Window.h"

namespace plat {
namespace {
std::function<int(const MessageBoxCall&)>& Hook() {
    static std::function<int(const MessageBoxCall&)> h;
    return h;
}

constexpr int kBoxMinWidth = 320, kBoxFontHeight = 16, kLineHeight = 20, kTextTop = 30;
constexpr int kButtonWidth = 90, kButtonHeight = 28, kButtonGap = 20, kButtonsBelowText = 22, kBoxBottom = 20;
constexpr uint32_t kPollMs = 10;

struct SdlDeleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};
template <class T> using SdlPtr = std::unique_ptr<T, SdlDeleter>;

// The text's ink, black on clear, as a texture; null for an empty text.
SdlPtr<SDL_Texture> InkTexture(SDL_Renderer* renderer, const Font& font, const std::string& utf8) {
    GlyphMask mask;
    if (!font.RenderMask(utf8, mask)) return nullptr;
    SdlPtr<SDL_Texture> texture(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                                  mask.width, mask.height));
    if (!texture) return nullptr;
    std::vector<uint32_t> pixels(mask.bits.size());
    std::transform(mask.bits.begin(), mask.bits.end(), pixels.begin(),
                   [](uint8_t ink) { return ink ? 0xFF000000u : 0u; });
    SDL_UpdateTexture(texture.get(), nullptr, pixels.data(), mask.width * 4);
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    return texture;
}

void DrawInk(SDL_Renderer* renderer, SDL_Texture* ink, int centreX, int centreY) {
    if (!ink) return;
    int w = 0, h = 0;
    SDL_QueryTexture(ink, nullptr, nullptr, &w, &h);
    const SDL_Rect at = {centreX - w / 2, centreY - h / 2, w, h};
    SDL_RenderCopy(renderer, ink, nullptr, &at);
}

bool Inside(const SDL_Rect& r, int x, int y) { return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h; }

struct BoxButton {
    const char* label;
    int answer;
};

// The buttons of a box kind, left to right.
std::vector<BoxButton> ButtonsOf(int buttons) {
    if (buttons == MB_YESNO) return {{"Yes (Y)", IDYES}, {"No (N)", IDNO}};
    if (buttons == MB_OKCANCEL) return {{"OK", IDOK}, {"Cancel", IDCANCEL}};
    return {{"OK", IDOK}};
}

// Return takes the first button and Escape the last, as on the system's
// boxes; a question also answers its Y and N.
int AnswerForKey(SDL_Keycode key, int buttons) {
    const std::vector<BoxButton> row = ButtonsOf(buttons);
    switch (key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return row.front().answer;
    case SDLK_ESCAPE: return row.back().answer;
    case SDLK_y: return buttons == MB_YESNO ? IDYES : 0;
    case SDLK_n: return buttons == MB_YESNO ? IDNO : 0;
    default: return 0;
    }
}

// The window an event is for; 0 for one of no window.
uint32_t WindowOf(const SDL_Event& e) {
    switch (e.type) {
    case SDL_WINDOWEVENT: return e.window.windowID;
    case SDL_KEYDOWN:
    case SDL_KEYUP: return e.key.windowID;
    case SDL_TEXTEDITING: return e.edit.windowID;
    case SDL_TEXTINPUT: return e.text.windowID;
    case SDL_MOUSEMOTION: return e.motion.windowID;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return e.button.windowID;
    case SDL_MOUSEWHEEL: return e.wheel.windowID;
    default: return 0;
    }
}

std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    size_t from = 0;
    for (;;) {
        const size_t end = text.find('\n', from);
        std::string line = text.substr(from, end == std::string::npos ? std::string::npos : end - from);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        if (end == std::string::npos) return lines;
        from = end + 1;
    }
}

}  // namespace

int ShowBoxInWindow(const std::string& textUtf8, const std::string& captionUtf8, int buttons) {
    buttons &= MB_TYPEMASK;
    // after a quit signal no box shows: the game is on its way out
    if (QuitSignalled()) return DefaultAnswer(buttons);
    // why our box could not open, for the one that shows instead
    const auto cannot = [](const char* what) {
        std::fprintf(stderr, "tumblebrawl: the box cannot open (%s: %s)\n", what, SDL_GetError());
        return 0;
    };
    // the display first: without it no box of any kind can show
    if (!InitVideoSystem()) return cannot("video");
    const std::string face = ChooseFontFile(false);
    const std::unique_ptr<Font> font = face.empty() ? nullptr : Font::OpenFile(face, kBoxFontHeight);
    if (!font) return cannot("no font");
    const std::vector<std::string> lines = LinesOf(textUtf8);
    int widest = 0;
    for (const std::string& line : lines) widest = std::max(widest, font->MeasureUtf8(line));
    const int width = std::max(kBoxMinWidth, widest + 60);
    const int buttonsTop = kTextTop + static_cast<int>(lines.size()) * kLineHeight + kButtonsBelowText;
    const int height = buttonsTop + kButtonHeight + kBoxBottom;
    SdlPtr<SDL_Window> window(SDL_CreateWindow(captionUtf8.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                               width, height, SDL_WINDOW_SHOWN));
    if (!window) return cannot("window");
    SdlPtr<SDL_Renderer> renderer(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!renderer) return cannot("renderer");
    SDL_RaiseWindow(window.get());
    SDL_Renderer* r = renderer.get();
    std::vector<SdlPtr<SDL_Texture>> text;
    for (const std::string& line : lines) text.push_back(InkTexture(r, *font, line));
    const std::vector<BoxButton> row = ButtonsOf(buttons);
    const int rowWidth = static_cast<int>(row.size()) * (kButtonWidth + kButtonGap) - kButtonGap;
    std::vector<SDL_Rect> places;
    std::vector<SdlPtr<SDL_Texture>> labels;
    for (size_t i = 0; i < row.size(); ++i) {
        places.push_back({width / 2 - rowWidth / 2 + static_cast<int>(i) * (kButtonWidth + kButtonGap), buttonsTop,
                          kButtonWidth, kButtonHeight});
        labels.push_back(InkTexture(r, *font, row[i].label));
    }
    const uint32_t boxId = SDL_GetWindowID(window.get());
    std::vector<SDL_Event> others;  // the game window's, given back when the box closes
    int answer = 0;
    bool draw = true;
    while (!answer) {
        // a quit signal ends the box as its close button would
        if (QuitSignalled()) {
            answer = DefaultAnswer(buttons);
            break;
        }
        if (draw) {
            SDL_SetRenderDrawColor(r, 240, 240, 240, 255);
            SDL_RenderClear(r);
            for (size_t i = 0; i < text.size(); ++i)
                DrawInk(r, text[i].get(), width / 2, kTextTop + static_cast<int>(i) * kLineHeight + kLineHeight / 2);
            for (size_t i = 0; i < row.size(); ++i) {
                SDL_SetRenderDrawColor(r, 225, 225, 225, 255);
                SDL_RenderFillRect(r, &places[i]);
                SDL_SetRenderDrawColor(r, 110, 110, 110, 255);
                SDL_RenderDrawRect(r, &places[i]);
                DrawInk(r, labels[i].get(), places[i].x + kButtonWidth / 2, buttonsTop + kButtonHeight / 2);
            }
            SDL_RenderPresent(r);
            draw = false;
        }
        // Polled, never waited for: SDL's wait wakes itself with an event sent
        // to this window over a second connection, which the X server may take
        // after the window is gone, and Xlib ends the program on that error.
        SDL_Event e;
        if (!SDL_PollEvent(&e)) {
            SDL_Delay(kPollMs);
            continue;
        }
        const uint32_t to = WindowOf(e);
        if (to != 0 && to != boxId) {
            others.push_back(e);
            continue;
        }
        draw = true;
        if (e.type == SDL_KEYDOWN) {
            answer = AnswerForKey(e.key.keysym.sym, buttons);
        } else if (e.type == SDL_MOUSEBUTTONUP && e.button.button == SDL_BUTTON_LEFT) {
            for (size_t i = 0; i < row.size(); ++i)
                if (Inside(places[i], e.button.x, e.button.y)) answer = row[i].answer;
        } else if (e.type == SDL_QUIT || (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE)) {
            answer = DefaultAnswer(buttons);
        }
    }
    // the answering key's release and typed letter, and the quit of a closed
    // last window, are the box's, not the game's
    SDL_FlushEvents(SDL_KEYDOWN, SDL_TEXTINPUT);
    SDL_FlushEvent(SDL_QUIT);
    for (SDL_Event& e : others) SDL_PushEvent(&e);
    return answer;
}

int AskYesNoInWindow(const std::string& textUtf8, const std::string& captionUtf8) {
    return ShowBoxInWindow(textUtf8, captionUtf8, MB_YESNO);
}

int DefaultAnswer(int buttons) {
    buttons &= MB_TYPEMASK;
    if (buttons == MB_YESNO) return IDNO;
    if (buttons == MB_OKCANCEL) return IDCANCEL;
    return IDOK;
}

void SetMessageBoxHook(std::function<int(const MessageBoxCall&)> hook) { Hook() = std::move(hook); }

int SystemMessageBox(const std::string& text, const std::string& caption, int buttons) {
    if (Hook()) return Hook()({text, caption, buttons});
    const bool error = (buttons & MB_ICONMASK) == MB_ICONSTOP;
    buttons &= MB_TYPEMASK;
    std::string t = Cp949ToUtf8(text), c = Cp949ToUtf8(caption);
    const char* driver = SDL_GetCurrentVideoDriver();
    bool canShow = SDL_WasInit(SDL_INIT_VIDEO) ? (driver && std::string(driver) != "dummy")
                                               : (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"));
    const char* env = std::getenv("SDL_VIDEODRIVER");
    if (env && std::string(env) == "dummy") canShow = false;
    if (canShow) {
        // SDL's box answers only Return and Escape (the question's Y and N need
        // a window of our own), and it runs in a process of its own, out of
        // reach of a quit signal: ours is used wherever a font opens
        if (const int answer = ShowBoxInWindow(t, c, buttons)) return answer;
        // SDL's box needs the display as much as ours: where the display did
        // not answer, its forked box would wait for it without end
        canShow = SDL_WasInit(SDL_INIT_VIDEO) != 0;
    }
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
        data.flags = error ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION;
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
        SetUnreachableBoxOpen(true);
        const int shown = SDL_ShowMessageBox(&data, &answer);
        SetUnreachableBoxOpen(false);
        if (shown == 0) return answer < 0 ? DefaultAnswer(buttons) : answer;
    }
    std::fprintf(stderr, "[%s] %s\n", c.c_str(), t.c_str());
    return DefaultAnswer(buttons);
}

}  // namespace plat
