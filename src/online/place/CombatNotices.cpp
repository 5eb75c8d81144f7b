/*
 * Carries out the server's verdicts on fights. HandleCombatNotice reads a sub-code, takes the
 * users through ReadRow, and then lets KnockOut empty a user's hit points, RoomKo keep the room's
 * counts and clock, and KoNotice print the line. Changes go straight into the user rows, so a
 * negative index has to be sorted out before it is used as one. Peers hear of a knock-out only
 * from the client whose own user fell.
 */
#include "online/place/CombatNotices.h"

#include <string>

#include "core/Game.h"
#include "enemies/SlowMotion.h"
#include "fight/HitMessages.h"
#include "items/QuestRequests.h"
#include "media/TextDraw.h"
#include "media/TextTable.h"
#include "messages/ChatMessage.h"
#include "net/Packet.h"
#include "online/place/RewardRequests.h"
#include "online/place/UserRecordWire.h"
#include "platform/Clock.h"
#include "player/User.h"
#include "world/ArenaBoards.h"
#include "world/Room.h"

namespace {

constexpr int kBeingHitKnockedOut = 2;
constexpr int kRoomClockSeconds = 180;
constexpr int kShootDownQuestEvent = 31, kSkyShootDownQuestEvent = 91;
// the two-team board's pictures of the local user's KO and knock-out
constexpr int kBoardKo = 42, kBoardKnockedOut = 43;
constexpr uint32_t kBoardNoticeMs = 3000;

const char* Text(const char* key, const char* defaultUtf8) {
    return TextTable::GetInstance()->GetText(key, defaultUtf8);
}

void Notice(const std::string& line, int target) { AddChatMessage(-1, line, kChatPersonal, target); }

// "maker 님이 victim" and the verdict's last part.
void KoNotice(const User& maker, const User& victim, const char* lastKey, const char* lastDefault, int target) {
    // With the default texts, maker A and victim B give "A님이 B님을 KO 시켰습니다". The last part brings
    // its own particle for the victim, so it is joined without a space.
    Notice(maker.nickname + Text("_TEXT_MSG_MR__", "님이") + " " + victim.nickname + Text(lastKey, lastDefault), target);
}

// A user index of the message: negatives name nobody (-10 the boss), anything
// past the rows refuses the message.
int16_t ReadRow(PayloadReader& in) {
    const int16_t row = GetI16(in);
    // Negatives skip the check and are returned as they are, so each caller must test the sign
    // before using the value as an index.
    if (row >= 0) CheckedPlaceRow(row);
    return row;
}

void KnockOut(int row, int attacker) {
    if (g_pGame) g_pGame->knockoutTime = timeGetTime();
    User& u = GameData::Instance()->GetUsers()[row];
    u.SetHp(0, row);
    // Only the fallen user's own client tells the peers; for other rows just the local copy of the
    // hit points changes. The attacker may be negative here and is sent on as it came.
    if (row == g_localUserIndex) SendUdpBeingHit(kBeingHitKnockedOut, u.facing, attacker, 0);
}

void RoomKo(User& maker, User& victim) {
    // A maker outside any room gets a field notice only; no counts change.
    if (maker.roomNumber < 0) {
        KoNotice(maker, victim, "_TEXT_MSG_MAKE_KO_TO_MR__", "님을 KO 시켰습니다", kChatTargetField);
        return;
    }
    // The maker's knock-outs are kept in resultCount1, the victim's falls in resultCount2.
    ++maker.resultCount1;
    ++victim.resultCount2;
    KoNotice(maker, victim, "_TEXT_MSG_MAKE_KO_TO_MR__", "님을 KO 시켰습니다", kChatTargetRoomMatch);
    // The counts are kept even if the local user sits in no room, but CurrentRoomEntry needs one,
    // so the rest stops here.
    if (g_RoomNumber < 0) return;
    const RoomListEntry& e = CurrentRoomEntry();
    const bool oneFighter = e.category >= 3 && e.category <= 5 && e.extra == kExtraOneAtATime;
    // Slow motion is for fights of one against one: a room of two players, or categories 3 to 5
    // with one fighter at a time.
    if ((oneFighter || e.playerCount == 2) && g_SlowMotion) g_SlowMotion->Start();
    // Each knock-out sets the clock back to 180 seconds, so 40 left becomes 180. The timed KO
    // category keeps its clock running down.
    if (e.category != kCategoryTimedKo) g_Room.secondsLeft = kRoomClockSeconds;
}

}  // namespace

void HandleCombatNotice(PayloadReader& in) {
    const uint8_t sub = GetU8(in);
    User* users = GameData::Instance()->GetUsers();
    switch (sub) {
    case 0:
        GetI16(in);
        break;
    case 1: {
        const int16_t victim = ReadRow(in);
        const int16_t maker = ReadRow(in);
        // Both must be real rows: a negative index would reach in front of the user table.
        if (victim < 0 || maker < 0) break;
        RoomKo(users[maker], users[victim]);
        break;
    }
    case 2: {
        const int16_t attacker = ReadRow(in);
        // The victim is not in the message; it is the local user, and without one nothing happens.
        if (LocalPlaceRow()) KnockOut(g_localUserIndex, attacker);
        break;
    }
    case 3: {
        GetI16(in);
        // One amount serves both lines. They are only shown; experience and money are not changed
        // here.
        const int16_t amount = GetI16(in);
        Notice(FormatText(Text("_TEXT_RAISED_EXP__", "경험치가 %1% 상승했습니다."), amount), kChatTargetRoomMatch);
        Notice(FormatText(Text("_TEXT_RAISE_A_TUFO__", "투보가 %1% 상승했습니다."), amount), kChatTargetRoomMatch);
        break;
    }
    case 4: {
        const int16_t victim = ReadRow(in);
        const int16_t shooter = ReadRow(in);
        if (victim < 0 || shooter < 0) break;
        KoNotice(users[shooter], users[victim], "_TEXT_MSG_MAKE_SKYKO_TO_MR__", "님을 격추 시켰습니다", kChatTargetField);
        // Only the shooter's own client reports the two quest events and asks for a reward; the
        // rest just see the line.
        if (shooter == g_localUserIndex) {
            OnQuestEvent(kShootDownQuestEvent);
            OnQuestEvent(kSkyShootDownQuestEvent);
            RequestReward(0, 0);
        }
        break;
    }
    case 5: {
        const int16_t victim = ReadRow(in);
        const int16_t maker = ReadRow(in);
        if (victim < 0) break;
        // A row as maker is a user and -10 is the boss. Any other negative maker leaves the victim
        // untouched.
        if (maker >= 0) {
            KnockOut(victim, maker);
            if (victim == g_localUserIndex) g_TeamBattleBoard.SetTimedState(kBoardKnockedOut, kBoardNoticeMs);
            if (maker == g_localUserIndex) {
                // Only the local user's knock-outs are counted here, and the board shows the
                // picture for 3000 ms.
                ++users[maker].resultCount2;
                g_TeamBattleBoard.SetTimedState(kBoardKo, kBoardNoticeMs);
            }
            KoNotice(users[maker], users[victim], "_TEXT_MSG_MAKE_KO_TO_MR__", "님을 KO 시켰습니다", kChatTargetField);
        } else if (maker == kBossKoMaker) {
            KnockOut(victim, kBossKoMaker);
            Notice(users[victim].nickname + Text("_TEXT_MSG_MR__", "님이") + " " +
                       Text("_TEXT_MSG_MAKE_KO_TO_BOSS__", "보스에게 KO 당했습니다"),
                   kChatTargetField);
        }
        break;
    }
    case 6: {
        const int16_t victim = ReadRow(in);
        const int16_t maker = ReadRow(in);
        if (victim < 0 || maker < 0) break;
        // The same knock-out as sub-code 5 between two users, but without pictures on the two-team
        // board and without a count.
        KnockOut(victim, maker);
        KoNotice(users[maker], users[victim], "_TEXT_MSG_MAKE_KO_TO_MR__", "님을 KO 시켰습니다", kChatTargetField);
        break;
    }
    case 7: {
        const uint64_t total = GetU64(in);
        // The value is the new total, so it replaces the old experience.
        if (User* me = LocalPlaceRow()) me->exp = static_cast<int64_t>(total);
        break;
    }
    default:
        break;
    }
}
