// The one settings file in the game folder ("Settings.ini": "name = value"
// lines, '#' starts a comment). It holds the cipher keys, the configured web
// addresses and the values another system would keep in its registry. Every
// value has a built-in default; a missing file means all defaults.
#pragma once
#include <string>
#include <string_view>

namespace plat {

inline constexpr const char* kSettingsFile = "Settings.ini";

// The value of a setting, or the default when the file or the name is missing.
std::string GetSetting(std::string_view name, std::string_view defaultValue);
// Stores a value and rewrites the file (atomically). False when it cannot be written.
bool SetSetting(std::string_view name, std::string_view value);
// Forgets what was read, so the next lookup reads the file again (tests, tools).
void ReloadSettings();

// A 16-byte key written as 32 hexadecimal digits; a malformed value falls back
// to the default.
void GetKeySetting(std::string_view name, const unsigned char (&defaultKey)[16], unsigned char (&key)[16]);

}  // namespace plat
