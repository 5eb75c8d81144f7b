// Game-server messages of the room list and of the way into and out of a
// room: 6 (creation result), 7 (a whole list entry), 8 (join result and the
// seats' open flags), 12 (an entry's counts and playing flag), 25 (an
// invitation), 14 (a user left a room), 29 (a user was kicked) and 28 (a
// room's kind or every seat's characters changed).
#pragma once

class PayloadReader;

inline constexpr int kMenuRoomInvitation = 5;
// The self-closing count of the room refusal boxes.
inline constexpr int kRoomRefusalBoxCount = 30;

void HandleRoomCreateResult(PayloadReader& in);
void HandleRoomListEntry(PayloadReader& in);
void HandleRoomJoinResult(PayloadReader& in);
void HandleRoomListEntryStatus(PayloadReader& in);
void HandleRoomInvitation(PayloadReader& in);
void HandleRoomLeave(PayloadReader& in);
void HandleRoomKick(PayloadReader& in);
void HandleRoomModeChange(PayloadReader& in);
