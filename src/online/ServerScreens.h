// The server list (state 2) and the channel list (state 3): each is a draw
// handler that also takes its clicks and runs the popup menus. They draw on
// the background sheet the connection loaded ("ServerList.spr" or
// "ChannelSelect.spr"): frame 0 the picture, the others highlights.
#pragma once
#include <cstdint>
#include <string>

#include "media/TextDraw.h"

// Frames of "ServerList.spr".
enum ServerListFrame : int {
    kServerListBackgroundFrame = 0,
    kServerRowHighlightFrame = 1,
    kServerRefreshHoverFrame = 2,  // each button's pressed frame is the next one
    kServerInactiveHoverFrame = 4,
    kServerLeaveHoverFrame = 6,
};
// Frames of "ChannelSelect.spr": rows 0..3 have highlights of their own
// (frames 1..4), the later rows share frame 1.
enum ChannelListFrame : int {
    kChannelBackgroundFrame = 0,
    kChannelRowHighlightFrame = 1,
    kChannelRefreshHoverFrame = 5,
    kChannelBackHoverFrame = 7,
    kChannelInactiveHoverFrame = 9,
    kChannelDeleteHoverFrame = 11,
    kChannelLeaveHoverFrame = 13,
};

// Buttons and rows.
inline constexpr int kServerInactiveX = 344, kServerInactiveY = 553;
inline constexpr int kServerRefreshX = 225, kServerRefreshY = 561;
inline constexpr int kServerLeaveX = 491, kServerLeaveY = 561;
inline constexpr int kServerRowLeft = 409, kServerRowRight = 738, kServerRowHeight = 33, kServerRowStep = 37;
inline constexpr int kBeginnerRowsTop = 195, kOtherRowsTop = 232;
inline constexpr int kChannelInactiveX = 345, kChannelInactiveY = 540;
inline constexpr int kChannelRefreshX = 125, kChannelBackX = 232, kChannelDeleteX = 486, kChannelLeaveX = 593;
inline constexpr int kChannelButtonsY = 550;
inline constexpr int kChannelRowsLeft = 37, kChannelRowsTop = 360, kChannelRowWidth = 360, kChannelRowHeight = 34;
inline constexpr int kChannelColumnStep = 368, kChannelRowStep = 37, kChannelSecondColumnLimit = 405;

inline constexpr uint32_t kListRefreshGapMs = 2000;
// A picked server's channel server is connected this long after the pick, so
// that the server list notices the close first.
inline constexpr uint32_t kServerPickConnectDelayMs = 700;
inline constexpr uint32_t kSelectIdleLimitMs = 300000;
inline constexpr int kChannelFullUsers = 400;
inline constexpr int kBroadcastRow = 8;
inline constexpr int kDeleteConfirmMenu = 56;

enum class Crowding { Smooth, Normal, Crowded };
Crowding ServerCrowding(int users);
Crowding ChannelCrowding(int users);
// The word (text key and default) and its colour.
const char* CrowdingWord(Crowding c);
COLORREF CrowdingColour(Crowding c);

// The beginner-only server's display name, as the list builds it and the
// screen finds its rows by.
const char* BeginnerServerName();
// The label of row 8 during its weekly broadcast (Saturday 11:00 to 13:59).
const char* BroadcastServerName();
bool InBroadcastHours();

void DrawServerSelectScreen();
// Every step: the picked server's channel connect once its delay has passed
// on the game's clock; the loop runs on meanwhile.
void UpdateServerPick();
void DrawChannelSelectScreen();
