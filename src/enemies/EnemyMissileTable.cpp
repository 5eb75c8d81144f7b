#include "enemies/EnemyMissileTable.h"

#include <cmath>
#include <variant>

#include "enemies/TableScan.h"
#include "media/DataFile.h"
#include "media/TableText.h"
#include "media/TextTable.h"
#include "platform/MessageBox.h"
#include "platform/WinTypes.h"

using namespace enemy_tables;

namespace {
using Field = std::variant<int32_t EnemyMissileBase::*, int8_t EnemyMissileBase::*, float EnemyMissileBase::*>;
struct Key {
    const char* name;
    Field field;
};
const Key kKeys[] = {
    {"*INDEX", &EnemyMissileBase::INDEX},
    {"*BOSS_MISSILE_KX", &EnemyMissileBase::BOSS_MISSILE_KX},
    {"*BOSS_MISSILE_KY", &EnemyMissileBase::BOSS_MISSILE_KY},
    {"*SPRITE_INDEX", &EnemyMissileBase::SPRITE_INDEX},
    {"*ANI_INDEX", &EnemyMissileBase::ANI_INDEX},
    {"*PLAYANI_INDEX", &EnemyMissileBase::PLAYANI_INDEX},
    {"*MISSILE_GUARD_TYPE", &EnemyMissileBase::MISSILE_GUARD_TYPE},
    {"*BOSS_ACC_X", &EnemyMissileBase::BOSS_ACC_X},
    {"*BOSS_ACC_Y", &EnemyMissileBase::BOSS_ACC_Y},
    {"*BOSS_ACC_X2", &EnemyMissileBase::BOSS_ACC_X2},
    {"*BOSS_ACC_Y2", &EnemyMissileBase::BOSS_ACC_Y2},
    {"*BOSS_GRAVITY", &EnemyMissileBase::BOSS_GRAVITY},
    {"*BOSS_LIFE_TIME", &EnemyMissileBase::BOSS_LIFE_TIME},
};

void ShowDuplicate(int32_t index) {
    TextTable* texts = TextTable::GetInstance();
    std::string text = std::string(texts->GetText("_TEXT_MSGBOX_ENEMY_MISSILE_DEFINE_INDEX_DUPLICATION__",
                                                  "적 미사일 디파인 인덱스 중복임")) +
                       " " + std::to_string(index);
    plat::SystemMessageBox(CutToWidth(text, 255), texts->GetText("_TEXT_MSGBOX_ERROR__", "에러"), MB_OK);
}
}  // namespace

void EnemyMissileRecord::SetDefaults() {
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
    ForEachTableBlock(text, "*ENEMY_MISSILE_INFO", [this](TableLineReader& reader) { ParseBlock(reader); });
    return 0;
}

int EnemyMissileTable::ParseBlock(TableLineReader& reader) {
    auto rec = std::make_unique<EnemyMissileRecord>();
    EnemyMissileBase& b = rec->base;
    int32_t sharedInt = 0;
    float sharedFloat = 0;
    bool sawIndex = false;
    for (std::string line; reader.Next(line);) {
        std::string_view word = FirstWord(line);
        if (word == "}") break;
        for (const Key& key : kKeys) {
            if (!EqualsNoCase(word, key.name)) continue;
            if (auto f = std::get_if<int32_t EnemyMissileBase::*>(&key.field)) {
                b.*(*f) = ReadSharedInt(line, sharedInt);
                if (*f == &EnemyMissileBase::INDEX) sawIndex = true;
            } else if (auto f8 = std::get_if<int8_t EnemyMissileBase::*>(&key.field)) {
                b.*(*f8) = static_cast<int8_t>(ReadSharedInt(line, sharedInt));
            } else {
                b.*std::get<float EnemyMissileBase::*>(key.field) = ReadSharedFloat(line, sharedFloat);
            }
            break;
        }
    }
    if (!sawIndex) return -1;
    if (records_.count(b.INDEX)) {
        ShowDuplicate(b.INDEX);
        return -1;
    }
    int32_t index = b.INDEX;
    records_.emplace(index, std::move(rec));
    return 0;
}

const EnemyMissileRecord* EnemyMissileTable::Get(int32_t kind) const {
    auto it = records_.find(kind);
    return it == records_.end() ? nullptr : it->second.get();
}

bool EnemyMissileTableText(const std::vector<EnemyMissileRecord>& records, std::string& text) {
    text.clear();
    for (const EnemyMissileRecord& rec : records) {
        const EnemyMissileBase& b = rec.base;
        text += "*ENEMY_MISSILE_INFO\r\n{\r\n";
        for (const Key& key : kKeys) {
            std::string value;
            if (auto f = std::get_if<int32_t EnemyMissileBase::*>(&key.field))
                value = std::to_string(b.*(*f));
            else if (auto f8 = std::get_if<int8_t EnemyMissileBase::*>(&key.field))
                value = std::to_string(b.*(*f8));
            else if (float v = b.*std::get<float EnemyMissileBase::*>(key.field); std::isfinite(v))
                value = FloatText(v);
            else
                return false;
            if (!AppendKeyLine(text, key.name, value)) return false;
        }
        text += "}\r\n\r\n";
    }
    return true;
}

bool WriteEnemyMissileTable(const char* path, const std::vector<EnemyMissileRecord>& records) {
    std::string text;
    return EnemyMissileTableText(records, text) && WriteEncipheredAnsiFile(path, text);
}
