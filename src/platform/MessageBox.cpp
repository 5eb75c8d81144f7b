#include "platform/MessageBox.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "platform/Font.h"
#include "platform/TextCodec.h"
#include "platform/WinTypes.h"
#include "platform/Window.h"

namespace plat {
namespace {
std::function<int(const MessageBoxCall&)>& Hook() {
    static std::function<int(const MessageBoxCall&)> h;
    return h;
}

constexpr int kQuestionMinWidth = 320, kQuestionHeight = 130, kQuestionFontHeight = 16;
constexpr int kButtonWidth = 90, kButtonHeight = 28, kButtonGap = 20, kButtonsTop = 82;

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

int AnswerForKey(SDL_Keycode key) {
    switch (key) {
    case SDLK_y:
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return IDYES;
    case SDLK_n:
    case SDLK_ESCAPE: return IDNO;
    default: return 0;
    }
}

}  // namespace

int AskYesNoInWindow(const std::string& textUtf8, const std::string& captionUtf8) {
    const std::string face = ChooseFontFile(false);
    const std::unique_ptr<Font> font = face.empty() ? nullptr : Font::OpenFile(face, kQuestionFontHeight);
    if (!font || !InitVideoSystem()) return 0;
    const int width = std::max(kQuestionMinWidth, font->MeasureUtf8(textUtf8) + 60);
    SdlPtr<SDL_Window> window(SDL_CreateWindow(captionUtf8.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                               width, kQuestionHeight, SDL_WINDOW_SHOWN));
    if (!window) return 0;
    SdlPtr<SDL_Renderer> renderer(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!renderer) return 0;
    SDL_RaiseWindow(window.get());
    SDL_Renderer* r = renderer.get();
    const SdlPtr<SDL_Texture> question = InkTexture(r, *font, textUtf8);
    const SdlPtr<SDL_Texture> yes = InkTexture(r, *font, "Yes (Y)");
    const SdlPtr<SDL_Texture> no = InkTexture(r, *font, "No (N)");
    const SDL_Rect yesButton = {width / 2 - kButtonGap / 2 - kButtonWidth, kButtonsTop, kButtonWidth, kButtonHeight};
    const SDL_Rect noButton = {width / 2 + kButtonGap / 2, kButtonsTop, kButtonWidth, kButtonHeight};
    int answer = 0;
    while (!answer) {
        SDL_SetRenderDrawColor(r, 240, 240, 240, 255);
        SDL_RenderClear(r);
        DrawInk(r, question.get(), width / 2, 40);
        for (const SDL_Rect* button : {&yesButton, &noButton}) {
            SDL_SetRenderDrawColor(r, 225, 225, 225, 255);
            SDL_RenderFillRect(r, button);
            SDL_SetRenderDrawColor(r, 110, 110, 110, 255);
            SDL_RenderDrawRect(r, button);
        }
        DrawInk(r, yes.get(), yesButton.x + kButtonWidth / 2, kButtonsTop + kButtonHeight / 2);
        DrawInk(r, no.get(), noButton.x + kButtonWidth / 2, kButtonsTop + kButtonHeight / 2);
        SDL_RenderPresent(r);
        SDL_Event e;
        if (SDL_WaitEventTimeout(&e, 100) != 1) continue;
        if (e.type == SDL_KEYDOWN) answer = AnswerForKey(e.key.keysym.sym);
        else if (e.type == SDL_MOUSEBUTTONUP && e.button.button == SDL_BUTTON_LEFT)
            answer = Inside(yesButton, e.button.x, e.button.y) ? IDYES : Inside(noButton, e.button.x, e.button.y) ? IDNO : 0;
        else if (e.type == SDL_QUIT || (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE))
            answer = IDNO;
    }
    // the answering key's release and typed letter, and the quit of a closed
    // last window, are the box's, not the game's
    SDL_FlushEvents(SDL_KEYDOWN, SDL_TEXTINPUT);
    SDL_FlushEvent(SDL_QUIT);
    return answer;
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
    if (canShow && buttons == MB_YESNO) {
        // SDL's box answers only Return and Escape: the question's Y and N need a window of our own
        if (const int answer = AskYesNoInWindow(t, c)) return answer;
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
        if (SDL_ShowMessageBox(&data, &answer) == 0) return answer < 0 ? DefaultAnswer(buttons) : answer;
    }
    std::fprintf(stderr, "[%s] %s\n", c.c_str(), t.c_str());
    return DefaultAnswer(buttons);
}

}  // namespace plat
