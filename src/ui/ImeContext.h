// The input language as the text fields see it: the code page of typed text,
// its character set (which picks the caret glyph) and the indicator text.
// The platform converts every text event to CP949 whatever the keyboard
// layout, so the game starts the context for Korean.
#pragma once
#include <cstdint>
#include <string>

inline constexpr uint16_t kKoreanLanguageId = 0x0412;
inline constexpr int kHangulCharset = 129;
inline constexpr int kChineseBig5Charset = 136;
inline constexpr int kChineseGbCharset = 134;

// By the primary language (id & 0x3FF) and, for Chinese, the sublanguage (id >> 10).
int CharsetOfLanguage(uint16_t languageId);
int CodePageOfCharset(int charset);
// Two characters: the script's own sign for Chinese, Japanese and Korean, else
// the language's abbreviation with the second letter in lower case ("En").
std::u16string IndicatorOfLanguage(uint16_t languageId);

class ImeContext {
public:
    static void Init(uint16_t languageId);
    // The indicator text of the language Init stored. The platform keeps no
    // input-method state, so there is no open or native mode to read.
    static void UpdateIndicator();
    static int GetCodePage();
    static int GetCharset();
    static const std::u16string& GetIndicator();
};
