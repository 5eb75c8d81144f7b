// Line-wise reading of the game-data tables once their text is in memory
// (see LoadGameDataText). The readers behave as the C library calls the table
// formats were made for: lines read into a 260-byte buffer, words split at
// blanks, "%s%d" scans, pieces between double quotes.
#pragma once
#include <string>
#include <string_view>
#include <vector>

inline constexpr size_t kTableLineMax = 259;

class TableLineReader {
public:
    explicit TableLineReader(std::string_view text, size_t maxLine = kTableLineMax) : text_(text), max_(maxLine) {}
    // The next line with its "\n" kept (a CR before it is dropped, so CR LF and
    // LF read alike); a longer line comes back in pieces of maxLine bytes.
    // False at the end of the text.
    bool Next(std::string& line);

private:
    std::string_view text_;
    size_t pos_ = 0;
    size_t max_;
};

// The first blank-separated word of a line ("%s"); empty for a blank line.
std::string_view FirstWord(std::string_view line);
// The text after the first word, leading blanks skipped.
std::string_view AfterFirstWord(std::string_view line);
bool EqualsNoCase(std::string_view a, std::string_view b);
// "%s%d": a word, then a decimal integer. False (value untouched) when no
// number follows. Digits past the range of an int clamp to its limits.
bool ScanWordInt(std::string_view line, int& value);
// "%s%f": a word, then a decimal number.
bool ScanWordFloat(std::string_view line, float& value);
// The pieces of the line between double quotes, split at every quote with
// the empty pieces dropped (as a tokenizer over '"' does): for
// `*NAME "Red Potion"\n` they are `*NAME `, `Red Potion` and `\n`.
std::vector<std::string> SplitAtQuotes(std::string_view line);
// Text cut to at most width bytes, never in the middle of a CP949 character.
std::string CutToWidth(std::string_view text, size_t width);
// True for a file name that stays inside the game folder: relative, without
// a drive, and with no ".." component. Names read from tables must pass it.
bool IsGameFolderName(std::string_view name);
