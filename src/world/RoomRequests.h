// Builders of the game-server requests of rooms and matches, and the way back
// from a match to the arcade menu. Each writes its type byte and fields with
// the payload codec and leaves through SendToGameServer; none waits for an
// answer (offline the front door drops them).
#pragma once
#include <cstdint>
#include <string>

// The wait for the server's answer to a room request (state -1): the
// screen left is kept in g_SavedGameState. An unanswered wait gives up after
// this long.
inline constexpr uint32_t kRoomAnswerTimeoutMs = 10000;
void BeginRoomAnswerWait();
// Ends the wait once the state left -1; true once when it ran out unanswered.
bool RoomAnswerWaitRanOut();
void CancelRoomAnswerWait();
// The screen a room request's wait left; the room lobby at start.
extern int g_SavedGameState;

struct RoomCreateSettings {
    uint8_t playerLimit = 6;
    uint8_t kind = 0;  // 128 and up (negative as a byte): nothing is sent
    uint8_t modeOption = 0;
    std::string title;
    std::string password;
    uint8_t gradeFlag = 0;
};

// Request 2. Refused without a zone record, and in a field zone (other than
// zone 0) with a message box; else the state waits (-1) with the screen kept
// in g_SavedGameState, sound 0 plays and the request leaves. When the front door drops it (offline) the state is
// put back at once. True when the request was handed to the front door.
bool SendRoomCreate(const RoomCreateSettings& settings);
// Request 3 (u16 room, u8 join flag), as RequestEnterRoom sends it. True when
// the front door took it.
bool SendRoomJoin(int room, int joinFlag);
void SendRoomDetailRequest(int room);
void SendRoomReady(int ownSlot, int ready);
// Request 6: the team letters of slots 0..19, the difficulty and the second option.
void SendMatchStart(const uint8_t (&teams)[20], int difficulty, int secondOption);
void SendRoomCharacterChoice(int ownSlot, int which, int characterType);
void SendRoomSlotSetting(int a, int b, int c);
void SendRoomTeamChange(int ownSlot, int currentTeam, int newTeam);
void SendRoomVariantChange(int variant);
// Nothing leaves for a kind that is negative as a signed byte.
void SendRoomKindChange(int kind, int itemMode);
void SendRoomKick(uint64_t serial);
void SendRoomSlotToggle(int slot, int open);
void SendLoadingStarted();
void SendMatchLoadingDone();
void SendLoadingSettled();
void SendRoomCountdownEnd();
void SendSeatWinClaim(int seat);
void SendTeamWinClaim(int teamLetter);
void SendBallScore(int lastSender, int sideLetter);
// Request 22 sub 2: the local serial and the bot's number.
void SendBotKnockOut(uint64_t localSerial, int botNumber);
void SendRequest43(int value);
void SendAllFightersDown();
void SendRequest45(int value);
void SendSkyBoardFull(int side);
// Request 56: the result screen's reward box was chosen (no fields).
void SendCardSelect();
void SendQuizAnswer(int answer);
// 1 next question, 2 quiz over.
void SendQuizStep(int step);
void SendRankingRequest(int kind, uint32_t firstRank);
void SendRankingSecondRequest(int kind);
// Request 49: the local tutorial stage.
void SendTutorialProgress(int stage);

// Leaves a match in the arcade edition: the music stops and is forgotten,
// the front-end sheet is loaded again and the arcade menu (state 5) shows.
void StartSingleModeLoading();
