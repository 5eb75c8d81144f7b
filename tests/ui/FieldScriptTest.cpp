#include <gtest/gtest.h>

#include <vector>

#include "media/Display.h"
#include "media/TextDraw.h"
#include "platform/EventScript.h"
#include "platform/TextCodec.h"
#include "platform/TypedText.h"
#include "platform/Window.h"
#include "support/ManualClock.h"
#include "ui/ImeContext.h"
#include "ui/InputField.h"
#include "ui/TextInput.h"

namespace {

std::vector<uint16_t> PagePixels() { return std::vector<uint16_t>(g_DrawPixels, g_DrawPixels + 800 * 600); }

// Korean text typed as text events reaches a field that a screen draws every
// frame: the input script plays the events into the window's queue the way
// the platform translates SDL's, and the queue feeds the text handler.
TEST(FieldScript, TypedKoreanTextReachesTheDrawnField) {
    struct Restore {
        ~Restore() {
            plat::LoadEventScript("");
            DeleteUiFonts();
            ReleaseDisplay();
        }
    } restore;
    ManualClock clock;  // a still clock keeps the caret in its blank half
    OpenDisplayInMemory(5);
    CreatePage(1, 800, 600);
    FetchPagePointer(1);
    ASSERT_TRUE(CreateUiFonts());
    ImeContext::Init(kKoreanLanguageId);
    ClearTextInput();
    const WinMsg noComposition = plat::CompositionMessage("");
    HandleTextInputMessage(nullptr, noComposition.message, noComposition.wParam, noComposition.lParam);

    ASSERT_TRUE(plat::LoadEventScript("text 한글\nkey 8\ntext ab\ntext 가나다라마바사\n"));
    DrawInputField(100, 100, 8, 0xFFFFFF);
    WinMsg msg;
    while (plat::PeekWindowMessage(msg, true)) {
        HandleTextInputMessage(nullptr, msg.message, msg.wParam, msg.lParam);
        DrawInputField(100, 100, 8, 0xFFFFFF);
    }
    // the backspace took the whole of 글; the limit of 8 bytes let two more syllables in
    EXPECT_EQ(TypedText(), plat::Utf8ToCp949("한ab가나"));

    ClearPage(1, 0);
    DrawInputField(100, 100, 8, 0xFFFFFF);
    const std::vector<uint16_t> field = PagePixels();
    ClearPage(1, 0);
    DrawTextOutlined(100, 100, plat::Utf8ToCp949("한ab가나").c_str(), 0xFFFFFF, 0);
    EXPECT_EQ(field, PagePixels());
    int inked = 0;
    for (int y = 100; y < 116; ++y)
        for (int x = 100; x < 116; ++x) inked += g_DrawPixels[y * 800 + x] != 0;
    EXPECT_GT(inked, 20);
}

}  // namespace
