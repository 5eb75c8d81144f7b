/*
 * Reads the monster-change table from text into records kept by INDEX. Load and ParseFile differ
 * only in the flag given to ReadTableFile; both go through ParseText, which hands each block to
 * ParseBlock, and Get then finds the records.
 */
#include "enemies/MonsterChangeTable.h"

#include "media/DataFile.h"
#include "media/TableText.h"

namespace {
constexpr TableKey<MonsterChangeRecord> kKeys[] = {
    {"*INDEX", At<&MonsterChangeBase::INDEX>},         {"*HP", At<&MonsterChangeBase::HP>},
    {"*WALKSPEED", At<&MonsterChangeBase::WALKSPEED>}, {"*DASHSPEED", At<&MonsterChangeBase::DASHSPEED>},
    {"*POWER1", At<&MonsterChangeBase::POWER1>},       {"*POWER2", At<&MonsterChangeBase::POWER2>},
    {"*POWER3", At<&MonsterChangeBase::POWER3>},
};
// The same header as the enemy table's.
constexpr TableFormat<MonsterChangeRecord> kFormat{.header = "*ENEMY_INFO", .keys = kKeys};
}  // namespace

void MonsterChangeRecord::SetDefaults() {
    // INDEX survives the reset, so a record keeps its identity while its other fields return to
    // their defaults.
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
    ForEachTableBlock(text, kFormat, [this](TableLineReader& reader) { ParseBlock(reader); });
    // Returns 0 even when ParseBlock turned a block down.
    return 0;
}

int MonsterChangeTable::ParseBlock(TableLineReader& reader) {
    auto rec = std::make_unique<MonsterChangeRecord>();
    // A block without an INDEX line has no key and is dropped.
    if (!ReadTableBlock(reader, kFormat, *rec).sawIndex) return -1;
    const int32_t index = rec->base.INDEX;
    // The first record of an index wins; a later duplicate is dropped.
    if (records_.count(index)) return -1;
    records_.emplace(index, std::move(rec));
    return 0;
}

const MonsterChangeRecord* MonsterChangeTable::Get(int32_t id) const {
    auto it = records_.find(id);
    // The table keeps ownership; callers only borrow the record.
    return it == records_.end() ? nullptr : it->second.get();
}

const TableFormat<MonsterChangeRecord>& MonsterChangeTableKeys() { return kFormat; }

