#include "platform/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>

#include "platform/Settings.h"

namespace plat {

std::string_view DefaultFontFile(bool bold) {
    return bold ? "/usr/share/fonts/truetype/nanum/NanumGothicBold.ttf"
                : "/usr/share/fonts/truetype/nanum/NanumGothic.ttf";
}

namespace {

// Whether the face has ink for the text, at the size it is set to.
bool DrawsText(TTF_Font* f, const char* utf8) {
    SDL_Color white{255, 255, 255, 255};
    SDL_Surface* s = TTF_RenderUTF8_Solid(f, utf8, white);
    if (!s) return false;
    bool ink = false;
    if (s->format->BytesPerPixel == 1 && SDL_LockSurface(s) == 0) {
        const auto* px = static_cast<const uint8_t*>(s->pixels);
        for (int y = 0; y < s->h && !ink; ++y)
            for (int x = 0; x < s->w && !ink; ++x) ink = px[static_cast<size_t>(y) * s->pitch + x] != 0;
        SDL_UnlockSurface(s);
    }
    SDL_FreeSurface(s);
    return ink;
}

// Whether the face file opens and draws both scripts the game writes in (a face
// without those glyphs would turn every text invisible), and why not.
bool FaceOpens(const std::string& path, std::string& why) {
    if (TTF_Init() != 0) {
        why = TTF_GetError();
        return false;
    }
    TTF_Font* f = TTF_OpenFont(path.c_str(), 16);
    if (!f) {
        why = TTF_GetError();
    } else {
        const struct {
            uint32_t code;
            const char* utf8;
            const char* script;
        } probes[] = {{'A', "A", "Latin"}, {0xAC00, "\xEA\xB0\x80", "Korean"}};  // U+AC00
        for (const auto& p : probes) {
            if (!TTF_GlyphIsProvided32(f, p.code) || !DrawsText(f, p.utf8)) {
                why = std::string("draws no ") + p.script + " text";
                TTF_CloseFont(f);
                f = nullptr;
                break;
            }
        }
        if (f) TTF_CloseFont(f);
    }
    TTF_Quit();
    return f != nullptr;
}

// Every font opened chooses its face again: a reason is said once while it
// holds, not once a font. An empty line: the setting is good again.
void SayOnce(bool bold, const std::string& line) {
    static std::mutex guard;
    static std::string said[2];
    std::lock_guard<std::mutex> lock(guard);
    if (said[bold ? 1 : 0] == line) return;
    said[bold ? 1 : 0] = line;
    std::fputs(line.c_str(), stderr);
}

}  // namespace

std::string ChooseFontFile(bool bold) {
    const char* setting = bold ? "FontFileBold" : "FontFile";
    const std::string configured = GetPathSetting(setting, DefaultFontFile(bold));
    std::string why;
    if (configured.empty()) {
        why = "is empty";
    } else if (FaceOpens(configured, why)) {
        SayOnce(bold, "");
        return configured;
    } else {
        why = "\"" + configured + "\" cannot be used (" + why + ")";
    }
    // the built-in faces, this weight first; any face beats no text at all
    for (bool weight : {bold, !bold}) {
        const std::string fallback(DefaultFontFile(weight));
        if (fallback == configured) continue;
        std::string whyNot;
        if (FaceOpens(fallback, whyNot)) {
            SayOnce(bold, "tumblebrawl: " + std::string(setting) + " " + why + "; using " + fallback + "\n");
            return fallback;
        }
    }
    SayOnce(bold, "tumblebrawl: " + std::string(setting) + " " + why + ", and no built-in font opens\n");
    return {};
}

std::unique_ptr<Font> Font::Open(int cellHeight, bool bold) {
    if (cellHeight < 4 || cellHeight > 200) return nullptr;
    return OpenFile(ChooseFontFile(bold), cellHeight);
}

std::unique_ptr<Font> Font::OpenFile(const std::string& diskPath, int cellHeight) {
    if (cellHeight < 4 || cellHeight > 200 || diskPath.empty()) return nullptr;
    if (TTF_Init() != 0) return nullptr;  // counted; the destructor releases it
    TTF_Font* f = TTF_OpenFont(diskPath.c_str(), cellHeight);
    if (!f) {
        TTF_Quit();
        return nullptr;
    }
    // The old fonts were asked for by cell height; point sizes measure the em,
    // which is smaller than the cell, so step down until the cell fits.
    int size = cellHeight;
    const int measured = TTF_FontHeight(f);
    if (measured > cellHeight) {
        size = cellHeight * cellHeight / measured + 1;
        TTF_SetFontSize(f, size);
    }
    while (size > 1 && TTF_FontHeight(f) > cellHeight) {
        --size;
        if (TTF_SetFontSize(f, size) != 0) break;
    }
    // the estimate may have undershot
    while (size < cellHeight && TTF_SetFontSize(f, size + 1) == 0 && TTF_FontHeight(f) <= cellHeight) ++size;
    TTF_SetFontSize(f, size);
    TTF_SetFontHinting(f, TTF_HINTING_MONO);
    TTF_SetFontKerning(f, 0);
    std::unique_ptr<Font> font(new Font());
    font->face_ = f;
    // A face of fixed sizes keeps its own cell whatever was asked: report that
    // one, so layout makes room for the ink that is really drawn.
    font->cellHeight_ = std::max(cellHeight, TTF_FontHeight(f));
    return font;
}

Font::~Font() {
    if (face_) {
        TTF_CloseFont(static_cast<TTF_Font*>(face_));
        TTF_Quit();
    }
}

bool Font::RenderMask(std::string_view utf8, GlyphMask& out) const {
    out.width = out.height = 0;
    out.bits.clear();
    if (!face_ || utf8.empty()) return false;
    std::string text(utf8);
    text.resize(std::strlen(text.c_str()));  // SDL_ttf stops at a zero byte anyway
    if (text.empty()) return false;
    SDL_Color white{255, 255, 255, 255};
    SDL_Surface* s = TTF_RenderUTF8_Solid(static_cast<TTF_Font*>(face_), text.c_str(), white);
    if (!s) return false;
    bool ok = false;
    if (s->format->BytesPerPixel == 1 && s->w > 0 && s->h > 0 && SDL_LockSurface(s) == 0) {
        out.width = s->w;
        out.height = s->h;
        out.bits.assign(static_cast<size_t>(s->w) * s->h, 0);
        const auto* src = static_cast<const uint8_t*>(s->pixels);
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x)
                out.bits[static_cast<size_t>(y) * s->w + x] = src[static_cast<size_t>(y) * s->pitch + x] != 0;
        SDL_UnlockSurface(s);
        ok = true;
    }
    SDL_FreeSurface(s);
    return ok;
}

int Font::MeasureUtf8(std::string_view utf8) const {
    if (!face_ || utf8.empty()) return 0;
    std::string text(utf8);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(static_cast<TTF_Font*>(face_), text.c_str(), &w, &h) != 0) return 0;
    return w;
}

}  // namespace plat
