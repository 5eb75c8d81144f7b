/*
 * Turns character and composition messages into the typed line and the pending composition, two
 * zero-terminated buffers in CP949. HandleTextInputMessage sorts the messages, and OnChar and
 * OnComposition add finished text through AppendText, which keeps to the limit. That limit starts
 * at 0, so nothing can be typed until SetTextLengthLimit has been called.
 */
#include "ui/TextInput.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "platform/TextCodec.h"
#include "platform/TypedText.h"
#include "platform/Window.h"
#include "ui/ImeContext.h"

namespace {

char g_TypedText[kTypedTextSize];
char g_Composition[kCompositionSize];
int g_TextLengthLimit = 0;
std::string g_EditCopy;

// Appends the whole characters of text that keep the line within the limit
// and the buffer.
void AppendText(std::string_view text) {
    // A negative limit leaves no room, and a large one is held to the buffer size less the closing
    // zero.
    const size_t room = static_cast<size_t>(std::clamp(g_TextLengthLimit, 0, static_cast<int>(kTypedTextSize) - 1));
    size_t len = std::strlen(g_TypedText);
    for (size_t i = 0; i < text.size();) {
        const bool lead = plat::IsLeadByte(static_cast<unsigned char>(text[i]));
        const size_t step = lead ? 2 : 1;
        // A double-byte character is taken whole or not at all: with 4 bytes typed and a limit of
        // 5 it is refused, and the rest of the text with it.
        if (text[i] == 0 || (lead && i + 1 >= text.size()) || len + step > room) break;
        std::memcpy(g_TypedText + len, text.data() + i, step);
        len += step;
        i += step;
    }
    g_TypedText[len] = 0;
}

// The start of the last character, found from the front: a trail byte of
// CP949 may lie below 0x80, so the last byte alone cannot tell.
size_t LastCharStart(std::string_view text) {
    size_t start = 0;
    for (size_t i = 0; i < text.size();) {
        start = i;
        // For one ASCII letter followed by a double-byte character the starts are 0 and 1, so
        // backspace cuts at 1 and removes both bytes.
        i += plat::IsLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
    }
    return start;
}

void OnChar(WPARAM code) {
    switch (code) {
    // Enter, Tab and Escape also arrive as characters and must not end up in the line.
    case 13: case 9: case 27: case 28:
        return;
    case 8: {
        const size_t len = std::strlen(g_TypedText);
        if (len) g_TypedText[LastCharStart(std::string_view(g_TypedText, len))] = 0;
        g_Composition[0] = 0;
        return;
    }
    default:
        // double-byte characters come as result strings, never half at a time
        if (code == 0 || code >= 0x80) return;
        const char c = static_cast<char>(code);
        AppendText(std::string_view(&c, 1));
        return;
    }
}

void OnComposition(WPARAM key, LPARAM which) {
    // Finished text moves into the typed line and the composition is emptied, or the field would
    // show it twice. If both flags are set, the result alone is used.
    if (which & plat::GCS_RESULTSTR) {
        char result[kCompositionSize];
        plat::CopyTextBounded(result, sizeof result, plat::CompositionString(key));
        AppendText(result);
        g_Composition[0] = 0;
    } else if (which & plat::GCS_COMPSTR) {
        plat::CopyTextBounded(g_Composition, sizeof g_Composition, plat::CompositionString(key));
    }
}

}  // namespace

// Gives 0 for a message it has used and 1 for any other, which TakeTextInputMessage turns into
// true and false.
int HandleTextInputMessage(HWND, uint32_t message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CHAR:
        OnChar(wParam);
        return 0;
    case plat::WM_IME_COMPOSITION:
        OnComposition(wParam, lParam);
        return 0;
    default:
        return 1;
    }
}

const char* TypedText() { return g_TypedText; }
const char* CompositionText() { return g_Composition; }
// A lower limit does not shorten text already typed; it only stops more from being added.
void SetTextLengthLimit(int limit) { g_TextLengthLimit = limit; }
std::string& EditCopy() { return g_EditCopy; }

// Bounded by the buffer and not by the length limit. The edit copy is taken from the buffer, so it
// holds the text as cut.
void SetTypedText(std::string_view text) {
    plat::CopyTextBounded(g_TypedText, sizeof g_TypedText, text);
    g_EditCopy = g_TypedText;
}

void ClearTextInput() {
    g_EditCopy.clear();
    g_TypedText[0] = 0;
}

void InstallTextInput() {
    ImeContext::Init(kKoreanLanguageId);
}

bool TakeTextInputMessage(uint32_t message, WPARAM wParam, LPARAM lParam) {
    return HandleTextInputMessage(nullptr, message, wParam, lParam) == 0;
}
