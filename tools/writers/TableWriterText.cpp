/*
 * Renders record fields as table text and refuses values that would not survive the reader.
 * TableFieldValues picks the check and the form by the field's type and leaves the texts in a
 * list; AppendKeyLine then makes one line of each. TableFieldNumber supplies the index by which
 * repeated records are found.
 */
#include "writers/TableWriterText.h"

#include <cmath>
#include <cstdio>
#include <type_traits>

#include "media/TableText.h"

std::string FloatText(float v) {
    char buf[48];
    // Nine significant digits tell any two floats apart: 0.1f is written as 0.100000001.
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
    return buf;
}

bool AppendKeyLine(std::string& out, std::string_view key, std::string_view value, size_t maxLine) {
    // "\t" + key + "\t" + value + "\n" must fit one reader line (the CR is dropped)
    if (1 + key.size() + 1 + value.size() + 1 > maxLine) return false;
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

bool TableFieldValues(TableRule rule, size_t width, const TableConstField& field, const TableConstField& fresh,
                      std::vector<std::string>& values) {
    return std::visit(
        [&](auto* p) {
            using T = std::remove_const_t<std::remove_pointer_t<decltype(p)>>;
            if constexpr (std::is_same_v<T, std::string>) {
                // Success with nothing added to values, so the key gets no line at all.
                if (p->empty()) return true;
                bool readable = rule == TableRule::FileName ? IsTableFileName(*p, width) : p->size() <= width;
                if (!IsQuotable(*p) || !readable) return false;
                values.push_back("\"" + *p + "\"");
            } else if constexpr (std::is_floating_point_v<T>) {
                const float v = static_cast<float>(*p);
                if (!std::isfinite(v)) return false;
                values.push_back(FloatText(v));
            } else {
                const long long v = *p;
                // A 16-bit number must survive narrowing: 32767 passes, while 40000 would come
                // back as -25536 and is refused. An Ignored key passes only with the value a new
                // record already has.
                bool readsBack = rule == TableRule::Number16 ? v == static_cast<int16_t>(v)
                                 : rule == TableRule::Flag   ? v == 0 || v == 1
                                 : rule == TableRule::Ignored ? *p == *std::get<const T*>(fresh)
                                                              : true;
                if (!readsBack) return false;
                values.push_back(std::to_string(v));
            }
            return true;
        },
        field);
}

// Fractions are cut off and a text counts as 0, so a table's first key must be a whole number for
// its records to be told apart.
long long TableFieldNumber(const TableConstField& field) {
    return std::visit(
        [](auto* p) -> long long {
            if constexpr (std::is_arithmetic_v<std::remove_const_t<std::remove_pointer_t<decltype(p)>>>)
                return static_cast<long long>(*p);
            else
                return 0;
        },
        field);
}
