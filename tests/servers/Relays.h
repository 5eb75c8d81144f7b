// What the game server brings from one user to another, built field by field
// from the message tables: a note (request 37: str recipient's account id,
// str text) reaches the recipient as a whisper (type 41); a party invitation
// (request 57 sub 1: str account id) reaches the invited user as type 60
// result 1 with the inviting user.
#pragma once
#include <optional>
#include <utility>
#include <vector>

#include "servers/GameServer.h"
#include "servers/Village.h"

namespace wire {

// The relay of request 37 or 57 sub 1 of connection n to the user of that
// account among those inside; nothing for any other request. A recipient who
// is not inside hears nothing, and the sender gets no reply either way.
std::optional<std::vector<Bytes>> ServeRelays(GameServer* server, int connection, const Bytes& request,
                                              const std::vector<std::pair<int, VillageUser>>& inside);

}  // namespace wire
