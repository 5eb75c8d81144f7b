/*
 * Turns buff definition text into records keyed by buff index. Load and ReadFile both pass their
 * text to ReadText, which hands each block to ParseRecord; there the key table fills a fresh
 * record, which is stored if its index is new. Other code reaches the records through
 * GameBuffTable, which prefers a lent table to the registry's.
 */
#include "items/BuffInfo.h"

#include "items/ItemInfo.h"
#include "media/DataFile.h"
#include "media/TableText.h"

namespace {

// "*EFFECT id value": the id goes through the record's shared number, the
// value is read only after an id and starts at 0 on every line.
void ReadEffect(BuffInfo& info, std::string_view line, TableBlockNumbers& numbers) {
    int value = 0;
    if (ScanWordInt(line, numbers.shared)) ScanWordInt(AfterFirstWord(line), value);
    info.AddEffect(numbers.shared, value);
}

bool WriteEffects(const BuffInfo& info, std::vector<std::string>& values) {
    BuffInfo probe;  // an effect the reader would refuse cannot be written
    for (const auto& [id, value] : info.effects) {
        // With effects (3, 10) and (3, 20) the second is refused and the write fails; values then
        // already holds the line for the first.
        if (probe.AddEffect(id, value) != 0) return false;
        values.push_back(std::to_string(id) + "\t" + std::to_string(value));
    }
    return true;
}

constexpr TableKey<BuffInfo> kKeys[] = {
    {"*INDEX", At<&BuffInfo::index>},
    {"*NAME", At<&BuffInfo::name>, TableRule::Text},
    {"*TYPE", At<&BuffInfo::type>},
    {"*KEEP_TIME", At<&BuffInfo::keepTime>},
    {"*KEEP_TYPE", At<&BuffInfo::keepType>},
    {"*SPRITE_INDEX", At<&BuffInfo::spriteIndex>},
    {"*CASHBUFF", At<&BuffInfo::cashBuff>, TableRule::Flag},
    {"*EFFECT", TableLines<BuffInfo>{&ReadEffect, &WriteEffects}},
};
constexpr TableFormat<BuffInfo> kFormat{.header = "*BUFF_INFO", .keys = kKeys, .lineEnd = TableLineEnd::AtNul};

}  // namespace

const TableFormat<BuffInfo>& BuffInfoKeys() { return kFormat; }

int BuffInfo::AddEffect(int32_t id, int32_t value) {
    // A negative value counts as absent: after (3, -5), adding (3, 10) still appends, yet
    // GetEffectValue(3) goes on returning -5, the first match.
    if (GetEffectValue(id) >= 0) return -1;
    effects.emplace_back(id, value);
    return 0;
}

int32_t BuffInfo::GetEffectValue(int32_t id) const {
    for (const auto& e : effects)
        if (e.first == id) return e.second;
    return -1;
}

int BuffInfoTable::Load(const char* dataFileName) {
    return ReadTableFile(dataFileName, true, [this](std::string_view text) { ReadText(text); });
}

int BuffInfoTable::ReadFile(const char* path) {
    return ReadTableFile(path, false, [this](std::string_view text) { ReadText(text); });
}

void BuffInfoTable::ReadText(std::string_view text) {
    ForEachTableBlock(text, kFormat, [this](TableLineReader& reader) { ParseRecord(reader); });
}

std::string BuffInfoTable::GetQuotedField(std::string_view line, int n) {
    return ItemInfoTable::GetQuotedField(line, n);
}

int BuffInfoTable::ParseRecord(TableLineReader& reader) {
    auto info = std::make_unique<BuffInfo>();
    ReadTableBlock(reader, kFormat, *info);
    // The first definition of an index stays; a later block is still read in full, then freed with
    // info.
    if (buffs_.count(info->index)) return -1;
    const int32_t index = info->index;
    buffs_.emplace(index, std::move(info));
    return 0;
}


namespace {
const BuffInfoTable* g_lentBuffs = nullptr;
}  // namespace

const BuffInfoTable* GameBuffTable() { return g_lentBuffs ? g_lentBuffs : GameData::Instance()->GetBuffDefineTable(); }
// The table is borrowed, not owned. It must outlive the loan and also the buffs started during it,
// since they keep pointers to its records.
void LendBuffTable(const BuffInfoTable* table) { g_lentBuffs = table; }
