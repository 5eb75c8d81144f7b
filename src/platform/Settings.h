// The one settings file in the game folder ("Settings.ini": "name = value"
// lines; a line starting with '#' or ';' is a comment, and a UTF-8 byte-order
// mark before the first line is skipped). It holds the cipher keys, the
// configured web addresses and the values another system would keep in its
// registry. Every value has a built-in default; a missing file means all
// defaults.
#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace plat {

inline constexpr const char* kSettingsFile = "Settings.ini";

// The value of a setting, or the default when the file or the name is missing.
std::string GetSetting(std::string_view name, std::string_view defaultValue);
// A setting naming a file, written like a game path (backslashes, any case)
// and resolved as one; an empty value stays empty.
std::string GetPathSetting(std::string_view name, std::string_view defaultPath);
// Stores a value and rewrites the file (atomically), keeping its comments and
// the order of its lines. False when it cannot be written, or when the name or
// value would not stay one line. Tests set their values through it.
bool SetSetting(std::string_view name, std::string_view value);
// Whether the setting, a list separated by commas, holds the text exactly (an
// item's surrounding blanks do not count; an empty text is never listed).
bool InSettingList(std::string_view name, std::string_view text);
// Forgets what was read, so the next lookup reads the file again (tests, tools).
void ReloadSettings();

// A 16-byte key written as 32 hexadecimal digits; a malformed value falls back
// to the default.
void GetKeySetting(std::string_view name, const unsigned char (&defaultKey)[16], unsigned char (&key)[16]);
// The 32-digit form of a key; false (key untouched) when it is not one.
bool ParseKeyHex(std::string_view text, unsigned char (&key)[16]);

// The settings of a file's text, name and value trimmed, in file order; a
// name given twice appears twice and the later one counts.
std::vector<std::pair<std::string, std::string>> ParseSettings(std::string_view text);

}  // namespace plat
