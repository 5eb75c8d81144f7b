#include "enemies/TableScan.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "media/TableText.h"
#include "platform/Files.h"

namespace enemy_tables {
namespace {
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
}  // namespace

bool ReadPlainText(const char* path, std::string& text) {
    std::vector<uint8_t> bytes;
    if (!path || !plat::ReadWholeFile(path, bytes)) return false;
    text.assign(bytes.begin(), bytes.end());
    return true;
}

int32_t ReadSharedInt(std::string_view line, int32_t& shared) {
    int v = 0;
    if (ScanWordInt(line, v)) shared = v;
    return shared;
}

bool ScanFloat(std::string_view line, float& value) {
    float v = 0;
    if (!ScanWordFloat(line, v) || !std::isfinite(v)) return false;
    value = v;
    return true;
}

float ReadSharedFloat(std::string_view line, float& shared) {
    ScanFloat(line, shared);
    return shared;
}

bool Scanner::Int(int32_t& value) {
    size_t i = 0;
    while (i < rest_.size() && IsBlank(rest_[i])) ++i;
    bool negative = false;
    if (i < rest_.size() && (rest_[i] == '+' || rest_[i] == '-')) negative = rest_[i++] == '-';
    if (i >= rest_.size() || rest_[i] < '0' || rest_[i] > '9') return false;
    long long v = 0;
    for (; i < rest_.size() && rest_[i] >= '0' && rest_[i] <= '9'; ++i)
        if (v <= INT_MAX) v = v * 10 + (rest_[i] - '0');
    if (negative) v = -v;
    value = v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : int32_t(v);
    rest_ = rest_.substr(i);
    return true;
}

std::string_view Scanner::Word() {
    size_t b = 0;
    while (b < rest_.size() && IsBlank(rest_[b])) ++b;
    size_t e = b;
    while (e < rest_.size() && !IsBlank(rest_[e])) ++e;
    std::string_view word = rest_.substr(b, e - b);
    rest_ = rest_.substr(e);
    return word;
}

double WordToDouble(std::string_view word) {
    std::string w(word.substr(0, 64));
    double v = std::strtod(w.c_str(), nullptr);
    return std::isfinite(v) ? v : 0.0;
}

std::string FloatText(float v) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
    return buf;
}

std::string DoubleText(double v) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}

bool AppendKeyLine(std::string& out, std::string_view key, std::string_view value) {
    // "\t" + key + "\t" + value + "\n" must fit one reader line (the CR is dropped)
    if (1 + key.size() + 1 + value.size() + 1 > kTableLineMax) return false;
    out += '\t';
    out += key;
    out += '\t';
    out += value;
    out += "\r\n";
    return true;
}

bool IsQuotable(std::string_view text) {
    for (char c : text)
        if (c == '"' || c == '\n' || c == '\r' || c == '\0') return false;
    return true;
}

}  // namespace enemy_tables
