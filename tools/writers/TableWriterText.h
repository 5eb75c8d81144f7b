// Pieces the table writers share, so that what they write reads back through
// the table readers as it was.
#pragma once
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "media/TableText.h"

// A number written so that "%f" reads back the same float.
std::string FloatText(float v);
// Appends "\t<key>\t<value>\r\n"; false (nothing appended) when the line would
// not fit a reader line.
bool AppendKeyLine(std::string& out, std::string_view key, std::string_view value, size_t maxLine = kTableLineMax);
// True when the text can stand between quotes on one line.
bool IsQuotable(std::string_view text);

// The values a key's field is written as: one, or none for an empty text (an
// empty quoted text would read back as the line break). False when the reader
// would not give the field back as it is; `fresh` is the field of a record as
// made, which an Ignored key can only hold.
bool TableFieldValues(TableRule rule, size_t width, const TableConstField& field, const TableConstField& fresh,
                      std::vector<std::string>& values);
// The number in a field (the index of a record).
long long TableFieldNumber(const TableConstField& field);

// Appends the record as one block holding its keys in the table's order.
// False, with nothing appended, when the reader could not give it back.
template <class Record>
bool AppendTableBlock(const TableFormat<Record>& format, const Record& record, std::string& text) {
    static const Record fresh;
    std::string block = std::string(format.header) + "\r\n{\r\n";
    std::vector<std::string> values;
    for (const TableKey<Record>& key : format.keys) {
        values.clear();
        bool written = key.rule == TableRule::Lines
                           ? key.lines.write(record, values)
                           : TableFieldValues(key.rule, key.width, key.view(record), key.view(fresh), values);
        if (!written) return false;
        for (const std::string& value : values)
            if (!AppendKeyLine(block, key.name, value, format.lineMax)) return false;
    }
    text += block + "}\r\n\r\n";
    return true;
}

// The whole table text; false (text untouched) when a record cannot be
// written or two records share an index, of which the reader keeps one.
template <class Record>
bool MakeTableText(const TableFormat<Record>& format, const std::vector<Record>& records, std::string& text) {
    std::string out;
    std::set<long long> indexes;
    for (const Record& record : records)
        if (!indexes.insert(TableFieldNumber(format.keys.front().view(record))).second ||
            !AppendTableBlock(format, record, out))
            return false;
    text = std::move(out);
    return true;
}
