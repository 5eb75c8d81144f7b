#include "platform/Settings.h"

#include <map>
#include <mutex>
#include <vector>

#include "platform/Files.h"

namespace plat {
namespace {

std::mutex g_mutex;
bool g_loaded = false;
std::map<std::string, std::string, std::less<>> g_values;
std::vector<std::string> g_order;

std::string Trim(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t' || s[b] == '\r')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r')) --e;
    return std::string(s.substr(b, e - b));
}

void LoadLocked() {
    if (g_loaded) return;
    g_loaded = true;
    g_values.clear();
    g_order.clear();
    std::vector<uint8_t> data;
    if (!ReadWholeFile(kSettingsFile, data)) return;
    std::string text(data.begin(), data.end());
    size_t pos = 0;
    while (pos < text.size()) {
        size_t nl = text.find('\n', pos);
        if (nl == std::string::npos) nl = text.size();
        std::string line = Trim(std::string_view(text).substr(pos, nl - pos));
        pos = nl + 1;
        if (line.empty() || line[0] == '#') continue;
        size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        std::string name = Trim(std::string_view(line).substr(0, eq));
        if (name.empty()) continue;
        if (!g_values.count(name)) g_order.push_back(name);
        g_values[name] = Trim(std::string_view(line).substr(eq + 1));
    }
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string GetSetting(std::string_view name, std::string_view defaultValue) {
    std::lock_guard<std::mutex> lock(g_mutex);
    LoadLocked();
    auto it = g_values.find(name);
    return it == g_values.end() ? std::string(defaultValue) : it->second;
}

bool SetSetting(std::string_view name, std::string_view value) {
    std::lock_guard<std::mutex> lock(g_mutex);
    LoadLocked();
    std::string n(name);
    if (!g_values.count(n)) g_order.push_back(n);
    g_values[n] = std::string(value);
    std::string out;
    for (const auto& k : g_order) out += k + " = " + g_values[k] + "\n";
    return WriteFileAtomic(kSettingsFile, out.data(), out.size());
}

void ReloadSettings() {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_loaded = false;
}

void GetKeySetting(std::string_view name, const unsigned char (&defaultKey)[16], unsigned char (&key)[16]) {
    std::string v = GetSetting(name, "");
    unsigned char parsed[16];
    bool ok = v.size() == 32;
    for (size_t i = 0; ok && i < 16; ++i) {
        int hi = HexDigit(v[2 * i]), lo = HexDigit(v[2 * i + 1]);
        if (hi < 0 || lo < 0) ok = false;
        else parsed[i] = static_cast<unsigned char>(hi * 16 + lo);
    }
    for (size_t i = 0; i < 16; ++i) key[i] = ok ? parsed[i] : defaultKey[i];
}

}  // namespace plat
