/*
 * Keeps the record of the current battle room and of the room list, which the waiting room and the
 * match share. Seats tie it together: a seat number indexes the players, teams and ready marks,
 * while players holds user indexes and the fighting orders hold seat numbers. Code here converts
 * between the two, paces the connection probes, picks the next fighter and steps the seated
 * fighters after a match. ResetSlots has to run before a fresh room is filled, because a zeroed
 * players entry means user 0, not an empty seat.
 */
#include "world/Room.h"

#include "core/Game.h"
#include "media/Sprite.h"
#include "net/Send.h"
#include "player/FighterDispatch.h"
#include "player/User.h"
#include "player/UserMovement.h"
#include "platform/Clock.h"
#include "world/BattleRoomTables.h"
#include "world/LinkMessages.h"
#include "world/RoomLobby.h"
#include "world/RoomMatchState.h"

Room g_Room;
RoomListEntry g_RoomList[kRoomListSize];
int16_t g_RoomNumber = -1;
uint8_t g_HostSlot = 0;
uint8_t g_OwnSlot = 0;
int16_t g_KicksUsed = 0;
uint8_t g_TagPickPhase = 1;
int16_t g_RoomListPage = 0;
uint8_t g_LobbyQuizFlag = 0;
int32_t g_MapChoiceLimit[kArenaCategoryCount] = {12, 1, 4, 8, 9, 1, 2, 4, 1, 2, 4};
int32_t g_ArcadeFighterType = -1;

namespace {
// User indexes from here up are skipped by SendToOthers.
constexpr int kFirstBotUser = 400;
// The probe bursts of the waiting room stay this far apart.
constexpr uint32_t kProbeGapMs = 299;
}

Room::Room() = default;

// Phase 0 makes the next UpdatePing send at once, and the gauges start at their best value until
// something lowers them.
void Room::ResetPingTimers() {
    probePhase = 0;
    const uint32_t now = timeGetTime();
    for (int s = 0; s < kRoomSeats; ++s) {
        probeTimes[s] = now;
        gauges[s] = kConnectionGaugeBest;
    }
}

void Room::UpdatePing() {
    const uint32_t now = timeGetTime();
    // Phase 1 waits and phase 0 sends. After a burst at 1000, a call at 1299 still waits, one at
    // 1300 only returns to phase 0, and the call after that sends. The gap is therefore 300 ms
    // plus one step.
    if (probePhase == 1) {
        if (now - lastProbeBurst > kProbeGapMs) probePhase = 0;
        return;
    }
    for (uint32_t& t : probeTimes) t = now;
    SendUdpRoomProbe();
    lastProbeBurst = now;
    probePhase = 1;
}

// Fighting orders, wins and loaded flags are not touched, so a caller that needs them fresh must
// set them itself.
void Room::ResetSlots() {
    for (int s = 0; s < kRoomSeats; ++s) {
        players[s] = -1;
        confirmedPlayers[s] = -1;
        ready[s] = 0;
        teams[s] = kTeamA;
        firstCharacters[s] = 1;
        seatOpen[s] = 1;
        onField[s] = 1;
    }
    requestPending = 0;
    ResetPingTimers();
}

void Room::RemovePlayer(int userIndex) {
    const int seat = FindSeatOf(userIndex);
    if (seat < 0) return;
    ready[seat] = 0;
    players[seat] = -1;
    confirmedPlayers[seat] = -1;
    // The orders hold seat numbers, so the seat is compared here, not the user. The entry is
    // overwritten in place to keep the others at their positions, and FindNextFighter steps over
    // the gap.
    for (auto& order : fightOrders)
        for (uint8_t& entry : order)
            if (entry == seat) entry = kNoFightOrder;
}

void Room::ConfirmSlots() {
    for (int s = 0; s < kRoomSeats; ++s) confirmedPlayers[s] = players[s];
}

bool Room::IsAnyoneNotReady() const {
    // A lone player counts as not ready. The host's own mark is ignored below, so with two players
    // the guest's mark decides.
    if (CurrentRoomEntry().playerCount < 2) return true;
    for (int s = 0; s < kRoomSeats; ++s)
        if (s != g_HostSlot && players[s] != -1 && !ready[s]) return true;
    return false;
}

void Room::SendToOthers(uint16_t opcode, const PayloadWriter& message) const {
    for (int s = 0; s < kRoomSeats; ++s) {
        if (s == g_OwnSlot) continue;
        const int user = players[s];
        // The lower bound drops empty seats, which hold -1.
        if (user >= 0 && user < kFirstBotUser) SendUdpToUserDirect(user, opcode, message);
    }
}

uint8_t Room::GetPlayerTeam(int userIndex) const {
    // The confirmed entry only has to be filled; it is not compared with the user. A player seated
    // but not yet confirmed by ConfirmSlots gives 255.
    for (int s = 0; s < kRoomSeats; ++s)
        if (players[s] != -1 && confirmedPlayers[s] != -1 && players[s] == userIndex) return teams[s];
    return 255;
}

// Empty seats hold -1, so a search for -1 returns the first empty seat.
int Room::FindSeatOf(int userIndex) const {
    for (int s = 0; s < kRoomSeats; ++s)
        if (players[s] == userIndex) return s;
    return -1;
}

int Room::FindInFightOrder(int team, int seat) const {
    for (int i = 0; i < kRoomSeats; ++i)
        if (fightOrders[team & 1][i] == seat) return i;
    // A seat missing from the order also gives 0, the same as the front position.
    return 0;
}

int Room::FindNextFighter(int team, int seat) {
    const uint8_t* order = fightOrders[team & 1];
    auto standing = [&](int i) {
        const int s = order[i];
        // Struck entries hold 255 and would index far past players, so this test must come before
        // the lookup.
        if (s >= kRoomSeats) return false;
        const User* u = FighterRow(players[s]);
        return u && u->hp > 0;
    };
    // With the order 3, 7, 9 and seat 7, p is 1: seat 9 is tried first, then the search wraps to
    // 3. A seat not in the order leaves p at 20, which skips the forward pass and searches from
    // the front.
    int p = kRoomSeats;
    for (int i = 0; i < kRoomSeats; ++i)
        if (order[i] == seat) {
            p = i;
            break;
        }
    int found = -1;
    for (int i = p + 1; i < kRoomSeats && found < 0; ++i)
        if (standing(i)) found = i;
    for (int i = 0; i < kRoomSeats && found < 0; ++i)
        if (order[i] != seat && standing(i)) found = i;
    if (found < 0) return kNoFightOrder;
    return order[found];
}

Sprite g_RoomMarkSprite;

void Room::StartTurnBanner() {
    tagNotice = 1;
    tagNoticeTime = timeGetTime();
}

void Room::DrawTurnBanner() {
    constexpr uint32_t kBannerMs = 1500;
    if (!tagNotice) return;
    // The notice is cleared by drawing, so tagNotice stays set until the first draw after 1,500
    // ms.
    if (timeGetTime() - tagNoticeTime >= kBannerMs) {
        tagNotice = 0;
        return;
    }
    g_RoomMarkSprite.Draw(306, 223, 85, kFacingRight);
}

// Kind, category, extra and guild ids keep their old values; SetKind replaces the first three.
void RoomListEntry::Clear() {
    inUse = 0;
    title.clear();
    password.clear();
    playerCount = 0;
    playerLimit = 0;
    playing = 0;
    variant = 0;
    itemUse = 0;
    minLevel = 0;
    maxLevel = 65;
}

void RoomListEntry::SetKind(int k) {
    const RoomKindRow* row = FindRoomKind(k);
    kind = static_cast<int8_t>(k);
    // Set before the row is looked up, so an unknown kind still gets a limit of 20 while its
    // category, variant and extra stay as they were.
    playerLimit = 20;
    if (!row) return;
    category = row->category;
    variant = row->variant;
    if (row->extra != kKeepExtra) extra = row->extra;
}

void RoomListEntry::InitForKind(int k) {
    inUse = 1;
    playerCount = 1;
    playing = 0;
    SetKind(k);
}

RoomListEntry& CurrentRoomEntry() {
    // Outside a room the reference is to entry 0, so a write through it changes that list entry.
    return g_RoomList[g_RoomNumber >= 0 && g_RoomNumber < kRoomListSize ? g_RoomNumber : 0];
}

bool CurrentRoomItemMatch() { return CurrentRoomEntry().itemUse != 0; }

int RoomArenaCategory() { return g_RoomNumber >= 0 ? static_cast<int>(CurrentRoomEntry().category) : 0; }

bool IsLocalHost() { return g_OwnSlot == g_HostSlot; }

// A count above the limit (a bad listing) is as full as one at it.
bool IsRoomUnjoinable(int room, int excludedCategory) {
    if (room < 0 || room >= kRoomListSize) return true;
    if (excludedCategory == -1) excludedCategory = kCategoryPractice;
    const RoomListEntry& e = g_RoomList[room];
    return e.playing || e.playerCount >= e.playerLimit || e.category == excludedCategory;
}

void Room::UpdatePlayersAfterMatch() {
    const bool frozen = g_pGame && g_pGame->matchRules[3];
    for (int s = 0; s < kRoomSeats; ++s) {
        User* u = FighterRow(players[s]);
        if (!u) continue;
        // The frozen rule stops ailments and fighter movement, but the respawn count and the
        // effects go on.
        if (!frozen) {
            u->UpdateAilments();
            UpdateUserFighter(*u, firstCharacters[s]);
        }
        // The counter is compared before it is raised, and only while the fighter is hidden.
        // Starting from 0 it passes at 51, so the fighter returns on the 52nd step.
        if (!u->visible && u->respawnCounter++ > kProtectionSteps) {
            u->respawnCounter = 0;
            u->visible = 1;
        }
        u->UpdateEffects();
    }
}
