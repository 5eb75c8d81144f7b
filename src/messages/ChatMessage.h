// Every text that reaches a chat log goes through AddChatMessage: the chat
// type picks the colours and the extra copy into that type's own log, the
// target picks the screen's log. Texts are drawn as they are.
#pragma once
#include <cstdint>
#include <string_view>

#include "media/TextDraw.h"

// Chat types with a meaning of their own (the others are plain white chat).
enum ChatType : int {
    kChatNormal = 0,
    kChatParty = 1,
    kChatFriends = 2,
    kChatGuild = 3,
    kChatChannel4 = 4,
    kChatPersonal = 5,   // whisper and find-user replies, receive on/off
    kChatSpecial6 = 6,
    kChatSpecial7 = 7,
    kChatTrade = 8,
    kChatLobbyOwn = 9,
    kChatNotice = 10,
    kChatSystem = 11,
};

// Target logs. As a byte, 255 is the current screen's; any value not listed
// writes no target log (only the chat type's own copy is made).
enum ChatTarget : int {
    kChatTargetNone = -2,
    kChatTargetCurrent = -1,  // state 7 field, 8 waiting room, 9 room match
    kChatTargetField = 0,
    kChatTargetWaitingRoom = 1,
    kChatTargetRoomMatch = 2,
    kChatTargetTrade = 3,
    kChatTargetLobby = 4,
};

class ChatLog;

// senderRow: a row 0..399, or -1 for none. The text is CP949.
void AddChatMessage(int senderRow, std::string_view text, int chatType, int target);
// As AddChatMessage, but chat types 2 and 3 take the given colour.
void AddChatMessageColored(int senderRow, std::string_view text, int chatType, COLORREF colour, int target);
// The text wrapped into the target log alone, in one colour with no outline
// (no chat type's copy is made).
void AddColouredChatLine(int senderRow, std::string_view text, COLORREF colour, int target);
// The UTF-16 twin, wrapped by the font's own widths, with colours of its own
// for types 12..16 (12..15 also copied to the personal log); types above 16
// are white.
void AddChatMessageW(int senderRow, std::u16string_view text, int chatType, int target);
// One empty line, which AddChatMessage never writes (an empty text has no
// lines): the chat type's colours and own copy, and the target log.
void AddEmptyChatLine(int chatType, int target);
// The text wrapped at a width of its own into one log, in one colour with no
// outline.
void WrapTextIntoChatLog(std::string_view text, int width, ChatLog& log, COLORREF colour, int senderRow);
