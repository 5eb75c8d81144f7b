// What the text fields leave on a drawing page: the UTF-16 field's line and
// the input-method overlay that every field draws after its text.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/Game.h"
#include "core/GameState.h"
#include "media/Display.h"
#include "media/Draw16.h"
#include "media/TextDraw.h"
#include "platform/TextCodec.h"
#include "platform/TypedText.h"
#include "ui/ImeContext.h"
#include "ui/InputField.h"
#include "ui/TextInput.h"

namespace {

constexpr uint16_t kEnglishLanguageId = 0x0409;
constexpr uint16_t kTraditionalChineseLanguageId = 0x0404;

std::string K(const char* utf8) { return plat::Utf8ToCp949(utf8); }

class FieldPage : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(CreateUiFonts());
        savedPixels_ = g_DrawPixels;
        savedGame_ = g_pGame;
        g_pGame = &game_;
        g_DrawPixels = page_.data();
        g_PagePitch = 1600;
        g_Rgb565 = 1;
        ImeContext::Init(kEnglishLanguageId);  // no caret glyph: the blink leaves no mark
        SetTextLengthLimit(kTypedTextSize);
        ClearTextInput();
    }
    void TearDown() override {
        ClearTextInput();
        ImeContext::Init(kKoreanLanguageId);
        g_DrawPixels = savedPixels_;
        g_pGame = savedGame_;
        DeleteUiFonts();
    }
    void ClearPage() { std::fill(page_.begin(), page_.end(), 0); }
    bool Blank() const { return page_ == std::vector<uint16_t>(page_.size(), 0); }
    // Pixels of the indicator's grey in the bottom-left corner.
    int GreyAtIndicator() const {
        const uint16_t grey = MakeColor16(kImeIndicatorGrey, kImeIndicatorGrey, kImeIndicatorGrey);
        int n = 0;
        for (int y = kImeIndicatorY; y < 600; ++y)
            for (int x = kImeIndicatorX; x < 40; ++x) n += page_[y * 800 + x] == grey;
        return n;
    }

    std::vector<uint16_t> page_ = std::vector<uint16_t>(800 * 600, 0);
    Game game_;

private:
    uint16_t* savedPixels_ = nullptr;
    Game* savedGame_ = nullptr;
};

// The UTF-16 field shows the typed line as the outlined field does, and sets
// the length limit as every field does.
TEST_F(FieldPage, TheUtf16FieldShowsTheLineAsTheOutlinedFieldDoes) {
    SetTypedText(K("ab가"));
    DrawInputField(100, 100, 20, kWhite);
    const std::vector<uint16_t> outlined = page_;
    ASSERT_FALSE(Blank());
    ClearPage();
    DrawInputFieldW(100, 100, 7, kWhite);
    EXPECT_EQ(page_, outlined);
    for (const WinMsg& m : plat::TypedTextMessages("cdefg")) HandleTextInputMessage(nullptr, m.message, m.wParam, m.lParam);
    EXPECT_EQ(TypedText(), K("ab가cde"));
}

// Under a Traditional Chinese language every field shows the language's
// indicator at the bottom left while the chat line types; under any other,
// or while nothing types, the overlay draws nothing.
TEST_F(FieldPage, TheIndicatorShowsOnlyForTraditionalChineseWhileTheChatTypes) {
    const std::vector<std::function<void()>> fields = {
        [] { DrawInputField(100, 100, 20, kWhite); },
        [] { DrawInputFieldPlain(100, 100, 20); },
        [] { DrawInputFieldWrapped(100, 100, 20, 200); },
        [] { DrawInputFieldW(100, 100, 20, kWhite); },
    };
    struct Case {
        uint16_t language;
        uint8_t typing;
        bool shown;
    };
    for (const Case& c : {Case{kTraditionalChineseLanguageId, 1, true}, Case{kTraditionalChineseLanguageId, 0, false},
                          Case{kKoreanLanguageId, 1, false}, Case{kEnglishLanguageId, 1, false}}) {
        ImeContext::Init(c.language);
        game_.inputDisabled = c.typing;
        for (size_t f = 0; f < fields.size(); ++f) {
            ClearPage();
            fields[f]();
            EXPECT_EQ(GreyAtIndicator() > 20, c.shown) << "language " << c.language << ", typing "
                                                        << int(c.typing) << ", field " << f;
        }
    }
}

}  // namespace
