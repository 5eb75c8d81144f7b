/*
 * Reads the settings file on the first lookup or store, then answers from a map in memory until
 * ReloadSettings marks it stale. Beside the map it keeps the file's text, so that SetSetting can
 * rewrite it line by line and leave comments, order and line ends as they were. One mutex guards
 * this state; GetSetting and SetSetting take it and call LoadLocked before they look at the map.
 * The list, path and key lookups go through GetSetting without locking themselves, since the mutex
 * is not recursive.
 */
#include "platform/Settings.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/Files.h"

namespace plat {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::mutex g_mutex;
bool g_loaded = false;
bool g_hadMark = false;
std::string g_text;  // the file as read or last written, without its byte-order mark
// The transparent std::less<> lets find take a string_view without building a string first.
std::map<std::string, std::string, std::less<>> g_values;

std::string_view Trim(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t' || s[b] == '\r')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r')) --e;
    return s.substr(b, e - b);
}

// The name and value of one line; nothing for comments, blank and malformed lines.
std::optional<std::pair<std::string_view, std::string_view>> SplitLine(std::string_view raw) {
    const std::string_view line = Trim(raw);
    if (line.empty() || line[0] == '#' || line[0] == ';') return std::nullopt;
    // Only the first '=' splits, so "a = b = c" gives the name "a" and the value "b = c".
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    const std::string_view name = Trim(line.substr(0, eq));
    if (name.empty()) return std::nullopt;
    return std::make_pair(name, Trim(line.substr(eq + 1)));
}

// Calls fn with a line, without its '\n', and with whether a '\n' ended it. The text "a\nb" gives
// ("a", true) and ("b", false), while "a\n" gives just ("a", true), so a caller can rebuild the
// text exactly.
template <class Fn> void ForEachLine(std::string_view text, Fn&& fn) {
    size_t pos = 0;
    while (pos < text.size()) {
        size_t nl = text.find('\n', pos);
        if (nl == std::string_view::npos) nl = text.size();
        fn(text.substr(pos, nl - pos), nl < text.size());
        pos = nl + 1;
    }
}

std::string_view WithoutMark(std::string_view text, bool* had = nullptr) {
    const bool mark = text.substr(0, kByteOrderMark.size()) == kByteOrderMark;
    if (had) *had = mark;
    return mark ? text.substr(kByteOrderMark.size()) : text;
}

// The caller must hold g_mutex.
void LoadLocked() {
    if (g_loaded) return;
    // Set before the read, so that a missing file counts as empty and is not tried again on every
    // lookup.
    g_loaded = true;
    g_values.clear();
    g_text.clear();
    g_hadMark = false;
    std::vector<uint8_t> data;
    if (!ReadWholeFile(kSettingsFile, data)) return;
    g_text = WithoutMark(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()), &g_hadMark);
    for (auto& [name, value] : ParseSettings(g_text)) g_values[name] = value;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool OneLine(std::string_view s) { return s.find_first_of("\r\n") == std::string_view::npos; }

}  // namespace

std::vector<std::pair<std::string, std::string>> ParseSettings(std::string_view text) {
    std::vector<std::pair<std::string, std::string>> out;
    ForEachLine(WithoutMark(text), [&](std::string_view line, bool) {
        if (auto kv = SplitLine(line)) out.emplace_back(std::string(kv->first), std::string(kv->second));
    });
    return out;
}

std::string GetSetting(std::string_view name, std::string_view defaultValue) {
    std::lock_guard<std::mutex> lock(g_mutex);
    LoadLocked();
    auto it = g_values.find(name);
    return it == g_values.end() ? std::string(defaultValue) : it->second;
}

std::string GetPathSetting(std::string_view name, std::string_view defaultPath) {
    const std::string path = GetSetting(name, defaultPath);
    return path.empty() ? path : ResolvePath(path);
}

bool InSettingList(std::string_view name, std::string_view text) {
    const std::string list = GetSetting(name, "");
    std::string_view rest = list;
    while (!rest.empty()) {
        const size_t comma = rest.find(',');
        std::string_view item = rest.substr(0, comma);
        rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
        while (!item.empty() && (item.front() == ' ' || item.front() == '\t')) item.remove_prefix(1);
        while (!item.empty() && (item.back() == ' ' || item.back() == '\t')) item.remove_suffix(1);
        if (!item.empty() && item == text) return true;
    }
    return false;
}

bool SetSetting(std::string_view name, std::string_view value) {
    // A name that starts with '#' or ';' or holds a '=' is refused below, because SplitLine would
    // read it back as a comment or under a shorter name.
    const std::string_view n = Trim(name);
    // a line break would let a value write settings of its own
    if (n.empty() || !OneLine(name) || !OneLine(value) || n.find('=') != std::string_view::npos || n[0] == '#' ||
        n[0] == ';')
        return false;
    std::lock_guard<std::mutex> lock(g_mutex);
    LoadLocked();
    const std::string_view v = Trim(value);
    const std::string newLine = std::string(n) + " = " + std::string(v);
    std::string out;
    bool replaced = false;
    // Rebuilds the text with the new line in place of the old ones. Setting a to 3 in "a = 1\n#
    // x\na = 2" gives "a = 3\n# x\na = 3", still without a final line break.
    ForEachLine(g_text, [&](std::string_view line, bool ended) {
        auto kv = SplitLine(line);
        if (kv && kv->first == n) {
            // every copy of the name: a later one would win over the first
            out += newLine;
            // Lines are split at '\n' alone, so a CRLF file leaves its '\r' at the end of the
            // line, and the replacement needs it back.
            if (!line.empty() && line.back() == '\r') out += '\r';
            replaced = true;
        } else {
            out += line;
        }
        if (ended) out += '\n';
    });
    if (!replaced) {
        // Without this a new setting would be glued to a last line that has no line break.
        if (!out.empty() && out.back() != '\n') out += '\n';
        out += newLine + "\n";
    }
    const std::string file = (g_hadMark ? std::string(kByteOrderMark) : std::string()) + out;
    // The file goes first: when the write fails, the text and the map still match what was there
    // before.
    if (!WriteFileAtomic(kSettingsFile, file.data(), file.size())) return false;
    g_text = std::move(out);
    g_values[std::string(n)] = std::string(v);
    return true;
}

void ReloadSettings() {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_loaded = false;
}

bool ParseKeyHex(std::string_view text, unsigned char (&key)[16]) {
    if (text.size() != 32) return false;
    // Filled apart from key, so that a bad digit late in the text leaves key untouched. The pair
    // "1f" gives 1 * 16 + 15 = 31.
    unsigned char parsed[16];
    for (size_t i = 0; i < 16; ++i) {
        const int hi = HexDigit(text[2 * i]), lo = HexDigit(text[2 * i + 1]);
        if (hi < 0 || lo < 0) return false;
        parsed[i] = static_cast<unsigned char>(hi * 16 + lo);
    }
    std::copy(std::begin(parsed), std::end(parsed), std::begin(key));
    return true;
}

void GetKeySetting(std::string_view name, const unsigned char (&defaultKey)[16], unsigned char (&key)[16]) {
    if (!ParseKeyHex(GetSetting(name, ""), key))
        std::copy(std::begin(defaultKey), std::end(defaultKey), std::begin(key));
}

}  // namespace plat
