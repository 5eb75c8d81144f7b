// A list of forbidden words and the test whether a text holds any of them.
// Words and texts compare without regard to the case of the letters a to z.
#pragma once
#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <string_view>

#include "core/GameData.h"

struct FilterWord {
    std::u16string text;  // normalised: upper-case letters, UTF-16
    size_t length = 0;    // in UTF-16 units
};

class WordFilter {
public:
    WordFilter() = default;
    virtual ~WordFilter();
    WordFilter(const WordFilter&) = delete;
    WordFilter& operator=(const WordFilter&) = delete;

    // Adds every line of a plain CP949 word file (lines longer than 259 bytes
    // become several words). 0 when the file cannot be opened, else 1.
    int LoadFile(const char* path);
    // Adds every line of text the way the file is read.
    void ReadLines(std::string_view text);
    // The same over length bytes of a buffer.
    void AddWordsFromBuffer(const char* buffer, int length) {
        if (buffer && length > 0) ReadLines(std::string_view(buffer, static_cast<size_t>(length)));
    }
    // Adds the text cut at its first CR or LF. 0, adding nothing, for a text
    // that is empty after the cut, else 1.
    int AddWord(std::string_view text);
    // 1 when the first length bytes of text (up to a zero byte) hold none of
    // the words; 0 when they hold one, or for a null text or a length below 1.
    int IsAllowed(const char* text, int length) const;
    int IsAllowed(std::string_view text) const {
        return IsAllowed(text.data(), static_cast<int>(text.size()));
    }
    // Replaces every forbidden word of the zero-ended text in a buffer of size
    // bytes by one "*" for each of its UTF-16 units, scanning left to right;
    // the rest keeps its case. 0 when something was masked (the text is then
    // rewritten, cut to the buffer), else 1 and the text is left alone.
    int MaskWords(char* text, size_t size) const;
    // Overwrites the first word in list order that starts at position with
    // "*" units; its length, or 0 when none starts there.
    size_t MaskAt(std::u16string& text, size_t position) const;

    void Clear() { words_.clear(); }
    size_t WordCount() const { return words_.size(); }
    const std::list<std::unique_ptr<FilterWord>>& Words() const { return words_; }

private:
    std::list<std::unique_ptr<FilterWord>> words_;
};

// The common form of a word and of a tested text: UTF-16 with a..z in upper
// case. Only single-byte letters change; the bytes of a double-byte character
// stay as they are, so two different Korean characters never meet.
std::u16string NormaliseFilterText(std::string_view cp949);

// The registry's chat filter (null until the start-up makes it).
// The registry's filter of player names.
// Characters refused in shop captions and guild texts.
WordFilter* GetSymbolFilter(GameData& data = *GameData::Instance());
