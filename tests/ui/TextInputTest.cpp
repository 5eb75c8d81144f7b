/*
 * Checks the typed line that text fields share, from window messages to the text a field shows.
 * Type, Compose and Backspace turn test text into the messages a window would receive and pass
 * them to HandleTextInputMessage; the tests then read TypedText, CompositionText or a field's
 * display text. The line, the composition, the length limit and the language are shared state that
 * outlives a test, so TypedLine sets them up anew. Further tests cover the language table and the
 * conversion of text into messages.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/Hooks.h"
#include "platform/TextCodec.h"
#include "platform/TypedText.h"
#include "platform/Window.h"
#include "support/ManualClock.h"
#include "ui/ImeContext.h"
#include "ui/InputField.h"
#include "ui/TextInput.h"

namespace {

// The typed line holds CP949 bytes while the literals here are UTF-8, so expected Korean text is
// converted before comparing.
std::string K(const char* utf8) { return plat::Utf8ToCp949(utf8); }

void Send(const WinMsg& m) { HandleTextInputMessage(nullptr, m.message, m.wParam, m.lParam); }
void Type(const char* utf8) {
    for (const WinMsg& m : plat::TypedTextMessages(utf8)) Send(m);
}
void Compose(const char* utf8) { Send(plat::CompositionMessage(utf8)); }
void Backspace() { Send({WM_CHAR, 8, 1}); }

class TypedLine : public ::testing::Test {
protected:
    // ClearTextInput leaves a composition alone, so an empty one is sent as well; otherwise a
    // half-typed syllable from one test would show up in the next.
    void SetUp() override {
        ImeContext::Init(kKoreanLanguageId);
        SetTextLengthLimit(kTypedTextSize);
        Compose("");
        ClearTextInput();
    }
};

TEST_F(TypedLine, BackspaceRemovesTheWholeLastCharacter) {
    struct Case {
        const char* typed;
        const char* left;
    };
    // the trail byte of an extension syllable lies below 0x80 (갂 81 41, 똠 8C 63)
    const Case cases[] = {
        {"ab", "a"},     {"a가", "a"},   {"x갂", "x"},  {"똠", ""},
        {"갂A", "갂"},   {"갂똠", "갂"}, {"", ""},
    };
    // The last byte alone cannot tell how much to remove: "x갂" is 78 81 41 and "갂A" is 81 41 41.
    // Both end in 41, yet the first loses two bytes and the second one.
    for (const Case& c : cases) {
        ClearTextInput();
        Type(c.typed);
        Backspace();
        EXPECT_EQ(TypedText(), K(c.left)) << c.typed;
    }
}

TEST_F(TypedLine, AppendsOnlyWholeCharactersWithinTheLimit) {
    struct Case {
        int limit;
        const char* before;
        const char* typed;
        const char* after;
    };
    const Case cases[] = {
        {5, "abcd", "가", "abcd"},     // a two-byte character would pass the limit
        {6, "abcd", "가", "abcd가"},   // and reaches it exactly here
        {5, "abc", "가나", "abc가"},   // as much of a result as fits
        {3, "abc", "d", "abc"},
        {0, "", "a가", ""},            // no field drawn yet: nothing is taken
    };
    for (const Case& c : cases) {
        ClearTextInput();
        // Opened to the full size so that the earlier text is taken whole; the limit under test
        // applies only to what is typed after it.
        SetTextLengthLimit(kTypedTextSize);
        Type(c.before);
        SetTextLengthLimit(c.limit);
        Type(c.typed);
        EXPECT_EQ(TypedText(), K(c.after)) << c.limit << " " << c.before << "+" << c.typed;
    }
}

TEST_F(TypedLine, NeverPassesTheBufferWhateverTheLimit) {
    SetTextLengthLimit(1000);
    Type(std::string(253, 'a').c_str());
    Type("가");  // 255 bytes would leave no room for the terminator
    EXPECT_EQ(std::strlen(TypedText()), 253u);
    // From 253 bytes, b makes 254, the most the line holds, and c is refused.
    Type("bc");
    EXPECT_EQ(std::string(TypedText()), std::string(253, 'a') + "b");

    // one result string gives at most 127 bytes, cut before a half character
    ClearTextInput();
    std::string seventy;
    for (int i = 0; i < 70; ++i) seventy += "한";
    Type(seventy.c_str());
    // 70 syllables are 140 bytes. The cut at 127 would split the 64th, so 63 whole ones remain, 63
    // * 2 = 126.
    EXPECT_EQ(std::strlen(TypedText()), 126u);
}

TEST_F(TypedLine, CompositionShowsBehindTheLineUntilCommitted) {
    // The clock stands still, so the caret stays in its dark phase and adds a space to each
    // expected text.
    ManualClock clock;
    CaretBlink blink;
    Type("ab");
    Compose("ㄱ");
    EXPECT_EQ(InputFieldText(blink, 20), K("abㄱ "));
    Compose("가");
    EXPECT_EQ(InputFieldText(blink, 20), K("ab가 "));
    EXPECT_EQ(TypedText(), K("ab"));

    Type("가");  // the input method finishes the syllable
    EXPECT_EQ(TypedText(), K("ab가"));
    EXPECT_STREQ(CompositionText(), "");
    EXPECT_EQ(InputFieldText(blink, 20), K("ab가 "));

    // a backspace ends a composition as well
    Compose("ㄴ");
    // One backspace does two things here: it drops the unfinished ㄴ and removes the finished 가
    // from the line.
    Backspace();
    EXPECT_STREQ(CompositionText(), "");
    EXPECT_EQ(TypedText(), K("ab"));
}

TEST_F(TypedLine, ClearTextInputKeepsTheComposition) {
    Type("ab가");
    EditCopy() = "ab";
    Compose("ㄷ");
    InstallTextInput();
    ClearTextInput();
    EXPECT_STREQ(TypedText(), "");
    EXPECT_TRUE(EditCopy().empty());
    EXPECT_EQ(CompositionText(), K("ㄷ"));

    // the window procedure's filter takes text messages and leaves the rest
    EXPECT_TRUE(TakeTextInputMessage(WM_CHAR, 'x', 1));
    // The key press is passed on and the x survives, because deleting goes by the WM_CHAR with
    // code 8.
    EXPECT_FALSE(TakeTextInputMessage(WM_KEYDOWN, VK_BACK, 1));
    EXPECT_STREQ(TypedText(), "x");
}

TEST_F(TypedLine, CaretBlinksByTheCharacterSet) {
    struct Case {
        uint16_t language;
        uint32_t elapsed;
        const char* shown;
    };
    const Case cases[] = {
        {kKoreanLanguageId, 0, "a "},     {kKoreanLanguageId, 299, "a "}, {kKoreanLanguageId, 300, "a┃"},
        {kKoreanLanguageId, 599, "a┃"},   {0x0404, 450, "a|"},           {0x0409, 450, "a"},
        {0x0409, 100, "a "},
    };
    Type("a");
    for (const Case& c : cases) {
        ManualClock clock;
        CaretBlink blink;
        ImeContext::Init(c.language);
        // The first call starts the blink, so the elapsed time is measured from here. The caret is
        // dark below 300 ms and lit from 300 on; its sign depends on the language, and for 0x0409
        // the lit phase adds nothing at all.
        InputFieldText(blink, 20);
        clock.Advance(c.elapsed);
        EXPECT_EQ(InputFieldText(blink, 20), K(c.shown)) << c.language << " at " << c.elapsed;
    }
}

// Stars count bytes, not characters: 가 takes two bytes in CP949 and shows two stars.
TEST_F(TypedLine, PasswordFieldShowsOneStarPerByteAndItsOwnCaret) {
    struct Case {
        uint16_t language;
        const char* typed;
        uint32_t elapsed;
        const char* shown;
    };
    const Case cases[] = {
        {0x0409, "ab", 0, "** "},         {0x0409, "ab", 450, "**"},   {kKoreanLanguageId, "", 450, "┃"},
        {0x0404, "a", 450, "*|"},         {0x0804, "a", 450, "*|"},   {kKoreanLanguageId, "가", 0, "** "},
    };
    for (const Case& c : cases) {
        ImeContext::Init(c.language);
        ClearTextInput();
        Type(c.typed);
        ManualClock clock;
        CaretBlink blink;
        PasswordFieldText(blink, 20);
        clock.Advance(c.elapsed);
        EXPECT_EQ(PasswordFieldText(blink, 20), K(c.shown)) << c.language << " " << c.typed << " at " << c.elapsed;
    }
}

// At exactly 600 ms the caret is still lit, but the start time moves to that moment. The next
// call, at 700, is therefore only 100 ms into a new blink and shows the dark phase.
TEST_F(TypedLine, BlinkRestartsAfterSixHundredMilliseconds) {
    ManualClock clock;
    CaretBlink blink;
    InputFieldText(blink, 20);
    clock.Advance(600);
    EXPECT_EQ(InputFieldText(blink, 20), K("┃"));  // shown, and the blink starts again
    clock.Advance(100);
    EXPECT_EQ(InputFieldText(blink, 20), " ");
}

// Asking for a field's text also sets the shared limit to that field's length. The second call
// replaces 20 with 3, so only three of the six letters are taken.
TEST_F(TypedLine, TheFieldDrawnLastSetsTheLimit) {
    CaretBlink title, password;
    InputFieldText(title, 20);
    InputFieldText(password, 3);
    Type("abcdef");
    EXPECT_STREQ(TypedText(), "abc");
}

// The full language id decides, not its low byte: 0x0404, 0x0804 and 0x0C04 share the low byte 04
// but differ in character set, code page and indicator.
TEST(ImeContextTables, LanguagesGiveCharsetCodePageAndIndicator) {
    struct Case {
        uint16_t language;
        int charset;
        int codePage;
        std::u16string indicator;
    };
    const Case cases[] = {
        {0x0412, 129, 949, u"가"},  {0x0411, 128, 932, u"あ"},  {0x0404, 136, 950, u"繁"},
        {0x0804, 134, 936, u"简"},  {0x0C04, 0, 1252, u"Zh"},   {0x0409, 0, 1252, u"En"},
        {0x0419, 204, 1252, u"Ru"}, {0x0405, 238, 1250, u"Cs"}, {0x041E, 222, 874, u"Th"},
        {0x0401, 178, 1256, u"Ar"}, {0x042A, 163, 1258, u"Vi"}, {0x0455, 0, 1252, u""},
    };
    for (const Case& c : cases) {
        ImeContext::Init(c.language);
        EXPECT_EQ(ImeContext::GetCharset(), c.charset) << std::hex << c.language;
        EXPECT_EQ(ImeContext::GetCodePage(), c.codePage) << std::hex << c.language;
        EXPECT_EQ(ImeContext::GetIndicator(), c.indicator) << std::hex << c.language;
    }
}

TEST(TextEvents, BecomeCharactersOrResultStrings) {
    const auto ascii = plat::TypedTextMessages("a1");
    ASSERT_EQ(ascii.size(), 2u);
    EXPECT_EQ(ascii[0].message, static_cast<uint32_t>(WM_CHAR));
    EXPECT_EQ(ascii[1].wParam, static_cast<WPARAM>('1'));

    // One character outside ASCII turns the whole text, the leading a included, into a single
    // result string. The message's wParam is the key by which CompositionString finds it.
    const auto korean = plat::TypedTextMessages("a한");
    ASSERT_EQ(korean.size(), 1u);
    EXPECT_EQ(korean[0].message, static_cast<uint32_t>(plat::WM_IME_COMPOSITION));
    EXPECT_EQ(korean[0].lParam, static_cast<LPARAM>(plat::GCS_RESULTSTR));
    EXPECT_EQ(plat::CompositionString(korean[0].wParam), K("a한"));

    const WinMsg editing = plat::CompositionMessage("ㅎ");
    EXPECT_EQ(editing.lParam, static_cast<LPARAM>(plat::GCS_COMPSTR));
    EXPECT_EQ(plat::CompositionString(editing.wParam), K("ㅎ"));

    // what CP949 cannot hold never arrives; an old message's string is gone
    EXPECT_TRUE(plat::TypedTextMessages("\xF0\x9F\x98\x80").empty());
    // Composition strings are kept only for a while; after 300 newer messages the key from editing
    // finds an empty string, just as the key 0 does.
    for (int i = 0; i < 300; ++i) plat::CompositionMessage("x");
    EXPECT_EQ(plat::CompositionString(editing.wParam), "");
    EXPECT_EQ(plat::CompositionString(0), "");
}

}  // namespace
