#include "ui/InputField.h"

#include "platform/Clock.h"
#include "platform/TextCodec.h"
#include "ui/ImeContext.h"
#include "ui/TextInput.h"

namespace {

CaretBlink g_FieldBlink;
CaretBlink g_PlainFieldBlink;
CaretBlink g_WrappedFieldBlink;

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

void DrawInputField(int x, int y, int limit, COLORREF colour) {
    DrawTextOutlined(x, y, InputFieldText(g_FieldBlink, limit).c_str(), colour, 0);
}

void DrawInputFieldPlain(int x, int y, int limit) {
    DrawTextPlain(x, y, InputFieldText(g_PlainFieldBlink, limit).c_str(), 0);
}

void DrawInputFieldWrapped(int x, int y, int limit, int width) {
    DrawTextWrapped(x, y, width, InputFieldText(g_WrappedFieldBlink, limit).c_str(), 0);
}
