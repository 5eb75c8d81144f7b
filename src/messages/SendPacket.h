// Builders of the game-server requests that the chat line sends. Each writes
// its type byte and fields with the payload codec and leaves through
// SendToGameServer; none waits for an answer.
#pragma once
#include <cstdint>
#include <string>

enum RequestType : uint8_t {
    kRequestChat = 13,
    kRequestKnockOut = 22,
    kRequestMemo = 37,
    kRequestFindUser = 67,
    kRequestOperatorCommand = 92,
};

// Echoes the line into the logs and the own balloon by its kind, then sends
// it when sendFlag is set. Kind 1 needs a party and kind 3 a guild: without
// them nothing is echoed or sent.
void SendChatMessage(const std::string& text, int kind, bool sendFlag);
// A note to an account; a text the chat filter refuses sends nothing.
void SendMemo(const std::string& accountId, const std::string& text);
// Asks where an account is; only names of digits and a..z are sent.
void SendFindUser(const std::string& accountId);
// The knock-out of a row 0..399 (its serial and position); others send nothing.
void SendKnockOut(int row);
