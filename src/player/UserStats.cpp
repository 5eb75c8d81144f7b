/*
 * Adds up a user row's stats afresh on each call from its base values, skill points, worn items,
 * buffs and card options. The game state and the zone decide which of these count:
 * GetSkillPointBonus and GetEquipStatBonus hold most of those rules, and the totals call them with
 * a stat kind. StrikePower and SkillPower do the shared work behind the public punch, kick and
 * skill getters. The GetMatch methods instead give match figures wherever the player is. SetHp,
 * AddHp and RecomputeLevel are the ones that change the row.
 */
#include "player/UserStats.h"

#include "core/GameData.h"
#include "core/GameState.h"
#include "player/LevelTable.h"
#include "player/PlayerSeams.h"
#include "player/User.h"

uint8_t g_CastleWarPhase = 0;
uint8_t g_TournamentPhase = 0;

namespace {
// Types 0..11 by parity, their upgrades 12..23 ten higher, 24 and 25 nothing;
// the tables differ only in the throw power of the base types.
constexpr PowerTable MakePowerTable(int16_t baseThrow) {
    PowerTable table{};
    for (int t = 0; t < 24; ++t) {
        const int16_t up = t >= 12 ? 10 : 0;
        const bool even = t % 2 == 0;
        // Type 14 is even and an upgrade, so it gets 215, 210, 215, 220, 225, 230 and 900. Type 3
        // gets 200, 205, 205, 210, 215, 220 and the base throw.
        table[t] = {static_cast<int16_t>((even ? 205 : 200) + up), static_cast<int16_t>((even ? 200 : 205) + up),
                    static_cast<int16_t>(205 + up), static_cast<int16_t>(210 + up), static_cast<int16_t>(215 + up),
                    static_cast<int16_t>(220 + up), static_cast<int16_t>(t >= 12 ? 900 : baseThrow)};
    }
    return table;
}
}  // namespace

const PowerTable FighterPowerTable = MakePowerTable(200);
const PowerTable FieldPowerTable = MakePowerTable(900);

namespace {

bool IsCastleOrTournamentZone(int zone) { return zone == kTournamentZone || (zone >= kFirstCastleZone && zone <= kLastCastleZone); }

int16_t RolledStat(const Item& item, int kind) {
    switch (kind) {
    case kStatKindPunch: return item.GetPunchPower();
    case kStatKindKick: return item.GetKickPower();
    case kStatKindDefence: return item.GetDefence();
    case kStatKindHp: return item.GetHp();
    case kStatKindKi: return item.GetMp();
    default: return 0;
    }
}

// A worn item counts only in the slot its definition names, and never a mobile.
bool SlottedRight(const Item& item, int slot) {
    const int equipType = item.GetEquipType();
    return equipType != 8 && equipType == slot;
}

// Cuts towards zero, so 250.9 becomes 250.
int Truncate(double v) { return static_cast<int>(v); }

}  // namespace

int PowerTableValue(const PowerTable& table, int type, int column) {
    if (type < 0 || type >= kFighterTypeCount || column < 0 || column >= kPowerTableColumns) return 0;
    return table[type][column];
}

bool IsRoomMatch() { return GAME_SUN == kStateMatch; }

bool IsRoomBattlePlace() {
    if (GAME_SUN == kStateMatch || GAME_SUN == kStateRoomLobby || GAME_SUN == kStateMatchLoading) return true;
    // The map's zone is asked only when the game state has not settled the answer.
    const int zone = g_PlayerSeams.CurrentMapZone();
    return IsCastleOrTournamentZone(zone) || zone == kTeamBattleZone;
}

// Gives -1 when no current character is valid. Callers test options 0, 1 and 3 with >= 0, so a
// value of 0 still earns their bonus; option 2 is a percentage and needs more than 0.
int User::CardOption(int id) const {
    const int index = GetCurrentCharacterIndex();
    if (index < 0 || index >= kCharacterRecordCount) return -1;
    return characters[index].GetOptionValue(id);
}

// Modes 0 and 1 exclude each other: 0 gives the field bonus outside room-battle places, 1 the
// match bonus inside them. Mode 2 gives the match bonus anywhere, and an unknown mode gives 0.
int User::GetSkillPointBonus(int mode, int kind) const {
    const int level = skills.GetLevel(GetBaseType(), kind);
    int value = 0;
    switch (mode) {
    case 0: value = IsRoomBattlePlace() ? 0 : SkillPointConversion::Instance().GetFieldBonus(kind, level); break;
    case 1: value = IsRoomBattlePlace() ? SkillPointConversion::Instance().GetMatchBonus(kind, level) : 0; break;
    case 2: value = SkillPointConversion::Instance().GetMatchBonus(kind, level); break;
    default: break;
    }
    // A negative bonus becomes 0, so skill points cannot lower a stat.
    return static_cast<int16_t>(value < 0 ? 0 : value);
}

int User::GetMaxHp() const { return characterType == kFighterRobot ? kRobotMaxHp : kPlainMaxHp; }

int User::GetKiTotal() const {
    int t = baseKi;
    if (!IsRoomBattlePlace()) {
        const int option = CardOption(2);
        // Option 2 is a percentage of the base alone: baseKi 200 with option 25 gives 250. Skill
        // points are added afterwards and are not scaled.
        if (option > 0) t = Truncate(baseKi * (option * 0.01) + t);
        t += GetSkillPointBonus(0, kStatKindKi);
    } else {
        t += GetSkillPointBonus(1, kStatKindKi);
    }
    return t + SumEquipStatBonus(kStatKindKi) + GetBuffStatBonus(kStatKindKi);
}

int User::GetMaxKi() const {
    const int total = GetKiTotal() + 151;
    // The maximum is at least 1, even if the total falls to zero or below. A KI total of 200 gives
    // 351.
    return total <= 0 ? 1 : total;
}

int User::GetTotalDefence() const {
    if (characterType == kFighterRobot) return 0;
    int t;
    // The split here is the match state alone, not IsRoomBattlePlace as in GetKiTotal. In a castle
    // zone the card percentage therefore still counts, while skill point mode 0 yields 0.
    if (IsRoomMatch()) {
        t = baseDefence + GetSkillPointBonus(1, kStatKindDefence);
    } else {
        t = baseDefence;
        const int option = CardOption(2);
        if (option > 0) t = Truncate(baseDefence * (option * 0.01) + t);
        t += GetSkillPointBonus(0, kStatKindDefence);
    }
    return t + SumEquipStatBonus(kStatKindDefence) + GetBuffStatBonus(kStatKindDefence);
}

// Punch (kind 0) and kick (kind 1) share every step but the game states of
// the castle-war and tournament bonus.
int User::StrikePower(int kind, uint8_t withTypeBonus, bool castleBonusInTraining) const {
    const int base = kind == kStatKindPunch ? basePunch : baseKick;
    // Kinds 0 and 1 are also the table's first two columns.
    const int column = kind;
    int t;
    if (IsRoomMatch()) {
        // In a match the type's row is added whatever withTypeBonus says.
        t = base + PowerTableValue(FighterPowerTable, characterType, column) + GetSkillPointBonus(1, kind);
        if (CardOption(0) >= 0) t += base / 10;
    } else {
        t = base;
        if (withTypeBonus) t += PowerTableValue(FieldPowerTable, characterType, column);
        t += GetSkillPointBonus(0, kind);
        const int option = CardOption(2);
        // The percentage is taken from base, not from the running total: base 200, t 417 and
        // option 10 give 437.
        if (option > 0) t = Truncate(base * (option * 0.01) + t);
    }
    if (GAME_SUN == kStateZone || (castleBonusInTraining && GAME_SUN == kStateTraining)) {
        // This bonus comes on top of the field sum above. A type 0 punch with withTypeBonus gets
        // 205 from FieldPowerTable and another 205 from FighterPowerTable, plus a tenth of the
        // base if card option 1 is there.
        if (zone >= kFirstCastleZone && zone <= kLastCastleZone && g_CastleWarPhase != 0) {
            if (withTypeBonus) t += PowerTableValue(FighterPowerTable, characterType, column);
            if (CardOption(1) >= 0) t += base / 10;
        } else if (zone == kTournamentZone && g_TournamentPhase == kTournamentRunning) {
            if (withTypeBonus) t += PowerTableValue(FighterPowerTable, characterType, column);
            if (CardOption(3) >= 0) t += base / 10;
        }
    }
    return t + SumEquipStatBonus(kind) + GetBuffStatBonus(kind);
}

int User::GetPunchPower(uint8_t withSpecial, uint8_t withTypeBonus) const {
    int t = StrikePower(kStatKindPunch, withTypeBonus, true);
    if (withSpecial) {
        t += SumEquipStatBonus(kStatKindSpecial);
        // The special's item bonus is raised by half along with the punch, but buff 9 is not: a
        // punch of 300 with 20 from items makes 320, then 480, and only then is the buff added.
        t += t / 2;
        t += GetBuffStatBonus(9);
    }
    return t;
}

// Passing false keeps the castle and tournament bonus out of the training state, where a punch
// does get it.
int User::GetKickPower(uint8_t withTypeBonus) const { return StrikePower(kStatKindKick, withTypeBonus, false); }

int User::SkillPower(int kind, uint8_t withTypeBonus) const {
    // Skills 1 and 2 build on the punch base, skills 3 to 5 on the kick base.
    const int base = kind <= kStatKindSkill2 ? basePunch : baseKick;
    // skills 4 and 5 share the last column
    const int column = kind == kStatKindSkill5 ? 5 : kind - 3;
    int t;
    if (IsRoomMatch()) {
        t = base + GetSkillPointBonus(1, kind);
        if (withTypeBonus) t += PowerTableValue(FighterPowerTable, characterType, column);
    } else {
        t = base;
        if (withTypeBonus) t += PowerTableValue(FieldPowerTable, characterType, column);
        // Buff 21 counts only outside room matches; buff 20, added at the end, counts everywhere.
        t += GetSkillPointBonus(0, kind) + GetBuffStatBonus(21);
        const int option = CardOption(2);
        if (option > 0) t = Truncate(base * (option * 0.01) + t);
    }
    return t + SumEquipStatBonus(kind) + GetBuffStatBonus(20);
}

int User::GetSkill1Power(uint8_t withTypeBonus) const { return SkillPower(kStatKindSkill1, withTypeBonus); }
int User::GetSkill2Power(uint8_t withTypeBonus) const { return SkillPower(kStatKindSkill2, withTypeBonus); }
int User::GetSkill3Power(uint8_t withTypeBonus) const { return SkillPower(kStatKindSkill3, withTypeBonus); }
int User::GetSkill4Power(uint8_t withTypeBonus) const { return SkillPower(kStatKindSkill4, withTypeBonus); }
int User::GetSkill5Power(uint8_t withTypeBonus) const { return SkillPower(kStatKindSkill5, withTypeBonus); }

int User::GetBuffStatBonus(int effectId) const {
    // The 64-bit value leaves room for the multiplication by level that effect 21 needs. A
    // negative result becomes 0.
    int64_t v = buffs.GetEffectValue(effectId);
    if (effectId == 21) v *= level;
    return v < 0 ? 0 : static_cast<int>(v);
}

// Runs through the reasons an item counts for nothing before reading any stat: row not present, no
// equipment set, bad slot, wrong slot for the item, or a use type that does not fit the game
// state. States other than match and zone do not check the use type.
int User::GetEquipStatBonus(int slot, int kind) const {
    if (!present) return 0;
    const Item* set = GetEquipmentSet(characterType);
    if (!set || slot < 0 || slot >= kEquipmentSlotCount) return 0;
    const Item& item = set[slot];
    if (!SlottedRight(item, slot)) return 0;
    const int useType = item.GetUseType();
    if (GAME_SUN == kStateMatch && !(useType & 1)) return 0;
    if (GAME_SUN == kStateZone) {
        // In castle and tournament zones worn items add nothing at all. The zone comes from
        // LocalRowZone, not from this row's own zone field.
        if (IsCastleOrTournamentZone(LocalRowZone())) return 0;
        if (!(useType & 2)) return 0;
    }
    const int perLevel = level < 1 ? 1 : level;
    // Kinds 0 to 4 read their per-level gain from options 6 to 10. A rolled punch of 12 with
    // option 6 at 2 gives 72 at level 30.
    if (kind >= kStatKindPunch && kind <= kStatKindKi) return RolledStat(item, kind) + perLevel * item.GetOptionValue(6 + kind);
    // Kinds 5 to 8 take a flat part from options 0 to 3 and a per-level part from options 11 to
    // 14.
    if (kind >= kStatKindSkill1 && kind <= kStatKindSkill4)
        return item.GetOptionValue(kind - 5) + perLevel * item.GetOptionValue(kind + 6);
    if (kind == kStatKindSkill5) return item.GetOptionValue(16);
    if (kind == kStatKindSpecial) return item.GetOptionValue(17);
    return 0;
}

int User::SumEquipStatBonus(int kind) const {
    int sum = 0;
    for (int slot = 0; slot < kEquipmentSlotCount; ++slot) sum += GetEquipStatBonus(slot, kind);
    return sum;
}

int User::SumEquipOption(int optionId) const {
    const Item* set = GetEquipmentSet(characterType);
    if (!set) return 0;
    int sum = 0;
    for (int slot = 0; slot < kEquipmentSlotCount; ++slot) {
        const Item& item = set[slot];
        if (item.IsEmpty()) continue;
        // A match needs a use type of exactly 1 here, so an item with 3 is passed over.
        if (IsRoomMatch() && item.GetUseType() != 1) continue;
        sum += item.GetOptionValue(optionId);
    }
    return sum;
}

// The match figure of one item, independent of the game state. Per-level gains are left out, and
// the special kind gives 0.
int User::GetMatchEquipStatBonus(int slot, int kind) const {
    const Item* set = GetEquipmentSet(characterType);
    if (!set || slot < 0 || slot >= kEquipmentSlotCount) return 0;
    const Item& item = set[slot];
    if (!SlottedRight(item, slot) || !(item.GetUseType() & 1)) return 0;
    if (kind >= kStatKindPunch && kind <= kStatKindKi) return RolledStat(item, kind);
    if (kind >= kStatKindSkill1 && kind <= kStatKindSkill4) return item.GetOptionValue(kind - 5);
    if (kind == kStatKindSkill5) return item.GetOptionValue(16);
    return 0;
}

// Sums base, match skill points and match items only; the type's table row, card options and buffs
// are not in it.
int User::GetMatchStatTotal(int kind) const {
    int t = GetSkillPointBonus(2, kind);
    if (const Item* set = GetEquipmentSet(characterType)) {
        for (int slot = 0; slot < kEquipmentSlotCount; ++slot)
            if (!set[slot].IsEmpty()) t += GetMatchEquipStatBonus(slot, kind);
    }
    switch (kind) {
    case kStatKindPunch: case kStatKindSkill1: case kStatKindSkill2: return t + basePunch;
    case kStatKindKick: case kStatKindSkill3: case kStatKindSkill4: case kStatKindSkill5: return t + baseKick;
    case kStatKindDefence: return t + baseDefence;
    case kStatKindHp: return t + baseHp;
    case kStatKindKi: return t + baseKi;
    default: return t;
    }
}

void User::SetHp(int value, int row) {
    hp = value < 0 ? 0 : value;
    // The cap is skipped during a monster change and for rows from kPlaceUserCount up, so hp may
    // exceed GetMaxHp there. Otherwise 2000 on a plain fighter is cut to 1559.
    if (!monsterChange.IsActive() && row < kPlaceUserCount && hp > GetMaxHp()) hp = GetMaxHp();
}

void User::AddHp(int delta, int row) {
    // A robot's hp is not moved by deltas; SetHp can still set it.
    if (characterType == kFighterRobot) return;
    SetHp(hp + delta, row);
}

// The level is stored, not derived on reading, so this has to run after exp changes or the
// per-level bonuses use the old one.
void User::RecomputeLevel() { level = static_cast<int8_t>(GetLevelForExp(exp)); }
