// The text-key table: every user-visible text is looked up by its key with a
// Korean default beside it. The table is read once from "data/Text(kor).dat";
// defaults are written as UTF-8 in the source and converted to CP949 once,
// where they are looked up.
#pragma once
#include <map>
#include <memory>
#include <string>

class DataFile;

inline constexpr const char* kTextTableFile = "data/Text(kor).dat";

class TextTable {
public:
    // The table; the first call creates it and loads the table file.
    static TextTable* GetInstance();
    // Destroys the table (at shut-down); the next GetInstance makes a new one.
    static void DestroyAndFree();

    TextTable();
    ~TextTable();

    // The CP949 text for the key; the default (converted) when the table holds
    // none or an empty one, "" for a null default, null for a null key. The
    // pointer stays valid for the life of the table.
    const char* GetText(const char* key, const char* defaultUtf8);

    // 1 when the file was opened, 0 when not or when its enciphered body fails
    // its checks (after the "File Load Fail" box).
    int Load(const char* path);
    // Adds the "<key> <text>" entries of a UTF-16 text; the first of equal keys wins.
    void ParseEntries(const std::u16string& wide);

    size_t EntryCount() const { return entries_.size(); }
    // Key to CP949 text, as read.
    const std::map<std::string, std::string>& Entries() const { return entries_; }

private:
    std::unique_ptr<DataFile> dataFile_;
    std::map<std::string, std::string> entries_;
    std::map<std::string, std::string> defaults_;  // UTF-8 default -> CP949
};
