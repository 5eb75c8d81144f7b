// Game-server messages that write the seats of the battle room and the
// current room's entry while the local user sits in a waiting room or plays a
// match: 9 (one seat), 10 (a seat's second character), 18 (one character and
// the card grade), 19 (team play on or off), 20 (team letters and seat moves),
// 13 (the host), 16 (a ready flag), 23 (the member popup's table), 24 (the
// variant), 26 (a goal), 47 (the extra value), 50 (items allowed) and 107 (a
// seat opened or closed).
#pragma once

class PayloadReader;

void HandleRoomSlotInfo(PayloadReader& in);
void HandleRoomSecondCharacter(PayloadReader& in);
void HandleRoomCharacterChange(PayloadReader& in);
void HandleRoomTeamMode(PayloadReader& in);
void HandleRoomSlotChange(PayloadReader& in);
void HandleRoomHostChange(PayloadReader& in);
void HandleRoomReadyFlag(PayloadReader& in);
void HandleRoomMemberList(PayloadReader& in);
void HandleRoomVariant(PayloadReader& in);
void HandleTeamGoal(PayloadReader& in);
void HandleRoomExtraValue(PayloadReader& in);
void HandleRoomItemMode(PayloadReader& in);
void HandleRoomSlotOpen(PayloadReader& in);
