// Small pieces shared by the item, buff and shop-list readers.
#pragma once
#include <string>
#include <string_view>

#include "media/DataFile.h"
#include "media/TableText.h"

// A line as the C string functions see it: up to its first NUL byte.
inline std::string_view CString(const std::string& line) { return std::string_view(line.c_str()); }

// Reads a plain text table file whole; false when it cannot be opened.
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

// Calls parse(reader) after every line whose first word is the section word;
// parse reads the section's lines from there.
template <class Parse>
void ForEachSection(std::string_view text, size_t lineMax, std::string_view section, Parse parse) {
    TableLineReader reader(text, lineMax);
    for (std::string line; reader.Next(line);)
        if (EqualsNoCase(FirstWord(CString(line)), section)) parse(reader);
}

// The first word of the text as a floating-point number ("%s" then atof):
// its leading numeric part; 0 when it has none or it is not finite.
double ParseChanceWord(std::string_view text);
