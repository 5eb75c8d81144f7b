/*
 * Starts and ends buffs on user rows, opens the zone invitation, and books the server's reward
 * replies. HandleBuffMessage and HandleRewardReply each read one code byte and act on the rest.
 * The two are linked through RewardRequests(): the end of a transformation buff can queue a
 * request there, and replies fill the same list with items, amounts and icons. Rows are looked up
 * after the fields are read, and a missing row ends the handling quietly.
 */
#include "online/place/BuffMessages.h"

#include <memory>

#include "core/Game.h"
#include "core/GameState.h"
#include "core/ZoneId.h"
#include "media/TextTable.h"
#include "messages/ChatMessage.h"
#include "net/Packet.h"
#include "online/OnlineSeams.h"
#include "online/place/RewardRequests.h"
#include "player/BuffLookup.h"
#include "player/ItemQueries.h"
#include "player/User.h"
#include "ui/PopupMenu.h"
#include "world/ArenaBoards.h"
#include "world/QuizZone.h"
#include "world/WorldRows.h"
#include "world/ZoneTable.h"

namespace {

constexpr uint8_t kFirstArenaItem = 4, kLastArenaItem = 11;
constexpr int kArenaTeams = 2;

// Checks only the index; callers get null for a row outside the table and must test for it.
User* AnyRow(int row) { return IsValidUserIndex(row) ? &GameData::Instance()->GetUsers()[row] : nullptr; }
User* LocalRow() { return AnyRow(g_localUserIndex); }

bool LocalMonsterChanged() {
    const User* me = LocalRow();
    return me && me->monsterChange.IsActive();
}

void BuffAdded(PayloadReader& in) {
    const uint16_t row = GetU16(in);
    const int32_t buff = static_cast<int32_t>(GetU32(in));
    User* u = AnyRow(row);
    if (!u) return;
    // The buff is added first because UpdateDisguise receives nothing but the row number and has
    // to find the buff there.
    u->buffs.Add(buff);
    if (BuffLookup* lookup = GameData::Instance()->GetBuffLookup()) lookup->UpdateDisguise(row);
}

void BuffRemoved(PayloadReader& in) {
    const uint16_t row = GetU16(in);
    const uint32_t buff = GetU32(in);
    User* u = AnyRow(row);
    if (!u) return;
    // The transformation is examined while the buff is still on the user. Whatever comes of it,
    // the code goes on to RemoveUserBuff below: a full inventory costs the reward, not the
    // removal.
    if (u->monsterChange.IsActive()) {
        if (!HasFreeInventorySlot()) {
            AddChatMessage(-1, TextTable::GetInstance()->GetText("_TEXT_MSG_LACK_ITEM_SLOT__", "아이템 슬롯이 부족합니다"),
                           kChatNotice, kChatTargetCurrent);
        } else if (u->monsterChange.IsGaugeFull() && !LocalMonsterChanged()) {
            // Reached only when the row's gauge is full and the local user is not transformed.
            // When the row is the local user's own, its active transformation rules the request
            // out.
            auto request = std::make_unique<RewardRequest>();
            request->Start();
            request->SetUserIndex(row).SetBuffIndex(buff);
            // The list takes ownership; request is null after the move.
            RewardRequests().Add(std::move(request));
        }
    }
    if (BuffLookup* lookup = GameData::Instance()->GetBuffLookup()) lookup->RemoveUserBuff(row, static_cast<int32_t>(buff));
}

void OfferZoneInvitation() {
    const User* me = LocalRow();
    if (!me) return;
    const int zone = me->zone;
    const ZoneBase* base = FindZoneBase(zone);
    if (!base || base->MISSIONZONE) return;
    // Invitations appear in these three villages only, and then only to an untransformed user
    // outside any room.
    if (zone != kMainVillageZone && zone != kIrasiaVillageZone && zone != kCliffVillageZone) return;
    if (GAME_SUN != kStateZone || me->roomNumber >= 0 || me->monsterChange.IsActive()) return;
    // Without a game object the opt-out cannot be read, and the invitation is offered.
    if (g_pGame && g_pGame->zoneInviteOff) return;
    OpenMenuIfClosed(kMenuZoneInvite);
}

int LocalZone() {
    const User* me = LocalRow();
    return me ? me->zone : -1;
}

}  // namespace

void HandleBuffMessage(PayloadReader& in) {
    switch (static_cast<int8_t>(GetU8(in))) {
    case 0: BuffRemoved(in); break;
    case 1: BuffAdded(in); break;
    case 2: OfferZoneInvitation(); break;
    default: break;
    }
}

void HandleRewardReply(PayloadReader& in) {
    switch (static_cast<int8_t>(GetU8(in))) {
    case 1: {
        const int32_t item = static_cast<int32_t>(GetU32(in));
        const int32_t amount1 = static_cast<int32_t>(GetU32(in));
        const int32_t amount2 = static_cast<int32_t>(GetU32(in));
        const uint64_t exp = GetU64(in);
        const uint64_t money = GetU64(in);
        User* me = LocalRow();
        if (!me) return;
        // Money and experience are new totals and replace the old ones, while the two amounts are
        // gains: in the quiz zone they are added to the running totals below.
        me->money = static_cast<int64_t>(money);
        me->exp = static_cast<int64_t>(exp);
        RewardRequestList& list = RewardRequests();
        list.SetRewardItem(item);
        list.SetAmounts(amount1, amount2);
        list.MarkShown();
        if (me->zone == kQuizZone) {
            g_QuizState.rewardTotals[0] += amount1;
            g_QuizState.rewardTotals[1] += amount2;
        }
        break;
    }
    case 2: {
        const uint16_t row = GetU16(in);
        // An unused byte, read so that value and team come from the right places.
        GetU8(in);
        const uint8_t value = GetU8(in);
        const uint8_t team = GetU8(in);
        if (row != g_localUserIndex) return;
        // A value from 4 to 11 also fills a held slot on the board of the arena the user is in.
        // Value 5 with team 1 in the sky arena goes to slot 1 there; value 3 changes only the
        // icon.
        if (value >= kFirstArenaItem && value <= kLastArenaItem && team < kArenaTeams) {
            if (LocalZone() == kTeamBattleZone) g_TeamBattleBoard.SetHeldItem(team, value);
            else if (LocalZone() == kSkyArenaZone) g_SkyZoneBoard.SetHeldItem(team, value);
        }
        RewardRequests().SetIcon(value);
        break;
    }
    case 3: {
        const int32_t item = static_cast<int32_t>(GetU32(in));
        RewardRequests().SetRewardItem(item);
        RewardRequests().MarkShown();
        break;
    }
    case 4: {
        const uint8_t value = GetU8(in);
        const uint8_t team = GetU8(in);
        // Unlike reply 2, this tests neither zone nor value and goes straight to the two-team
        // board.
        if (team < kArenaTeams) g_TeamBattleBoard.SetHeldItem(team, value);
        RewardRequests().SetIcon(value);
        break;
    }
    default:
        break;
    }
}
