/*
 * Carries the server's arena messages into the two global boards, g_SkyZoneBoard and
 * g_TeamBattleBoard. HandleArenaBoardMessage reads the board and code bytes and picks SkyMessage
 * or ColosseumMessage; each first offers the code to SharedBoardMessage, which stores the phase or
 * the counters and calls back SkyPhase or ColosseumPhase when the local user stands in that arena.
 * Codes it declines are handled by the board's own switch. One reader passes down the whole chain,
 * so each step must take exactly its own bytes. The two Enter functions fill the same boards when
 * a zone is entered.
 */
#include "online/place/ArenaBoardMessages.h"

#include <string>

#include "core/ZoneId.h"
#include "media/SoundFrontDoor.h"
#include "media/TextTable.h"
#include "messages/ChatMessage.h"
#include "net/Packet.h"
#include "online/place/RewardRequests.h"
#include "player/User.h"
#include "world/ArenaBoards.h"
#include "world/MapInfo.h"
#include "world/UserList.h"
#include "world/WorldRows.h"

namespace {

constexpr uint8_t kSkyBoard = 1, kColosseumBoard = 2;
constexpr int kFirstFieldCode = 10;
constexpr int kStartSound = 38;
// Indexed by side: side 0 stands at x 168, side 1 at x 3028, both on the same height.
constexpr int kSideBossX[2] = {168, 3028}, kBossY = 1439;

const char* Text(const char* key, const char* utf8) { return TextTable::GetInstance()->GetText(key, utf8); }

void Notice(const char* key, const char* utf8) { AddChatMessage(-1, Text(key, utf8), kChatSpecial6, kChatTargetField); }

// Without a local user the answer is false for any zone, so phase callbacks never run then.
bool LocalInZone(int zone) {
    const User* me = LocalUser();
    return me && me->zone == zone;
}

void HealLocal() {
    if (User* me = LocalUser()) me->SetHp(me->GetMaxHp(), g_localUserIndex);
}

// One side's entry of a roster row: u16 user, and for a user of the place its
// four result numbers.
struct RosterEntry {
    uint16_t user = 0xFFFF;
    int32_t scores[kBoardScoreCount] = {};
    // An index at or past kPlaceUserCount stands for an empty side.
    bool Valid() const { return user < kPlaceUserCount; }
};

RosterEntry ReadEntry(PayloadReader& in) {
    RosterEntry e;
    e.user = GetU16(in);
    // An empty side sends no numbers, so it takes 2 bytes where a filled one takes 2+2+2+1+1 = 8.
    // Reading the numbers regardless would shift every row after it.
    if (!e.Valid()) return e;
    e.scores[0] = GetU16(in);
    e.scores[1] = GetU16(in);
    e.scores[2] = GetU8(in);
    e.scores[3] = GetU8(in);
    return e;
}

// Phase 4: the winner, two prize players with their items, then 20 roster rows.
// Read whole first, so a short message changes nothing.
void ReadResult(PayloadReader& in, ArenaBoardCommon& board) {
    const uint8_t winner = GetU8(in);
    int16_t prize[4];
    for (int16_t& p : prize) p = GetI16(in);
    struct Row {
        uint8_t index;
        RosterEntry side[2];
    } rows[kBoardRosterRows];
    for (Row& r : rows) {
        r.index = GetU8(in);
        r.side[0] = ReadEntry(in);
        r.side[1] = ReadEntry(in);
    }
    // On the wire the four values alternate: player, item, player, item.
    board.prizePlayer[0] = prize[0];
    board.prizeItem[0] = prize[1];
    board.prizePlayer[1] = prize[2];
    board.prizeItem[1] = prize[3];
    for (const Row& r : rows) {
        // A bad row number costs only that row; its bytes were already consumed above, so the
        // other rows still line up.
        if (r.index >= kBoardRosterRows) continue;
        for (int side = 0; side < 2; ++side) {
            const RosterEntry& e = r.side[side];
            // An empty side leaves the roster entry as it was, it does not clear it.
            if (!e.Valid()) continue;
            board.Roster(side)[r.index] = static_cast<int16_t>(e.user);
            // The roster keeps the index even when no user row is found; only the scores need the
            // row.
            if (User* u = UserRow(e.user))
                for (int k = 0; k < kBoardScoreCount; ++k) u->boardScores[k] = e.scores[k];
        }
    }
    board.winner = winner;
}

void ClearSkyEffects() {
    g_SkyZoneUsers.ClearStatusAndAfterEffects();
}

// Runs only while the local user is in the sky arena, after board.phase has been stored. Phases 0
// and 1 announce, 2 starts the fight, 3 ends it, 4 brings the result and 5 sends the user back to
// the village. Only phase 4 reads further from the message.
void SkyPhase(PayloadReader& in, int phase) {
    SkyZoneBoard& board = g_SkyZoneBoard;
    switch (phase) {
    case 0:
        Notice("_TEXT_SKYZONE_NOTICE_00__", "에이스 : 스카이경기장에 모여주신 여러분 환영합니다");
        Notice("_TEXT_SKYZONE_NOTICE_01__", "에이스 : 잠시뒤에 경기를 시작합니다");
        break;
    case 1:
        ClearSkyEffects();
        board.SetTimedState(78, 5000);
        Notice("_TEXT_SKYZONE_NOTICE_02__", "에이스 : 지금 부터 경기를 시작하겠습니다");
        break;
    case 2:
        ClearSkyEffects();
        board.SetTimedState(48, 2000);
        // The local user starts the fight with full hit points; other users' rows are not touched
        // here.
        HealLocal();
        PlaySoundEffect(kStartSound, 0);
        Notice("_TEXT_SKYZONE_NOTICE_03__", "에이스 : 상대방을 모두 격추시키세요");
        board.running = 1;
        break;
    case 3:
        PlaySoundEffect(kStartSound, 0);
        Notice("_TEXT_SKYZONE_NOTICE_04__", "에이스 : 경기가 종료되었습니다");
        break;
    case 4:
        // Comes before the notice and the flags, so a message that breaks off inside the result
        // changes none of them.
        ReadResult(in, board);
        Notice("_TEXT_SKYZONE_NOTICE_05__", "에이스 : 다음 경기는 5초뒤에 열립니다.");
        board.running = 0;
        board.resultShown = 1;
        break;
    case 5:
        ClearSkyEffects();
        board.running = 0;
        // The board is reset before the zone change is requested, so no result or held state is
        // left to the next visit.
        board.Reset();
        RequestZoneChange(kMainVillageZone, 11, 1);
        break;
    default:
        break;
    }
}

void ColosseumPhase(PayloadReader& in, int phase) {
    TeamBattleBoard& board = g_TeamBattleBoard;
    switch (phase) {
    case 0:
        Notice("_TEXT_COLOSSEUMZONE_NOTICE_00__", "심판관:콜로세움 격투장에 오신것을 환영합니다.");
        Notice("_TEXT_COLOSSEUMZONE_NOTICE_01__", "심판관:30초뒤에 경기를 시작하겠습니다.");
        break;
    case 1:
        Notice("_TEXT_COLOSSEUMZONE_NOTICE_02__", "심판관:지금부터 경기를 시작하겠습니다.");
        break;
    case 2: {
        // Declarators in one declaration are evaluated in order, so bossA takes the first two
        // bytes and bossB the next two.
        const uint16_t bossA = GetU16(in), bossB = GetU16(in);
        // The hit points passed are 0 here and for codes 20 and 21; only codes 22 and 23 bring a
        // figure of their own.
        g_TeamBattleBoard.SpawnBoss(0, bossA, kSideBossX[0], kBossY, 0);
        g_TeamBattleBoard.SpawnBoss(1, bossB, kSideBossX[1], kBossY, 0);
        HealLocal();
        PlaySoundEffect(kStartSound, 0);
        Notice("_TEXT_COLOSSEUMZONE_NOTICE_03__", "심판관:상대팀을 먼저 100KO시키세요");
        // Reset comes before running and the timed state are set, so those two hold the new
        // fight's values when the case ends.
        board.Reset();
        board.running = 1;
        // Numbers 2 and 3 are the ones a roster entry sends as single bytes; the local user's
        // start the fight at zero.
        if (User* me = LocalUser()) me->boardScores[2] = me->boardScores[3] = 0;
        board.SetTimedState(41, 5000);
        break;
    }
    case 3:
        PlaySoundEffect(kStartSound, 0);
        Notice("_TEXT_COLOSSEUMZONE_NOTICE_04__", "심판관 : 경기가 종료되었습니다");
        break;
    case 4:
        ReadResult(in, board);
        Notice("_TEXT_COLOSSEUMZONE_NOTICE_05__", "심판관 : 다음 경기는 5초뒤에 열립니다.");
        board.running = 0;
        board.resultShown = 1;
        break;
    case 5:
        board.running = 0;
        board.Reset();
        RequestZoneChange(kMainVillageZone, 13, 1);
        break;
    default:
        break;
    }
}

// The codes both boards share: below kFirstFieldCode the phase (acted on only
// in the board's own zone), 11 the two counters. False for any other code.
bool SharedBoardMessage(PayloadReader& in, int8_t code, ArenaBoardCommon& board, int zone,
                        void (*onPhase)(PayloadReader&, int)) {
    // The code is signed, so everything from -128 to 9 counts as a phase message. The phase itself
    // is the 16-bit value that follows, not the code.
    if (code < kFirstFieldCode) {
        board.phase = GetI16(in);
        // The phase is stored wherever the user is, but outside the arena the callback is skipped
        // and any result or boss fields behind it stay unread.
        if (LocalInZone(zone)) onPhase(in, board.phase);
        return true;
    }
    if (code != 11) return false;
    board.scoreA = GetU8(in);
    board.scoreB = GetU8(in);
    return true;
}

void SkyMessage(PayloadReader& in, int8_t code) {
    SkyZoneBoard& board = g_SkyZoneBoard;
    if (SharedBoardMessage(in, code, board, kSkyArenaZone, SkyPhase)) return;
    switch (code) {
    case 12: {
        // a slot without a known item stays empty; the others still launch
        uint8_t kinds[kSkyItemCount];
        for (uint8_t& k : kinds) {
            k = GetU8(in);
            // An unknown kind is replaced in place rather than ending the loop, so the remaining
            // bytes still belong to the right slots.
            if (k >= kSkyItemKinds) k = kNoBoardItem;
        }
        board.LaunchItems(kinds);
        break;
    }
    case 13: {
        const uint16_t row = GetU16(in);
        const uint8_t index = GetU8(in), kind = GetU8(in), slot = GetU8(in);
        // The item leaves the board whoever took it; the held slot below changes only when the row
        // is the local user's.
        if (index < kSkyItemCount) board.itemKind[index] = kNoBoardItem;
        if (row == g_localUserIndex && slot < 2 && kind < kSkyItemKinds) {
            board.SetHeldItem(slot, kind);
            board.pickUpOpen = 1;
        }
        break;
    }
    case 99:
        // Sets the flag alone, without a phase, a reset or a check of the user's zone.
        board.running = GetU8(in);
        break;
    default:
        break;
    }
}

void ColosseumMessage(PayloadReader& in, int8_t code) {
    if (SharedBoardMessage(in, code, g_TeamBattleBoard, kTeamBattleZone, ColosseumPhase)) return;
    switch (code) {
    case 12:
        RequestReward(0, 0);
        break;
    case 20:
    case 21: {
        const uint16_t boss = GetU16(in);
        // Code 20 gives side 0 at x 168, code 21 side 1 at x 3028.
        const int side = code - 20;
        g_TeamBattleBoard.SpawnBoss(side, boss, kSideBossX[side], kBossY, 0);
        break;
    }
    case 22:
    case 23: {
        const uint16_t boss = GetU16(in);
        const int16_t x = GetI16(in), y = GetI16(in);
        const uint32_t hp = GetU32(in);
        // Here the boss appears at the place and with the hit points the message gives, not at its
        // side's starting point.
        g_TeamBattleBoard.SpawnBoss(code - 22, boss, x, y, static_cast<int>(hp));
        break;
    }
    default:
        break;
    }
}

template <class Board>
void EnterBoard(Board& board, int running, int scoreA, int scoreB) {
    // All three values are cut to a byte: 256 would be stored as 0.
    board.running = static_cast<uint8_t>(running);
    board.scoreA = static_cast<uint8_t>(scoreA);
    board.scoreB = static_cast<uint8_t>(scoreB);
    board.Reset();
}

}  // namespace

void EnterTeamBattleBoard(int running, int scoreA, int scoreB) {
    EnterBoard(g_TeamBattleBoard, running, scoreA, scoreB);
}

void EnterSkyZoneBoard(int running, int scoreA, int scoreB) { EnterBoard(g_SkyZoneBoard, running, scoreA, scoreB); }

void HandleArenaBoardMessage(PayloadReader& in) {
    const uint8_t board = GetU8(in);
    // Read as signed, which lets SharedBoardMessage take codes of 0x80 and up as phases. A board
    // number other than 1 or 2 is ignored.
    const int8_t code = static_cast<int8_t>(GetU8(in));
    if (board == kSkyBoard) SkyMessage(in, code);
    else if (board == kColosseumBoard) ColosseumMessage(in, code);
}
