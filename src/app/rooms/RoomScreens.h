// The battle room's screens: the waiting room (state 8), match loading
// (state 11), the room match (state 9) and the match-end banner (state 13),
// with the match globals they share and the arcade's practice room against
// computer fighters.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "ui/ScreenRect.h"
#include "world/RoomLobby.h"
#include "world/RoomRequests.h"
#include "world/RoomMatchState.h"

struct Room;
struct User;

// --- match globals (the match's end and scores, the countdown report: world/RoomMatchState.h)
// The three spectators of the arena maps ("VolleyMapNpc0.ani" .. 2), loaded with the match.
class Ani;
extern Ani g_SpectatorAnis[3];

inline constexpr uint32_t kPracticeEndDelayMs = 2999;  // more than this after the last fighter falls
inline constexpr uint32_t kBannerMs = 5000;
inline constexpr uint32_t kLoadingSettleMs = 2999;
inline constexpr int kDownFramesLimit = 200;
inline constexpr int kMatchSeconds = 180, kLongMatchSeconds = 240;
inline constexpr int kTagSeconds = 60;
inline constexpr int kCategoryEightHp = 3119;
inline constexpr int kLoadedHp = 1559;
inline constexpr int kPenaltyHp = 2000;
inline constexpr int kPutBackX = 66, kPutBackY = 117;
// A request that made the client wait (state -1) gives up after this long:
// offline (the practice match's claim) the practice room's waiting room comes
// back, online the screen the request left.
inline constexpr uint32_t kRoomReplyTimeoutMs = kRoomAnswerTimeoutMs;

// Waiting-room geometry.
struct SeatPlace {
    int x, y;
};
SeatPlace SeatPosition(int seat);
// The base type of a cell of the character grid, -1 outside it.
int CharacterGridCell(int mouseX, int mouseY);
inline constexpr ScreenRect kRoomCloseButton = {713, 557, 788, 593};
// The invitation picker's opener, left of the close button (no room of the
// design names one; the picker is the room's own).
inline constexpr ScreenRect kRoomInviteButton = {630, 557, 705, 593};
// Whether the waiting room offers the picker: a room of the server's, not the practice room.
bool RoomInvitesOpen();
inline constexpr ScreenRect kPracticeOneAtATime = {316, 354, 399, 390};
inline constexpr ScreenRect kPracticeAllAtOnce = {400, 354, 483, 390};

// While the invitation picker is open over the waiting room a click is the
// picker's: the update holds it back from the screen's buttons under the
// picker (a click on its CANCEL would press the difficulty button below), and
// the drawing hands it to the popup menus.
void HoldClickForPicker();
void HandClickToPicker();

// --- the screens' parts over the room record
void UpdateWaitingRoom(Room& room);
void DrawWaitingRoom(Room& room);
void UpdateMatch(Room& room);
void DrawMatch(Room& room);
void DrawLoadingSlots(Room& room);

// --- waiting room
void DrawWaitingRoomScreen();
void EnterWaitingRoom(int kind, int gradeFlag, int ownRow, int roomNumber, int unused);
void EnterWaitingRoomAsGuest(int ownRow, int roomNumber);
// The lobby again after a room was left or refused: as entering it, without
// stopping fishing or changing the music (app/RoomLobbyScreen.cpp).
void ReturnToRoomLobby();
// The arcade menu's battle room: the practice room with one bot, then its waiting room.
void StartBattleRoom();
// The practice room (kind 21, entry 0) with one bot of number 0.
void RebuildPracticeRoom();
// Lays out the room screens' buttons and the map-choice limits.
void InitRoomScreens();
// The waiting room's probe of the other members (Room::UpdatePing).
void PingRoomMembers();

// The five base stats of the account's record of the row's current type.
void TakeBaseStats(User& u);

// --- match loading
void RunMatchLoadingScreen();
// The loading tip on the screen (its index in the tip table), -1 none.
int ShownLoadingTip();
void LoadMatchResources(int mapIndex);
void RestoreRoomPlayersHp();
void ResetMatchStats(int row);

// --- match
void UpdateMatchScreen();
void DrawMatchScreen();
void UpdateSpectatorCamera();
void MatchBackdropOffset(int& ox, int& oy);
// The practice room's own end: the winner's slots flagged, the banner shown.
void EndMatchLocally(char winner);
// One row of the knock-out boards; the seat must hold a player.
void DrawKoScoreboard(int x, int y, int seat);
// The row's HP bar width (59 px at full HP) and connection bar width
// (the gauge shaken by two rolls 0..4, kept within 4..34).
int KoHpBarWidth(int hp, int maxHp);
int KoGaugeWidth(int gauge, int rollA, int rollB);
// Claims a win and waits for the server's answer (state -1).
void ClaimSeatWin(int seat);
void ClaimTeamWin(int teamLetter);
// Falls back from an unanswered wait (the frame calls it every step).
void UpdateRoomReplyWait();

// --- match-end banner
void UpdateMatchEndScreen();
void DrawMatchEndScreen();

// --- the modes' pictures over the match
// The ball's frames advance and, while no goal is pending, the ball is drawn (modes 7 and 11).
void AdvanceBallFrames(int mode);
// Both castle gates (and their shaking), and the HP bars of those still standing.
void DrawGatekeepers();
void DrawGateHpBars();
// The jewel, alone or over its holder, and the mode countdown.
void DrawGem();
// Where the jewel shows: over its holder's head while held (between draws a
// held jewel's own place falls as a loose one's would).
void GemShownAt(int16_t& x, int16_t& y);
void DrawModeCountdown();
// The one-at-a-time panel: both teams' current and next fighters, the
// fighter-change notice and the tag countdown.
void DrawTeamModeHud(Room& room);

// --- result screen (state 10)
void UpdateResultScreen();
void DrawResultScreen();
// Nothing in the room flow enters it yet: counted gains 0, no pick, timer from now, state 10.
void EnterResultScreen();
// Where each confirmed member's row goes: winners in the left column, the
// others in the right, in seat order; in the quiz each column by right answers.
struct ResultRowPlace {
    int seat, x, y;
};
std::vector<ResultRowPlace> ResultRowPlaces(const Room& room);

// --- in-room battle objects (the throwing stars: world/RoomMatchState.h)
// The stars from the match sheet.
void DrawFallingObjects();

// "room=R seat=S bots=B hp=.. bot=.. outcome=.. typing=T host=H seats=.. loading=P
// links=.. ball=x,y,motion,pending score=A:B gem=holder,x,y countdown=N
// gates=hpA,hpB fighters=a,b winner=W" for the input-script probes.
std::string RoomProbeText();

// Registers the four screens and fills the room's hook slots.
void InstallBattleRoom();
// Fresh screen, match and banner state; the room itself is the tests' own
// reset (tests).
void ResetBattleRoom();
