// Server notices (message 2) and other users' chat lines (message 21): they
// become the top banner, the notice ticker, chat-log lines and speech
// balloons. Texts are CP949 and drawn as they are.
#pragma once
#include <cstdint>
#include <string>

#include "net/Packet.h"

inline constexpr int kWaitingRoomBalloonDuration = 400;

struct ServerNotice {
    uint8_t kind = 0;  // 1 server notice, 2 event notice, 3 ticker line
    std::string text;
    std::string sender;  // ticker lines only
};

struct ChatLineMessage {
    uint8_t balloonStyle = 0;
    uint8_t chatKind = 0;
    int16_t senderIndex = -1;
    std::string accountId;
    std::string senderName;
    std::string text;
};

// The fields' buffers of message 21, terminator included: a longer text
// refuses the message.
inline constexpr size_t kChatAccountIdBytes = 264;
inline constexpr size_t kChatSenderNameBytes = 256;
inline constexpr size_t kChatTextBytes = 515;
// A server or event notice's buffer; the ticker's texts take the codec's 1,024 bytes.
inline constexpr size_t kNoticeTextBytes = 2048;

void HandleServerNotice(const ServerNotice& notice);
void HandleChat(const ChatLineMessage& message);

// The game messages themselves, from the byte behind the type.
void HandleServerNotice(PayloadReader& in);
void HandleChat(PayloadReader& in);

