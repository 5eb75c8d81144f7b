// Text inside the game is code page 949 bytes; conversions to UTF-8 or UTF-16
// happen only at the edges (fonts, message boxes, clipboard, text input).
#pragma once
#include <string>
#include <string_view>

namespace plat {
// Invalid sequences are dropped, never passed on half.
std::string Cp949ToUtf8(std::string_view cp949);
std::string Utf8ToCp949(std::string_view utf8);
std::u16string Cp949ToUtf16(std::string_view cp949);
std::string Utf16ToCp949(std::u16string_view utf16);
std::string Utf16ToUtf8(std::u16string_view utf16);

// True when byte c starts a double-byte CP949 character.
inline bool IsLeadByte(unsigned char c) { return c >= 0x81 && c <= 0xFE; }

// Copies src into dst[cap] with a terminating zero, cutting on a character
// boundary when it does not fit. Returns the bytes copied.
size_t CopyTextBounded(char* dst, size_t cap, std::string_view src);
}  // namespace plat
