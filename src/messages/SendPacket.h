// Builders of the game-server requests that the chat line sends. Each writes
// its type byte and fields with the payload codec and leaves through
// SendToGameServer; none waits for an answer.
#pragma once
#include <cstdint>
#include <string>

#include "net/RequestType.h"

// Echoes the line into the logs and the own balloon by its kind, then sends
// it when sendFlag is set. Kind 1 needs a party and kind 3 a guild: without
// them nothing is echoed or sent; nor is a text longer than the request holds.
void SendChatMessage(const std::string& text, int kind, bool sendFlag);
// The UTF-16 twin (nothing calls it): the request carries the wide-text flag
// 1 before the kind and the text cut to 500 units, and kind 4 is echoed too.
void SendChatMessageW(const std::u16string& text, int kind, bool sendFlag);
// A note to an account; a text the chat filter refuses, or a note longer than
// the request holds, sends nothing.
void SendMemo(const std::string& accountId, const std::string& text);
// Request 18 for a row 0..399 of the user lists whose account id has at most
// 49 bytes, then a self-closing box naming the invited user; else nothing.
void SendInviteUser(int row);
// The knock-out of a row 0..399 (its serial and position); others send nothing.
void SendKnockOut(int row);
