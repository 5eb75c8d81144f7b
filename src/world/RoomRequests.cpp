/*
 * Turns the actions of rooms and matches into game-server requests and keeps the one wait that
 * holds the screen. Most builders pass through Send, which writes the type byte and then the
 * fields in the order listed, so that order is the wire format. SendRoomCreate also calls
 * BeginRoomAnswerWait, which saves GAME_SUN and parks it in kStateFade. RoomAnswerWaitRanOut is
 * then to be polled; it reports the time-out but leaves GAME_SUN as it is.
 */
#include "world/RoomRequests.h"

#include <initializer_list>

#include "core/GameState.h"
#include "media/CSound.h"
#include "media/Sprite.h"
#include "media/SoundFrontDoor.h"
#include "media/TextTable.h"
#include "net/Packet.h"
#include "net/RequestType.h"
#include "net/Send.h"
#include "platform/Clock.h"
#include "player/User.h"
#include "ui/MessageBox.h"
#include "ui/UiResources.h"
#include "world/MapInfo.h"
#include "world/Room.h"
#include "world/RoomLobby.h"
#include "world/WorldRows.h"
#include "world/ZoneTable.h"

int g_SavedGameState = kStateRoomLobby;

namespace {
bool g_AnswerWaiting = false;
uint32_t g_AnswerWaitStart = 0;
}  // namespace

// Call it while GAME_SUN still holds the screen to return to: a second call during the wait would
// save kStateFade as the way back.
void BeginRoomAnswerWait() {
    g_SavedGameState = GAME_SUN;
    GAME_SUN = kStateFade;
    g_AnswerWaiting = true;
    g_AnswerWaitStart = timeGetTime();
}

bool RoomAnswerWaitRanOut() {
    if (!g_AnswerWaiting) return false;
    // A changed state means something else already ended the wait, so the time-out must not fire
    // later on another screen.
    if (GAME_SUN != kStateFade) {
        g_AnswerWaiting = false;
        return false;
    }
    // The unsigned difference stays right when the clock wraps. The wait runs out at exactly 10000
    // ms, and the flag cleared below makes it report once.
    if (timeGetTime() - g_AnswerWaitStart < kRoomAnswerTimeoutMs) return false;
    g_AnswerWaiting = false;
    return true;
}

void CancelRoomAnswerWait() { g_AnswerWaiting = false; }

namespace {
constexpr uint8_t kWinClaimSeat = 1, kWinClaimTeam = 2;
constexpr uint8_t kKnockOutOfBot = 2;

// One field of a request: its width in bytes and its value.
struct Field {
    int width;
    uint64_t value;
};
// The casts keep the low bytes: U8(300) is sent as 44 and U16(-1) as 65535.
Field U8(int v) { return {1, static_cast<uint8_t>(v)}; }
Field U16(int v) { return {2, static_cast<uint16_t>(v)}; }
Field U32(uint32_t v) { return {4, v}; }
Field U64(uint64_t v) { return {8, v}; }

bool Send(uint8_t type, std::initializer_list<Field> fields) {
    PayloadWriter w;
    PutU8(w, type);
    for (const Field& f : fields) {
        switch (f.width) {
        case 1: PutU8(w, static_cast<uint8_t>(f.value)); break;
        case 2: PutU16(w, static_cast<uint16_t>(f.value)); break;
        case 4: PutU32(w, static_cast<uint32_t>(f.value)); break;
        default: PutU64(w, f.value); break;
        }
    }
    return SendToGameServer(w);
}
}  // namespace

bool SendRoomCreate(const RoomCreateSettings& s) {
    if (static_cast<int8_t>(s.kind) < 0) return false;
    const User* local = LocalUser();
    const ZoneBase* base = local ? FindZoneBase(local->zone) : nullptr;
    if (!base) return false;
    if (local->zone != kMainVillageZone && base->FIELD_MOP_ZONE >= 0) {
        ShowMessageBox(TextTable::GetInstance()->GetText("_TEXT_MSGBOX_NO_CREATE_FIELD__", "필드에선 개설할수 없습니다"));
        return false;
    }
    // The packet is built in full before the wait begins, because an over-long string throws; the
    // early return then leaves GAME_SUN untouched.
    PayloadWriter w;
    try {
        PutU8(w, ToByte(RequestType::kRoomCreate));
        PutU8(w, s.playerLimit);
        PutU8(w, s.kind);
        PutU8(w, s.modeOption);
        PutCString(w, s.title);
        PutCString(w, s.password);
        PutU8(w, s.gradeFlag);
    } catch (const InvalidPacketException&) {
        return false;  // an over-long title or password: nothing leaves and nothing waits
    }
    BeginRoomAnswerWait();
    PlaySoundEffect(0);
    // offline no reply can come, so the screen does not wait for one
    if (!SendToGameServer(w)) {
        CancelRoomAnswerWait();
        // Cancelling only drops the waiting flag, so the saved screen has to be put back here as
        // well.
        GAME_SUN = g_SavedGameState;
    }
    // Also true when the send failed; false means the request was given up before it was sent.
    return true;
}

bool SendRoomJoin(int room, int joinFlag) { return Send(ToByte(RequestType::kRoomJoin), {U16(room), U8(joinFlag)}); }
void SendRoomDetailRequest(int room) { Send(ToByte(RequestType::kRoomDetail), {U16(room)}); }
void SendRoomReady(int ownSlot, int ready) { Send(ToByte(RequestType::kRoomReady), {U16(ownSlot), U8(ready)}); }

void SendMatchStart(const uint8_t (&teams)[20], int difficulty, int secondOption) {
    PayloadWriter w;
    PutU8(w, ToByte(RequestType::kMatchStart));
    // The parameter is a reference to an array, so sizeof gives all 20 bytes; for a plain pointer
    // it would give the pointer's size.
    PutBytes(w, teams, sizeof teams);
    PutU8(w, static_cast<uint8_t>(difficulty));
    PutU8(w, static_cast<uint8_t>(secondOption));
    SendToGameServer(w);
}

void SendRoomCharacterChoice(int ownSlot, int which, int characterType) {
    Send(ToByte(RequestType::kRoomCharacterChoice), {U16(ownSlot), U8(which), U8(characterType)});
}
void SendRoomSlotSetting(int a, int b, int c) { Send(ToByte(RequestType::kRoomSlotSetting), {U16(a), U8(b), U8(c)}); }
void SendRoomTeamChange(int ownSlot, int currentTeam, int newTeam) {
    Send(ToByte(RequestType::kRoomTeamChange), {U16(ownSlot), U8(currentTeam), U8(newTeam)});
}
void SendRoomVariantChange(int variant) { Send(ToByte(RequestType::kRoomVariant), {U8(variant)}); }

void SendRoomKindChange(int kind, int itemMode) {
    if (static_cast<int8_t>(kind) < 0) return;
    Send(ToByte(RequestType::kRoomKind), {U8(kind), U8(itemMode)});
}

void SendRoomKick(uint64_t serial) { Send(ToByte(RequestType::kRoomKick), {U64(serial)}); }
void SendRoomSlotToggle(int slot, int open) { Send(ToByte(RequestType::kRoomSlotToggle), {U8(slot), U8(open)}); }
void SendLoadingStarted() { Send(ToByte(RequestType::kLoadingStarted), {}); }
void SendMatchLoadingDone() { Send(ToByte(RequestType::kMatchLoadingDone), {}); }
void SendLoadingSettled() { Send(ToByte(RequestType::kMatchStartAfterLoading), {}); }
void SendRoomCountdownEnd() { Send(ToByte(RequestType::kRoomCountdownEnd), {}); }
// Seat and team claims share one type; the byte after it tells them apart and settles the width of
// what follows, 2 bytes for a seat and 1 for a team letter.
void SendSeatWinClaim(int seat) { Send(ToByte(RequestType::kWinClaim), {U8(kWinClaimSeat), U16(seat)}); }
void SendTeamWinClaim(int teamLetter) { Send(ToByte(RequestType::kWinClaim), {U8(kWinClaimTeam), U8(teamLetter)}); }
// A ball nobody has touched has lastSender -1, which leaves as 65535.
void SendBallScore(int lastSender, int sideLetter) { Send(ToByte(RequestType::kBallScore), {U16(lastSender), U8(sideLetter)}); }
void SendBotKnockOut(uint64_t localSerial, int botNumber) {
    Send(ToByte(RequestType::kKnockOut), {U8(kKnockOutOfBot), U64(localSerial), U8(botNumber)});
}
void SendRequest43(int value) { Send(ToByte(RequestType::kRequest43), {U8(value)}); }
void SendAllFightersDown() { Send(ToByte(RequestType::kAllFightersDown), {U8(0)}); }
void SendRequest45(int value) { Send(ToByte(RequestType::kRequest45), {U8(value)}); }
void SendSkyBoardFull(int side) { Send(ToByte(RequestType::kSkyBoardGauge), {U8(side)}); }
// Uses no state of the Room; x keeps its low 16 bits, so -5 leaves as 65531.
void Room::SendTagRequest(int ownSlot, int nextSlot, int side, int x) {
    Send(ToByte(RequestType::kMatchEvent), {U16(ownSlot), U16(nextSlot), U8(side), U16(x)});
}
void SendCardSelect() { Send(ToByte(RequestType::kCardSelect), {}); }
void SendQuizAnswer(int answer) { Send(ToByte(RequestType::kQuizAnswer), {U8(answer)}); }
void SendQuizStep(int step) { Send(ToByte(RequestType::kQuizProgression), {U8(step)}); }
void SendRankingRequest(int kind, uint32_t firstRank) { Send(ToByte(RequestType::kRanking), {U8(kind), U32(firstRank)}); }
void SendRankingSecondRequest(int kind) { Send(ToByte(RequestType::kRankingButton), {U8(kind)}); }
void SendTutorialProgress(int stage) { Send(ToByte(RequestType::kTutorialProgress), {U16(stage)}); }

void StartSingleModeLoading() {
    g_Sound.StopMusic();
    // Both records of the playing track are cleared, so that neither still names the music just
    // stopped.
    g_CurrentMusicTrack = -1;
    if (g_MapInfo) g_MapInfo->playingTrack = -1;
    g_SingleModeSprite.Release();
    g_SingleModeSprite.Load(kSingleModeSheet.path, kSingleModeSheet.entry, kSingleModeSheet.folder,
                            kSingleModeSheet.archive);
    // The state changes last, once the sheet has been released and loaded again.
    GAME_SUN = kStateArcadeMenu;
}
