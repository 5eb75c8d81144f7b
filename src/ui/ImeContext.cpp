/*
 * Derives the input language's charset, code page and short on-screen indicator from a language id
 * and keeps them in one shared context. Init fills it, the charset first because the code page
 * follows from it, and the getters read it. Before Init they give code page 1252, charset 0 and an
 * empty indicator.
 */
#include "ui/ImeContext.h"

#include <iterator>

namespace {

struct Context {
    uint16_t language = 0;
    int codePage = 1252;
    int charset = 0;
    std::u16string indicator;
};
Context g_Context;

// The low ten bits are the primary language, the rest the sublanguage: 0x0404 splits into 4 and 1,
// which leads to charset 136 and code page 950.
int PrimaryLanguage(uint16_t id) { return id & 0x3FF; }
int SubLanguage(uint16_t id) { return id >> 10; }

struct CharsetRow {
    int languages[8];  // zero-ended
    int charset;
};
const CharsetRow kCharsets[] = {
    {{1}, 178},
    {{2, 25, 34, 35}, 204},
    {{5, 14, 21, 24, 26, 27, 36, 47}, 238},
    {{8}, 161},
    {{13}, 177},
    {{17}, 128},
    {{18}, 129},
    {{30}, 222},
    {{31}, 162},
    {{37, 38, 39}, 186},
    {{42}, 163},
};

// The first letters of each primary language's abbreviated name; there is no
// locale database of these ids to ask on this system.
const char* const kAbbreviations[] = {
    "",   "AR", "BG", "CA", "ZH", "CS", "DA", "DE", "EL", "EN", "ES", "FI", "FR", "HE", "HU", "IS",
    "IT", "JP", "KO", "NL", "NO", "PL", "PT", "RM", "RO", "RU", "HR", "SK", "SQ", "SV", "TH", "TR",
    "UR", "IN", "UK", "BE", "SL", "ET", "LV", "LT", "TA", "FA", "VI",
};

}  // namespace

int CharsetOfLanguage(uint16_t languageId) {
    const int primary = PrimaryLanguage(languageId);
    if (primary == 4) {
        const int sub = SubLanguage(languageId);
        return sub == 1 ? 136 : sub == 2 ? 134 : 0;
    }
    for (const CharsetRow& row : kCharsets)
        for (int language : row.languages) {
            // Zero ends a short row; a row with all eight entries filled has none and ends with
            // the array.
            if (language == 0) break;
            if (language == primary) return row.charset;
        }
    return 0;
}

int CodePageOfCharset(int charset) {
    switch (charset) {
    case 178: return 1256;
    case 136: return 950;
    case 134: return 936;
    case 238: return 1250;
    case 161: return 1253;
    case 177: return 1255;
    case 128: return 932;
    case 129: return 949;
    case 222: return 874;
    case 162: return 1254;
    case 186: return 1257;
    case 163: return 1258;
    default: return 1252;  // 204 among them, as the table has it
    }
}

std::u16string IndicatorOfLanguage(uint16_t languageId) {
    const int primary = PrimaryLanguage(languageId);
    if (primary == 4 && SubLanguage(languageId) == 1) return u"繁";
    if (primary == 4 && SubLanguage(languageId) == 2) return u"简";
    if (primary == 17) return u"あ";
    if (primary == 18) return u"가";
    // An id past the table, or one with an empty entry, gives an empty indicator; this check also
    // guards the two letter reads below.
    if (primary >= static_cast<int>(std::size(kAbbreviations)) || !*kAbbreviations[primary]) return {};
    const char* a = kAbbreviations[primary];
    // Lowers the second letter, so "EN" becomes "En".
    return {static_cast<char16_t>(a[0]), static_cast<char16_t>(a[1] - 'A' + 'a')};
}

void ImeContext::Init(uint16_t languageId) {
    g_Context.language = languageId;
    g_Context.charset = CharsetOfLanguage(languageId);
    g_Context.codePage = CodePageOfCharset(g_Context.charset);
    UpdateIndicator();
}

void ImeContext::UpdateIndicator() { g_Context.indicator = IndicatorOfLanguage(g_Context.language); }

int ImeContext::GetCodePage() { return g_Context.codePage; }
int ImeContext::GetCharset() { return g_Context.charset; }
// A reference to the shared string, so its text changes with the next Init or UpdateIndicator.
const std::u16string& ImeContext::GetIndicator() { return g_Context.indicator; }
