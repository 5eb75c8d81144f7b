/*
 * Decides whether an item may turn the local player into a monster, gives a changed row its new
 * body, and draws it. An item leads to its buff, the buff's effect value is a monster id, and that
 * id finds both the enemy record (looks, KING) and the monster-change record (HP).
 * ApplyMonsterChangeToUser reads the id from the row's monsterChange, so the id must be set there
 * before the call. It loads the sheet into g_BossSprites, where DrawMonsterChangeRow picks it up
 * by the same sprite index.
 */
#include "enemies/MonsterChange.h"

#include <string>

#include "core/GameData.h"
#include "enemies/EnemiesSeams.h"
#include "enemies/EnemyInfo.h"
#include "enemies/EnemyMissileTable.h"
#include "enemies/EnemyMissiles.h"
#include "enemies/EnemySlots.h"
#include "enemies/MissileManager.h"
#include "enemies/MonsterChangeTable.h"
#include "items/BuffInfo.h"
#include "items/ItemInfo.h"
#include "items/ItemRequests.h"
#include "media/Draw16.h"
#include "player/BuffLookup.h"
#include "player/User.h"
#include "player/UserMovement.h"
#include "player/UserOperations.h"
#include "ui/PopupMenu.h"
#include "ui/UiResources.h"
#include "world/UserList.h"
#include "world/WorldRows.h"
#include "world/Zone.h"
#include "world/ZoneTable.h"
#include "items/ItemTables.h"
#include "core/Game.h"

namespace {

// Not owned: the lender must keep the table alive until it lends another or null, which brings the
// registry's table back.
const MonsterChangeTable* g_lentChanges = nullptr;

// A negative id means no monster and is answered with null without a lookup; ChangeOf does the
// same.
const EnemyRecord* EnemyOf(int32_t id) { return id >= 0 ? FindEnemyRecord(id) : nullptr; }

const MonsterChangeRecord* ChangeOf(int32_t id) {
    const MonsterChangeTable* t = GameMonsterChangeTable();
    return t && id >= 0 ? t->Get(id) : nullptr;
}

const char* const kBossMissileSheets[] = {"KoontaBossMissile.spr", "BossSirookiaMissile.spr", "HestiaMissile.spr",
                                          "CycloneMissile.spr",    "LizadMissile.spr",        "MaytanMissile.spr"};
// By the enemy missile's SPRITE_INDEX; null loads nothing.
const char* RangeMissileSheet(int index) {
    switch (index) {
    case 0: return "SkeletonMissile.spr";
    case 1: return "TreeSoulMissile.spr";
    case 2: return "SirookiaSoulMissile.spr";
    case 3: return "NookeMissile.spr";
    case 4: return "KoontaMissile.spr";
    case 7: return "GoblinMissile.spr";
    case 8: return "FireSoulMissile.spr";
    case 9: return "StoneSoulMissile.spr";
    case 10: return "2StoneSoulMissile.spr";
    case 11: return "RobotStoneMissile.spr";
    case 17: return "BossSnowManMissile.spr";
    default: return nullptr;
    }
}

// The missile sheets a changed player's attacks draw from, loaded once each.
struct NamedSheet {
    std::string name;
    Sprite sheet;
};
// Held by pointer so that a loaded Sprite keeps its address when the vector grows.
std::vector<std::unique_ptr<NamedSheet>> g_missileSheets;

void LoadBossSheetOnce(const char* name) {
    // A sheet counts as loaded only once it has frames, so a name whose load gave none is tried
    // again on the next call.
    for (const auto& s : g_missileSheets)
        if (s->name == name && s->sheet.FrameCount() > 0) return;
    auto s = std::make_unique<NamedSheet>();
    s->name = name;
    const std::string path = std::string(".\\Data\\Boss\\") + name;
    s->sheet.Load(path.c_str(), name, ".\\Data\\Boss\\", "Boss0.ark");
    g_missileSheets.push_back(std::move(s));
}

// The monsters whose body and collision files are loaded with 30 slots instead of 21.
bool WideSlots(int index) { return index == 163 || index == 190 || index == 167 || index == 194 || index == 48; }

// Shared by all hidden rows: each one drawn moves the blink on by a step.
int g_blinkCount = 0;
}  // namespace

const MonsterChangeTable* GameMonsterChangeTable() {
    return g_lentChanges ? g_lentChanges : GameData::Instance()->GetMonsterChangeTable();
}

void LendMonsterChangeTable(const MonsterChangeTable* table) { g_lentChanges = table; }

bool IsMonsterChangeItem(int32_t item) {
    return (item >= 1700 && item <= 1724) || item == 5115 || item == 20006 || item == 20027 ||
           (item >= 20179 && item <= 20182);
}

bool IsSpecialZone324(int zone) {
    if (zone != kBossZone) return false;
    return FindZone(zone) != nullptr;
}

bool IsItemUseAllowedHere(int) { return true; }

bool MonsterChangeIsKing(int32_t id) {
    const EnemyRecord* e = EnemyOf(id);
    return e && e->GetBase().KING;
}

bool CanUseMonsterChangeItem(int32_t itemIndex) {
    if (!IsMonsterChangeItem(itemIndex)) return false;
    const User* me = FighterRow(g_localUserIndex);
    const UserList* list = me ? ZoneUserList(me->zone) : nullptr;
    // Without a zone list both counts are 0, so neither limit applies; a missing item, buff or
    // enemy record, in contrast, refuses the item.
    const int kings = list ? list->CountTransformedKings() : 0;
    const int others = list ? list->CountTransformedNonKings() : 0;
    const ItemInfoTable* items = GameItemTable();
    const ItemInfo* info = items ? items->Find(itemIndex) : nullptr;
    if (!info) return false;
    const BuffInfoTable* buffs = GameBuffTable();
    const BuffInfo* buff = buffs ? buffs->Find(info->Base().buffIndex) : nullptr;
    if (!buff) return false;
    // The effect's value is the id of the monster to become; a negative one means the buff changes
    // nobody.
    const int32_t id = buff->GetEffectValue(kMonsterChangeBuffEffect);
    if (id < 0) return false;
    const EnemyRecord* e = EnemyOf(id);
    if (!e) return false;
    // The two limits are separate: with one KING present a second is refused, yet a non-KING may
    // still change while fewer than two others are changed.
    return e->GetBase().KING ? kings < 1 : others < 2;
}

// The whole-number division drops the remainder first. HP 300000 gives 1000, then 10, then 6, so
// the threshold is about 30 for a KING and 120 for others. HP below 300 gives 0, and then even an
// empty gauge counts as full.
double MonsterChangeGaugeThreshold(int32_t recordHp, bool king) {
    // each product is formed in double and only then stored in single precision
    float t = static_cast<float>(static_cast<double>(recordHp / 300) * 0.01);
    t = static_cast<float>(static_cast<double>(t) * 0.6);
    return static_cast<double>(t) * (king ? 5.0 : 20.0);
}

bool IsMonsterChangeGaugeFull(int32_t id, float gauge) {
    const EnemyRecord* e = EnemyOf(id);
    const MonsterChangeRecord* m = ChangeOf(id);
    if (!e || !m) return false;
    // HP comes from the monster-change record but KING from the enemy record, so both must exist
    // for the id.
    return static_cast<double>(gauge) >= MonsterChangeGaugeThreshold(m->GetBase().HP, e->GetBase().KING);
}

void ApplyMonsterChangeToUser(int row) {
    User* u = FighterRow(row);
    if (!u) return;
    // The id is already on the row; without an enemy record for it the row keeps its old body and
    // HP.
    const int32_t id = u->monsterChange.GetId();
    const EnemyRecord* e = EnemyOf(id);
    if (!e) return;
    const EnemyBase& b = e->GetBase();
    const int slots = WideSlots(b.INDEX) ? 30 : 21;
    const char* archive = b.INDEX == 58 ? "Boss99.ark" : "Boss0.ark";
    // An empty file name skips the load and leaves the body the row had; the collision below
    // follows the same rule.
    if (!e->BOSS_ANI.empty()) {
        const std::string path = ".\\data\\Boss\\" + e->BOSS_ANI;
        u->bodyAni.Load(path.c_str(), e->BOSS_ANI.c_str(), slots, ".\\Data\\Boss\\", archive);
    }
    if (!e->BOSS_COL.empty()) {
        const std::string path = ".\\data\\Boss\\" + e->BOSS_COL;
        u->bodyCollision.Load(path.c_str(), e->BOSS_COL.c_str(), slots, ".\\Data\\Boss\\", archive);
    }
    if (b.SPRITE_INDEX >= 0 && b.SPRITE_INDEX < kBossSpriteCount) {
        // The slot belongs to the sprite index, not to this row: the reload replaces the sheet for
        // whatever else draws from that index. The range check above keeps the index inside
        // g_BossSprites.
        Sprite& sheet = g_BossSprites[b.SPRITE_INDEX];
        sheet.Release();
        const std::string path = ".\\Data\\Boss\\" + e->BOSS_SPR;
        const std::string pack = "Boss" + std::to_string(b.PACK_INDEX) + ".ark";
        sheet.Load(path.c_str(), e->BOSS_SPR.c_str(), ".\\Data\\Boss\\", pack.c_str());
    }
    for (const char* name : kBossMissileSheets) LoadBossSheetOnce(name);
    u->bodyWidth = static_cast<int16_t>(b.BOSS_KX & 0xFFFF);
    u->bodyHeight = static_cast<int16_t>(b.BOSS_KY & 0xFFFF);
    u->actionState = 0;
    u->visible = 1;
    // Menus, party and current action are this client's own business, so a change of another
    // player's row leaves them alone.
    if (row == g_localUserIndex) {
        if (g_pGame) g_pGame->deathReported = 0;
        CloseAllMenus();
        // A changed player leaves the party: the local list is emptied, the server is told, and
        // the row's party fields go back to none.
        if (u->partyId >= 0) {
            g_PartyList.Clear();
            SendPartyLeave(1, 1);
            u->partyId = -1;
            u->partyRole = 0;
        }
        ResetRowAction(row);
    }
    const MonsterChangeRecord* m = ChangeOf(id);
    // Without a monster-change record the new look stays, but HP, gauge and effect are not
    // touched.
    if (!m) return;
    u->SetHp(m->GetBase().HP, row);
    if (b.RANGE_ATTACK_TYPE >= 0) {
        const EnemyMissileRecord* r = FindMissileRecord(b.RANGE_ATTACK_TYPE);
        if (!r) return;
        // Only ranged monsters get this extra sheet; an index with no name in RangeMissileSheet
        // loads nothing.
        if (const char* name = RangeMissileSheet(r->GetBase().SPRITE_INDEX)) LoadBossSheetOnce(name);
    }
    if (id == 47) LoadBossSheetOnce("BossBacchusMissile.spr");
    u->monsterChange.ResetGauge();
    u->SpawnEffectAt(kMonsterChangeEffect, u->x, u->y);
    if (row == g_localUserIndex)
        if (const UserList* list = ZoneUserList(u->zone)) list->ResetMonsterChangeGauges();
}

void DrawMonsterChangeRow(int row, int x, int y) {
    User* u = FighterRow(row);
    if (!u) return;
    const EnemyRecord* e = EnemyOf(u->monsterChange.GetId());
    // Stands in when the record or its sprite index is missing, so the body always has a sheet to
    // draw from.
    static const Sprite kEmpty;
    const Sprite* sheet = &kEmpty;
    if (e && e->GetBase().SPRITE_INDEX >= 0 && e->GetBase().SPRITE_INDEX < kBossSpriteCount)
        sheet = &g_BossSprites[e->GetBase().SPRITE_INDEX];
    // 1 draws the body plainly and 0 draws it blinking; with another value only the gauge below
    // can appear.
    if (u->visible == 1) {
        u->bodyAni.Draw(x, y, u->facing, sheet);
    } else if (u->visible == 0) {
        u->bodyAni.Draw(x, y, u->facing, sheet);
        // In a cycle of 11 draws, two get a tinted copy over the body: a count of 19 gives phase 8
        // and is tinted, 21 gives 10 and is not.
        const int phase = g_blinkCount % 11;
        ++g_blinkCount;
        if (phase == 8 || phase == 9) u->bodyAni.DrawTinted(x, y, u->facing, sheet, 50, 0);
    }
    const MonsterChangeRecord* m = ChangeOf(u->monsterChange.GetId());
    // a record without HP has no gauge: its width would divide by zero
    if (m && m->GetBase().HP > 0 && u->hp >= 0) {
        const Sprite& bar = InterfaceBarSheet();
        // The full bar is 96 pixels wide: 500 HP of 2000 gives 24. The product is formed in 64
        // bits because HP above about 22 million times 96 would overflow 32.
        const int w = static_cast<int>(static_cast<int64_t>(u->hp) * 96 / m->GetBase().HP);
        bar.Draw(x - 76, y - u->bodyHeight - 38, 6, kFacingRight);
        bar.DrawLeftPart(x - 48, y - u->bodyHeight - 15, 7, w);
    }
}

void ClearLocalChangeBuffsOutsideZone324() {
    const User* me = FighterRow(g_localUserIndex);
    if (!me || !me->monsterChange.IsActive() || me->zone == kBossZone) return;
    // This only sends a request; the change stays active here, so a further call asks again until
    // it has ended.
    if (const BuffLookup* lookup = GameData::Instance()->GetBuffLookup()) lookup->RequestRemoveAllLocalBuffs();
}
