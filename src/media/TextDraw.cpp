/*
 * Draws game text onto the current 16-bit page and works out where lines start and break. Drawing
 * goes through DrawRun16, which takes a rendering from the text cache, made on the first request,
 * and lays it over the page at g_DrawPixels. Colours are no part of a rendering, so one text in
 * several colours shares one entry. The byte-counting layout uses fixed widths instead of asking
 * the font. CreateUiFonts has to run first: without a font DrawRun16 returns E_FAIL and
 * MeasuredTextWidth 0.
 */
#include "media/TextDraw.h"

#include <algorithm>
#include <cstring>
#include <list>
#include <memory>
#include <unordered_map>

#include "core/GameState.h"
#include "core/Singleton.h"
#include "media/Display.h"
#include "media/Draw16.h"
#include "media/LabelLog.h"
#include "media/TextMeasure.h"
#include "platform/TextCodec.h"

UiFont g_Font16 = nullptr;
UiFont g_FontBold16A = nullptr;
UiFont g_FontBold16B = nullptr;
UiFont g_FontBold20 = nullptr;
UiFont g_FontBold16C = nullptr;
UiFont g_FontBold30 = nullptr;
UiFont g_FontBold60 = nullptr;
UiFont g_FontBold10 = nullptr;
UiFont g_Font11 = nullptr;

namespace {

// handle points at the global the callers use, which only borrows the font; the owner is the
// g_OwnedFonts slot with the same index as the entry in kFonts.
struct FontSpec {
    UiFont* handle;
    int height;
    bool bold;
};
const FontSpec kFonts[] = {
    {&g_Font16, 16, false},     {&g_FontBold16A, 16, true}, {&g_FontBold16B, 16, true},
    {&g_FontBold20, 20, true},  {&g_FontBold16C, 16, true}, {&g_FontBold30, 30, true},
    {&g_FontBold60, 60, true},  {&g_FontBold10, 10, true},  {&g_Font11, 11, false},
};
std::unique_ptr<plat::Font> g_OwnedFonts[std::size(kFonts)];

// ---- rendered text, kept as runs of pixels so a warm draw is a few fills ----

// Ink per pixel: 0 none, 1 outline, 2 text. Kept as a dense block with the
// inked extent of every row, so a warm draw is one short select loop per row.
struct Rendered {
    int dx = 0, dy = 0;  // block origin relative to the text's cell corner
    int w = 0, h = 0;
    std::vector<uint8_t> ink;
    std::vector<std::pair<uint16_t, uint16_t>> rows;  // [first, last) inked column per row
    int width = 0;  // of the text itself, outline not counted
};

enum : uint8_t { kStyleOutlined = 1, kStyleUtf16 = 2 };
constexpr size_t kMaxRenderBytes = 1024;

// Least-recently-used cache. The list owns keys and renderings in order of use; the map finds a
// node by a view of the key stored in that node. List nodes stay where they are when spliced or
// when others go, which keeps views and iterators good.
class TextCache {
public:
    static constexpr size_t kMaxEntries = 1024;

    // The reference points into the list and holds until that entry is evicted or the cache is
    // cleared, so callers use it at once.
    const Rendered& Get(UiFont font, std::string_view text, uint8_t style) {
        // a rendering depends on no more than this, so the key keeps no more
        text = text.substr(0, std::min(text.size(), kMaxRenderBytes + 1));
        // The font address and style have fixed sizes and come first, so no separator is needed
        // before the text.
        key_.assign(reinterpret_cast<const char*>(&font), sizeof font);
        key_.push_back(static_cast<char>(style));
        key_.append(text);
        auto it = map_.find(key_);
        if (it != map_.end()) {
            if (it->second != order_.begin()) order_.splice(order_.begin(), order_, it->second);
            return it->second->second;
        }
        Rendered r = Render(font, text, style);
        order_.emplace_front(key_, std::move(r));
        map_.emplace(std::string_view(order_.front().first), order_.begin());
        if (order_.size() > kMaxEntries) {
            // Erase from the map first: its key looks into the string that pop_back destroys.
            map_.erase(std::string_view(order_.back().first));
            order_.pop_back();
        }
        return order_.front().second;
    }

    void Clear() {
        map_.clear();
        order_.clear();
    }
    size_t Size() const { return order_.size(); }

private:
    static Rendered Render(UiFont font, std::string_view text, uint8_t style) {
        Rendered r;
        std::string utf8;
        if (style & kStyleUtf16) {
            std::u16string u(std::min<size_t>(text.size() / 2, kMaxRenderBytes / 2), u'\0');
            // Copied because the view's bytes need not be aligned for char16_t; the test keeps an
            // empty view's null pointer out of memcpy.
            if (!u.empty()) std::memcpy(u.data(), text.data(), u.size() * 2);
            utf8 = plat::Utf16ToUtf8(u);
        } else {
            // nothing past this many bytes can reach an 800-pixel page
            char cut[kMaxRenderBytes + 1];
            utf8 = plat::Cp949ToUtf8(std::string_view(cut, plat::CopyTextBounded(cut, sizeof cut, text)));
        }
        plat::GlyphMask m;
        // On failure the empty rendering is still returned and cached, so the same text draws
        // nothing until its entry goes. The width limit leaves room for the outline in the 16-bit
        // column numbers of rows: 0xFFF0 + 2 still fits.
        if (!font || !font->RenderMask(utf8, m) || m.width > 0xFFF0) return r;
        r.width = m.width;
        const bool outlined = style & kStyleOutlined;
        // the outline reaches one pixel past the glyphs on every side; the
        // text wins where both fall
        const int pad = outlined ? 1 : 0;
        const int w = m.width + 2 * pad, h = m.height + 2 * pad;
        std::vector<uint8_t>& grid = r.ink;
        grid.assign(static_cast<size_t>(w) * h, 0);
        for (int y = 0; y < m.height; ++y)
            for (int x = 0; x < m.width; ++x) {
                if (!m.bits[static_cast<size_t>(y) * m.width + x]) continue;
                const int gx = x + pad, gy = y + pad;
                grid[static_cast<size_t>(gy) * w + gx] = 2;
                // The grid is one pixel larger all round here, so the four neighbours fall inside
                // it: a glyph pixel at (0, 0) lands on (1, 1) and marks (0, 1), (2, 1), (1, 0) and
                // (1, 2).
                if (outlined) {
                    const int nx[4] = {gx - 1, gx + 1, gx, gx};
                    const int ny[4] = {gy, gy, gy - 1, gy + 1};
                    for (int k = 0; k < 4; ++k) {
                        uint8_t& g = grid[static_cast<size_t>(ny[k]) * w + nx[k]];
                        if (g == 0) g = 1;
                    }
                }
            }
        r.dx = r.dy = -pad;
        r.w = w;
        r.h = h;
        r.rows.assign(h, {0, 0});
        for (int y = 0; y < h; ++y) {
            const uint8_t* row = grid.data() + static_cast<size_t>(y) * w;
            int first = 0, last = w;
            while (first < w && !row[first]) ++first;
            while (last > first && !row[last - 1]) --last;
            if (first < last) r.rows[y] = {static_cast<uint16_t>(first), static_cast<uint16_t>(last)};
        }
        return r;
    }

    std::string key_;
    std::list<std::pair<std::string, Rendered>> order_;  // most recent first
    std::unordered_map<std::string_view, std::list<std::pair<std::string, Rendered>>::iterator> map_;
};

TextCache& Cache() {
    static TextCache cache;
    return cache;
}

uint16_t Color16(COLORREF c) { return MakeColor16(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// Draws a cached rendering with its top-left cell corner at (x, y), clipped to the page.
int Composite(int x, int y, const Rendered& r, uint16_t colour, uint16_t outline) {
    uint16_t* page = g_DrawPixels;
    if (!page) return E_FAIL;
    const int pitch = g_PagePitch / 2;
    const int W = g_ScreenWidth, H = g_ScreenHeight;
    const int bx = x + r.dx, by = y + r.dy;
    for (int row = 0; row < r.h; ++row) {
        const int py = by + row;
        if (py < 0 || py >= H) continue;
        // The range is clipped in the block's own columns: with bx = -3 and ink from 0 to 10,
        // drawing starts at column 3, which is page column 0.
        int a = std::max<int>(r.rows[row].first, -bx);
        int b = std::min<int>(r.rows[row].second, W - bx);
        if (a >= b) continue;
        const uint8_t* ink = r.ink.data() + static_cast<size_t>(row) * r.w;
        // index from the row start: a block hanging off the left edge must not
        // form a pointer before the page
        uint16_t* d = page + static_cast<ptrdiff_t>(py) * pitch;
        for (int i = a; i < b; ++i) {
            const uint8_t k = ink[i];
            uint16_t& p = d[bx + i];
            p = k == 2 ? colour : k == 1 ? outline : p;
        }
    }
    return 0;
}

// The ink's box of a text drawn on page 1 (the screen), for the label check.
void NoteLabel(int x, int y, const Rendered& r, std::string_view text, bool utf16) {
    const DrawPage* screen = GetPage(1);
    if (!screen || g_DrawPixels != screen->pixels.get()) return;
    // Starts inside out, so that min and max take the first inked row as it is; a text without ink
    // passes the box on in this state.
    label_log::Box ink{1 << 30, 1 << 30, -(1 << 30), -(1 << 30)};
    for (int row = 0; row < r.h; ++row) {
        if (r.rows[row].first >= r.rows[row].second) continue;
        ink.left = std::min(ink.left, x + r.dx + r.rows[row].first);
        ink.right = std::max(ink.right, x + r.dx + r.rows[row].second);
        ink.top = std::min(ink.top, y + r.dy + row);
        ink.bottom = y + r.dy + row + 1;
    }
    if (!utf16) return label_log::Note(ink, text);
    std::u16string u(text.size() / 2, u'\0');
    if (!u.empty()) std::memcpy(u.data(), text.data(), u.size() * 2);
    label_log::Note(ink, plat::Utf8ToCp949(plat::Utf16ToUtf8(u)));
}

int DrawRun16(int x, int y, UiFont font, std::string_view text, uint16_t colour, bool outlined, uint16_t outline,
              uint8_t extraStyle = 0) {
    if (!font || !g_DrawPixels) return E_FAIL;
    const Rendered& r = Cache().Get(font, text, static_cast<uint8_t>((outlined ? kStyleOutlined : 0) | extraStyle));
    if (label_log::Enabled()) NoteLabel(x, y, r, text, extraStyle & kStyleUtf16);
    return Composite(x, y, r, colour, outline);
}

// One character of the byte-counting layout: two bytes when the first is 0x80
// or above. A lead byte with nothing after it is no character (length 0).
struct Char {
    size_t len;
    int width;
};
// i must lie inside the text. Callers stop at a length of 0, so a lone lead byte at the end is
// dropped and their loops cannot stand still.
Char NextChar(std::string_view t, size_t i) {
    if (static_cast<unsigned char>(t[i]) >= 0x80) return i + 1 < t.size() ? Char{2, 16} : Char{0, 0};
    return Char{1, 6};
}

std::string_view CString(const char* text) { return text ? std::string_view(text) : std::string_view(); }

// Calls each(bytes, layout) for every whole character of the text.
template <class Each>
void ForEachChar(std::string_view t, Each each) {
    for (size_t i = 0; i < t.size();) {
        const Char ch = NextChar(t, i);
        if (ch.len == 0) break;
        each(t.substr(i, ch.len), ch);
        i += ch.len;
    }
}

// A wrapped line shows "%%" as one "%", as it did when each line was its own
// format; the text itself never becomes a format.
std::string CollapsePercentPairs(std::string_view line) {
    // Pairs are taken from the left, so "%%%" gives "%%". A two-byte character is copied whole and
    // its second byte is not tested as a percent sign.
    std::string out;
    out.reserve(line.size());
    for (size_t i = 0; i < line.size(); ++i) {
        out.push_back(line[i]);
        if (plat::IsLeadByte(static_cast<unsigned char>(line[i])) && i + 1 < line.size())
            out.push_back(line[++i]);
        else if (line[i] == '%' && i + 1 < line.size() && line[i + 1] == '%')
            ++i;
    }
    return out;
}

}  // namespace

bool CreateUiFonts() {
    // each weight's face is chosen once, so a bad setting is reported once
    const std::string faces[2] = {plat::ChooseFontFile(false), plat::ChooseFontFile(true)};
    bool ok = true;
    for (size_t i = 0; i < std::size(kFonts); ++i) {
        g_OwnedFonts[i] = plat::Font::OpenFile(faces[kFonts[i].bold ? 1 : 0], kFonts[i].height);
        *kFonts[i].handle = g_OwnedFonts[i].get();
        ok = ok && g_OwnedFonts[i] != nullptr;
    }
    if (!ok) {
        // a game without text cannot be played: say so and end, as a failed page does
        DeleteUiFonts();
        const std::string face(plat::DefaultFontFile(false));
        FatalDisplayError(g_hWnd, plat::Utf8ToCp949("폰트 로딩 실패 !!!").c_str(), face.c_str());
        SetQuitFlag(true);
    }
    return ok;
}

void DeleteUiFonts() {
    // renderings are keyed by font; a new font could reuse an address
    Cache().Clear();
    // The handles are cleared before the fonts go, so none of these globals is left pointing at a
    // freed font.
    for (size_t i = 0; i < std::size(kFonts); ++i) {
        *kFonts[i].handle = nullptr;
        g_OwnedFonts[i].reset();
    }
}

void ClearTextCache() { Cache().Clear(); }
size_t TextCacheSize() { return Cache().Size(); }

// ---- layout ----

int CenteredTextX(int centreX, std::string_view text) {
    // Half of 6 pixels per byte and 4 per space. A two-byte character counts as two bytes, 12
    // pixels, where the wrapping functions give it 16. "AB C" starts at centreX - 3 * 3 - 2 =
    // centreX - 11.
    int nb = 0, b = 0;
    for (char c : text) (c == ' ' ? b : nb)++;
    return centreX - 3 * nb - 2 * b;
}

int RightAlignedTextX(int rightX, std::string_view text) {
    int nb = 0, b = 0;
    for (char c : text) (c == ' ' ? b : nb)++;
    return rightX - (6 * nb + 4 * b);
}

int CenteredFontTextX(int centreX, int w, std::string_view text) {
    int nb = 0, b = 0;
    for (char c : text) (c == ' ' ? b : nb)++;
    // Rounds towards minus infinity, which matters when w - 2 is negative: -1 gives -1, not 0.
    // Each product is halved on its own, so w = 7 with "AB C" gives 10 + 2 = 12, not 13.
    auto floorDiv = [](long long a) { return static_cast<int>(a >= 0 ? a / 2 : -((-a + 1) / 2)); };
    return centreX - floorDiv(static_cast<long long>(w) * nb) - floorDiv(static_cast<long long>(w - 2) * b);
}

COLORREF MoneyColor(int64_t amount) {
    // Tested from the top, so a colour stands for a digit count: 100,000 fails the 999,999 test
    // and passes the 99,999 one. Amounts up to 9,999, negative ones included, are white. Red is
    // the low byte, so 0x0000FF is pure red.
    if (amount > 99'999'999) return 0x0000FF;
    if (amount > 9'999'999) return 0xFFC72F;
    if (amount > 999'999) return 0x00FF48;
    if (amount > 99'999) return 0xFF33E9;
    if (amount > 9'999) return 0x00BAFF;
    return 0xFFFFFF;
}

int MoneyTextX(int x, int64_t amount, bool rightAlign) {
    return rightAlign ? x - 6 * static_cast<int>(std::to_string(amount).size()) : x;
}

WrappedText WrapText(int x0, int width, std::string_view text, int limit) {
    WrappedText out;
    out.lines.emplace_back();
    int x = x0, breaks = 0;
    auto lineBreak = [&]() {
        ++breaks;
        // limit counts lines: the break that reaches it refuses the whole text, so a limit of 3
        // lets two breaks and three lines through. 0 or less means no limit.
        if (limit >= 1 && breaks >= limit) return false;
        if (breaks < kWrapMaxLines) out.lines.emplace_back();
        return true;
    };
    for (size_t i = 0; i < text.size();) {
        const Char ch = NextChar(text, i);
        if (ch.len == 0) break;
        const bool bar = ch.len == 1 && text[i] == '|';
        // Past kWrapMaxLines text is dropped but still measured, so the limit and endX cover the
        // whole text.
        if (!bar && breaks < kWrapMaxLines) out.lines.back().append(text.substr(i, ch.len));
        i += ch.len;
        // The overflowing character has already joined the current line, and its width then opens
        // the count of the next. With width 12, "abcd" gives "abc" and "d": c finds x at 12,
        // breaks, and leaves x at 6. A bar is measured as 6 pixels too, so on a full line it
        // breaks twice.
        if (x + ch.width > x0 + width) {
            if (!lineBreak()) return WrappedText{{}, 0, true};
            x = x0;
        }
        if (bar) {
            if (!lineBreak()) return WrappedText{{}, 0, true};
            x = x0;
        } else {
            x += ch.width;
        }
    }
    out.endX = x;
    return out;
}

// Breaks like WrapText, overflowing character included, but without bars or a limit. Empty text
// gives no lines, where WrapText gives one empty line.
std::vector<std::string> WrapChatText(std::string_view text, int width) {
    std::vector<std::string> lines;
    std::string buf;
    int x = 0;
    for (size_t i = 0; i < text.size();) {
        const Char ch = NextChar(text, i);
        if (ch.len == 0) break;
        buf.append(text.substr(i, ch.len));
        i += ch.len;
        if (x + ch.width > width) {
            lines.push_back(std::move(buf));
            buf.clear();
            x = 0;
        }
        x += ch.width;
    }
    if (!buf.empty()) lines.push_back(std::move(buf));
    return lines;
}

std::vector<std::u16string> WrapChatTextW(std::u16string_view text, int width) {
    std::vector<std::u16string> lines;
    std::u16string buf;
    int w = 0;
    for (char16_t c : text) {
        if (c == 0) break;
        const int cw = g_Font16 ? g_Font16->MeasureUtf8(plat::Utf16ToUtf8(std::u16string_view(&c, 1)))
                                : (c < 0x80 ? 6 : 16);
        // The character is counted before the test, so a line ends once a second one of the same
        // width would not fit: at width 20 with 6-pixel characters, 18 + 6 passes 20 after the
        // third.
        w += cw;
        buf.push_back(c);
        // the character's width counts twice in the test, as it always did
        if (width < w + cw) {
            lines.push_back(std::move(buf));
            buf.clear();
            w = 0;
        }
    }
    if (!buf.empty()) lines.push_back(std::move(buf));
    return lines;
}

// ---- drawing ----

int DrawTextRun(int x, int y, UiFont font, std::string_view text, COLORREF colour, bool outlined, COLORREF outline,
                bool visiblePage) {
    // every page is drawn through the page pointer; the visible page is
    // composed from page 1 at present, so both land there
    (void)visiblePage;
    return DrawRun16(x, y, font, text, Color16(colour), outlined, Color16(outline));
}

int MeasuredTextWidth(UiFont font, std::string_view text, bool outlined) {
    if (!font) return 0;
    // w is the whole block, so an outlined text measures two pixels wider than its plain form; the
    // rendering stays cached for a draw in the same style.
    return Cache().Get(font, text, outlined ? kStyleOutlined : 0).w;
}

int DrawTextPlain(int x, int y, const char* text, COLORREF colour) {
    return DrawTextRun(x, y, g_Font16, CString(text), colour, false);
}

int DrawTextOutlined(int x, int y, const char* text, COLORREF colour, COLORREF outline) {
    return DrawTextRun(x, y, g_Font16, CString(text), colour, true, outline);
}

int DrawTextOutlinedW(int x, int y, const char16_t* text, COLORREF colour, COLORREF outline) {
    std::u16string_view u = text ? std::u16string_view(text) : std::u16string_view();
    std::string_view bytes(reinterpret_cast<const char*>(u.data()), u.size() * 2);
    return DrawRun16(x, y, g_Font16, bytes, Color16(colour), true, Color16(outline), kStyleUtf16);
}

int DrawNumberOutlined(int x, int y, int value, COLORREF colour) {
    return DrawTextRun(x, y, g_Font16, std::to_string(value), colour, true, 0);
}

int DrawNumber(int x, int y, int value, COLORREF colour) {
    return DrawTextRun(x, y, g_Font16, std::to_string(value), colour, false);
}

int DrawMoney(int x, int y, int64_t amount, bool rightAlign) {
    return DrawTextRun(MoneyTextX(x, amount, rightAlign), y, g_Font16, std::to_string(amount), MoneyColor(amount), true,
                       0);
}

namespace {
// A display colour as the font takes it, through the split channels.
COLORREF SplitToColorRef(uint16_t colour) {
    // SplitColor16 leaves its result in shared globals, so the channels are packed here before
    // another colour is split.
    SplitColor16(colour);
    return static_cast<COLORREF>(g_SplitRed | g_SplitGreen << 8 | g_SplitBlue << 16);
}
}  // namespace

int DrawMaskedText(int x, int y, const char* text) {
    std::string stars;
    // A two-byte character shows as one star, not two.
    ForEachChar(CString(text), [&](std::string_view, const Char&) { stars.push_back('*'); });
    return DrawTextRun(x, y, g_Font16, stars, 0xFFFFFF, true, 0);
}

int DrawTextColor16(int x, int y, uint16_t colour, uint16_t outline, bool centre, std::string_view text) {
    if (centre) x -= 3 * static_cast<int>(text.size());
    const COLORREF textRef = SplitToColorRef(colour);
    const COLORREF outlineRef = SplitToColorRef(outline);
    return DrawRun16(x, y, g_Font16, text, Color16(textRef), true, Color16(outlineRef));
}

int DrawTextWrapped(int x, int y, int width, const char* text, int limit) {
    WrappedText w = WrapText(x, width, CString(text), limit);
    if (w.limited) return 0;
    // Collapsing comes after wrapping: both signs of a pair count towards the width, and a pair
    // split between two lines stays two signs.
    for (size_t i = 0; i < w.lines.size(); ++i)
        DrawTextRun(x, y + kWrapLineSpacing * static_cast<int>(i), g_Font16, CollapsePercentPairs(w.lines[i]),
                    0xFFFFFF, true, 0);
    return w.endX;
}

int DrawTextWrappedColor(int x, int y, int width, const char* text, COLORREF colour) {
    WrappedText w = WrapText(x, width, CString(text), 0);
    for (size_t i = 0; i < w.lines.size(); ++i)
        DrawTextRun(x, y + kWrapLineSpacing * static_cast<int>(i), g_Font16, w.lines[i], colour, true, 0);
    return w.endX;
}

// lines must have at least kBoxLinesFilled rows; rows the text does not reach are left as empty
// strings.
int SplitTextIntoBoxLines(int x0, int, int width, COLORREF, const char* text, char (*lines)[kBoxLineSize]) {
    if (!lines) return x0;
    for (int i = 0; i < kBoxLinesFilled; ++i) lines[i][0] = 0;
    std::string_view t = CString(text);
    std::string buf;
    int line = 0, x = x0;
    for (size_t i = 0; i < t.size();) {
        const Char ch = NextChar(t, i);
        if (ch.len == 0) break;
        const bool bar = ch.len == 1 && t[i] == '|';
        if (!bar) buf.append(t.substr(i, ch.len));
        i += ch.len;
        if (x + ch.width > x0 + width || bar) {
            plat::CopyTextBounded(lines[line], kBoxLineSize, buf);
            buf.clear();
            // The index stops at the last row, so each further piece replaces the one stored
            // there.
            if (line < kBoxLinesFilled - 1) ++line;
            x = x0;
        }
        // Reached after a bar as well, so the line after a bar starts counting at x0 + 6, where
        // WrapText starts at x0.
        x += ch.width;
    }
    plat::CopyTextBounded(lines[line], kBoxLineSize, buf);
    return x;
}

// The width is tested before drawing, so the overflowing character moves down to the next line,
// unlike in WrapText. Advances are 6 and 16 whatever font is given.
void DrawTextChars(int x, int y, int width, UiFont font, const char* text) {
    int cx = x;
    ForEachChar(CString(text), [&](std::string_view c, const Char& ch) {
        if (c == "\n") {
            cx = x;
            y += kWrapLineSpacing;
            return;
        }
        if (cx + ch.width > x + width) {
            cx = x;
            y += kWrapLineSpacing;
        }
        DrawTextRun(cx, y, font, c, 0xFFFFFF, true, 0);
        cx += ch.width;
    });
}

void DrawTextCharsSized(int x, int y, int width, UiFont font, const char* text, COLORREF colour, int size) {
    int cx = x;
    ForEachChar(CString(text), [&](std::string_view c, const Char& ch) {
        if (c == "|") {
            cx = x;
            y += size + 4;
            return;
        }
        // size sets the advances and line steps but does not choose the font. Size 11 advances 11
        // for a two-byte character and 5 for a single byte.
        const int advance = ch.len == 2 ? size : size / 2;
        if (cx + advance > x + width) {
            cx = x;
            y += size + 2;
        }
        DrawTextRun(cx, y, font, c, colour, true, 0);
        cx += advance;
    });
}

void TextDrawer::DrawLines(const char* text, int x, int y, uint16_t colourRef, int lh, int fl) {
    std::vector<std::string_view> lines;
    std::string_view t = CString(text);
    size_t start = 0;
    while (start <= t.size()) {
        size_t bar = t.find('|', start);
        if (bar == std::string_view::npos) bar = t.size();
        // Empty pieces are skipped and take no row: "a||b" is two lines.
        if (bar > start) lines.push_back(t.substr(start, bar - start));
        start = bar + 1;
    }
    const int n = static_cast<int>(lines.size());
    // Moves the block up by half or all of its height, counted at lh - 1 per line: three lines at
    // lh 16 go up 45 / 2 = 22 for 0x10 and 45 for 0x20.
    if (fl & 0x10) y -= (lh - 1) * n / 2;
    if (fl & 0x20) y -= (lh - 1) * n;
    const uint16_t c16 = Color16(colourRef);
    for (std::string_view line : lines) {
        int lx = x;
        if ((fl & 2) || (fl & 4)) {
            if (!g_Font16) return;
            // Measured in the plain style that the draw below uses, so both share one cache entry.
            // When both bits are set, 2 wins and the line is centred.
            const int w = Cache().Get(g_Font16, line, 0).width;
            lx = (fl & 2) ? x - w / 2 : x - w;
        }
        DrawRun16(lx, y, g_Font16, line, c16, false, 0);
        y += lh;
    }
}

TextDrawer* GetTextDrawer() { return &Singleton<TextDrawer>::Get(); }
