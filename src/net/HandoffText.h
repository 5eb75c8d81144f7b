// The launcher's hand-off text: SEED in ECB mode under the first 16 bytes of
// a pass text, written as lower-case hex, in parts of 2,000 plain characters
// joined by "|".
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

inline constexpr size_t kHandoffPartChars = 2000;
inline constexpr size_t kHandoffTextBytes = 4096;  // the enciphered text with its terminator, and the plain text

// Removes trailing spaces in place; the new length.
int TrimRight(std::string& text);
// The value of the leading hex digits; 0 when there are none.
int32_t ParseHex(std::string_view text);

// One part: 32 hex digits for every 16 plain bytes (the last zero-filled).
void SeedEncryptHex(std::string_view plain, std::string_view pass, std::string& out);
// 0, or -1 when the length is no multiple of 32. Each block adds its bytes up
// to its first zero; trailing spaces of the result go.
int SeedDecryptHex(std::string_view hex, std::string_view pass, std::string& out);

bool EncodeHandoffText(std::string_view plain, std::string_view pass, std::string& out);
// False for an empty text or a part that fails.
bool DecodeHandoffText(std::string_view text, std::string_view pass, std::string& out);

// Puts the enciphered text on the clipboard as its text, where the reader
// looks (this system has no private clipboard formats; the video must be up).
// Refuses an empty text and one whose enciphered form with its terminator
// would not fit in 4,096 bytes (up to 2,032 plain characters always fit).
bool WriteClipboardHandoff(std::string_view plain, std::string_view pass);
// The clipboard's text deciphered into out; false when it is empty, does not
// decipher or would not fit in 4,096 bytes. With clear set a text that
// deciphers is removed from the clipboard; any other text stays.
bool ReadClipboardHandoff(std::string& out, std::string_view pass, bool clear);

// A cutter in the manner of strtok with one delimiter: a text starts a new
// cut (kept up to 40,959 characters); each call with none gives the next
// piece (an empty one between two delimiters), and false at the end.
bool NextToken(const char* text, char delimiter, std::string& piece);
