#include "ui/InputField.h"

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

const std::string& KoreanCaret() {
    static const std::string caret = plat::Utf8ToCp949("┃");
    return caret;
}

}  // namespace

std::string InputFieldText(CaretBlink& blink, int limit) {
    SetTextLengthLimit(limit);
    const uint32_t now = timeGetTime();
    if (!blink.started) {
        blink.start = now;
        blink.started = true;
    }
    std::string text = std::string(TypedText()) + CompositionText();
    const uint32_t elapsed = now - blink.start;
    if (elapsed < 300) {
        text += ' ';
    } else if (ImeContext::GetCharset() == kHangulCharset) {
        text += KoreanCaret();
    } else if (ImeContext::GetCharset() == kChineseBig5Charset) {
        text += '|';
    }
    if (elapsed > 599) blink.start = now;
    return text;
}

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

void DrawInputFieldW(int x, int y, int limit, COLORREF colour) {
    DrawTextOutlinedW(x, y, InputFieldTextW(g_WideFieldBlink, limit).c_str(), colour, 0);
    DrawImeOverlay(x, y);
}

void DrawImeOverlay(int, int) {
    if (ImeContext::GetCharset() != kChineseBig5Charset) return;
    if (!g_pGame || !g_pGame->inputDisabled || !g_Font16) return;
    const std::string indicator = plat::Utf16ToUtf8(ImeContext::GetIndicator());
    const int width = g_Font16->MeasureUtf8(indicator);
    // an opaque background, as GDI draws text in that mode
    FillBox(kImeIndicatorX, kImeIndicatorY, kImeIndicatorX + width - 1, kImeIndicatorY + g_Font16->CellHeight() - 1,
            MakeColor16(kImeIndicatorGrey, kImeIndicatorGrey, kImeIndicatorGrey));
    DrawTextOutlinedW(kImeIndicatorX, kImeIndicatorY, ImeContext::GetIndicator().c_str(), 0, 0);
}
