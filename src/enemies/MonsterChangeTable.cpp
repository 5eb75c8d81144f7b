#include "enemies/MonsterChangeTable.h"

#include "enemies/TableScan.h"
#include "media/DataFile.h"
#include "media/TableText.h"

using namespace enemy_tables;

namespace {
struct Key {
    const char* name;
    int32_t MonsterChangeBase::*field;
};
const Key kKeys[] = {
    {"*INDEX", &MonsterChangeBase::INDEX},         {"*HP", &MonsterChangeBase::HP},
    {"*WALKSPEED", &MonsterChangeBase::WALKSPEED}, {"*DASHSPEED", &MonsterChangeBase::DASHSPEED},
    {"*POWER1", &MonsterChangeBase::POWER1},       {"*POWER2", &MonsterChangeBase::POWER2},
    {"*POWER3", &MonsterChangeBase::POWER3},
};
}  // namespace

void MonsterChangeRecord::SetDefaults() {
    int32_t index = base.INDEX;
    base = MonsterChangeBase{};
    base.INDEX = index;
}

int MonsterChangeTable::Load(const char* path) {
    return ReadTableFile(path, true, [this](std::string_view text) { ParseText(text); });
}

int MonsterChangeTable::ParseFile(const char* path) {
    return ReadTableFile(path, false, [this](std::string_view text) { ParseText(text); });
}

int MonsterChangeTable::ParseText(std::string_view text) {
    ForEachTableBlock(text, "*ENEMY_INFO", [this](TableLineReader& reader) { ParseBlock(reader); });
    return 0;
}

int MonsterChangeTable::ParseBlock(TableLineReader& reader) {
    auto rec = std::make_unique<MonsterChangeRecord>();
    int32_t shared = 0;
    bool sawIndex = false;
    for (std::string line; reader.Next(line);) {
        std::string_view word = FirstWord(line);
        if (word == "}") break;
        for (const Key& key : kKeys) {
            if (!EqualsNoCase(word, key.name)) continue;
            rec->base.*key.field = ReadSharedInt(line, shared);
            if (key.field == &MonsterChangeBase::INDEX) sawIndex = true;
            break;
        }
    }
    if (!sawIndex) return -1;
    int32_t index = rec->base.INDEX;
    if (records_.count(index)) return -1;
    records_.emplace(index, std::move(rec));
    return 0;
}

const MonsterChangeRecord* MonsterChangeTable::Get(int32_t id) const {
    auto it = records_.find(id);
    return it == records_.end() ? nullptr : it->second.get();
}

bool MonsterChangeTableText(const std::vector<MonsterChangeRecord>& records, std::string& text) {
    text.clear();
    for (const MonsterChangeRecord& rec : records) {
        text += "*ENEMY_INFO\r\n{\r\n";
        for (const Key& key : kKeys)
            if (!AppendKeyLine(text, key.name, std::to_string(rec.base.*key.field))) return false;
        text += "}\r\n\r\n";
    }
    return true;
}

bool WriteMonsterChangeTable(const char* path, const std::vector<MonsterChangeRecord>& records) {
    std::string text;
    return MonsterChangeTableText(records, text) && WriteEncipheredAnsiFile(path, text);
}
