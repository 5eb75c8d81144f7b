// The room lobby (game state 20): the room cards with their grade tabs and
// pages, the user list and the player's information, the name search, and
// the ways into a room: a card, a random new room, quick join.
#pragma once

// From the field; refused while the local player is disguised as a monster.
void EnterRoomLobby();
void UpdateRoomLobby();
void DrawRoomLobby();
// F2 or the create button: a random title in the creation menu (1, or 60 in
// the quiz channel), which sends the request.
void CreateRoomWithRandomTitle();
// F3 or the quick-join button: a random joinable room, else a new one.
void QuickJoinRoom();
// The room cards of the current page and the clicks on them.
void DrawRoomList();
void HandleRoomListInput();

inline constexpr int kQuizTipCount = 17;
inline constexpr unsigned kQuizTipMs = 5000;
// The quiz tip of an index 0..16 (CP949).
const char* QuizTip(int index);
