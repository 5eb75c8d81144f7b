/*
 * Formats numbers with enough significant digits to survive a round trip, and builds or vets the
 * strings that go into a table line.
 */
#include "media/TableWriterText.h"

#include <cstdio>

#include "media/TableText.h"

std::string FloatText(float v) {
    // Nine significant digits tell any two finite floats apart: 0.1f is written 0.100000001.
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
