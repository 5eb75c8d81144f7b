/*
 * Writes the numbers the server sends into the shared user table and then runs what follows from
 * them: sounds, notices, look changes and screen moves. A handler takes its fields off the payload
 * in wire order and tests the row afterwards, so a row outside the table drops the message without
 * a write. Handlers that start with a sub-code branch on it, mostly to the helpers in the unnamed
 * namespace. GAME_SUN, the current screen, decides which side effects run, while the values
 * themselves are stored on every screen.
 */
#include "online/place/UserStatsMessages.h"

#include <cstdio>
#include <string>

#include "core/FighterType.h"
#include "core/GameState.h"
#include "items/Card.h"
#include "items/ItemRecords.h"
#include "items/SkillList.h"
#include "media/SoundFrontDoor.h"
#include "media/TextDraw.h"
#include "media/TextTable.h"
#include "messages/ChatMessage.h"
#include "net/Packet.h"
#include "platform/TextCodec.h"
#include "player/BuffLookup.h"
#include "player/CharacterAssetSet.h"
#include "player/FighterStates.h"
#include "player/PlayerSeams.h"
#include "player/User.h"
#include "ui/MessageBox.h"
#include "ui/PopupMenu.h"
#include "ui/UiState.h"
#include "world/MapInfo.h"
#include "world/Room.h"
#include "world/RoomRequests.h"
#include "world/UserList.h"
#include "world/WorldRows.h"
#include "world/WorldSeams.h"
#include "world/ZoneTable.h"

namespace {

constexpr int kLevelUpSound = 19;
constexpr int kSkillPointNoticeMenu = 55;
constexpr int kSkillPointMessageSteps = 50;
constexpr int kLevelUpMessageSteps = 200;
constexpr int kMissionTypeNoSkillNotice = 3;
// Only these fighters have a beast form.
constexpr int kBirdBeastType = 10, kSecondBeastType = 22;
constexpr int kBeastFormEffect = 142;
constexpr int kBeastFadeFromY = 81;  // a row standing higher changes without the effect
constexpr int kFadeInStart = 25;
constexpr int kFullyVisible = 200;
constexpr int kKoMotion = 16;
constexpr int kKoVerticalImpulse = 8;
constexpr int kRevivalHp = 500;
constexpr int kMonsterChangeEndEffect = 139;
constexpr int kCardBoxRecords = 30;

const char* Text(const char* key, const char* defaultUtf8) { return TextTable::GetInstance()->GetText(key, defaultUtf8); }

// The text passes through Cp949ToUtf8 on its way to stderr, whereas the chat and message-box calls
// in this code take the table's text unconverted.
void Log(const char* key, const char* defaultUtf8) {
    std::fprintf(stderr, "[game] %s\n", plat::Cp949ToUtf8(Text(key, defaultUtf8)).c_str());
}

void SystemLine(const std::string& line) { AddChatMessage(-1, line, kChatPersonal, kChatTargetField); }

// A row 0..399, or 0..410 when the message may name any row; null outside.
User* RowIn(int row, int end) { return row >= 0 && row < end ? &GameData::Instance()->GetUsers()[row] : nullptr; }
// For messages about players of the current place. Row 405 is null here but valid through AnyRow,
// which also covers the rows past the place.
User* PlaceRow(int row) { return RowIn(row, kPlaceUserCount); }
User* AnyRow(int row) { return RowIn(row, kUserCount); }

bool IsLocal(int row) { return row == g_localUserIndex; }
// Null while g_localUserIndex is negative, so callers test it before they write.
User* LocalRow() { return AnyRow(g_localUserIndex); }

// The fade-in a row restarts with: hidden, counting up to fully visible.
void RestartFadeIn(User& u) {
    u.visible = 0;
    u.respawnCounter = kFadeInStart;
}

// The order matters: the row passes through type -1 and ends on its real type. Swapped, the calls
// would leave it at -1.
void ApplyLookBothWays(int row, int type) {
    SetUserCharacterType(row, -1, 0);
    SetUserCharacterType(row, type, 1);
}

void CharacterAndStats(PayloadReader& in) {
    const int16_t row = GetI16(in);
    const uint8_t type = GetU8(in);
    int16_t stats[5];
    for (int16_t& s : stats) s = GetI16(in);
    // the grade of the character's card, which the grade mark over the head shows
    const uint8_t cardGrade = GetU8(in);
    User* u = PlaceRow(row);
    // a type that names no fighter would index the asset sets
    if (!u || type >= kFighterTypeCount) return;
    u->SetCharacterType(type);
    // The five stats are matched by position alone: HP, Ki, punch, kick, defence.
    u->baseHp = stats[0];
    u->baseKi = stats[1];
    u->basePunch = stats[2];
    u->baseKick = stats[3];
    u->baseDefence = stats[4];
    // The byte is kept as a signed value, so 255 on the wire becomes -1 in the row.
    u->cardGrade = static_cast<int8_t>(cardGrade);
    // On the channel-select screen the type and stats are stored but the look is not applied.
    if (GAME_SUN != kStateChannelSelect) SetUserCharacterType(row, type, 0);
}

void BeastForm(PayloadReader& in) {
    const int16_t row = GetI16(in);
    const uint8_t flag = GetU8(in);
    User* u = PlaceRow(row);
    if (!u) return;
    // The type comes from the row, not from the message, so the row must already hold its
    // character. For any other type the flag is dropped.
    const int type = u->characterType;
    if (type != kBirdBeastType && type != kSecondBeastType) return;
    u->beastForm = flag;
    if (type == kBirdBeastType) u->PlaceCompanionOverHead();
    if (GAME_SUN == kStateChannelSelect) return;
    ApplyLookBothWays(row, type);
    // y grows downward: a row at y 81 or more restarts its fade-in, one at 80 changes at once.
    // Type 22 fades too, but only type 10 gets the effect.
    if (u->y >= kBeastFadeFromY) {
        if (type == kBirdBeastType) u->SpawnEffectAt(kBeastFormEffect, u->x, u->y);
        RestartFadeIn(*u);
    }
    // Outside the height test, so type 22 has its action reset even where no fade is started.
    if (type == kSecondBeastType) u->ResetAction();
}

// Nine u32 values in a fixed order: hand, foot, defence, five skills, special.
void AttackPowers(PayloadReader& in) {
    const int16_t row = GetI16(in);
    uint32_t powers[9];
    for (uint32_t& p : powers) p = GetU32(in);
    User* u = PlaceRow(row);
    if (!u) return;
    u->handAttack = static_cast<int32_t>(powers[0]);
    u->footAttack = static_cast<int32_t>(powers[1]);
    u->defence = static_cast<int32_t>(powers[2]);
    // i runs 0 to 4 and takes powers[3] to powers[7], which leaves powers[8] for the special
    // attack.
    for (int i = 0; i < 5; ++i) u->skillAttacks[i] = static_cast<int32_t>(powers[3 + i]);
    u->specialAttack = static_cast<int32_t>(powers[8]);
    // HP is refilled only on these two screens. Anywhere else, such as in a running match, new
    // powers leave the current HP alone.
    if (GAME_SUN == kStateRoomLobby || GAME_SUN == kStateMatchLoading) u->SetHp(u->GetMaxHp(), row);
}

// The local zone's record asks for the skill-point notice.
bool ZoneGivesSkillNotice(int zone) {
    const ZoneBase* base = FindZoneBase(zone);
    // A zone without a record gives no notice. With one, it must not be a mission zone and its
    // type must differ from 3.
    return base && base->MISSIONZONE == 0 && base->MISSION_TYPE != kMissionTypeNoSkillNotice;
}

// The level change of another player. The caller has stored the new exp by now, and the level is
// recomputed on every screen; only the sound and the message depend on where the local player is.
void OtherLevelUp(User& u) {
    u.RecomputeLevel();
    const User* me = LocalRow();
    if (GAME_SUN == kStateZone) {
        const UserList* list = me ? ZoneUserList(me->zone) : nullptr;
        // In the zone the news is shown only for a user who is in no room (-1) and whose account
        // is on the user list of the local player's own zone.
        if (u.roomNumber != -1 || !list || !list->ContainsName(u.accountId.c_str())) return;
        PlaySoundEffect(kLevelUpSound);
        ShowSystemMessage(FormatText(Text("_TEXT_USER_RAISED_LEVEL__", "%1%님의 레벨이 상승했습니다"), u.nickname),
                          kLevelUpMessageSteps);
    } else if (GAME_SUN == kStateMatch || GAME_SUN == kStateMatchEnd) {
        // In a match there is a sound but no message, and only for a user of the same room.
        if (me && u.roomNumber == me->roomNumber) PlaySoundEffect(kLevelUpSound);
    }
}

// The level and the free points are set before the switch, so they are right even on a screen that
// shows nothing.
void LocalLevelUp(User& me, uint32_t freePoints) {
    me.RecomputeLevel();
    me.SetSkillPointsFree(static_cast<int32_t>(freePoints));
    switch (GAME_SUN) {
    case kStateZone:
        PlaySoundEffect(kLevelUpSound);
        // The sound has already played here. Leaving now skips both messages and the menu
        // together.
        if (!ZoneGivesSkillNotice(me.zone)) break;
        ShowSystemMessage(Text("_TEXT_GIVE_SKILL_POINT__", "스킬포인트가 지급되었습니다"), kSkillPointMessageSteps);
        ShowSystemMessage(Text("_TEXT_RAISE_SKILL_ABILITY__", "스킬능력치를 올려주세요."), kSkillPointMessageSteps);
        OpenMenuIfClosed(kSkillPointNoticeMenu);
        break;
    case kStateMatchResult:
        PlaySoundEffect(kLevelUpSound);
        // the level-up picture plays the sound once more
        if (g_pUiState) g_pUiState->StartLevelUpEffect();
        break;
    case kStateMatch:
    case kStateMatchEnd:
        PlaySoundEffect(kLevelUpSound);
        break;
    default:
        break;
    }
}

void KickedFromRoom() {
    // A kick that arrives on any other screen is ignored, as there is no room to leave.
    if (GAME_SUN != kStateMatch && GAME_SUN != kStateWaitingRoom) return;
    Log("_TEXT_LOG_KICED_FROM_ROOM__", "방에서 강퇴당함");
    g_WorldSeams.EnterRoomLobby();
    // Set after EnterRoomLobby, so the fade state stands whatever that call left in GAME_SUN.
    GAME_SUN = kStateFade;
    StartSingleModeLoading();
}

void ReadCardBox(PayloadReader& in) {
    // the whole box is read before any slot changes
    Card cards[kCardBoxRecords];
    for (Card& c : cards) GetCardRecord(in, c);
    User* me = LocalRow();
    if (!me) return;
    // All 30 slots are overwritten, so the message has to carry the full box, not just the changed
    // cards.
    for (int i = 0; i < kCardBoxRecords; ++i) me->cards[i].CopyFrom(cards[i]);
}

// Sets or ends a row's monster change. The id arrives as u32 and is read as signed, so 0xFFFFFFFF
// is -1 and means the change is over; 0 to kMaxMonsterChangeId picks a change.
void MonsterChangeEnd(PayloadReader& in) {
    const int16_t row = GetI16(in);
    const int32_t id = static_cast<int32_t>(GetU32(in));
    User* u = AnyRow(row);
    // the id indexes the monster-change records
    if (!u || id < -1 || id > kMaxMonsterChangeId) return;
    u->monsterChange.SetId(id);
    if (id == -1) u->SpawnEffectAt(kMonsterChangeEndEffect, u->x, u->y);
    // Done for both outcomes. With an id of 0 or more it must come before ApplyToUser, which lays
    // the monster over what this call sets.
    SetUserCharacterType(row, -1, 0);
    // the monster's look, size and HP over the fighter's own set, as a
    // change item's buff gives them
    if (id >= 0) u->monsterChange.ApplyToUser(row);
}

void GoToZone(PayloadReader& in) {
    // Compared as unsigned, so a value such as 0xFFFFFFFF fails the upper bound and needs no test
    // for negatives.
    const uint32_t zone = GetU32(in);
    // a zone without a record has no map to enter
    if (zone >= static_cast<uint32_t>(kZoneCount) || !FindZone(static_cast<int>(zone)) || !g_MapInfo) return;
    g_MapInfo->ChangeZone(static_cast<int>(zone), 0);
}

}  // namespace

void HandleUserStats(PayloadReader& in) {
    switch (static_cast<int8_t>(GetU8(in))) {
    case 1: CharacterAndStats(in); break;
    case 2: BeastForm(in); break;
    case 3: AttackPowers(in); break;
    default: break;
    }
}

// The two totals are the truth and the two gains only choose the text and whether the level is
// recomputed. With expGain 120 and moneyGain 0 the level is recomputed and the exp line alone is
// shown; with both at 0 the totals change silently.
void HandleRewardGain(PayloadReader& in) {
    const uint64_t exp = GetU64(in);
    const uint64_t money = GetU64(in);
    const int16_t expGain = GetI16(in);
    const int16_t moneyGain = GetI16(in);
    User* me = LocalRow();
    if (!me) return;
    // The totals replace the old ones instead of being added, so the same message arriving twice
    // does no harm to them.
    me->exp = static_cast<int64_t>(exp);
    me->money = static_cast<int64_t>(money);
    if (expGain >= 1) me->RecomputeLevel();
    if (expGain >= 1 && moneyGain >= 1)
        SystemLine(FormatText(Text("_TEXT_RAISED_EXPERIENCE_A_TUBO_A__", "경험치 %1%,  투보 %2% 이 상승했습니다"),
                              expGain, moneyGain));
    else if (expGain >= 1)
        SystemLine(FormatText(Text("_TEXT_RAISED_EXPERIENCE_A__", "경험치 %1% 이 상승했습니다"), expGain));
    else if (moneyGain >= 1)
        SystemLine(FormatText(Text("_TEXT_RAISE_TUBO_A__", "투보 %1% 이 상승했습니다"), moneyGain));
}

void HandleUserCounterEffect(PayloadReader& in) {
    const int16_t row = GetI16(in);
    const uint8_t effect = GetU8(in);
    // the byte the fighting engine reads when the row is hit
    if (User* u = AnyRow(row)) u->timedItemActive = static_cast<int8_t>(effect);
}

void HandleUserRecord(PayloadReader& in) {
    const int16_t row = GetI16(in);
    const int16_t earnedExp = GetI16(in);
    const int16_t bonusExp = GetI16(in);
    const int16_t earnedMoney = GetI16(in);
    const int16_t fourth = GetI16(in);
    const uint64_t exp = GetU64(in);
    const uint64_t money = GetU64(in);
    const uint32_t wins = GetU32(in);
    const uint32_t losses = GetU32(in);
    User* u = AnyRow(row);
    if (!u) return;
    // These four are the gains of one match for the result screen, kept apart from the running
    // totals below.
    u->resultExp = earnedExp;
    u->resultExpBonus = bonusExp;
    u->resultPoints = earnedMoney;
    u->resultPointsBonus = fourth;
    // the level stays as it is: the result screen counts it up
    u->exp = static_cast<int64_t>(exp);
    u->money = static_cast<int64_t>(money);
    u->wins = static_cast<int32_t>(wins);
    u->losses = static_cast<int32_t>(losses);
    // Raised last, when the row already holds its values.
    if (GAME_SUN == kStateMatch || GAME_SUN == kStateMatchEnd) g_Room.reward.gainsReceived = 1;
}

void HandleUserKo(PayloadReader& in) {
    const int8_t sub = static_cast<int8_t>(GetU8(in));
    // An unknown sub-code ends here, before the row is read.
    if (sub != 1 && sub != 2) return;
    const int16_t row = GetI16(in);
    // A revival carries two more values between the row and the position. They are not used but
    // must be read off, or x and y would be taken from the wrong bytes.
    if (sub == 2) {
        GetI16(in);
        GetI16(in);
    }
    const int16_t x = GetI16(in);
    const int16_t y = GetI16(in);
    User* u = AnyRow(row);
    if (!u) return;
    if (sub == 1) {
        // The knock-out is set up as a hit reaction: the hurt state with a knock-back, and an
        // upward impulse counted from 0.
        u->motion = kKoMotion;
        u->verticalImpulse = kKoVerticalImpulse;
        u->verticalImpulseCounter = 0;
        u->actionState = kActHurt;
        u->hitReaction = kReactKnockBack;
        u->SetHp(0, row);
        u->x = x;
        u->y = y;
        SystemLine(FormatText(Text("_TEXT_USER_KO__", "%1%님이 KO당했습니다"), u->nickname));
        return;
    }
    if (User* me = LocalRow()) {
        me->visible = 1;
        me->respawnCounter = kFullyVisible;
    }
    // A revival gives a fixed 500 HP, not the row's maximum.
    u->SetHp(kRevivalHp, row);
    u->x = x;
    u->y = y;
}

void HandleLevelUp(PayloadReader& in) {
    const int16_t row = GetI16(in);
    const uint32_t freePoints = GetU32(in);
    const uint64_t exp = GetU64(in);
    // Read and dropped.
    GetU8(in);
    User* u = PlaceRow(row);
    if (!u) return;
    // The exp goes in first because both branches below recompute the level.
    u->exp = static_cast<int64_t>(exp);
    // A row under a monster change has the monster's HP, so it is not refilled.
    if (!u->monsterChange.IsActive()) u->SetHp(u->GetMaxHp(), row);
    // The free points matter only for the local player; for others they are read and left unused.
    if (IsLocal(row)) LocalLevelUp(*u, freePoints);
    else OtherLevelUp(*u);
}

// Any sub-code but 1 is a plain refusal: it carries nothing more that is read, and only lets the
// player send the next skill request.
void HandleSkillLevel(PayloadReader& in) {
    if (static_cast<int8_t>(GetU8(in)) != 1) {
        g_SkillRequestPending = 0;
        return;
    }
    const int16_t row = GetI16(in);
    const uint8_t type = GetU8(in);
    const uint8_t kind = GetU8(in);
    const uint8_t level = GetU8(in);
    const uint32_t freePoints = GetU32(in);
    User* u = PlaceRow(row);
    if (!u) return;
    // Another player's skill level must not release the local player's waiting request, so the
    // flag is tied to the local row.
    if (IsLocal(row)) g_SkillRequestPending = 0;
    // Level and free points are new values, not steps, and replace what the row had.
    u->skills.SetLevel(type, kind, level);
    u->SetSkillPointsFree(static_cast<int32_t>(freePoints));
}

void HandleAccountMessage(PayloadReader& in) {
    switch (static_cast<int8_t>(GetU8(in))) {
    case 0:
        KickedFromRoom();
        break;
    case 1:
        Log("_TEXT_LOG_KICED_FROM__", "강퇴 당했다");
        // Unlike sub-code 0, which only leaves the room, this one ends the program through the
        // quit flag.
        SetQuitFlag(true);
        break;
    case 3: {
        const uint64_t exp = GetU64(in);
        if (User* me = LocalRow()) {
            // A new total, as in HandleRewardGain, but here the level is recomputed without any
            // gain to test.
            me->exp = static_cast<int64_t>(exp);
            me->RecomputeLevel();
        }
        break;
    }
    case 4: {
        const uint64_t money = GetU64(in);
        if (User* me = LocalRow()) me->money = static_cast<int64_t>(money);
        break;
    }
    case 5: ReadCardBox(in); break;
    case 6: MonsterChangeEnd(in); break;
    case 8:
    case 9: GoToZone(in); break;
    default: break;
    }
}
