// Text on the drawing page. Text is CP949 bytes; it becomes UTF-8 only on its
// way into the font. Layout never measures glyphs: it counts 6 pixels for a
// single byte and 16 for a double-byte character (centring: 6 per non-blank
// byte, 4 per blank), so screens line up the same whatever face is installed.
//
// Formatted drawers take a program-written format (printf directives or
// numbered %1% placeholders, through Boost.Format) and draw at most 127 bytes
// of the result. Text that comes from players, servers or data files is passed
// as an argument or to the unformatted drawers, never as the format.
#pragma once
#include <boost/format.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Font.h"
#include "platform/TextCodec.h"

using COLORREF = uint32_t;  // 0x00BBGGRR
inline constexpr COLORREF kWhite = 0x00FFFFFF, kBlack = 0, kGreen = 0x0000FF00;
using UiFont = plat::Font*;

extern UiFont g_Font16;  // the default text font
extern UiFont g_FontBold16A;
extern UiFont g_FontBold16B;
extern UiFont g_FontBold20;
extern UiFont g_FontBold16C;
extern UiFont g_FontBold30;
extern UiFont g_FontBold60;
extern UiFont g_FontBold10;
extern UiFont g_Font11;

// Opens the nine fonts from the configured faces (a face that cannot be
// opened gives way to the built-in one). False when no face opens at all: the
// game's fatal box is shown and the quit flag set.
bool CreateUiFonts();
void DeleteUiFonts();

inline constexpr int kTextBufferSize = 128;  // formatted texts keep at most 127 bytes
inline constexpr int kWrapLineSpacing = 14;
inline constexpr int kWrapMaxLines = 50;
inline constexpr int kBoxLineSize = 256;
inline constexpr int kBoxLinesFilled = 5;

// Formats into a text of at most 127 bytes, cut on a character boundary. A
// broken format or a wrong argument count never throws: what can be formatted is.
template <class... Args>
std::string FormatText(std::string_view format, const Args&... args);

// ---- layout (no pixels) ----
int CenteredTextX(int centreX, std::string_view text);                  // centre - 3 x non-blank - 2 x blank
int RightAlignedTextX(int rightX, std::string_view text);               // right - (6 x non-blank + 4 x blank)
int CenteredFontTextX(int centreX, int charWidth, std::string_view text);
COLORREF MoneyColor(int64_t amount);
int MoneyTextX(int x, int64_t amount, bool rightAlign);

struct WrappedText {
    std::vector<std::string> lines;  // at most kWrapMaxLines; text past the last slot is dropped
    int endX = 0;                     // x after the last character
    bool limited = false;             // the line limit stopped it
};
// Wrapping of the wrapped drawers: a character that crosses the width stays on
// the line it ends, "|" breaks without being kept; limit >= 1 allows that many lines.
WrappedText WrapText(int x0, int width, std::string_view text, int limit);
// Wrapping of chat texts ("|" is an ordinary character); lines never empty.
std::vector<std::string> WrapChatText(std::string_view text, int width);
// The UTF-16 chat wrapping, each character measured in the default font.
std::vector<std::u16string> WrapChatTextW(std::u16string_view text, int width);

// ---- the outlined family: 0 when drawn, E_FAIL without a page or font ----
int DrawTextPlain(int x, int y, const char* text, COLORREF colour);
int DrawTextOutlined(int x, int y, const char* text, COLORREF colour, COLORREF outline);
int DrawTextOutlinedW(int x, int y, const char16_t* text, COLORREF colour, COLORREF outline);
int DrawNumberOutlined(int x, int y, int value, COLORREF colour);
int DrawNumber(int x, int y, int value, COLORREF colour);
int DrawMoney(int x, int y, int64_t amount, bool rightAlign);
// One "*" for each character, white outlined black.
int DrawMaskedText(int x, int y, const char* text);
// The common core: any font, optional outline, onto page 1 (or the visible page).
int DrawTextRun(int x, int y, UiFont font, std::string_view text, COLORREF colour, bool outlined,
                COLORREF outline = 0, bool visiblePage = false);

template <class... A> int DrawTextF(int x, int y, std::string_view fmt, const A&... a) {
    return DrawTextRun(x, y, g_Font16, FormatText(fmt, a...), 0xFFFFFF, true);
}
template <class... A> int DrawTextPlainF(int x, int y, std::string_view fmt, const A&... a) {
    return DrawTextRun(x, y, g_Font16, FormatText(fmt, a...), 0xFFFFFF, false);
}
template <class... A> int DrawTextColorF(int x, int y, COLORREF colour, std::string_view fmt, const A&... a) {
    return DrawTextRun(x, y, g_Font16, FormatText(fmt, a...), colour, true);
}
// Colours in the display's 16-bit format; centred: x - 3 x length.
int DrawTextColor16(int x, int y, uint16_t colour, uint16_t outline, bool centre, std::string_view text);
template <class... A>
int DrawTextColor16F(int x, int y, uint16_t colour, uint16_t outline, bool centre, std::string_view fmt, const A&... a) {
    return DrawTextColor16(x, y, colour, outline, centre, FormatText(fmt, a...));
}
template <class... A> int DrawTextCenteredF(int cx, int y, std::string_view fmt, const A&... a) {
    std::string t = FormatText(fmt, a...);
    return DrawTextRun(CenteredTextX(cx, t), y, g_Font16, t, 0xFFFFFF, true);
}
template <class... A> int DrawTextCenteredColorF(int cx, int y, COLORREF colour, std::string_view fmt, const A&... a) {
    std::string t = FormatText(fmt, a...);
    return DrawTextRun(CenteredTextX(cx, t), y, g_Font16, t, colour, true);
}
template <class... A> int DrawTextCenteredPlainF(int cx, int y, COLORREF colour, std::string_view fmt, const A&... a) {
    std::string t = FormatText(fmt, a...);
    return DrawTextRun(cx - 3 * static_cast<int>(t.size()), y, g_Font16, t, colour, false);
}
template <class... A> int DrawTextRightColorF(int rx, int y, COLORREF colour, std::string_view fmt, const A&... a) {
    std::string t = FormatText(fmt, a...);
    return DrawTextRun(RightAlignedTextX(rx, t), y, g_Font16, t, colour, true);
}
template <class... A> int DrawTextFontF(int x, int y, COLORREF colour, UiFont font, std::string_view fmt, const A&... a) {
    return DrawTextRun(x, y, font, FormatText(fmt, a...), colour, true);
}
template <class... A>
int DrawTextCenteredFontF(int cx, int y, UiFont font, int charWidth, std::string_view fmt, const A&... a) {
    std::string t = FormatText(fmt, a...);
    return DrawTextRun(CenteredFontTextX(cx, charWidth, t), y, font, t, 0xFFFFFF, true);
}
template <class... A>
int DrawTextCenteredFontColorF(int cx, int y, UiFont font, int charWidth, COLORREF colour, std::string_view fmt,
                               const A&... a) {
    std::string t = FormatText(fmt, a...);
    return DrawTextRun(CenteredFontTextX(cx, charWidth, t), y, font, t, colour, true);
}
template <class... A> int DrawTextBigCenteredF(int cx, int y, std::string_view fmt, const A&... a) {
    std::string t = FormatText(fmt, a...);
    return DrawTextRun(cx - 5 * static_cast<int>(t.size()), y, g_FontBold20, t, 0xFFFFFF, true);
}
template <class... A> int DrawTextBoldF(int x, int y, std::string_view fmt, const A&... a) {
    return DrawTextRun(x, y, g_FontBold16B, FormatText(fmt, a...), 0xFFFFFF, true);
}
template <class... A> int DrawTextBoldVisibleF(int x, int y, std::string_view fmt, const A&... a) {
    return DrawTextRun(x, y, g_FontBold16B, FormatText(fmt, a...), 0xFFFFFF, true, 0, true);
}
template <class... A> int DrawTextSmallF(int x, int y, std::string_view fmt, const A&... a) {
    return DrawTextRun(x, y, g_FontBold10, FormatText(fmt, a...), 0xFFFFFF, false);
}

// ---- wrapping drawers ----
// Lines 14 pixels apart, white outlined black, drawn as they are except that
// DrawTextWrapped shows "%%" as one "%". Returns the x after the last
// character, or 0 (and draws nothing) when the limit stops it.
int DrawTextWrapped(int x, int y, int width, const char* text, int limit);
int DrawTextWrappedColor(int x, int y, int width, const char* text, COLORREF colour);
// Clears and fills the first five of the message box's lines; a text needing
// more lines ends in the fifth. Returns the final x.
int SplitTextIntoBoxLines(int x, int y, int width, COLORREF colour, const char* text, char (*lines)[kBoxLineSize]);
// One character at a time, white outlined black: 16 or 6 pixels a character,
// a new line 14 pixels lower past the width or at a line feed.
void DrawTextChars(int x, int y, int width, UiFont font, const char* text);
// The same in a colour with size s: a double-byte character advances s, any
// other s / 2; past the width the next line is s + 2 lower, and "|" (not
// drawn) starts one s + 4 lower.
void DrawTextCharsSized(int x, int y, int width, UiFont font, const char* text, COLORREF colour, int size);

// Lines split at "|" drawn in g_Font16: flag 0x10 centres them vertically,
// 0x20 puts them above y; flag 2 centres each line on x, flag 4 right-aligns it.
class TextDrawer {
public:
    virtual ~TextDrawer() = default;
    void DrawLines(const char* text, int x, int y, uint16_t colour, int lineHeight, int flags);
    void Draw(const char* text, int x, int y) { DrawLines(text, x, y, colour, lineHeight, flags); }
    uint16_t colour;  // used as a COLORREF: red in the low byte, green in the high byte
    int32_t flags;
    int32_t lineHeight;
};
TextDrawer* GetTextDrawer();

// Drops every cached rendering, and counts them: the tests' reset point and
// probe of the cache.
void ClearTextCache();
size_t TextCacheSize();

template <class... Args>
std::string FormatText(std::string_view format, const Args&... args) {
    std::string out;
    try {
        boost::format f;
        f.exceptions(boost::io::no_error_bits);
        f.parse(std::string(format));
        (void)(f % ... % args);
        out = f.str();
    } catch (...) {
        out.assign(format);
    }
    // keep what fits the 128-byte buffer, whole characters only
    char buf[kTextBufferSize];
    size_t n = plat::CopyTextBounded(buf, sizeof buf, out);
    return std::string(buf, n);
}
