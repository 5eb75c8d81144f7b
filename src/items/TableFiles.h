// Small pieces shared by the item, buff and shop-list readers.
#pragma once
#include <string>
#include <string_view>

// A line as the C string functions see it: up to its first NUL byte.
inline std::string_view CString(const std::string& line) { return std::string_view(line.c_str()); }

// Reads a plain text table file whole; false when it cannot be opened.
bool ReadPlainTableFile(const char* path, std::string& text);

// The first word of the text as a floating-point number ("%s" then atof):
// its leading numeric part, 0 when it has none.
double ParseChanceWord(std::string_view text);
