// Server notices (message 2) and other users' chat lines (message 21), as
// decoded by the network: they become the top banner, the notice ticker,
// chat-log lines and speech balloons. Texts are CP949 and drawn as they are.
#pragma once
#include <cstdint>
#include <string>

#include "core/Hooks.h"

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

void HandleServerNotice(const ServerNotice& notice);
void HandleChat(const ChatLineMessage& message);

