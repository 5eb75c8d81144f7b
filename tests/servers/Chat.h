// The game server's chat and notices, built field by field from the message
// tables: another user's chat line (type 21), the server's notices and its
// ticker line (type 2), and the relay of the chat requests (13) and memos
// (37) to their hearers.
#pragma once
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "servers/GameServer.h"
#include "servers/Village.h"
#include "servers/Wire.h"

namespace wire {

// Type 21: u8 balloon style, u8 chat kind, i16 sender, str account id, str
// sender name, str text.
Bytes ChatLine(uint8_t balloonStyle, uint8_t kind, int16_t sender, std::string_view account,
               std::string_view name, std::string_view text);
// Type 2 kind 1 (server notice) or 2 (event notice): str text.
Bytes ServerNotice(uint8_t kind, std::string_view text);
// Type 2 kind 3: str sender, str text.
Bytes TickerLine(std::string_view sender, std::string_view text);

// Who hears what connection n says, as (connection, message) pairs. A chat
// request (13: u8 balloon style, u8 chat kind, str text) goes as type 21 to
// the other users of the sender's party (kind 1, party number 0 or more), of
// its guild (kind 3, guild number 1 or more), or else of its zone; a memo (37:
// str recipient's account id, str text) goes as a whisper (type 41) to that
// account. The sender hears nothing back (it shows its own line). Nothing for
// another request or a sender who is not inside.
std::optional<std::vector<std::pair<int, Bytes>>> RelayChat(int connection, const Bytes& request,
                                                            const std::vector<std::pair<int, VillageUser>>& inside);
// RelayChat's messages pushed to their connections.
std::optional<std::vector<Bytes>> ServeChat(GameServer* server, int connection, const Bytes& request,
                                            const std::vector<std::pair<int, VillageUser>>& inside);

}  // namespace wire
