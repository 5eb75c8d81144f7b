// The room lobby's popup menus: room creation (1 for the ordinary lobby, 60
// for the quiz lobby), the member list of a listed room (2), the password of
// a locked room (12) and an invitation into a room (5).
//
// The creation menus edit the room settings of the Game object and send them
// as the practice door does: the setting byte is roomPlayerLimit, the first
// option flag (free room; its check mark shows while it is 0) roomSetting,
// the second option flag roomOption.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

enum RoomMenuId : int {
    kMenuRoomCreate = 1,
    kMenuRoomMembers = 2,
    kMenuRoomInvite = 5,
    kMenuRoomPassword = 12,
    kMenuQuizRoomCreate = 60,
};

// Which creation field takes the typed text: 1 the title, 2 the password.
enum RoomCreateFocus : uint8_t { kFocusTitle = 1, kFocusPassword = 2 };
extern uint8_t g_RoomCreateFocus;
inline constexpr int kRoomTitleLimit = 20;
inline constexpr int kRoomPasswordLimit = 6;
inline constexpr int kRoomEntryPasswordLimit = 10;

// The mode grid of menu 1: button n at (207 + 100 (n mod 4), 276 + 40 (n div 4)),
// 94 x 34; its room kind and selected frame of the lobby sheet (hover one less).
inline constexpr int kRoomModeButtons = 14;
struct RoomModeButton {
    int kind;
    int selectedFrame;
};
inline constexpr RoomModeButton kRoomModeButtonTable[kRoomModeButtons] = {
    {3, 72}, {2, 74},  {8, 76},  {9, 78},   {7, 80},  {1, 82},  {10, 84},
    {11, 86}, {18, 111}, {4, 90}, {5, 92}, {12, 94}, {6, 96}, {21, 120},
};
// The three quiz modes of menu 60, 194 x 74.
inline constexpr int kQuizModeButtons = 3;
struct QuizModeButton {
    int x, y, kind, selectedFrame;
};
inline constexpr QuizModeButton kQuizModeButtonTable[kQuizModeButtons] = {
    {207, 276, 17, 100}, {407, 276, 19, 114}, {207, 356, 20, 117}};

// The button of menu 1's grid under the mouse, -1 none.
int RoomModeButtonUnderMouse();

// The sixteen mode descriptions, read once at start-up; index = mode button,
// entry 15 empty (entry 14 has no button); read by tests.
inline constexpr int kRoomModeNotices = 16;
const std::string& RoomModeNotice(int index);
// The description menu 1 shows for the mouse position, null when it shows none.
const std::string* RoomModeDescriptionUnderMouse();

// Room passwords never show on screen: one star per character (a lead byte
// without its trail byte ends the text).
std::string Masked(std::string_view text);

// The first line of the invitation menu (the inviter and the room as the
// player counts it, from 1).
std::string RoomInviteLine();

// Sends request 2 from the room settings of the Game object.
void SendRoomCreateFromGame();

// Registers the five menus and reads the mode descriptions.
void RegisterRoomMenus();
