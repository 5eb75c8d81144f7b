/*
 * Turns a message into coloured rows of the chat logs. The chat type is looked up as a style, two
 * colours and possibly a log of its own, while TargetLog resolves the target, using GAME_SUN for
 * the current screen. AddStyledWith joins the two and sends the text to the type's log and the
 * target log, and the wrapping helpers cut it to each log's width before ChatLog stores the rows.
 * The CP949 and UTF-16 paths share that routing and differ in style table and wrapping.
 */
#include "messages/ChatMessage.h"

#include <string>

#include "core/GameState.h"
#include "messages/ChatLog.h"
#include "platform/TextCodec.h"

namespace {

constexpr int kNoTypeLog = -1;

struct ChatStyle {
    COLORREF colour = 0xFFFFFF;
    COLORREF outline = 0;
    int typeLog = kNoTypeLog;  // a ChatLogId that also gets the line
};

// COLORREF holds red in its lowest byte, so 0x00FFFF for notices is yellow. Party to personal name
// a log of their own; the other types keep kNoTypeLog and reach the target alone.
ChatStyle StyleOf(int chatType) {
    switch (chatType) {
    case kChatParty: return {0x7AE8F6, 0, static_cast<int>(ChatLogId::kParty)};
    case kChatFriends: return {0xF6DB7E, 0, static_cast<int>(ChatLogId::kFriends)};
    case kChatGuild: return {0x93EFA4, 0, static_cast<int>(ChatLogId::kGuild)};
    case kChatChannel4: return {0xEF93EE, 0, static_cast<int>(ChatLogId::kChannel4)};
    case kChatPersonal: return {0x4393FF, 0, static_cast<int>(ChatLogId::kPersonal)};
    case kChatSpecial6: return {0x191E00, 0xFFD2C8};
    case kChatSpecial7: return {0x8C1A00, 0xF6FF00};
    case kChatNotice: return {0x00FFFF};
    case kChatSystem: return {0x00FF00};
    default: return {};
    }
}

// The UTF-16 path knows five more types; 12..15 are personal notes too.
ChatStyle WideStyleOf(int chatType) {
    constexpr int personal = static_cast<int>(ChatLogId::kPersonal);
    switch (chatType) {
    case 12: return {0x00FF00, 0, personal};
    case 13: return {0x00FFFF, 0, personal};
    case 14: return {0xFF0000, 0, personal};
    case 15: return {0x0000FF, 0, personal};
    case 16: return {0x0000FF};
    default: return StyleOf(chatType);
    }
}

ChatLog* TargetLog(int target) {
    // A caller that keeps the target in an unsigned byte has 255 for -1, which no case below would
    // match.
    if (target == 255) target = kChatTargetCurrent;  // the byte form
    switch (target) {
    case kChatTargetCurrent:
        if (GAME_SUN == kStateZone) return &GetChatLog(ChatLogId::kField);
        if (GAME_SUN == kStateWaitingRoom) return &GetChatLog(ChatLogId::kWaitingRoom);
        if (GAME_SUN == kStateMatch) return &GetChatLog(ChatLogId::kRoomMatch);
        // With none of the three screens up there is no current log: a system line is then
        // dropped, while a party line still reaches the party log.
        return nullptr;
    case kChatTargetField: return &GetChatLog(ChatLogId::kField);
    case kChatTargetWaitingRoom: return &GetChatLog(ChatLogId::kWaitingRoom);
    case kChatTargetRoomMatch: return &GetChatLog(ChatLogId::kRoomMatch);
    case kChatTargetTrade: return &GetChatLog(ChatLogId::kTrade);
    case kChatTargetLobby: return &GetChatLog(ChatLogId::kLobby);
    default: return nullptr;
    }
}

// Cut to the log's width less the scroll bar.
void AddWrappedChatText(std::string_view text, ChatLog& log, const ChatStyle& style, int senderRow) {
    // In the field log 356 - 16 - 12 leaves a width of 328. Every piece keeps the sender row, so
    // the name area of a continuation row can be clicked too.
    for (const std::string& line : WrapChatText(text, log.Right() - log.Left() - 12))
        log.AddLine(line, senderRow, style.colour, style.outline);
}

// The UTF-16 twin: each character measured in the font.
void AddWrappedChatTextW(std::u16string_view text, ChatLog& log, const ChatStyle& style, int senderRow) {
    for (const std::u16string& line : WrapChatTextW(text, log.Right() - log.Left() - 12))
        log.AddLineW(line, senderRow, style.colour, style.outline);
}

template <class Text, class Add>
void AddStyledWith(int senderRow, Text text, const ChatStyle& style, int target, Add add) {
    // The type logs and the target logs are separate sets, so no log gets the text twice. Party
    // chat with target 0 lands in kParty and in kField, wrapped for each.
    if (style.typeLog != kNoTypeLog) add(text, GetChatLog(static_cast<ChatLogId>(style.typeLog)), style, senderRow);
    if (ChatLog* log = TargetLog(target)) add(text, *log, style, senderRow);
}

void AddStyled(int senderRow, std::string_view text, const ChatStyle& style, int target) {
    AddStyledWith(senderRow, text, style, target, AddWrappedChatText);
}

}  // namespace

void AddChatMessage(int senderRow, std::string_view text, int chatType, int target) {
    AddStyled(senderRow, text, StyleOf(chatType), target);
}

void AddColouredChatLine(int senderRow, std::string_view text, COLORREF colour, int target) {
    if (ChatLog* log = TargetLog(target)) AddWrappedChatText(text, *log, ChatStyle{colour, 0}, senderRow);
}

void AddChatMessageColored(int senderRow, std::string_view text, int chatType, COLORREF colour, int target) {
    ChatStyle style = StyleOf(chatType);
    // Only the text colour is replaced; the outline and the copy into the type's log stay. For
    // other types the argument is ignored.
    if (chatType == kChatFriends || chatType == kChatGuild) style.colour = colour;
    AddStyled(senderRow, text, style, target);
}

void AddChatMessageW(int senderRow, std::u16string_view text, int chatType, int target) {
    AddStyledWith(senderRow, text, WideStyleOf(chatType), target, AddWrappedChatTextW);
}

void AddEmptyChatLine(int chatType, int target) {
    const ChatStyle style = StyleOf(chatType);
    if (style.typeLog != kNoTypeLog)
        GetChatLog(static_cast<ChatLogId>(style.typeLog)).AddLine("", -1, style.colour, style.outline);
    if (ChatLog* log = TargetLog(target)) log->AddLine("", -1, style.colour, style.outline);
}

void WrapTextIntoChatLog(std::string_view text, int width, ChatLog& log, COLORREF colour, int senderRow) {
    // The width is not checked against the log's area, so the caller must choose one that fits.
    for (const std::string& line : WrapChatText(text, width)) log.AddLine(line, senderRow, colour, 0);
}
