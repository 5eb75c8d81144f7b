// The battle room the local player is in (its 20 seats and the state of its
// waiting room, loading, match and match end), the room list of every room
// heard of, and the room globals. The screens that step and draw the room
// live in the application (app/RoomScreens.h); this is the record they share
// with the messages.
#pragma once
#include <cstdint>
#include <string>

#include "net/Packet.h"

class Sprite;

inline constexpr int kRoomSeats = 20;
inline constexpr int kRoomTeamSeats = 10;
inline constexpr int kRoomListSize = 162;
inline constexpr int kRoomWordLines = 30;
inline constexpr int kRoomWordChars = 20;
inline constexpr int kArenaCategoryCount = 11;
inline constexpr int kBotSeats = 10;
inline constexpr uint8_t kTeamA = 'A', kTeamB = 'B';
inline constexpr uint8_t kNoFightOrder = 255;
inline constexpr int kProtectionSteps = 50;  // a fallen fighter stays out this long before it respawns
inline constexpr int16_t kConnectionGaugeBest = 4;

// Arena categories the screens single out.
inline constexpr int kCategoryTagPair = 1;
inline constexpr int kCategoryFixedGames = 2;
inline constexpr int kCategoryGuild = 5;
inline constexpr int kCategoryModes = 6;
inline constexpr int kCategoryMonsters = 7;
inline constexpr int kCategoryTimedKo = 8;
inline constexpr int kCategoryQuiz = 9;
inline constexpr int kCategoryPractice = 10;
inline constexpr int kPracticeRoomKind = 21;
inline constexpr int kExtraOneAtATime = 5;
inline constexpr int16_t kEntryHeight = 390;

struct TypingWordLine {
    int16_t x = 0, y = 0;
    char text[kRoomWordChars] = {};
    uint8_t active = 0;
};

struct RewardPickState {
    uint8_t picked = 0;
    uint8_t resultReceived = 0;
    uint8_t kind = 0;
    uint8_t openingStep = 0;
    uint32_t lastStepTime = 0;
    uint8_t box = 0;
    int16_t value = 0;
    // the members' gains of this match came (message 78): the result screen follows the banner
    uint8_t gainsReceived = 0;
};

struct Room {
    Room();
    ~Room() {}

    uint8_t seatOpen[kRoomSeats] = {};
    int16_t players[kRoomSeats] = {};
    int16_t confirmedPlayers[kRoomSeats] = {};
    // the peer senders read these without a guard, so they start empty
    int16_t extraMembers[3] = {-1, -1, -1};
    uint8_t ready[kRoomSeats] = {};
    uint8_t wins[kRoomSeats] = {};
    uint8_t teams[kRoomSeats] = {};
    uint8_t firstCharacters[kRoomSeats] = {};
    uint8_t secondCharacters[kRoomSeats] = {};
    uint8_t confirmedFirst[kRoomSeats] = {};
    uint8_t confirmedSecond[kRoomSeats] = {};
    uint8_t loaded[kRoomSeats] = {};
    uint8_t requestPending = 0;
    int16_t allDownCounter = 0;
    int16_t starInterval = 0;  // the falling objects' spawn period (ms)
    uint8_t starTicks = 0;     // seconds towards the next speed-up
    uint8_t dropState = 0;
    TypingWordLine words[kRoomSeats][kRoomWordLines];
    uint32_t lastWordTime = 0;
    int32_t wordPeriod = 0;
    int32_t wordWaves = 0;
    // the typing game's knock-out of the local fighter: phase and its step count
    uint8_t typingDownPhase = 0;
    int32_t typingDownFrames = 0;
    RewardPickState reward;
    int32_t secondsLeft = 0;
    uint32_t lastSecondTick = 0;
    int32_t aliveCounts[2] = {};
    int32_t tagSeconds = 0;
    uint32_t lastTagTick = 0;
    uint32_t lastRequestTime = 0;
    uint32_t matchStartTime = 0;
    uint8_t requestedAsHost = 0;
    int16_t bossMembers[2] = {};
    uint8_t tagRequested[2] = {};
    uint8_t onField[kRoomSeats] = {};
    uint8_t currentFighters[2] = {};
    uint8_t enteringSeat[2] = {}, enteringFlag[2] = {}, leavingSeat[2] = {}, leavingFlag[2] = {};
    int16_t entryHeight = 0;  // the y an entering fighter of the one-at-a-time modes starts at
    uint8_t fightOrders[2][kRoomSeats] = {};
    uint32_t benchHealTime = 0;  // the local player's last heal on the bench
    uint8_t probePhase = 0;
    uint32_t probeTimes[kRoomSeats] = {};
    int32_t roundTrips[kRoomSeats] = {};
    int16_t gauges[kRoomSeats] = {};
    uint32_t lastProbeBurst = 0;
    uint8_t tagNotice = 0;
    uint32_t tagNoticeTime = 0;
    // the practice room against computer fighters
    uint8_t botPlacing = 0;
    uint8_t botDifficulty = 0;
    uint8_t botCursor = 0;
    uint32_t practiceEndTime = 0;
    uint8_t botsDown = 0;
    uint8_t localDown = 0;
    uint8_t practiceOption = 0;

    // Every seat open, empty, not ready, team 'A', character 1, on the
    // field; no request pending; the probe timers reset.
    void ResetSlots();
    void ResetPingTimers();
    void ResetReadyTimers() { ResetPingTimers(); }
    // The waiting room's probe of the other members, a burst about every 300 ms.
    void UpdatePing();
    // The user's first seat emptied and its number struck from both fighting orders.
    void RemovePlayer(int userIndex);
    void ConfirmSlots();
    bool IsAnyoneNotReady() const;
    // To every other seated player 0..399, directly.
    void SendToOthers(uint16_t opcode, const PayloadWriter& message) const;
    // 'A' or 'B' of the seat whose player and confirmed player are the row; 255 none.
    uint8_t GetPlayerTeam(int userIndex) const;
    int FindSeatOf(int userIndex) const;
    int GetActiveFighter(int team) const { return currentFighters[team & 1]; }
    void SetActiveFighter(int team, int seat) { currentFighters[team & 1] = static_cast<uint8_t>(seat); }
    int FindInFightOrder(int team, int seat) const;
    // The team's next fighter with HP after the seat in its fighting order
    // (wrapping to the front, never the seat itself). kNoFightOrder when
    // nobody is left.
    int FindNextFighter(int team, int seat);
    // The fighter-change notice shows from now.
    void StartTurnBanner();
    void ShowTagNotice() { StartTurnBanner(); }
    // The notice over the match for 1,500 ms from its start; then it is cleared.
    void DrawTurnBanner();
    void DrawTagNotice() { DrawTurnBanner(); }
    // The seated fighters' step while the match-end banner shows.
    void UpdatePlayersAfterMatch();
    // The same per-member step under the name the team modes use.
    void StepMembers() { UpdatePlayersAfterMatch(); }
    // Request 84: the own seat hands over to the next fighter's.
    static void SendTagRequest(int ownSlot, int nextSlot, int side, int x);
    // The typing mode's word rain: every line empty and the first pace; the
    // host's word on a seat's first free line (told to the others); the
    // step (words typed, words that reach the edge hurt, the host's waves);
    // the words in use.
    void ClearWordRain();
    void SpawnWord(int seat);
    void UpdateWordRain();
    void DrawWordRain();
};

// The room sprite sheet ("GameRoom.spr": score digits, boards, markers, face
// icons, the fighter-change notice) also holds the shared ready mark at frame 2.
extern Sprite g_RoomMarkSprite;

struct RoomListEntry {
    RoomListEntry() = default;

    uint8_t inUse = 0;
    std::string title;
    std::string password;
    int8_t playerCount = 0;
    int8_t playerLimit = 0;
    uint8_t playing = 0;
    int8_t variant = 0;
    int8_t category = 0;
    int8_t extra = 0;
    uint8_t itemUse = 0;
    int32_t guildIds[2] = {};
    int16_t minLevel = 0, maxLevel = 0;
    int8_t kind = 0;

    void Clear();
    // In use with one player, not playing, and the kind's values.
    void InitForKind(int kind);
    // The kind's values alone.
    void SetKind(int kind);
};

extern Room g_Room;
extern RoomListEntry g_RoomList[kRoomListSize];
extern int16_t g_RoomNumber;
extern uint8_t g_HostSlot;
extern uint8_t g_OwnSlot;
extern int16_t g_KicksUsed;
extern uint8_t g_TagPickPhase;
extern int16_t g_RoomListPage;
// The lobby lists quiz rooms only (1) or every other room (0).
extern uint8_t g_LobbyQuizFlag;
extern int32_t g_MapChoiceLimit[kArenaCategoryCount];
extern int32_t g_ArcadeFighterType;

// The entry of the current room; entry 0 outside rooms.
RoomListEntry& CurrentRoomEntry();
// The current room is an item match.
bool CurrentRoomItemMatch();
// The current room's arena category (9: the quiz room); 0 outside a room.
int RoomArenaCategory();
bool IsLocalHost();
// The typing mode keeps the chat typing flag set through the match; its end
// clears it and the half-typed word, or the waiting room would take every
// key after it for chat and hide its START and READY.
void CloseMatchTypingLine();
// A room the lobby cannot join: playing, full, or of the excluded arena
// category (-1: the AI practice rooms). Out-of-range entries count as such.
bool IsRoomUnjoinable(int room, int excludedCategory);
// The seat of team 0 ('A') for seats 0..9, else 1.
inline int TeamOfSeat(int seat) { return seat < kRoomTeamSeats ? 0 : 1; }
