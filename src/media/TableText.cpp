/*
 * Turns the text of game-data tables into typed record fields, one line at a time. TableLineReader
 * cuts the text into lines, a line's first word names its key, and ReadTableField converts what
 * follows by the key's rule, using the number scanners and the quote splitter here. Numbers
 * scanned within a block stay in a TableBlockNumbers passed from line to line, so the order of the
 * lines can affect the result. File names are also checked for length and for leaving the game
 * folder.
 */
#include "media/TableText.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "platform/Files.h"

namespace {
// The blanks of isspace in the C locale; plain comparisons also hold for bytes above 127, which
// may be negative as char.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// Given i within the text, this and SkipWord return at most s.size(), a position substr accepts.
size_t SkipBlanks(std::string_view s, size_t i) {
    while (i < s.size() && IsBlank(s[i])) ++i;
    return i;
}
size_t SkipWord(std::string_view s, size_t i) {
    while (i < s.size() && !IsBlank(s[i])) ++i;
    return i;
}
}  // namespace

bool TableLineReader::Next(std::string& line) {
    line.clear();
    if (pos_ >= text_.size()) return false;
    // A full piece ends without its line break: 259 bytes and then "\n" come back as two pieces,
    // the second just "\n". max_ must be above zero, or the call returns true without moving on.
    while (pos_ < text_.size() && line.size() < max_) {
        char c = text_[pos_++];
        if (c == '\r' && pos_ < text_.size() && text_[pos_] == '\n') continue;
        line.push_back(c);
        if (c == '\n') break;
    }
    return true;
}

std::string_view FirstWord(std::string_view line) {
    size_t b = SkipBlanks(line, 0);
    return line.substr(b, SkipWord(line, b) - b);
}

std::string_view AfterFirstWord(std::string_view line) {
    size_t i = SkipBlanks(line, SkipWord(line, SkipBlanks(line, 0)));
    return line.substr(i);
}

// Only ASCII letters are folded; other bytes must match exactly.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = char(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = char(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

size_t ScanLeadingInt(std::string_view text, int& value) {
    size_t i = SkipBlanks(text, 0);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i >= text.size() || text[i] < '0' || text[i] > '9') return 0;
    long long v = 0;
    // Once v passes INT_MAX it stops growing, so it cannot overflow, but the remaining digits are
    // still consumed and counted. "99999999999" stops at 9999999999 and clamps to 2147483647.
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        if (v <= INT_MAX) v = v * 10 + (text[i] - '0');
    if (negative) v = -v;
    value = v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : int(v);
    return i;
}

bool ScanWordInt(std::string_view line, int& value) {
    size_t w = SkipBlanks(line, 0);
    if (w == line.size()) return false;
    // The scan starts at the blank after the word, so digits inside the word do not count: "LV 12"
    // gives 12, "LV12" gives no number.
    return ScanLeadingInt(line.substr(SkipWord(line, w)), value) != 0;
}

bool ScanWordFloat(std::string_view line, float& value) {
    size_t w = SkipBlanks(line, 0);
    if (w == line.size()) return false;
    // strtof needs a terminated string, which a view does not promise; at most 64 bytes are
    // copied.
    std::string rest(line.substr(SkipBlanks(line, SkipWord(line, w))).substr(0, 64));
    if (rest.empty()) return false;
    char* end = nullptr;
    errno = 0;
    float v = std::strtof(rest.c_str(), &end);
    if (end == rest.c_str() || !std::isfinite(v)) return false;
    value = v;
    return true;
}

std::vector<std::string> SplitAtQuotes(std::string_view line) {
    std::vector<std::string> pieces;
    size_t start = 0;
    for (size_t i = 0; i <= line.size(); ++i) {
        // The end of the line counts as a closing quote, so the last piece is kept too.
        if (i == line.size() || line[i] == '"') {
            if (i > start) pieces.emplace_back(line.substr(start, i - start));
            start = i + 1;
        }
    }
    return pieces;
}

std::string QuotedPiece(std::string_view line, int n) {
    if (n < 0) return {};
    std::vector<std::string> pieces = SplitAtQuotes(line);
    // Dropped empty pieces shift the count: `*NAME ""\n` splits into `*NAME ` and `\n`, so text 0
    // is the line break.
    size_t at = size_t(n) * 2 + 1;
    return at < pieces.size() ? pieces[at] : std::string();
}

double LeadingDouble(std::string_view text) {
    const std::string s(text);
    const double v = std::strtod(s.c_str(), nullptr);
    return std::isfinite(v) ? v : 0.0;
}

std::string CutToWidth(std::string_view text, size_t width) {
    if (text.size() <= width) return std::string(text);
    size_t i = 0;
    while (i < width) {
        // A byte from 0x81 up leads a two-byte character. The walk must begin at the start, since
        // a second byte can look like a lead byte. With one ASCII letter followed by two-byte
        // characters, width 4 cuts at 3.
        size_t step = (static_cast<unsigned char>(text[i]) >= 0x81 && i + 1 < text.size()) ? 2 : 1;
        if (i + step > width) break;
        i += step;
    }
    return std::string(text.substr(0, i));
}

bool IsGameFolderName(std::string_view name) {
    // An empty name passes, so a record may go without a file.
    if (name.empty()) return true;
    if (name[0] == '/' || name[0] == '\\') return false;
    if (name.size() >= 2 && name[1] == ':') return false;
    size_t start = 0;
    for (size_t i = 0; i <= name.size(); ++i) {
        if (i == name.size() || name[i] == '/' || name[i] == '\\') {
            // Only a component that is exactly ".." is refused; "a..b" passes.
            if (name.substr(start, i - start) == "..") return false;
            start = i + 1;
        }
    }
    return true;
}

std::string DoubleText(double v) {
    char buf[48];
    // 17 significant digits restore any finite double: 0.1 is written as 0.10000000000000001.
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}

std::string_view WithoutLineBreak(std::string_view line) {
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
    return line;
}

std::string QuotedTableText(std::string_view line, bool dropLineBreak) {
    return QuotedPiece(dropLineBreak ? WithoutLineBreak(line) : line, 0);
}

bool IsTableFileName(std::string_view name, size_t width) { return name.size() <= width && IsGameFolderName(name); }

bool ReadTableField(TableRule rule, size_t width, const TableField& field, std::string_view line,
                    TableBlockNumbers& numbers, bool textsDropLineBreak) {
    return std::visit(
        [&](auto* p) {
            using T = std::remove_pointer_t<decltype(p)>;
            if constexpr (std::is_same_v<T, std::string>) {
                std::string text = QuotedTableText(line, textsDropLineBreak);
                if (rule == TableRule::FileName) {
                    *p = std::move(text);
                    // The name is stored before the check, so a refused one stays in the field,
                    // where ReadTableBlock may check it again after the block.
                    return IsTableFileName(*p, width);
                }
                *p = CutToWidth(text, width);
            } else if constexpr (std::is_floating_point_v<T>) {
                if (rule == TableRule::SharedFloat) {
                    // A failed scan leaves sharedFloat alone, so the field gets the block's
                    // previous value.
                    ScanWordFloat(line, numbers.sharedFloat);
                    *p = numbers.sharedFloat;
                } else if (float v = 0; ScanWordFloat(line, v)) {
                    *p = v;
                }
            } else {
                // The result is ignored on purpose of the shared number: after "A 5", a line "B"
                // without a number stores 5 as well. Ignored keys update it too.
                ScanWordInt(line, numbers.shared);
                const int v = numbers.shared;
                // Through 16 bits 40000 becomes -25536 before it is widened to the field.
                if (rule == TableRule::Number16)
                    *p = static_cast<T>(static_cast<int16_t>(v));
                else if (rule == TableRule::Flag)
                    *p = static_cast<T>(v != 0);
                else if (rule != TableRule::Ignored)
                    *p = static_cast<T>(v);
            }
            return true;
        },
        field);
}

bool ReadPlainTableFile(const char* path, std::string& text) {
    std::vector<uint8_t> bytes;
    // On failure text keeps its old content.
    if (!path || !plat::ReadWholeFile(path, bytes)) return false;
    text.assign(bytes.begin(), bytes.end());
    return true;
}
