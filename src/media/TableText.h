// Line-wise reading of the game-data tables once their text is in memory
// (see LoadGameDataText). The readers behave as the C library calls the table
// formats were made for: lines read into a 260-byte buffer, words split at
// blanks, "%s%d" scans, pieces between double quotes.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "media/DataFile.h"

inline constexpr size_t kTableLineMax = 259;

class TableLineReader {
public:
    explicit TableLineReader(std::string_view text, size_t maxLine = kTableLineMax) : text_(text), max_(maxLine) {}
    // The next line with its "\n" kept (a CR before it is dropped, so CR LF and
    // LF read alike); a longer line comes back in pieces of maxLine bytes.
    // False at the end of the text.
    bool Next(std::string& line);

private:
    std::string_view text_;
    size_t pos_ = 0;
    size_t max_;
};

// The first blank-separated word of a line ("%s"); empty for a blank line.
std::string_view FirstWord(std::string_view line);
// The text after the first word, leading blanks skipped.
std::string_view AfterFirstWord(std::string_view line);
bool EqualsNoCase(std::string_view a, std::string_view b);
// "%d" at the start of the text: blanks, a sign, digits. Digits past the
// range of an int clamp to its limits. The count of bytes read; 0 (value
// untouched) when no number is there.
size_t ScanLeadingInt(std::string_view text, int& value);
// "%s%d": a word, then a decimal integer (as ScanLeadingInt). False (value
// untouched) when no number follows.
bool ScanWordInt(std::string_view line, int& value);
// "%s%f": a word, then a decimal number; false (value untouched) when none
// follows or it is not finite.
bool ScanWordFloat(std::string_view line, float& value);
// The pieces of the line between double quotes, split at every quote with
// the empty pieces dropped (as a tokenizer over '"' does): for
// `*NAME "Red Potion"\n` they are `*NAME `, `Red Potion` and `\n`.
std::vector<std::string> SplitAtQuotes(std::string_view line);
// The n-th text between double quotes: piece 2n+1 of SplitAtQuotes; "" when
// the line has none or n is negative.
std::string QuotedPiece(std::string_view line, int n);
// The C library's text-to-number conversion: the leading number of the text,
// 0 when it has none or it is not finite.
double LeadingDouble(std::string_view text);
// Text cut to at most width bytes, never in the middle of a CP949 character.
std::string CutToWidth(std::string_view text, size_t width);
// True for a file name that stays inside the game folder: relative, without
// a drive, and with no ".." component. Names read from tables must pass it.
bool IsGameFolderName(std::string_view name);

// A line as the C string functions see it: up to its first NUL byte.
inline std::string_view CString(const std::string& line) { return std::string_view(line.c_str()); }

// Whether a reader takes a line as read or, as from a C buffer, up to its
// first NUL byte.
enum class TableLineEnd { AsRead, AtNul };

// Calls parseBlock(reader) after every line whose first word is the header;
// the block reader goes on from there. Lines come in pieces of maxLine bytes.
template <class ParseBlock>
void ForEachTableBlock(std::string_view text, std::string_view header, ParseBlock parseBlock,
                       TableLineEnd end = TableLineEnd::AsRead, size_t maxLine = kTableLineMax) {
    TableLineReader reader(text, maxLine);
    for (std::string line; reader.Next(line);) {
        std::string_view seen = end == TableLineEnd::AtNul ? CString(line) : std::string_view(line);
        if (EqualsNoCase(FirstWord(seen), header)) parseBlock(reader);
    }
}

// ---------------------------------------------------------------------------
// Key tables. Each record type lists its keys once; its reader and its writer
// (writers/TableWriterText.h) both walk that list, the writer in the list's order.

// How a key's line fills its field, and so what the writer may write there.
enum class TableRule : uint8_t {
    Number,       // "%s%d" into the block's shared integer; the field keeps the low bits it has room for
    Number16,     // the same scanned as 16 bits, then widened to the field
    Flag,         // 1 for any nonzero number
    Ignored,      // the number is scanned all the same, but the field keeps its default
    SharedFloat,  // "%s%f" into the block's shared float: an unreadable line stores it again
    Float,        // "%s%f" in single precision: an unreadable line leaves the field alone
    Text,         // the first text between quotes, cut to the key's width on a character boundary
    FileName,     // the same, uncut: longer than the width or outside the game folder refuses the record
    Lines,        // lines of the key's own form, read and written by its own functions
};
inline constexpr size_t kTableUncut = SIZE_MAX;

// The field a key fills, as a pointer of the field's own type.
using TableField = std::variant<int8_t*, uint8_t*, int16_t*, int32_t*, bool*, float*, double*, std::string*>;
using TableConstField = std::variant<const int8_t*, const uint8_t*, const int16_t*, const int32_t*, const bool*,
                                     const float*, const double*, const std::string*>;

// The numbers the lines of one block share.
struct TableBlockNumbers {
    int shared = 0;  // every "%d" of the block reads into it, so a line without its number stores the last one
    float sharedFloat = 0;
    int second = 0;  // a second number a kind of line keeps for the whole block
};

// How a record reaches a part of it that holds fields of its own (a block of
// numbers behind a pointer, say). A record holds its fields itself unless a
// specialisation beside the record says otherwise.
template <class Record, class Part>
struct TablePart {
    static auto& Get(auto& record) { return record; }
};

template <class Member>
struct TableMemberOf;
template <class T, class Owner>
struct TableMemberOf<T Owner::*> {
    using type = Owner;
};

template <class Object>
Object& TableWalk(Object& object) {
    return object;
}
template <auto Step, auto... Rest, class Object>
auto& TableWalk(Object& object) {
    if constexpr (std::is_member_object_pointer_v<decltype(Step)>)
        return TableWalk<Rest...>(object.*Step);
    else
        return TableWalk<Rest...>(object[Step]);
}

// The path to a key's field: members and array positions, the first member
// belonging to the record or to one of its parts (At<&EnemyBase::ATTACK, 2,
// &EnemyAttack::CYCLE> is base.ATTACK[2].CYCLE of an enemy record).
template <auto First, auto... Rest>
struct TableAt {
    template <class Record>  // const for the writer
    static auto Field(Record& record) {
        using Part = typename TableMemberOf<decltype(First)>::type;
        auto* field = &TableWalk<First, Rest...>(TablePart<std::remove_const_t<Record>, Part>::Get(record));
        if constexpr (std::is_const_v<Record>)
            return TableConstField(field);
        else
            return TableField(field);
    }
};
template <auto... Path>
inline constexpr TableAt<Path...> At{};

// The functions of a Lines key: one reads a line into the record, the other
// gives the values of the lines that write the record back, one per line
// (false when a value would not read back as it is).
template <class Record>
struct TableLines {
    void (*read)(Record&, std::string_view line, TableBlockNumbers&) = nullptr;
    bool (*write)(const Record&, std::vector<std::string>& values) = nullptr;
};

template <class Record>
struct TableKey {
    template <auto... Path>
    constexpr TableKey(const char* key, TableAt<Path...>, TableRule how = TableRule::Number, size_t w = kTableUncut)
        : name(key), rule(how), width(w), field(&TableAt<Path...>::template Field<Record>),
          view(&TableAt<Path...>::template Field<const Record>) {}
    constexpr TableKey(const char* key, TableLines<Record> own) : name(key), rule(TableRule::Lines), lines(own) {}

    const char* name;
    TableRule rule;
    size_t width = kTableUncut;
    TableField (*field)(Record&) = nullptr;
    TableConstField (*view)(const Record&) = nullptr;
    TableLines<Record> lines;
};

// One record type's blocks: their header line, their keys, and how the
// table's lines are taken.
template <class Record>
struct TableFormat {
    const char* header;
    std::span<const TableKey<Record>> keys;  // the first one is the record's index
    TableLineEnd lineEnd = TableLineEnd::AsRead;
    size_t lineMax = kTableLineMax;
    // The line break is no part of a quoted text: `""` at the end of a line
    // reads as "" rather than as the line break.
    bool textsDropLineBreak = false;
    // A bad file name refuses the record even when a later line of the key
    // names a good one; otherwise the names the block ends with are checked.
    bool fileNamesCheckedAsRead = false;
};

template <class Record, class ParseBlock>
void ForEachTableBlock(std::string_view text, const TableFormat<Record>& format, ParseBlock parseBlock) {
    ForEachTableBlock(text, format.header, parseBlock, format.lineEnd, format.lineMax);
}

// A number written so that the C library reads it back as the same double
// (the Lines keys write their chances with it).
std::string DoubleText(double v);

// The line without the "\n" or "\r" bytes at its end.
std::string_view WithoutLineBreak(std::string_view line);
// The first quoted text of a key's line.
std::string QuotedTableText(std::string_view line, bool dropLineBreak);
// Whether a name read for a FileName key may stay in its record.
bool IsTableFileName(std::string_view name, size_t width);
// Reads the line of a key into its field as the rule says; false for a file
// name the record may not keep.
bool ReadTableField(TableRule rule, size_t width, const TableField& field, std::string_view line,
                    TableBlockNumbers& numbers, bool textsDropLineBreak);

struct TableBlockRead {
    bool sawIndex = false;
    bool badFileName = false;
    bool Complete() const { return sawIndex && !badFileName; }
};

// Reads the lines of one block, after its header, into the record: up to a
// line whose first word is "}", or the end of the text. Lines of unknown keys
// are skipped.
template <class Record>
TableBlockRead ReadTableBlock(TableLineReader& reader, const TableFormat<Record>& format, Record& record) {
    TableBlockNumbers numbers;
    TableBlockRead read;
    for (std::string buf; reader.Next(buf);) {
        std::string_view line = format.lineEnd == TableLineEnd::AtNul ? CString(buf) : std::string_view(buf);
        std::string_view word = FirstWord(line);
        if (word == "}") break;
        for (const TableKey<Record>& key : format.keys) {
            if (!EqualsNoCase(word, key.name)) continue;
            if (&key == &format.keys.front()) read.sawIndex = true;
            if (key.rule == TableRule::Lines)
                key.lines.read(record, line, numbers);
            else if (!ReadTableField(key.rule, key.width, key.field(record), line, numbers, format.textsDropLineBreak))
                read.badFileName |= format.fileNamesCheckedAsRead;
            break;
        }
    }
    if (!format.fileNamesCheckedAsRead) {
        for (const TableKey<Record>& key : format.keys)
            if (key.rule == TableRule::FileName &&
                !IsTableFileName(*std::get<const std::string*>(key.view(record)), key.width))
                read.badFileName = true;
    }
    return read;
}

// The bytes of a plain text file; false when it cannot be opened.
bool ReadPlainTableFile(const char* path, std::string& text);

// Hands the text of a table file to read: an enciphered game-data table, or
// a plain text file. -1 when the file cannot be had that way, else 0. The
// text is read in memory: a fixed temporary file in the game folder would be
// shared by every client started from that folder.
template <class Read>
int ReadTableFile(const char* path, bool gameData, Read read) {
    std::string text;
    if (!(gameData ? LoadGameDataText(path, text) : ReadPlainTableFile(path, text))) return -1;
    read(std::string_view(text));
    return 0;
}
