// What the game server brings from one user to another, built field by field
// from the message tables: a note (request 37: str recipient's account id,
// str text) reaches the recipient as a whisper (type 41); a party invitation
// (57 sub 1: str account id) reaches the invited user as type 59 sub 1 with
// the party number (the inviter's index + 1) and the inviter; its acceptance
// (57 sub 2: u16 party, u64 inviter's serial) creates the party on the
// inviter's side (59 sub 5, then sub 2 with the new member) and tells the
// member its members (59 sub 3); a refusal (57 sub 3) tells the inviter that
// it was refused (59 sub 4). The desk keeps the parties it formed.
#pragma once
#include <map>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "servers/GameServer.h"
#include "servers/Village.h"

namespace wire {

class RelayDesk {
public:
    // The replies to request 37 or 57 of connection n, the others told
    // through the game server; nothing for any other request. A recipient who
    // is not inside hears nothing.
    std::optional<std::vector<Bytes>> Serve(GameServer* server, int connection, const Bytes& request,
                                            const std::vector<std::pair<int, VillageUser>>& inside);
    // The party a connection leads: itself, then the members in the order
    // they joined; empty when it leads none.
    std::vector<int> PartyLedBy(int connection);

private:
    std::mutex mutex_;
    std::map<int, int> invitedBy_;  // invited connection -> inviting connection
    std::map<int, std::vector<int>> members_;  // leading connection -> its members
};

}  // namespace wire
