/*
 * Parses the text blocks of missile data into records keyed by INDEX and looks them up by missile
 * kind. Load and ParseFile pass the text of a file to ParseText, which hands the blocks to
 * ParseBlock; they differ in the flag given to ReadTableFile. The map owns the records, so the
 * pointers Get returns are borrowed and last no longer than the table. FindMissileRecord reads
 * through MissileTable, where a lent table takes the place of the registry's.
 */
#include "enemies/EnemyMissileTable.h"

#include "media/DataFile.h"
#include "media/TableText.h"
#include "media/TextTable.h"
#include "platform/MessageBox.h"
#include "platform/WinTypes.h"

namespace {
// The floats share one number as the integers share theirs.
constexpr TableKey<EnemyMissileRecord> kKeys[] = {
    {"*INDEX", At<&EnemyMissileBase::INDEX>},
    {"*BOSS_MISSILE_KX", At<&EnemyMissileBase::BOSS_MISSILE_KX>},
    {"*BOSS_MISSILE_KY", At<&EnemyMissileBase::BOSS_MISSILE_KY>},
    {"*SPRITE_INDEX", At<&EnemyMissileBase::SPRITE_INDEX>},
    {"*ANI_INDEX", At<&EnemyMissileBase::ANI_INDEX>},
    {"*PLAYANI_INDEX", At<&EnemyMissileBase::PLAYANI_INDEX>},
    {"*MISSILE_GUARD_TYPE", At<&EnemyMissileBase::MISSILE_GUARD_TYPE>},
    {"*BOSS_ACC_X", At<&EnemyMissileBase::BOSS_ACC_X>, TableRule::SharedFloat},
    {"*BOSS_ACC_Y", At<&EnemyMissileBase::BOSS_ACC_Y>, TableRule::SharedFloat},
    {"*BOSS_ACC_X2", At<&EnemyMissileBase::BOSS_ACC_X2>, TableRule::SharedFloat},
    {"*BOSS_ACC_Y2", At<&EnemyMissileBase::BOSS_ACC_Y2>, TableRule::SharedFloat},
    {"*BOSS_GRAVITY", At<&EnemyMissileBase::BOSS_GRAVITY>, TableRule::SharedFloat},
    {"*BOSS_LIFE_TIME", At<&EnemyMissileBase::BOSS_LIFE_TIME>},
};
constexpr TableFormat<EnemyMissileRecord> kFormat{.header = "*ENEMY_MISSILE_INFO", .keys = kKeys};

void ShowDuplicate(int32_t index) {
    TextTable* texts = TextTable::GetInstance();
    std::string text = std::string(texts->GetText("_TEXT_MSGBOX_ENEMY_MISSILE_DEFINE_INDEX_DUPLICATION__",
                                                  "적 미사일 디파인 인덱스 중복임")) +
                       " " + std::to_string(index);
    plat::SystemMessageBox(CutToWidth(text, 255), texts->GetText("_TEXT_MSGBOX_ERROR__", "에러"), MB_OK);
}
}  // namespace

void EnemyMissileRecord::SetDefaults() {
    // INDEX is kept aside because the next assignment replaces the whole of base; a record with
    // INDEX 53 comes out with 53 and zeros elsewhere.
    int32_t index = base.INDEX;
    base = EnemyMissileBase{};
    base.INDEX = index;
}

int EnemyMissileTable::Load(const char* path) {
    return ReadTableFile(path, true, [this](std::string_view text) { ParseText(text); });
}

int EnemyMissileTable::ParseFile(const char* path) {
    return ReadTableFile(path, false, [this](std::string_view text) { ParseText(text); });
}

int EnemyMissileTable::ParseText(std::string_view text) {
    ForEachTableBlock(text, kFormat, [this](TableLineReader& reader) { ParseBlock(reader); });
    return 0;
}

int EnemyMissileTable::ParseBlock(TableLineReader& reader) {
    auto rec = std::make_unique<EnemyMissileRecord>();
    if (!ReadTableBlock(reader, kFormat, *rec).sawIndex) return -1;
    const int32_t index = rec->base.INDEX;
    // The first record with an INDEX wins: a later block with the same number is reported and
    // dropped. ParseText ignores the -1, so a refused block does not change its result.
    if (records_.count(index)) {
        ShowDuplicate(index);
        return -1;
    }
    records_.emplace(index, std::move(rec));
    return 0;
}

const EnemyMissileRecord* EnemyMissileTable::Get(int32_t kind) const {
    // A lookup with find leaves the map as it is, so an unknown kind gives null and adds no empty
    // record.
    auto it = records_.find(kind);
    return it == records_.end() ? nullptr : it->second.get();
}

const TableFormat<EnemyMissileRecord>& EnemyMissileTableKeys() { return kFormat; }


namespace {
// Borrowed, so the lender must clear it with LendMissileTable(nullptr) before its table goes away.
const EnemyMissileTable* g_lentTable = nullptr;
}  // namespace

const EnemyMissileTable* MissileTable() { return g_lentTable ? g_lentTable : GameData::Instance()->GetEnemyMissileTable(); }

void LendMissileTable(const EnemyMissileTable* table) { g_lentTable = table; }

const EnemyMissileRecord* FindMissileRecord(int kind) {
    const EnemyMissileTable* table = MissileTable();
    return table ? table->Get(kind) : nullptr;
}
