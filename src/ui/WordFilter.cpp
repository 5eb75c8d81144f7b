/*
 * Builds a list of normalised words and searches texts for them. Loading passes from LoadFile
 * through ReadLines to AddWord, which stores the common form. IsAllowed normalises the whole text
 * and looks for any word, while MaskWords keeps the original case and lets MaskAt compare unit by
 * unit.
 */
#include "ui/WordFilter.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "media/TableText.h"
#include "platform/Files.h"
#include "platform/TextCodec.h"

WordFilter::~WordFilter() = default;

std::u16string NormaliseFilterText(std::string_view cp949) {
    std::u16string wide = plat::Cp949ToUtf16(cp949);
    for (char16_t& c : wide)
        if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
    return wide;
}

int WordFilter::LoadFile(const char* path) {
    std::vector<uint8_t> bytes;
    if (!path || !plat::ReadWholeFile(path, bytes)) return 0;
    ReadLines(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    return 1;
}

void WordFilter::ReadLines(std::string_view text) {
    TableLineReader reader(text);
    // Blank lines add nothing, since AddWord refuses empty text.
    for (std::string line; reader.Next(line);) AddWord(line);
}

int WordFilter::AddWord(std::string_view text) {
    size_t cut = text.find_first_of("\r\n");
    if (cut != std::string_view::npos) text = text.substr(0, cut);
    if (text.empty()) return 0;
    auto word = std::make_unique<FilterWord>();
    word->text = NormaliseFilterText(text);
    word->length = word->text.size();
    // a word of bytes that are no characters at all would match every text
    if (word->length == 0) return 0;
    words_.push_back(std::move(word));
    return 1;
}

int WordFilter::IsAllowed(const char* text, int length) const {
    if (!text || length < 1) return 0;
    // Stops at a zero byte or at length, so the text need not be zero-ended.
    size_t n = ::strnlen(text, static_cast<size_t>(length));
    std::u16string wide = NormaliseFilterText(std::string_view(text, n));
    for (const auto& word : words_) {
        if (word->length > wide.size()) continue;
        // A word counts anywhere in the text, not just between spaces: "cat" refuses
        // "Concatenate".
        if (wide.find(word->text) != std::u16string::npos) return 0;
    }
    return 1;
}

size_t WordFilter::MaskAt(std::u16string& text, size_t position) const {
    auto upper = [](char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c; };
    for (const auto& word : words_) {
        // Testing position against the size first keeps the unsigned subtraction from wrapping.
        if (word->length == 0 || position > text.size() || word->length > text.size() - position) continue;
        bool match = true;
        // The text still has its own case here, so each unit is raised for the comparison; the
        // stored word is already upper case.
        for (size_t k = 0; k < word->length && match; ++k) match = upper(text[position + k]) == word->text[k];
        if (!match) continue;
        std::fill_n(text.begin() + static_cast<std::ptrdiff_t>(position), word->length, u'*');
        // List order decides, not length: with "ab" listed before "abc", the text "abc" becomes
        // "**c".
        return word->length;
    }
    return 0;
}

int WordFilter::MaskWords(char* text, size_t size) const {
    if (!text || size == 0) return 1;
    std::u16string wide = plat::Cp949ToUtf16(std::string_view(text, ::strnlen(text, size)));
    bool masked = false;
    for (size_t i = 0; i < wide.size();) {
        const size_t n = MaskAt(wide, i);
        masked = masked || n > 0;
        // Jumps past a masked word, so one that overlaps its end is not found: with "abc" and
        // "cde", "abcde" becomes "***de".
        i += n > 0 ? n : 1;
    }
    if (!masked) return 1;
    plat::CopyTextBounded(text, size, plat::Utf16ToCp949(wide));
    return 0;
}

WordFilter* GetSymbolFilter(GameData& data) { return data.Held(GameData::kSymbolFilter).Get<WordFilter>(); }
