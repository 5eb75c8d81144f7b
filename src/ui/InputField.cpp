/*
 * Builds the line a text field shows from the typed text, the composition and a caret, and hands
 * it to one of the text drawing calls. Each draw function goes through a text function to
 * FieldCaret, which also sets the length limit, and ends with DrawImeOverlay. The blink state
 * belongs to the draw function and not to the field, so two fields drawn by the same function
 * share one phase.
 */
#include "ui/InputField.h"

#include <cstring>

#include "core/Game.h"
#include "core/GameState.h"
#include "media/Draw16.h"
#include "media/Display.h"
#include "platform/Clock.h"
#include "platform/Font.h"
#include "platform/TextCodec.h"
#include "ui/ImeContext.h"
#include "ui/TextInput.h"

namespace {

CaretBlink g_FieldBlink;
CaretBlink g_PlainFieldBlink;
CaretBlink g_WrappedFieldBlink;
CaretBlink g_WideFieldBlink;
CaretBlink g_PasswordFieldBlink;

// Kept in CP949 because it is appended to typed text in that code page; converted once, on the
// first call.
const std::string& KoreanCaret() {
    static const std::string caret = plat::Utf8ToCp949("┃");
    return caret;
}

// Sets the limit and gives the caret of this blink: a blank while hidden, the
// glyph of the character set while shown. The password field shows the bar
// for Simplified Chinese as well.
std::string FieldCaret(CaretBlink& blink, int limit, bool barForGb) {
    SetTextLengthLimit(limit);
    const uint32_t now = timeGetTime();
    if (!blink.started) {
        blink.start = now;
        blink.started = true;
    }
    // Unsigned subtraction stays right when the millisecond clock wraps past zero. With a start of
    // 1000 the caret is blank up to 1299 and shown from 1300.
    const uint32_t elapsed = now - blink.start;
    const int charset = ImeContext::GetCharset();
    std::string caret;
    if (elapsed < 300)
        caret = " ";
    else if (charset == kHangulCharset)
        caret = KoreanCaret();
    else if (charset == kChineseBig5Charset || (barForGb && charset == kChineseGbCharset))
        caret = "|";
    // The new cycle starts at the present time, not at start + 600, so a late frame stretches the
    // cycle: a call at 750 ms still shows the caret and begins the next blank half there.
    if (elapsed > 599) blink.start = now;
    return caret;
}

}  // namespace

std::string InputFieldText(CaretBlink& blink, int limit) {
    const std::string caret = FieldCaret(blink, limit, false);
    return std::string(TypedText()) + CompositionText() + caret;
}

std::string PasswordFieldText(CaretBlink& blink, int limit) {
    const std::string caret = FieldCaret(blink, limit, true);
    const size_t shown = std::strlen(TypedText()) + std::strlen(CompositionText());
    return std::string(shown, '*') + caret;
}

// Converts the finished line, caret included, so no part may be in another encoding before this
// point.
std::u16string InputFieldTextW(CaretBlink& blink, int limit) { return plat::Cp949ToUtf16(InputFieldText(blink, limit)); }

void DrawInputField(int x, int y, int limit, COLORREF colour) {
    DrawTextOutlined(x, y, InputFieldText(g_FieldBlink, limit).c_str(), colour, 0);
    DrawImeOverlay(x, y);
}

void DrawInputFieldPlain(int x, int y, int limit) {
    DrawTextPlain(x, y, InputFieldText(g_PlainFieldBlink, limit).c_str(), 0);
    DrawImeOverlay(x, y);
}

void DrawInputFieldWrapped(int x, int y, int limit, int width) {
    DrawTextWrapped(x, y, width, InputFieldText(g_WrappedFieldBlink, limit).c_str(), 0);
    DrawImeOverlay(x, y);
}

void DrawPasswordField(int x, int y, int limit) {
    DrawTextPlain(x, y, PasswordFieldText(g_PasswordFieldBlink, limit).c_str(), 0xFFFFFF);
    DrawImeOverlay(x, y);
}

void DrawInputFieldW(int x, int y, int limit, COLORREF colour) {
    DrawTextOutlinedW(x, y, InputFieldTextW(g_WideFieldBlink, limit).c_str(), colour, 0);
    DrawImeOverlay(x, y);
}

void DrawImeOverlay(int, int) {
    if (ImeContext::GetCharset() != kChineseBig5Charset) return;
    if (!g_pGame || !g_pGame->inputDisabled || !g_Font16) return;
    const std::string indicator = plat::Utf16ToUtf8(ImeContext::GetIndicator());
    // The width is measured on the same text that is drawn below, so the box fits it; 16 pixels
    // fill columns 0 to 15.
    const int width = g_Font16->MeasureUtf8(indicator);
    // an opaque background, as GDI draws text in that mode
    FillBox(kImeIndicatorX, kImeIndicatorY, kImeIndicatorX + width - 1, kImeIndicatorY + g_Font16->CellHeight() - 1,
            MakeColor16(kImeIndicatorGrey, kImeIndicatorGrey, kImeIndicatorGrey));
    DrawTextOutlinedW(kImeIndicatorX, kImeIndicatorY, ImeContext::GetIndicator().c_str(), 0, 0);
}
