/*
 * Applies the server's word on enemies and missions: kills, drops, spawns and mission results.
 * Four handlers each read their message and work on the enemy slots, the user rows,
 * g_MissionScores and the mission globals. Kills go through ReportedKill and EnterDying, and a
 * fallen king passes on to KingFalls, which takes the remaining enemies with it. Spawns go through
 * BringIn, which relies on a filled placement record. Messages are decoded and checked before the
 * state they describe is changed, because a bad user row throws out of the handler.
 */
#include "online/place/EnemyKillMessages.h"

#include <array>
#include <cstdio>
#include <string>

#include "core/Game.h"
#include "core/GameState.h"
#include "core/ZoneId.h"
#include "enemies/EnemyDrops.h"
#include "enemies/EnemyPlacement.h"
#include "enemies/EnemySlots.h"
#include "enemies/MissionResult.h"
#include "enemies/MissionState.h"
#include "enemies/SlowMotion.h"
#include "items/ItemInfo.h"
#include "items/ItemTables.h"
#include "items/QuestRequests.h"
#include "items/QuestWindow.h"
#include "media/SoundFrontDoor.h"
#include "media/TextDraw.h"
#include "media/TextTable.h"
#include "messages/ChatMessage.h"
#include "net/Packet.h"
#include "online/place/RewardRequests.h"
#include "platform/Clock.h"
#include "platform/TextCodec.h"
#include "player/LevelTable.h"
#include "player/User.h"
#include "world/ArenaBoards.h"
#include "world/MapClass.h"
#include "world/UserList.h"
#include "world/WorldRows.h"
#include "world/ZoneTable.h"

namespace {

constexpr uint8_t kFieldKill = 2, kMissionKill = 3, kKillCount = 4, kTeamBossKill = 5;
constexpr uint8_t kMissionFailed = 0, kMissionCleared = 1;
constexpr uint8_t kEnemyComesIn = 1, kEnemyDrops = 2;
constexpr int kDropFallOffset = 40;  // a drop starts this far above the point the server gives
constexpr int kEquipDropSound = 294;
constexpr int kDeathHoldSteps = 30000;
constexpr uint32_t kKingZoomMs = 3000, kKingZoomStagedMs = 1000;
constexpr int kPartyLeader = 1;
constexpr int kAnyKillQuestEvent = 0;
// the two-team board's pictures of a side's fallen boss
constexpr int kSideABossDown = 45, kSideBBossDown = 44;
constexpr uint32_t kBoardNoticeMs = 3000;

void Check(bool ok) {
    // The exception leaves the handler at once and undoes nothing, so callers check before their
    // first write.
    if (!ok) throw InvalidPacketException();
}

const char* Text(const char* key, const char* defaultUtf8) {
    return TextTable::GetInstance()->GetText(key, defaultUtf8);
}

void FieldLine(const std::string& line) { AddChatMessage(-1, line, kChatPersonal, kChatTargetField); }

// A row of the user table named by a kill or a mission result; anything else
// refuses the message.
User& CheckedUser(int index) {
    User* u = UserRow(index);
    Check(u != nullptr);
    return *u;
}

// The zone of the local user, not of the user a message names. Null without a local user or a zone
// row, which callers must test.
const ZoneBase* LocalZoneBase() {
    const User* me = LocalUser();
    return me ? FindZoneBase(me->zone) : nullptr;
}

// Compares addresses, so it holds only for references into the user table itself, not for a copied
// User.
bool IsLocal(const User& u) { return &u == LocalUser(); }

// Works from u.exp, so the new experience must be stored before the call.
void RecomputeLevel(User& u) { u.level = static_cast<int8_t>(GetLevelForExp(u.exp)); }

// The steps of an enemy's death that every client takes on the server's word:
// no once-only guard, no camera. The full form also holds the body for the
// death's length and makes the move state stick.
void EnterDying(Enemy& e, bool full) {
    e.lifeState = kEnemyDying;
    e.vy = 1;
    e.vyTick = 0;
    e.SetHp(0);
    e.ani.Reset();
    e.SetMoveState(kMoveDying);
    e.deathStarted = 1;
    if (!full) return;
    // The long hold, the sent state and the state after a hit stop belong to the full form only,
    // used for field kills and the two-team bosses.
    e.busyTimer = kDeathHoldSteps;
    e.sentMoveState = kMoveDying;
    e.stateAfterHitStop = kMoveDying;
}

// An enemy the message names as knocked out: it dies, and its number goes
// with the next mission reward request.
void ReportedKill(Enemy& e, bool full) {
    EnterDying(e, full);
    // One number is kept, so a second kill before the next request replaces the first.
    g_LastKilledEnemyNumber = e.type;
}

struct Drop {
    uint8_t flag = 0;
    int16_t x = 0, y = 0, item = 0, vx = 0, vy = 0;
};

// Three entries: a flag byte, and for a set flag five 16-bit values.
std::array<Drop, kEnemyDropSlots> ReadKillDrops(PayloadReader& in) {
    std::array<Drop, kEnemyDropSlots> drops{};
    for (Drop& d : drops) {
        d.flag = GetU8(in);
        // A cleared flag sends nothing more: such an entry is 1 byte long, a full one 1 + 5 * 2 =
        // 11. The skipped values stay zero.
        if (!d.flag) continue;
        d.x = GetI16(in);
        d.y = GetI16(in);
        d.item = GetI16(in);
        d.vx = GetI16(in);
        d.vy = GetI16(in);
    }
    return drops;
}

bool IsEquipment(int item) {
    const ItemInfoTable* items = GameItemTable();
    const ItemInfo* info = items ? items->Find(item) : nullptr;
    // With no item table or an unknown item, the drop counts as no equipment and falls without the
    // sound.
    if (!info) return false;
    const int equipType = info->Base().equipType;
    return equipType >= 1 && equipType <= 6;
}

void KingFalls(Enemy& king, int slot, const ZoneBase& zone) {
    g_KilledKingType = king.type;
    // the zoom enlarges the drawn page: its centre is the king's place on the screen
    const int atX = king.x - GetMapViewX(), atY = king.y - GetMapViewY();
    // Arcade missions get the 3000 ms zoom alone; the others pair a 1000 ms zoom with slow motion.
    if (zone.MISSION_TYPE == kArcadeMissionType) {
        if (g_pGame) g_pGame->StartZoom(atX, atY, king.height, kKingZoomMs);
    } else {
        if (g_SlowMotion) g_SlowMotion->StartStagedShort();
        if (g_pGame) g_pGame->StartZoom(atX, atY, king.height, kKingZoomStagedMs);
    }
    const User* me = LocalUser();
    const bool leader = me && me->partyRole == kPartyLeader;
    for (int n = 0; n < kEnemySlots; ++n) {
        Enemy* other = EnemySlot(n);
        // Skips the king's own slot, other kings and enemies no longer live, so no death is
        // started twice.
        if (n == slot || !other || !other->IsLive() || other->IsKing()) continue;
        EnterDying(*other, false);
        // Every client that gets here marks the enemy as dying, but only the party leader's goes
        // on to BeginDeath.
        if (leader) Enemy::BeginDeath(g_localUserIndex, n);
    }
}

void FieldKill(PayloadReader& in) {
    const int user = GetU16(in);
    const uint64_t exp = GetU64(in);
    const int16_t gain = GetI16(in);
    const int slot = GetU16(in);
    // Throws for a bad row, before anything has been changed.
    User& u = CheckedUser(user);
    // The experience is stored even if the test below stops the rest, as it does in a mission zone
    // or for an unknown slot.
    u.exp = static_cast<int64_t>(exp);
    const ZoneBase* zone = LocalZoneBase();
    Enemy* e = EnemySlot(slot);
    if (!zone || zone->MISSIONZONE || !e) return;
    ReportedKill(*e, true);
    // With no gain the level is not worked out again and no line appears, yet the quest report
    // below still goes out.
    if (gain > 0) {
        RecomputeLevel(u);
        if (IsLocal(u)) FieldLine(FormatText(Text("_TEXT_RAISED_EXPERIENCE_A__", "경험치 %1% 이 상승했습니다"), gain));
    }
    if (IsLocal(u)) {
        OnQuestEvent(kAnyKillQuestEvent);
        g_QuestWindow.ReportEnemyKill(e->type);
    }
}

void MissionKill(PayloadReader& in) {
    const int user = GetU16(in);
    const uint64_t exp = GetU64(in);
    const int16_t gain = GetI16(in);
    const int slot = GetU16(in);
    User& u = CheckedUser(user);
    const ZoneBase* zone = LocalZoneBase();
    Enemy* e = EnemySlot(slot);
    // a killer outside the local party changes its experience only; its drops are not read
    if (!zone || !g_PartyList.ContainsName(u.accountId.c_str()) || !e) {
        u.exp = static_cast<int64_t>(exp);
        return;
    }
    // the drop list is read before anything changes: a short one changes nothing
    const std::array<Drop, kEnemyDropSlots> drops = ReadKillDrops(in);
    // Total and gain go different ways: the total replaces the user's experience, the gain is
    // added to the mission score.
    u.exp = static_cast<int64_t>(exp);
    // The detour through int64_t keeps the sign. A gain of -5 becomes 2^64 - 5, and adding it to
    // 100 wraps round to 95.
    g_MissionScores[user].exp += static_cast<uint64_t>(static_cast<int64_t>(gain));
    ReportedKill(*e, false);
    // The king is already dying when the others are taken down. KingFalls gets his slot to leave
    // him out.
    if (e->IsKing()) KingFalls(*e, slot, *zone);
    for (int k = 0; k < kEnemyDropSlots; ++k) {
        const Drop& d = drops[k];
        // Written for cleared flags too, so a drop left from the slot's earlier enemy goes out.
        e->dropActive[k] = d.flag;
        if (!d.flag) continue;
        // Map y grows downwards, so a drop for y 1000 starts at 960 and falls the 40 to its point.
        Enemy::SetDroppedItem(slot, k, d.item, d.x, d.y - kDropFallOffset, d.vx, d.vy);
        if (IsEquipment(d.item)) PlaySoundEffect(kEquipDropSound, 1);
    }
    if (gain > 0) {
        RecomputeLevel(u);
        if (IsLocal(u))
            FieldLine(std::string(Text("_TEXT_MSGBOX_EXPERIENCE__", "경험치")) + " " + std::to_string(gain) +
                      Text("_TEXT_MSG_RAISED3__", "이 상승했습니다"));
    }
}

void KillCount(PayloadReader& in) {
    const int user = GetU16(in);
    const int slot = GetU16(in);
    const int16_t count = GetI16(in);
    // Must come before the score is written, since the score table is indexed with the raw number.
    // A bad index is ignored here, where the kill messages would throw.
    if (user >= kPlaceUserCount) return;
    // The server sends the count so far, so it is stored rather than added.
    g_MissionScores[user].koCount = count;
    // a party member's kill in a mission counts for the local quest
    const User* killer = UserRow(user);
    const ZoneBase* zone = LocalZoneBase();
    const Enemy* e = EnemySlot(slot);
    if (killer && zone && zone->FIELD_MOP_ZONE < 0 && g_PartyList.ContainsName(killer->accountId.c_str()) && e)
        g_QuestWindow.ReportEnemyKill(e->type);
}

void TeamBossKill(PayloadReader& in) {
    const uint16_t slot = GetU16(in);
    Enemy* e = EnemySlot(slot);
    if (!e) return;
    ReportedKill(*e, true);
    const User* me = LocalUser();
    // The enemy dies in any zone, but the board shows it only in the two-team zone: slot 0 brings
    // picture 45, any other slot 44.
    if (me && me->zone == kTeamBattleZone)
        g_TeamBattleBoard.SetTimedState(slot == 0 ? kSideABossDown : kSideBBossDown, kBoardNoticeMs);
}

void MissionCleared(PayloadReader& in) {
    const uint32_t now = timeGetTime();
    const int16_t user = GetI16(in);
    // A negative user ends the mission without a reward: the end time and the state are set, but
    // no scores, no lines and no result board follow.
    if (user < 0) {
        g_MissionEndTime = now;
        GAME_SUN = kStateZone;
        return;
    }
    User& u = CheckedUser(user);
    // The user check and every read come before the first write, so a message that breaks off
    // leaves the mission as it was.
    const uint64_t exp = GetU64(in);
    const uint64_t money = GetU64(in);
    const int16_t clearExp = GetI16(in);
    const int16_t timeBonus = GetI16(in);
    const int16_t clearTubo = GetI16(in);
    const int16_t bonusTubo = GetI16(in);
    g_MissionEndTime = now;
    GAME_SUN = kStateZone;
    // Money and experience are totals that replace the user's; the scores below add up what this
    // mission brought.
    u.money = static_cast<int64_t>(money);
    MissionScores& scores = g_MissionScores[user];
    scores.exp += static_cast<uint64_t>(static_cast<int64_t>(clearExp));
    scores.timeBonus = timeBonus;
    u.exp = static_cast<int64_t>(exp);
    // Has to follow the new experience, from which the level is worked out.
    RecomputeLevel(u);
    // Both parts go into one sum: 300 for the clear and 50 as bonus add 350.
    scores.money += clearTubo + bonusTubo;
    g_MissionBoardOn = 1;
    g_MissionFailed = 0;
    // The scores are kept for whichever user is named; the chat lines are for the local user
    // alone.
    if (IsLocal(u)) {
        if (clearExp > 0)
            FieldLine(FormatText(Text("_TEXT_RAISED_CLEAR_EXP_A__", "클리어 경험치 %1% 상승했습니다"), clearExp));
        if (clearTubo > 0)
            FieldLine(FormatText(Text("_TEXT_ACQUIRE_CLEAR_TUBO_A__", "클리어 투보 %1% 을 획득했습니다"), clearTubo));
        if (timeBonus > 0)
            FieldLine(FormatText(
                Text("_TEXT_RAISED_TIME_ATTACK_BONUS_EXP__", "타임 어택 보너스 경험치 %1% 상승했습니다"), timeBonus));
    }
    if (const ZoneTable* zones = GameZoneTable()) {
        const int group = zones->GetMissionGroup(u.zone), stage = zones->GetMissionStage(u.zone);
        // A zone outside the mission groups gives a negative group or stage, and then no stage is
        // marked as cleared.
        if (group >= 0 && stage >= 0) u.SetDungeonStageCleared(group, stage);
    }
    if (g_SlowMotion) g_SlowMotion->StartStaged();
    // The board appears for any cleared user the server names, not just for the local one.
    if (g_MissionResultBoard) g_MissionResultBoard->Show();
}

void MissionFailed() {
    // A failure brings no experience of its own; the level is only brought in line with what the
    // kills have already added.
    if (User* me = LocalUser()) RecomputeLevel(*me);
    g_MissionBoardOn = 1;
    g_MissionFailed = 1;
    if (g_MissionResultBoard) g_MissionResultBoard->Hide();
}

// Fills the slot from its placement record, with the record's own type.
void BringIn(Enemy& e, int slot) {
    e.Spawn(slot, 0, -1);
    // The record goes on after the spawn, so it has the last word on the fields both of them set.
    e.ApplyRecord(slot);
}

// The bounds are tested before the record is read, and a type of -1 marks a record with no enemy.
bool Placed(int slot) { return slot >= 0 && slot < kPlacementSpawnCount && g_EnemySpawns[slot].type != -1; }

void EnemyComesIn(PayloadReader& in) {
    const int16_t tag = GetI16(in);
    const int16_t slot = GetI16(in);
    const uint8_t spawn = GetU8(in);
    const int16_t x = GetI16(in);
    const int16_t y = GetI16(in);
    const uint32_t hp = GetU32(in);
    const int16_t zone = GetI16(in);
    const User* me = LocalUser();
    Enemy* e = EnemySlot(slot);
    // a spawn for a zone the player has left since is not this one's
    if (!me || me->zone != zone || !e || !Placed(slot) || spawn != 1) return;
    // The tag, place and hit points of the message are laid over the record, so they must come
    // after BringIn.
    BringIn(*e, slot);
    e->reportTag = tag;
    e->SetX(x);
    e->SetY(y);
    // This one value means the record's hit points stand. Any other becomes both the current and
    // the full amount, so the enemy enters unhurt.
    if (hp == kKeepRecordHp) return;
    e->SetHp(static_cast<int32_t>(hp));
    e->SetHpMax(static_cast<int32_t>(hp));
}

void EnemyDrops(PayloadReader& in) {
    const int16_t slot = GetI16(in);
    struct Entry {
        uint8_t present = 0;
        int16_t x = 0, y = 0, item = 0;
    };
    std::array<Entry, kEnemyDropSlots> entries{};
    for (Entry& d : entries) {
        // Any non-zero byte becomes 1 here, while a kill message stores its flag as it came.
        d.present = GetU8(in) ? 1 : 0;
        if (!d.present) continue;
        d.x = GetI16(in);
        d.y = GetI16(in);
        d.item = GetI16(in);
    }
    Enemy* e = EnemySlot(slot);
    // All entries are read before this test, so an empty slot drops a complete message.
    if (!e) return;
    for (int k = 0; k < kEnemyDropSlots; ++k) {
        // Absent entries switch their drop off as well: the message states all the slots, not just
        // the new ones.
        e->dropActive[k] = entries[k].present;
        if (!entries[k].present) continue;
        // Written straight into the enemy, with no lift of 40 and no speed: these drops are placed
        // at the point given.
        e->dropX[k] = entries[k].x;
        e->dropY[k] = entries[k].y;
        e->dropItem[k] = entries[k].item;
    }
}

}  // namespace

void HandleEnemyKill(PayloadReader& in) {
    switch (GetU8(in)) {
    case kFieldKill: FieldKill(in); break;
    case kMissionKill: MissionKill(in); break;
    case kKillCount: KillCount(in); break;
    case kTeamBossKill: TeamBossKill(in); break;
    default: break;
    }
}

void HandleMissionResult(PayloadReader& in) {
    const uint8_t result = GetU8(in);
    const ZoneBase* zone = LocalZoneBase();
    // Results count only while the local user stands in a mission zone; one that arrives after
    // leaving is ignored.
    if (!zone || !zone->MISSIONZONE) return;
    if (result == kMissionCleared)
        MissionCleared(in);
    else if (result == kMissionFailed)
        MissionFailed();
}

void HandleBossSpawn(PayloadReader& in) {
    const int16_t tag = GetI16(in);
    const int16_t slot = GetI16(in);
    GetI16(in);
    // Has its own range check because the log line below is written before the slot is accepted; a
    // slot outside the table is logged with type -1.
    const int placedType = slot >= 0 && slot < kPlacementSpawnCount ? g_EnemySpawns[slot].type : -1;
    // The table's text is CP949 and is turned into UTF-8 for the log. The temporary string lives
    // until fprintf returns, so its c_str() stays valid.
    std::fprintf(stderr, "%s : %d, %d\n", plat::Cp949ToUtf8(Text("_TEXT_LOG_CREATE_BOSS__", "보스 생성")).c_str(),
                 placedType, slot);
    Enemy* e = EnemySlot(slot);
    // Without a filled placement record there is nothing for BringIn to build from.
    if (!e || !Placed(slot)) return;
    BringIn(*e, slot);
    // Unlike EnemyComesIn, place and hit points stay as the record gave them; only the tag comes
    // from the message.
    e->reportTag = tag;
}

void HandleEnemyMessage(PayloadReader& in) {
    switch (GetU8(in)) {
    case kEnemyComesIn: EnemyComesIn(in); break;
    case kEnemyDrops: EnemyDrops(in); break;
    default: break;
    }
}
