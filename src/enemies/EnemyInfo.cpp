/*
 * Reads the enemy types from text tables and answers the chance questions asked about them. The
 * loaders pass their text to ParseText, which cuts it into blocks; ParseBlock fills a new record
 * through kKeys and files it under its index. EnemyTable owns the records and hands out plain
 * pointers to them. The rolls compare a chance with DrawChanceThreshold and succeed only when the
 * chance is strictly greater, so a chance of 0 never succeeds.
 */
#include "enemies/EnemyInfo.h"

#include <cmath>

#include "core/ZoneId.h"
#include "media/DataFile.h"
#include "media/TableText.h"
#include "platform/GameRandom.h"

namespace {

// A cursor over the rest of a line for the drop lines' "%d%d%s" scans.
class Scanner {
public:
    // Keeps only a view, so the line must outlive the scanner.
    explicit Scanner(std::string_view rest) : rest_(rest) {}
    // "%d": blanks, a sign, digits (clamped to the int range).
    bool Int(int32_t& value) {
        size_t read = ScanLeadingInt(rest_, value);
        // A failed read does not move the cursor.
        if (read == 0) return false;
        rest_ = rest_.substr(read);
        return true;
    }
    // "%s": blanks, then the next run of non-blanks ("" at the end).
    std::string_view Word() {
        std::string_view word = FirstWord(rest_);
        // The pointer difference is the number of blanks skipped, which holds because the word is
        // a view into rest_.
        rest_ = rest_.substr(static_cast<size_t>(word.data() - rest_.data()) + word.size());
        return word;
    }

private:
    std::string_view rest_;
};

// The C library's conversion of a word (its first 64 bytes) to a number.
double WordToDouble(std::string_view word) { return LeadingDouble(word.substr(0, 64)); }

// "*DROP_MONEY min max chance": the scan stops at the first value it cannot
// read; the amounts then keep what they held, the chance becomes 0.
void ReadDropMoney(EnemyRecord& rec, std::string_view line, TableBlockNumbers&) {
    EnemyBase& b = rec.base;
    Scanner scan(AfterFirstWord(line));
    std::string_view word;
    // The && stops at the first failure: "10 x 0.5" sets the minimum to 10, keeps the old maximum
    // and leaves the word empty.
    if (scan.Int(b.dropMoneyMin) && scan.Int(b.dropMoneyMax)) word = scan.Word();
    b.dropMoneyChance = WordToDouble(word);
}

bool WriteDropMoney(const EnemyRecord& rec, std::vector<std::string>& values) {
    const EnemyBase& b = rec.base;
    // Infinity and NaN are refused before anything is added to values.
    if (!std::isfinite(b.dropMoneyChance)) return false;
    values.push_back(std::to_string(b.dropMoneyMin) + " " + std::to_string(b.dropMoneyMax) + " " +
                     DoubleText(b.dropMoneyChance));
    return true;
}

// "*DROP_ITEM item chance", one line per item; the item goes through the
// block's shared integer.
void ReadDropItem(EnemyRecord& rec, std::string_view line, TableBlockNumbers& numbers) {
    Scanner scan(AfterFirstWord(line));
    std::string_view word;
    // If the item cannot be read, the shared integer still holds an earlier number, and that is
    // added with chance 0, which no roll can pass.
    if (scan.Int(numbers.shared)) word = scan.Word();
    rec.AddDropItem(numbers.shared, WordToDouble(word));
}

bool WriteDropItems(const EnemyRecord& rec, std::vector<std::string>& values) {
    for (const EnemyDropItem& d : rec.dropItems) {
        // On false, values may already hold the items before this one, so a caller must not use
        // it.
        if (!std::isfinite(d.probability)) return false;
        values.push_back(std::to_string(d.item) + " " + DoubleText(d.probability));
    }
    return true;
}

// The keys count attacks from 1 and the array from 0: *ATTACK03_POWER goes to ATTACK[2].POWER.
#define ATTACK_KEYS(n)                                                                        \
    {"*ATTACK0" #n "_ENABLE", At<&EnemyBase::ATTACK, n - 1, &EnemyAttack::ENABLE>},           \
    {"*ATTACK0" #n "_CYCLE", At<&EnemyBase::ATTACK, n - 1, &EnemyAttack::CYCLE>},             \
    {"*ATTACK0" #n "_POWER", At<&EnemyBase::ATTACK, n - 1, &EnemyAttack::POWER>},             \
    {"*ATTACK0" #n "_RANGE_X1", At<&EnemyBase::ATTACK, n - 1, &EnemyAttack::RANGE_X1>},       \
    {"*ATTACK0" #n "_RANGE_X2", At<&EnemyBase::ATTACK, n - 1, &EnemyAttack::RANGE_X2>},       \
    {"*ATTACK0" #n "_GUARD", At<&EnemyBase::ATTACK, n - 1, &EnemyAttack::GUARD>},             \
    {"*ATTACK0" #n "_MUJUK", At<&EnemyBase::ATTACK, n - 1, &EnemyAttack::MUJUK>}

// Ties each key of a block to its field. The two drop keys have their own reader and writer
// because one line holds several values; a new key also needs the count below raised.
constexpr TableKey<EnemyRecord> kKeys[] = {
    {"*INDEX", At<&EnemyBase::INDEX>},
    {"*SOUND_INDEX", At<&EnemyBase::SOUND_INDEX>},
    {"*LEVEL", At<&EnemyBase::LEVEL>},
    {"*KING", At<&EnemyBase::KING>},
    {"*BOSSNAME", At<&EnemyRecord::BOSSNAME>, TableRule::Text, kEnemyNameWidth},
    {"*BOSS_SPR", At<&EnemyRecord::BOSS_SPR>, TableRule::FileName, kEnemyFileNameWidth},
    {"*BOSS_ANI", At<&EnemyRecord::BOSS_ANI>, TableRule::FileName, kEnemyFileNameWidth},
    {"*BOSS_COL", At<&EnemyRecord::BOSS_COL>, TableRule::FileName, kEnemyFileNameWidth},
    {"*BOSS_KX", At<&EnemyBase::BOSS_KX>},
    {"*BOSS_KY", At<&EnemyBase::BOSS_KY>},
    {"*HP", At<&EnemyBase::HP>},
    {"*WALKSPEED", At<&EnemyBase::WALKSPEED>},
    {"*DASHSPEED", At<&EnemyBase::DASHSPEED>},
    {"*JUMP", At<&EnemyBase::JUMP>},
    {"*JUMPSPEED", At<&EnemyBase::JUMPSPEED>},
    {"*POWER1", At<&EnemyBase::POWER1>},
    {"*POWER2", At<&EnemyBase::POWER2>},
    {"*SPRITE_INDEX", At<&EnemyBase::SPRITE_INDEX>},
    {"*FACE_INDEX", At<&EnemyBase::FACE_INDEX>},
    {"*PACK_INDEX", At<&EnemyBase::PACK_INDEX>},
    {"*DAMAGE_TYPE", At<&EnemyBase::DAMAGE_TYPE>},
    {"*ENABLE_NOMOVE", At<&EnemyBase::ENABLE_NOMOVE>},
    {"*ENABLE_NODAMAGE", At<&EnemyBase::ENABLE_NODAMAGE>},
    {"*ENABLE_NOHAGANG", At<&EnemyBase::ENABLE_NOHAGANG>},
    {"*ENABLE_MUJUK", At<&EnemyBase::ENABLE_MUJUK>},
    {"*ENABLE_NEAR_ATTACK", At<&EnemyBase::ENABLE_NEAR_ATTACK>},
    {"*ENABLE_RANGE_ATTACK", At<&EnemyBase::ENABLE_RANGE_ATTACK>},
    {"*ENABLE_RANGE_ATTACK2", At<&EnemyBase::ENABLE_RANGE_ATTACK2>},
    {"*ENABLE_ETC_ATTACK", At<&EnemyBase::ENABLE_ETC_ATTACK>},
    {"*ENABLE_ETC_ATTACK2", At<&EnemyBase::ENABLE_ETC_ATTACK2>},
    {"*ENABLE_NOKILL", At<&EnemyBase::ENABLE_NOKILL>},
    {"*ENABLE_TRAP", At<&EnemyBase::ENABLE_TRAP>},
    {"*DEFENSE", At<&EnemyBase::DEFENSE>},
    {"*ATTACKRANDOM", At<&EnemyBase::ATTACKRANDOM>},
    {"*WALKRANDOM", At<&EnemyBase::WALKRANDOM>},
    {"*DASHRANDOM", At<&EnemyBase::DASHRANDOM>},
    {"*RANGE_ATTACK_TYPE", At<&EnemyBase::RANGE_ATTACK_TYPE>},
    {"*RANGE_ATTACK_MOTION", At<&EnemyBase::RANGE_ATTACK_MOTION>},
    {"*MISSILE_X", At<&EnemyBase::MISSILE_X>},
    {"*MISSILE_Y", At<&EnemyBase::MISSILE_Y>},
    {"*MISS_PROBABILITY", At<&EnemyRecord::MISS_PROBABILITY>, TableRule::Float},
    {"*EXPERIENCE_MAGNIFICATION", At<&EnemyBase::EXPERIENCE_MAGNIFICATION>, TableRule::Float},
    {"*DROP_MONEY", TableLines<EnemyRecord>{&ReadDropMoney, &WriteDropMoney}},
    {"*DROP_ITEM", TableLines<EnemyRecord>{&ReadDropItem, &WriteDropItems}},
    ATTACK_KEYS(1),
    ATTACK_KEYS(2),
    ATTACK_KEYS(3),
    ATTACK_KEYS(4),
    ATTACK_KEYS(5),
    {"*SIGHT", At<&EnemyBase::SIGHT>},
};
#undef ATTACK_KEYS
// 44 single keys, five attacks of seven keys each, and *SIGHT.
static_assert(std::size(kKeys) == 80);

// A file name outside the game folder refuses the block, whatever follows.
constexpr TableFormat<EnemyRecord> kFormat{
    .header = "*ENEMY_INFO", .keys = kKeys, .textsDropLineBreak = true, .fileNamesCheckedAsRead = true};

}  // namespace

const TableFormat<EnemyRecord>& EnemyTableKeys() { return kFormat; }

// ---------------------------------------------------------------------------
// EnemyRecord

EnemyRecord::EnemyRecord() { SetDefaults(); }

// Resets everything except the index, which is saved before base is replaced and put back after
// it. MISS_PROBABILITY lies outside base, so it needs its own default.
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

// An item already in the list keeps its first chance, and the result is 0 whether or not anything
// was added.
int EnemyRecord::AddDropItem(int32_t item, double probability) {
    if (FindDropItem(item) != 0) dropItems.push_back({item, probability});
    return 0;
}

// 0 means found and -1 not found, so the result must not be tested as a bool.
int EnemyRecord::FindDropItem(int32_t item) const {
    for (const EnemyDropItem& d : dropItems)
        if (d.item == item) return 0;
    return -1;
}

int EnemyRecord::GetDropItems(std::vector<EnemyDropItem>& out) const {
    out = dropItems;
    return 0;
}

// Makes as many tries as there are items, each with a new threshold and a random item, so one item
// may be tried twice and another not at all. With 3 items a draw of 20000 picks index 1. An empty
// list gives -1.
int32_t EnemyRecord::PickDropItem() const {
    int64_t n = static_cast<int64_t>(dropItems.size());
    for (int64_t i = 0; i < n; ++i) {
        double t = DrawChanceThreshold();
        const EnemyDropItem& d = dropItems[static_cast<size_t>(GameRand() * n / 32768)];
        if (d.probability > t) return d.item;
    }
    return -1;
}

// The whole-number division comes first, so the result moves in steps of 0.0001 from 0 to 0.9999:
// a draw of 16384 gives 0.5. A chance of 1 therefore always passes.
double DrawChanceThreshold() { return (GameRand() * 10000 / 32768) * 0.0001; }

// A positive option replaces the built-in reduction of 0.02 rather than adding to it. With the
// default 0.03 and no option the chance is about 0.01; an enemy 5 levels higher adds 4 x 0.08, for
// 0.33.
double EnemyRecord::MissChance(int enemyLevel, int playerLevel, int accuracyOption) const {
    double reduction = static_cast<double>(0.02f);
    if (accuracyOption > 0) reduction = accuracyOption * 0.0001;
    double c = MISS_PROBABILITY - reduction;
    // Cut to 0 before the level part, so accuracy cannot make up for a level gap. A player 4 or
    // more levels above the enemy never misses.
    if (c < 0) c = 0;
    int gap = enemyLevel - playerLevel;
    if (gap >= 2) c += (gap - 1) * 0.08;
    if (gap < -3) c = 0;
    return c;
}

// The cap of 0.5 applies before the level penalty. With no bonus, an enemy 5 levels higher takes
// 0.012 off 0.01, and the negative chance never succeeds.
double EnemyRecord::CriticalChance(int enemyLevel, int playerLevel, double bonus, int criticalOption) {
    double extra = criticalOption > 0 ? criticalOption * 0.0001 : 0.0;
    double c = 0.01 + bonus + extra;
    if (c > 0.5) c = 0.5;
    int gap = enemyLevel - playerLevel;
    if (gap >= 2) c -= (gap - 1) * 0.003;
    return c;
}

// Here the cap comes last: an option of 1500 gives 0.15, a lead of 11 levels adds 0.10, and the
// result is held at 0.2.
double EnemyRecord::EvadeChance(int enemyLevel, int playerLevel, int evasionOption) {
    double c = evasionOption > 0 ? evasionOption * 0.0001 : 0.0;
    int lead = playerLevel - enemyLevel;
    if (lead >= 2) c += (lead - 1) * 0.01;
    if (c > 0.2) c = 0.2;
    return c;
}

namespace {
}

bool EnemyRecord::RollMiss(int enemyLevel, int playerLevel, int zone, int accuracyOption) const {
    // In the team battle zone the answer comes before a random number is drawn; the two rolls
    // below do the same.
    if (zone == kTeamBattleZone) return false;
    double t = DrawChanceThreshold();
    return MissChance(enemyLevel, playerLevel, accuracyOption) > t;
}

bool EnemyRecord::RollCritical(int enemyLevel, int playerLevel, double bonus, int zone, int criticalOption) const {
    if (zone == kTeamBattleZone) return false;
    double t = DrawChanceThreshold();
    return CriticalChance(enemyLevel, playerLevel, bonus, criticalOption) > t;
}

bool EnemyRecord::RollEvade(int enemyLevel, int playerLevel, int zone, int evasionOption) const {
    if (zone == kTeamBattleZone) return false;
    double t = DrawChanceThreshold();
    return EvadeChance(enemyLevel, playerLevel, evasionOption) > t;
}

// ---------------------------------------------------------------------------
// EnemyTable

int EnemyTable::Load(const char* path) {
    // Does not replace: an index already in the table keeps its record. ParseFile does the same,
    // while LoadText overwrites.
    return ReadTableFile(path, true, [this](std::string_view text) { ParseText(text, false); });
}

int EnemyTable::LoadText(const char* path) {
    return ReadTableFile(path, false, [this](std::string_view text) { ParseText(text, true); });
}

int EnemyTable::ParseFile(const char* path) {
    return ReadTableFile(path, false, [this](std::string_view text) { ParseText(text, false); });
}

// Returns 0 even when blocks were refused, so the result does not tell how many were stored.
int EnemyTable::ParseText(std::string_view text, bool replace) {
    ForEachTableBlock(text, kFormat, [this, replace](TableLineReader& reader) { ParseBlock(reader, replace); });
    return 0;
}

int EnemyTable::ParseBlock(TableLineReader& reader, bool replace) {
    // Reading into a new record keeps a refused block from touching the table.
    auto rec = std::make_unique<EnemyRecord>();
    // A block without an index has nowhere to go, and one naming a file
    // outside the game folder is refused whole.
    if (!ReadTableBlock(reader, kFormat, *rec).Complete()) return -1;
    int32_t index = rec->base.INDEX;
    EnemyRecord* existing = Get(index);
    if (existing) {
        if (!replace) return -1;
        // Copies into the record already there instead of swapping the object, so pointers handed
        // out by Get stay valid and see the new values.
        existing->Assign(*rec);
        return 0;
    }
    records_.emplace(index, std::move(rec));
    return 0;
}

std::string EnemyTable::GetQuotedField(std::string_view line, int n) {
    // The line break belongs to the reader, not to the text: an empty "" reads as "".
    return QuotedPiece(WithoutLineBreak(line), n);
}

// The pointer belongs to the table and must not be deleted by the caller.
const EnemyRecord* EnemyTable::Get(int32_t type) const {
    auto it = records_.find(type);
    return it == records_.end() ? nullptr : it->second.get();
}

EnemyRecord* EnemyTable::Get(int32_t type) {
    auto it = records_.find(type);
    return it == records_.end() ? nullptr : it->second.get();
}

// 0 means present and -1 absent, the reverse of a bool.
int EnemyTable::Exists(int32_t type) const { return Get(type) ? 0 : -1; }

// Tries the items in file order with a new threshold each and returns the first that passes, so
// earlier items come first: two items at 0.5 drop about 50% and 25% of the time.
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
    // Written as a negated "greater than" so that a NaN chance also gives no money.
    if (!(b.dropMoneyChance > DrawChanceThreshold())) return 0;
    // In 64 bits, so a wide range cannot overflow; the result stays between
    // the minimum and the maximum.
    int64_t range = int64_t(b.dropMoneyMax) - b.dropMoneyMin;
    // With 100 and 200 the result runs from 100 to 199; equal bounds give exactly that amount.
    return static_cast<int32_t>(b.dropMoneyMin + GameRand() * range / 32768);
}

