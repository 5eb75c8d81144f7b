/*
 * Applies castle and guild war messages to the shared GuildWar and castle state, and to the
 * notices, sounds, banners and zone changes of the local user. HandleGuildWar reads a sub code and
 * either finishes the step itself or hands the same reader to WarStarts, WarOver or Flags. Those
 * three read their payload into locals first and touch shared state afterwards, so a read that
 * throws leaves the war as it was. The stored war table ties the steps together: it picks the
 * field a user is sent to at the start and decides at the end who fought.
 */
#include "online/social/GuildWarMessages.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "core/Game.h"
#include "core/GameState.h"
#include "core/ZoneId.h"
#include "enemies/MissileManager.h"
#include "media/SoundFrontDoor.h"
#include "media/TextTable.h"
#include "net/Packet.h"
#include "player/CastleHolders.h"
#include "player/User.h"
#include "ui/MessageBox.h"
#include "world/CastleSiege.h"
#include "world/Castles.h"
#include "world/GuildWar.h"
#include "world/MapInfo.h"
#include "world/WorldRows.h"
#include "world/ZoneTable.h"

namespace {

// HandleGuildWar casts the byte to int8_t before comparing, so the two refusals arrive as 0xFF
// (-1) and 0xFE (-2).
enum WarSub : int8_t {
    kSubAlreadyApplied = -2, kSubNotAllowed = -1, kSubWarOver = 0, kSubApplicationsOpen = 1, kSubWarStarts = 2,
    kSubBattle = 3, kSubApplication = 4, kSubWarTable = 5, kSubFlags = 6,
};
constexpr int kMessageFrames = 50;
constexpr int kStartSound = 332, kEndSound = 333;
constexpr int kCapturePoints = 10, kSide1NumberKind = 128, kSide0NumberKind = 131, kNumberMs = 800;
constexpr int kZoneChangeKind = 1;

const char* Text(const char* key, const char* utf8) { return TextTable::GetInstance()->GetText(key, utf8); }
void Notice(const char* key, const char* utf8) { ShowSystemMessage(Text(key, utf8), kMessageFrames); }

using WarTable = std::array<std::array<int32_t, 2>, kWarFieldCount>;

// The wire holds both guilds of field 0, then both of field 1, and so on. The position within a
// pair is the side number used throughout the war, so the loops must keep this order.
WarTable ReadWarTable(PayloadReader& in) {
    WarTable t{};
    for (auto& field : t)
        for (int32_t& guild : field) guild = static_cast<int32_t>(GetU32(in));
    return t;
}

void StoreWarTable(const WarTable& t) {
    GuildWar& war = GetGuildWar();
    for (int z = 0; z < kWarFieldCount; ++z)
        for (int s = 0; s < 2; ++s) war.warTable[z][s] = t[z][s];
}

// Only a user on the zone screen, in no room, in the castle town and outside
// the arenas and mission zones is moved to the field of its guild.
void MoveToWarField(User& me) {
    const ZoneBase* base = FindZoneBase(me.zone);
    if (!base || base->MISSIONZONE || GAME_SUN != kStateZone || me.roomNumber >= 0) return;
    if (me.zone == kTournamentZone || me.zone == kQuizZone || me.zone == kSkyArenaZone || me.zone == kTeamBattleZone)
        return;
    if (me.zone != kCastleTownZone) return;
    const GuildWar& war = GetGuildWar();
    for (int z = 0; z < kWarFieldCount; ++z)
        for (int s = 0; s < 2; ++s) {
            // A user without a guild must be skipped before the comparison, or a guild number of 0
            // would match a table entry of 0.
            if (me.guildId <= 0 || war.warTable[z][s] != me.guildId) continue;
            me.SetHp(me.GetMaxHp(), g_localUserIndex);
            if (g_pGame) g_pGame->SetKi(0);
            // Field z is the zone kFirstCastleZone + z and the side goes along as the second
            // argument. A guild at warTable[2][1] asks for kFirstCastleZone + 2 with 1. The return
            // leaves both loops, so the first match wins.
            RequestZoneChange(kFirstCastleZone + z, s, kZoneChangeKind);
            return;
        }
}

void WarStarts(PayloadReader& in) {
    const WarTable table = ReadWarTable(in);
    GuildWar& war = GetGuildWar();
    // Must come before MoveToWarField below, which searches the stored table and not the local
    // copy.
    StoreWarTable(table);
    GuildWar::SetPhase(kWarBegun);
    war.SetNotice(kNoticeWarBegun);
    war.LoadFlags();  // nothing else loads the flags before a war
    PlaySoundEffect(kStartSound);
    Notice("_TEXT_START_GUILD_WAR__", "공성전이 시작되었습니다.");
    if (User* me = LocalUser()) MoveToWarField(*me);
}

struct Holder {
    int32_t guild = 0;
    std::string name;
};

// Records the new holder of each castle, shows the result to a local user who stands in a castle
// zone, and sends that user back to the town.
void WarOver(PayloadReader& in) {
    std::array<Holder, kWarCastleCount> holders;
    for (Holder& h : holders) {
        h.guild = static_cast<int32_t>(GetU32(in));
        GetStdString(in, h.name);
    }
    GuildWar& war = GetGuildWar();
    GuildWar::SetPhase(kWarNone);
    war.SetNotice(kNoticeWarOver);
    User* me = LocalUser();
    for (int i = 0; i < kWarCastleCount; ++i) {
        g_CastleState.holders[i] = holders[i].guild;
        if (!me || me->zone != kFirstCastleZone + i) continue;
        // Castle i and war field i share one index, so the pair in warTable[i] is compared with
        // the guild of a user in zone kFirstCastleZone + i.
        const bool fought = me->guildId > 0 && (war.warTable[i][0] == me->guildId || war.warTable[i][1] == me->guildId);
        // Onlookers get no banner but are still moved out below. A fighter wins only if the own
        // guild now holds the castle; with any other holder it is a defeat.
        if (fought) {
            if (holders[i].guild == me->guildId) {
                StartCastleBanner(kBannerVictory);
                g_CastleState.bannerText = CastleFallenText(i, holders[i].name);
            } else {
                StartCastleBanner(kBannerDefeat);
            }
        }
        // The second argument tells which castle the user comes from, counted from 1: leaving
        // kFirstCastleZone + 1 sends 2.
        RequestZoneChange(kCastleTownZone, i + 1, kZoneChangeKind);
    }
    // Waits until the loop is done, because the loop still needs the table of the finished war.
    war.Reset();
    war.ResetFlags();
    Notice("_TEXT_STOP_GUILD_WAR__", "공성전이 종료되었습니다.");
    PlaySoundEffect(kEndSound);
}

struct FlagReport {
    int32_t owner = -1;
    uint8_t state = 0;
    int32_t capturer = -1;
};

// Takes over the state of the flags and both scores. For each flag the mark is worked out from the
// old owner and state, so the order of the steps in the loop matters.
void Flags(PayloadReader& in) {
    std::array<FlagReport, kWarFlagCount> flags;
    for (FlagReport& f : flags) {
        f.owner = static_cast<int32_t>(GetU32(in));
        f.state = GetU8(in);
        f.capturer = static_cast<int32_t>(GetU32(in));
    }
    int32_t scores[2];
    for (int32_t& s : scores) s = static_cast<int32_t>(GetU32(in));
    GuildWar& war = GetGuildWar();
    const User* me = LocalUser();
    for (int k = 0; k < kWarFlagCount; ++k) {
        // Flag k still has its previous owner and state here. No owner (-1) gives mark 3; an owner
        // on side 0 gives 4 and any other side result gives 5. A flag already captured and owned
        // keeps its mark.
        if (war.flagOwner[k] == -1) {
            war.flagMark[k] = 3;
        } else if (war.flagOwner[k] >= 1 && war.flagState[k] != kFlagCaptured) {
            war.flagMark[k] = war.FindGuildSide(war.flagOwner[k]) != 0 ? 5 : 4;
        }
        war.flagOwner[k] = flags[k].owner;
        // Captured is final within this function: a later report can change the owner and capturer
        // of such a flag, but not its state.
        if (war.flagState[k] != kFlagCaptured) war.flagState[k] = flags[k].state;
        // The state is already the new one, but capturer[k] is still the one from before this
        // message. The points therefore show for the user known as capturer until now; moving the
        // assignment below up would test the new capturer instead.
        if (me && war.flagState[k] == kFlagCaptured && war.capturer[k] == g_localUserIndex) {
            EnemyMissileManager& numbers = GetEnemyMissileManager();
            // the side whose mark the user wears in the field
            if (me->team != 0)
                numbers.SpawnFloatingNumber(me->x, me->y - me->bodyHeight, kCapturePoints, kSide1NumberKind, kNumberMs);
            else
                numbers.SpawnDamageNumber(me->x, me->y - me->bodyHeight, kCapturePoints, kSide0NumberKind);
        }
        war.capturer[k] = flags[k].capturer;
    }
    war.scores[0] = scores[0];
    war.scores[1] = scores[1];
    // The report ends the wait for an answer, as the two refusals in HandleGuildWar do.
    war.requestPending = 0;
}

}  // namespace

void HandleCastleFallen(PayloadReader& in) {
    const int castle = GetU8(in);
    const int32_t guild = static_cast<int32_t>(GetU32(in));
    std::string name;
    GetStdString(in, name);
    // The index comes from an unsigned byte, so only the upper end needs a test before it is used
    // on three tables.
    if (castle >= kCastleTableSize) return;
    g_CastleState.holders[castle] = guild;
    // The castle starts with full hit points under its new holder.
    g_Castles.values[castle] = kCastleInfo[castle].maxHp;
    StartCastleBanner(kBannerVictory);
    g_CastleState.bannerText = CastleFallenText(castle, name);
}

void HandleGuildWar(PayloadReader& in) {
    GuildWar& war = GetGuildWar();
    switch (static_cast<int8_t>(GetU8(in))) {
    case kSubNotAllowed:
        Notice("_TEXT_GUILDWAR_JOIN_CAN_USER__", "길마 또는 부길마만 신청이 가능합니다");
        war.requestPending = 0;
        break;
    case kSubAlreadyApplied:
        Notice("_TEXT_ALREADY_GUILDWAR_JOIN__", "이미 신청하신 길드입니다");
        war.requestPending = 0;
        break;
    case kSubApplicationsOpen:
        // While applications are open no castle has a holder, which -1 stands for; WarOver fills
        // the holders in again.
        for (int c = 0; c < kWarCastleCount; ++c) g_CastleState.holders[c] = -1;
        GuildWar::SetPhase(kWarApplications);
        break;
    case kSubWarStarts:
        WarStarts(in);
        break;
    case kSubBattle:
        GuildWar::SetPhase(kWarBattle);
        war.SetNotice(kNoticeBattle);
        break;
    case kSubWarOver:
        WarOver(in);
        break;
    case kSubApplication: {
        const int32_t guild = static_cast<int32_t>(GetU32(in));
        std::string name;
        GetStdString(in, name);
        const int32_t number = static_cast<int32_t>(GetU32(in));
        war.AddApplication(guild, name, number);
        break;
    }
    case kSubWarTable:
        StoreWarTable(ReadWarTable(in));
        break;
    case kSubFlags:
        Flags(in);
        break;
    default:
        break;
    }
}

void HandleCastleHp(PayloadReader& in) {
    const int castle = GetU8(in);
    const int16_t hp = GetI16(in);
    if (castle >= kCastleTableSize) return;
    // A value above the castle's maximum is cut to it. std::min needs both arguments of one type,
    // so maxHp has to stay int16_t like hp.
    g_Castles.values[castle] = std::min(hp, kCastleInfo[castle].maxHp);
}
