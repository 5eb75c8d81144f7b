#include "enemies/EnemyInfo.h"

#include <cmath>
#include <variant>

#include "enemies/TableScan.h"
#include "media/DataFile.h"
#include "media/TableText.h"
#include "platform/GameRandom.h"

using namespace enemy_tables;

namespace {

// How a key's line is read and where it goes.
enum class Special { MissProbability, ExperienceMagnification, DropMoney, DropItem };
enum class TextKind { Name, FileName };
struct TextField {
    std::string EnemyRecord::*field;
    TextKind kind;
};
using Field = std::variant<int32_t EnemyBase::*, int8_t EnemyBase::*, int16_t EnemyBase::*, bool EnemyBase::*,
                           TextField, Special>;
struct Key {
    const char* name;
    Field field;
};

#define ATTACK_KEYS(n)                                            \
    {"*ATTACK0" #n "_ENABLE", &EnemyBase::ATTACK0##n##_ENABLE},     \
    {"*ATTACK0" #n "_CYCLE", &EnemyBase::ATTACK0##n##_CYCLE},       \
    {"*ATTACK0" #n "_POWER", &EnemyBase::ATTACK0##n##_POWER},       \
    {"*ATTACK0" #n "_RANGE_X1", &EnemyBase::ATTACK0##n##_RANGE_X1}, \
    {"*ATTACK0" #n "_RANGE_X2", &EnemyBase::ATTACK0##n##_RANGE_X2}, \
    {"*ATTACK0" #n "_GUARD", &EnemyBase::ATTACK0##n##_GUARD},       \
    {"*ATTACK0" #n "_MUJUK", &EnemyBase::ATTACK0##n##_MUJUK}

// In the order the reader tests them.
const Key kKeys[] = {
    {"*INDEX", &EnemyBase::INDEX},
    {"*SOUND_INDEX", &EnemyBase::SOUND_INDEX},
    {"*LEVEL", &EnemyBase::LEVEL},
    {"*KING", &EnemyBase::KING},
    {"*BOSSNAME", TextField{&EnemyRecord::BOSSNAME, TextKind::Name}},
    {"*BOSS_SPR", TextField{&EnemyRecord::BOSS_SPR, TextKind::FileName}},
    {"*BOSS_ANI", TextField{&EnemyRecord::BOSS_ANI, TextKind::FileName}},
    {"*BOSS_COL", TextField{&EnemyRecord::BOSS_COL, TextKind::FileName}},
    {"*BOSS_KX", &EnemyBase::BOSS_KX},
    {"*BOSS_KY", &EnemyBase::BOSS_KY},
    {"*HP", &EnemyBase::HP},
    {"*WALKSPEED", &EnemyBase::WALKSPEED},
    {"*DASHSPEED", &EnemyBase::DASHSPEED},
    {"*JUMP", &EnemyBase::JUMP},
    {"*JUMPSPEED", &EnemyBase::JUMPSPEED},
    {"*POWER1", &EnemyBase::POWER1},
    {"*POWER2", &EnemyBase::POWER2},
    {"*SPRITE_INDEX", &EnemyBase::SPRITE_INDEX},
    {"*FACE_INDEX", &EnemyBase::FACE_INDEX},
    {"*PACK_INDEX", &EnemyBase::PACK_INDEX},
    {"*DAMAGE_TYPE", &EnemyBase::DAMAGE_TYPE},
    {"*ENABLE_NOMOVE", &EnemyBase::ENABLE_NOMOVE},
    {"*ENABLE_NODAMAGE", &EnemyBase::ENABLE_NODAMAGE},
    {"*ENABLE_NOHAGANG", &EnemyBase::ENABLE_NOHAGANG},
    {"*ENABLE_MUJUK", &EnemyBase::ENABLE_MUJUK},
    {"*ENABLE_NEAR_ATTACK", &EnemyBase::ENABLE_NEAR_ATTACK},
    {"*ENABLE_RANGE_ATTACK", &EnemyBase::ENABLE_RANGE_ATTACK},
    {"*ENABLE_RANGE_ATTACK2", &EnemyBase::ENABLE_RANGE_ATTACK2},
    {"*ENABLE_ETC_ATTACK", &EnemyBase::ENABLE_ETC_ATTACK},
    {"*ENABLE_ETC_ATTACK2", &EnemyBase::ENABLE_ETC_ATTACK2},
    {"*ENABLE_NOKILL", &EnemyBase::ENABLE_NOKILL},
    {"*ENABLE_TRAP", &EnemyBase::ENABLE_TRAP},
    {"*DEFENSE", &EnemyBase::DEFENSE},
    {"*ATTACKRANDOM", &EnemyBase::ATTACKRANDOM},
    {"*WALKRANDOM", &EnemyBase::WALKRANDOM},
    {"*DASHRANDOM", &EnemyBase::DASHRANDOM},
    {"*RANGE_ATTACK_TYPE", &EnemyBase::RANGE_ATTACK_TYPE},
    {"*RANGE_ATTACK_MOTION", &EnemyBase::RANGE_ATTACK_MOTION},
    {"*MISSILE_X", &EnemyBase::MISSILE_X},
    {"*MISSILE_Y", &EnemyBase::MISSILE_Y},
    {"*MISS_PROBABILITY", Special::MissProbability},
    {"*EXPERIENCE_MAGNIFICATION", Special::ExperienceMagnification},
    {"*DROP_MONEY", Special::DropMoney},
    {"*DROP_ITEM", Special::DropItem},
    ATTACK_KEYS(1),
    ATTACK_KEYS(2),
    ATTACK_KEYS(3),
    ATTACK_KEYS(4),
    ATTACK_KEYS(5),
    {"*SIGHT", &EnemyBase::SIGHT},
};
#undef ATTACK_KEYS
static_assert(std::size(kKeys) == 80);

const Key* FindKey(std::string_view word) {
    for (const Key& k : kKeys)
        if (EqualsNoCase(word, k.name)) return &k;
    return nullptr;
}

bool IsSafeFileName(std::string_view name) {
    return name.size() <= kEnemyFileNameWidth && IsGameFolderName(name);
}

// What one block has read so far.
struct BlockState {
    int32_t shared = 0;  // the integer every "%s%d" key reads into
    bool sawIndex = false;
    bool badFileName = false;
};

void ApplyKey(const Key& key, std::string_view line, EnemyRecord& rec, BlockState& st) {
    EnemyBase& b = rec.base;
    if (auto f = std::get_if<int32_t EnemyBase::*>(&key.field)) {
        b.*(*f) = ReadSharedInt(line, st.shared);
        if (*f == &EnemyBase::INDEX) st.sawIndex = true;
    } else if (auto f8 = std::get_if<int8_t EnemyBase::*>(&key.field)) {
        b.*(*f8) = static_cast<int8_t>(ReadSharedInt(line, st.shared));
    } else if (auto f16 = std::get_if<int16_t EnemyBase::*>(&key.field)) {
        b.*(*f16) = static_cast<int16_t>(ReadSharedInt(line, st.shared));
    } else if (auto fb = std::get_if<bool EnemyBase::*>(&key.field)) {
        b.*(*fb) = ReadSharedInt(line, st.shared) != 0;
    } else if (auto ft = std::get_if<TextField>(&key.field)) {
        std::string text = EnemyTable::GetQuotedField(line, 0);
        if (ft->kind == TextKind::FileName) {
            if (!IsSafeFileName(text)) st.badFileName = true;
            rec.*(ft->field) = std::move(text);
        } else {
            rec.*(ft->field) = CutToWidth(text, kEnemyNameWidth);
        }
    } else {
        switch (std::get<Special>(key.field)) {
            case Special::MissProbability: {
                float v = static_cast<float>(rec.MISS_PROBABILITY);
                if (ScanFloat(line, v)) rec.MISS_PROBABILITY = v;
                break;
            }
            case Special::ExperienceMagnification: {
                float v = static_cast<float>(b.EXPERIENCE_MAGNIFICATION);
                if (ScanFloat(line, v)) b.EXPERIENCE_MAGNIFICATION = v;
                break;
            }
            case Special::DropMoney: {
                // "%s%d%d%s": the scan stops at the first value it cannot read;
                // the amounts then keep what they held, the chance becomes 0.
                Scanner scan(AfterFirstWord(line));
                std::string_view word;
                if (scan.Int(b.dropMoneyMin) && scan.Int(b.dropMoneyMax)) word = scan.Word();
                b.dropMoneyChance = WordToDouble(word);
                break;
            }
            case Special::DropItem: {
                Scanner scan(AfterFirstWord(line));
                std::string_view word;
                if (scan.Int(st.shared)) word = scan.Word();
                rec.AddDropItem(st.shared, WordToDouble(word));
                break;
            }
        }
    }
}

}  // namespace

// ---------------------------------------------------------------------------
// EnemyRecord

EnemyRecord::EnemyRecord() { SetDefaults(); }

void EnemyRecord::SetDefaults() {
    int32_t index = base.INDEX;
    BOSSNAME.clear();
    BOSS_SPR.clear();
    BOSS_ANI.clear();
    BOSS_COL.clear();
    base = EnemyBase{};
    base.INDEX = index;
    MISS_PROBABILITY = 0.03;
    dropItems.clear();
}

void EnemyRecord::Assign(const EnemyRecord& other) {
    if (this != &other) *this = other;
}

int EnemyRecord::AddDropItem(int32_t item, double probability) {
    if (FindDropItem(item) != 0) dropItems.push_back({item, probability});
    return 0;
}

int EnemyRecord::FindDropItem(int32_t item) const {
    for (const EnemyDropItem& d : dropItems)
        if (d.item == item) return 0;
    return -1;
}

int EnemyRecord::GetDropItems(std::vector<EnemyDropItem>& out) const {
    out = dropItems;
    return 0;
}

int32_t EnemyRecord::PickDropItem() const {
    int64_t n = static_cast<int64_t>(dropItems.size());
    for (int64_t i = 0; i < n; ++i) {
        double t = DrawChanceThreshold();
        const EnemyDropItem& d = dropItems[static_cast<size_t>(GameRand() * n / 32768)];
        if (d.probability > t) return d.item;
    }
    return -1;
}

double DrawChanceThreshold() { return (GameRand() * 10000 / 32768) * 0.0001; }

double EnemyRecord::MissChance(int enemyLevel, int playerLevel, int accuracyOption) const {
    double reduction = static_cast<double>(0.02f);
    if (accuracyOption > 0) reduction = accuracyOption * 0.0001;
    double c = MISS_PROBABILITY - reduction;
    if (c < 0) c = 0;
    int gap = enemyLevel - playerLevel;
    if (gap >= 2) c += (gap - 1) * 0.08;
    if (gap < -3) c = 0;
    return c;
}

double EnemyRecord::CriticalChance(int enemyLevel, int playerLevel, double bonus, int criticalOption) {
    double extra = criticalOption > 0 ? criticalOption * 0.0001 : 0.0;
    double c = 0.01 + bonus + extra;
    if (c > 0.5) c = 0.5;
    int gap = enemyLevel - playerLevel;
    if (gap >= 2) c -= (gap - 1) * 0.003;
    return c;
}

double EnemyRecord::EvadeChance(int enemyLevel, int playerLevel, int evasionOption) {
    double c = evasionOption > 0 ? evasionOption * 0.0001 : 0.0;
    int lead = playerLevel - enemyLevel;
    if (lead >= 2) c += (lead - 1) * 0.01;
    if (c > 0.2) c = 0.2;
    return c;
}

namespace {
constexpr int kNoRollZone = 23;  // the team battle against bosses
}

bool EnemyRecord::RollMiss(int enemyLevel, int playerLevel, int zone, int accuracyOption) const {
    if (zone == kNoRollZone) return false;
    double t = DrawChanceThreshold();
    return MissChance(enemyLevel, playerLevel, accuracyOption) > t;
}

bool EnemyRecord::RollCritical(int enemyLevel, int playerLevel, double bonus, int zone, int criticalOption) const {
    if (zone == kNoRollZone) return false;
    double t = DrawChanceThreshold();
    return CriticalChance(enemyLevel, playerLevel, bonus, criticalOption) > t;
}

bool EnemyRecord::RollEvade(int enemyLevel, int playerLevel, int zone, int evasionOption) const {
    if (zone == kNoRollZone) return false;
    double t = DrawChanceThreshold();
    return EvadeChance(enemyLevel, playerLevel, evasionOption) > t;
}

// ---------------------------------------------------------------------------
// EnemyTable

int EnemyTable::Load(const char* path) {
    return ReadTableFile(path, true, [this](std::string_view text) { ParseText(text, false); });
}

int EnemyTable::LoadText(const char* path) {
    return ReadTableFile(path, false, [this](std::string_view text) { ParseText(text, true); });
}

int EnemyTable::ParseFile(const char* path) {
    return ReadTableFile(path, false, [this](std::string_view text) { ParseText(text, false); });
}

int EnemyTable::ParseText(std::string_view text, bool replace) {
    ForEachTableBlock(text, "*ENEMY_INFO",
                      [this, replace](TableLineReader& reader) { ParseBlock(reader, replace); });
    return 0;
}

int EnemyTable::ParseBlock(TableLineReader& reader, bool replace) {
    auto rec = std::make_unique<EnemyRecord>();
    BlockState st;
    for (std::string line; reader.Next(line);) {
        std::string_view word = FirstWord(line);
        if (word == "}") break;
        if (const Key* key = FindKey(word)) ApplyKey(*key, line, *rec, st);
    }
    // A block without an index has nowhere to go, and one naming a file
    // outside the game folder is refused whole.
    if (!st.sawIndex || st.badFileName) return -1;
    int32_t index = rec->base.INDEX;
    EnemyRecord* existing = Get(index);
    if (existing) {
        if (!replace) return -1;
        existing->Assign(*rec);
        return 0;
    }
    records_.emplace(index, std::move(rec));
    return 0;
}

std::string EnemyTable::GetQuotedField(std::string_view line, int n) {
    // The line break belongs to the reader, not to the text: an empty "" reads as "".
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
    return QuotedPiece(line, n);
}

const EnemyRecord* EnemyTable::Get(int32_t type) const {
    auto it = records_.find(type);
    return it == records_.end() ? nullptr : it->second.get();
}

EnemyRecord* EnemyTable::Get(int32_t type) {
    auto it = records_.find(type);
    return it == records_.end() ? nullptr : it->second.get();
}

int EnemyTable::Exists(int32_t type) const { return Get(type) ? 0 : -1; }

int32_t EnemyTable::RollDropItem(int32_t type) const {
    const EnemyRecord* rec = Get(type);
    if (!rec) return -1;
    for (const EnemyDropItem& d : rec->dropItems)
        if (d.probability > DrawChanceThreshold()) return d.item;
    return -1;
}

int32_t EnemyTable::RollDropMoney(int32_t type) const {
    const EnemyRecord* rec = Get(type);
    if (!rec) return 0;
    const EnemyBase& b = rec->base;
    if (!(b.dropMoneyChance > DrawChanceThreshold())) return 0;
    // In 64 bits, so a wide range cannot overflow; the result stays between
    // the minimum and the maximum.
    int64_t range = int64_t(b.dropMoneyMax) - b.dropMoneyMin;
    return static_cast<int32_t>(b.dropMoneyMin + GameRand() * range / 32768);
}

// ---------------------------------------------------------------------------
// Writer

namespace {
// Numbers the reader would not read back as they are.
bool HasUnwritableNumber(const EnemyRecord& rec) {
    const EnemyBase& b = rec.base;
    if (!std::isfinite(static_cast<float>(rec.MISS_PROBABILITY)) ||
        !std::isfinite(static_cast<float>(b.EXPERIENCE_MAGNIFICATION)) || !std::isfinite(b.dropMoneyChance))
        return true;
    for (const EnemyDropItem& d : rec.dropItems)
        if (!std::isfinite(d.probability)) return true;
    return false;
}
}  // namespace

bool EnemyTableText(const std::vector<EnemyRecord>& records, std::string& text) {
    text.clear();
    for (const EnemyRecord& rec : records) {
        const EnemyBase& b = rec.base;
        if (HasUnwritableNumber(rec)) return false;
        text += "*ENEMY_INFO\r\n{\r\n";
        for (const Key& key : kKeys) {
            std::string value;
            if (auto f = std::get_if<int32_t EnemyBase::*>(&key.field)) {
                value = std::to_string(b.*(*f));
            } else if (auto f8 = std::get_if<int8_t EnemyBase::*>(&key.field)) {
                value = std::to_string(b.*(*f8));
            } else if (auto f16 = std::get_if<int16_t EnemyBase::*>(&key.field)) {
                value = std::to_string(b.*(*f16));
            } else if (auto fb = std::get_if<bool EnemyBase::*>(&key.field)) {
                value = b.*(*fb) ? "1" : "0";
            } else if (auto ft = std::get_if<TextField>(&key.field)) {
                const std::string& s = rec.*(ft->field);
                bool readable = ft->kind == TextKind::FileName ? IsSafeFileName(s) : s.size() <= kEnemyNameWidth;
                if (!IsQuotable(s) || !readable) return false;
                value = "\"" + s + "\"";
            } else {
                switch (std::get<Special>(key.field)) {
                    case Special::MissProbability:
                        value = FloatText(static_cast<float>(rec.MISS_PROBABILITY));
                        break;
                    case Special::ExperienceMagnification:
                        value = FloatText(static_cast<float>(b.EXPERIENCE_MAGNIFICATION));
                        break;
                    case Special::DropMoney:
                        value = std::to_string(b.dropMoneyMin) + " " + std::to_string(b.dropMoneyMax) + " " +
                                DoubleText(b.dropMoneyChance);
                        break;
                    case Special::DropItem:
                        for (const EnemyDropItem& d : rec.dropItems)
                            if (!AppendKeyLine(text, key.name,
                                               std::to_string(d.item) + " " + DoubleText(d.probability)))
                                return false;
                        continue;
                }
            }
            if (!AppendKeyLine(text, key.name, value)) return false;
        }
        text += "}\r\n\r\n";
    }
    return true;
}

bool WriteEnemyTable(const char* path, const std::vector<EnemyRecord>& records) {
    std::string text;
    return EnemyTableText(records, text) && WriteEncipheredAnsiFile(path, text);
}
