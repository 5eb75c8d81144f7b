/*
 * Carries notes and party messages between the users inside. Serve finds the sender and the
 * recipient in the list it is given, pushes to the others through the game server and returns the
 * sender's own replies. An invitation is kept under the invited connection until it is answered,
 * and an acceptance adds that connection to the inviter's party. Both maps are guarded by one
 * mutex, since Serve and PartyLedBy may be called from different threads.
 */
#include "servers/Relays.h"

#include <algorithm>
#include <string>

namespace wire {

namespace {
constexpr uint8_t kNote = 37, kPartyRequest = 57, kParty = 59;

const VillageUser* UserOf(int connection, const std::vector<std::pair<int, VillageUser>>& inside) {
    for (const auto& [c, user] : inside)
        if (c == connection) return &user;
    return nullptr;
}

// Gives 0 when no user has the account, and the callers take 0 as nobody.
int ConnectionOfAccount(const std::string& account, const std::vector<std::pair<int, VillageUser>>& inside) {
    for (const auto& [c, user] : inside)
        if (user.record.account == account) return c;
    return 0;
}
}  // namespace

std::optional<std::vector<Bytes>> RelayDesk::Serve(GameServer* server, int connection, const Bytes& request,
                                                   const std::vector<std::pair<int, VillageUser>>& inside) {
    Reader r(request);
    const uint8_t type = r.U8();
    // No value means the request is another's to answer; an empty list means it was handled and
    // has no reply.
    if (type != kNote && type != kPartyRequest) return std::nullopt;
    const VillageUser* me = UserOf(connection, inside);
    if (!me || !server) return std::vector<Bytes>{};
    const int16_t myIndex = me->record.index;
    if (type == kNote) {
        const std::string account = r.Str16();
        const std::string text = r.Str16();
        const int to = ConnectionOfAccount(account, inside);
        if (!r.failed() && to != 0 && to != connection)
            server->PushTo(to, {Whisper(myIndex, me->record.nickname, text)});
        return std::vector<Bytes>{};
    }
    std::lock_guard lock(mutex_);
    const uint8_t sub = r.U8();
    if (sub == 1) {
        const int to = ConnectionOfAccount(r.Str16(), inside);
        if (r.failed() || to == 0 || to == connection) return std::vector<Bytes>{Writer().U8(kParty).U8(0)};
        // One invitation is kept for an invited connection, so a later one replaces the earlier.
        invitedBy_[to] = connection;
        // The party number is the inviter's index plus one: index 7 leads party 8.
        server->PushTo(to, {Writer().U8(kParty).U8(1).I16(static_cast<int16_t>(myIndex + 1)).I16(myIndex)});
        return std::vector<Bytes>{};
    }
    const auto invitation = invitedBy_.find(connection);
    if (invitation == invitedBy_.end()) return std::vector<Bytes>{Writer().U8(kParty).U8(0)};
    const int inviter = invitation->second;
    // Removed before the answer is judged, so an invitation is used up by the first reply, even
    // one with a wrong party number.
    invitedBy_.erase(invitation);
    const VillageUser* leader = UserOf(inviter, inside);
    if (!leader) return std::vector<Bytes>{Writer().U8(kParty).U8(4)};
    const auto party = static_cast<int16_t>(leader->record.index + 1);
    if (sub == 3) {
        server->PushTo(inviter, {Writer().U8(kParty).U8(4)});
        return std::vector<Bytes>{};
    }
    if (sub != 2 || r.U16() != static_cast<uint16_t>(party)) return std::vector<Bytes>{Writer().U8(kParty).U8(0)};
    server->PushTo(inviter, {Writer().U8(kParty).U8(5).I16(party), Writer().U8(kParty).U8(2).I16(party).I16(myIndex)});
    std::vector<int>& joined = members_[inviter];
    // A member who accepts a second invitation of the same leader is not listed twice.
    if (std::find(joined.begin(), joined.end(), connection) == joined.end()) joined.push_back(connection);
    Writer members;
    members.U8(kParty).U8(3).I16(party).I16(leader->record.index).I16(myIndex);
    // The list has six places: the leader, the new member and four filled with -1.
    for (int i = 0; i < 4; ++i) members.I16(-1);
    return std::vector<Bytes>{members};
}

std::vector<int> RelayDesk::PartyLedBy(int connection) {
    std::lock_guard lock(mutex_);
    const auto it = members_.find(connection);
    if (it == members_.end()) return {};
    std::vector<int> party{connection};
    party.insert(party.end(), it->second.begin(), it->second.end());
    return party;
}

}  // namespace wire
