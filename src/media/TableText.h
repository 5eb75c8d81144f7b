// Line-wise reading of the game-data tables once their text is in memory
// (see LoadGameDataText). The readers behave as the C library calls the table
// formats were made for: lines read into a 260-byte buffer, words split at
// blanks, "%s%d" scans, pieces between double quotes.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "media/DataFile.h"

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
// "%d" at the start of the text: blanks, a sign, digits. Digits past the
// range of an int clamp to its limits. The count of bytes read; 0 (value
// untouched) when no number is there.
size_t ScanLeadingInt(std::string_view text, int& value);
// "%s%d": a word, then a decimal integer (as ScanLeadingInt). False (value
// untouched) when no number follows.
bool ScanWordInt(std::string_view line, int& value);
// "%s%f": a word, then a decimal number.
bool ScanWordFloat(std::string_view line, float& value);
// The pieces of the line between double quotes, split at every quote with
// the empty pieces dropped (as a tokenizer over '"' does): for
// `*NAME "Red Potion"\n` they are `*NAME `, `Red Potion` and `\n`.
std::vector<std::string> SplitAtQuotes(std::string_view line);
// The n-th text between double quotes: piece 2n+1 of SplitAtQuotes; "" when
// the line has none or n is negative.
std::string QuotedPiece(std::string_view line, int n);
// The C library's text-to-number conversion: the leading number of the text,
// 0 when it has none or it is not finite.
double LeadingDouble(std::string_view text);
// Text cut to at most width bytes, never in the middle of a CP949 character.
std::string CutToWidth(std::string_view text, size_t width);
// True for a file name that stays inside the game folder: relative, without
// a drive, and with no ".." component. Names read from tables must pass it.
bool IsGameFolderName(std::string_view name);

// A line as the C string functions see it: up to its first NUL byte.
inline std::string_view CString(const std::string& line) { return std::string_view(line.c_str()); }

// Whether a reader takes a line as read or, as from a C buffer, up to its
// first NUL byte.
enum class TableLineEnd { AsRead, AtNul };

// Calls parseBlock(reader) after every line whose first word is the header;
// the block reader goes on from there. Lines come in pieces of maxLine bytes.
template <class ParseBlock>
void ForEachTableBlock(std::string_view text, std::string_view header, ParseBlock parseBlock,
                       TableLineEnd end = TableLineEnd::AsRead, size_t maxLine = kTableLineMax) {
    TableLineReader reader(text, maxLine);
    for (std::string line; reader.Next(line);) {
        std::string_view seen = end == TableLineEnd::AtNul ? CString(line) : std::string_view(line);
        if (EqualsNoCase(FirstWord(seen), header)) parseBlock(reader);
    }
}

// The bytes of a plain text file; false when it cannot be opened.
bool ReadPlainTableFile(const char* path, std::string& text);

// Hands the text of a table file to read: an enciphered game-data table, or
// a plain text file. -1 when the file cannot be had that way, else 0.
template <class Read>
int ReadTableFile(const char* path, bool gameData, Read read) {
    std::string text;
    if (!(gameData ? LoadGameDataText(path, text) : ReadPlainTableFile(path, text))) return -1;
    read(std::string_view(text));
    return 0;
}
