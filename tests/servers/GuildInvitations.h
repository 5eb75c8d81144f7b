// The guild invitations of the game server, built field by field from the
// guild tables: a master's or sub-master's invitation (68 sub 1: str account
// id) reaches a user without a guild as type 72 sub 1 with the guild number
// and the inviter's account id and nickname; its acceptance (68 sub 2: str
// the inviter's account id) takes the user into the inviter's guild: everyone
// inside hears that it joined (66 result 1: the user, the guild number and
// name), and the guild's other members inside are told of their new member
// (72 sub 2: its nickname).
#pragma once
#include <map>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "servers/Village.h"

namespace wire {

class GuildInvitations {
public:
    using Inside = std::vector<std::pair<int, VillageUser>>;  // connection, user
    using Out = std::vector<std::pair<int, Bytes>>;           // connection, message

    // What request 68 of connection n makes each user hear; nothing for any
    // other request. An invitation the inviter may not make, or to a user with
    // a guild, and an acceptance of nobody's invitation go unanswered.
    std::optional<Out> Answer(int connection, const Bytes& request, const Inside& inside);
    // Connection n's record with the guild it joined here, if any.
    void Dress(int connection, UserRecord& record) const;
    // A connection that closed takes its invitations with it.
    void Leave(int connection);

private:
    struct Joined {
        uint32_t guild = 0;
        std::string name;
    };
    mutable std::mutex mutex_;
    std::map<int, int> invitedBy_;  // invited connection -> inviting connection
    std::map<int, Joined> joined_;  // by connection
};

}  // namespace wire
