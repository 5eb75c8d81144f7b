/*
 * Turns a party request or a closed connection into (connection, message) pairs for the caller to
 * deliver, changing the stored parties on the way; nothing is sent from here. The public methods
 * take the mutex and the private ones count on it being held, so a private method must not call a
 * public one. Invitations and join requests wait in two maps until they are answered; Found, Admit
 * and Remove then change the membership and append what each user hears. A stored party has at
 * least its leader, which is why front() is used without a check for empty.
 */
#include "servers/Parties.h"

#include <algorithm>

namespace wire {

namespace {
// Requests and answers number their types separately: 59 coming in is a leave, 59 going out is the
// general party message, and 60 differs in the same way.
constexpr uint8_t kInvite = 57, kAsk = 58, kLeave = 59, kCommand = 60, kBoardTitle = 107;
constexpr uint8_t kParty = 59, kAsked = 60, kMemberLeft = 61, kPartyState = 62, kPartyCommand = 63,
                  kDirectory = 112;
constexpr size_t kMostMembers = 6;

// The pointer leads into the caller's list and is good only as long as that list is unchanged.
const VillageUser* UserOf(int connection, const PartyDesk::Inside& inside) {
    for (const auto& [c, user] : inside)
        if (c == connection) return &user;
    return nullptr;
}

int16_t IndexOf(int connection, const PartyDesk::Inside& inside) {
    const VillageUser* u = UserOf(connection, inside);
    return u ? u->record.index : -1;
}

// 0 stands for nobody here and in ConnectionOfIndex, so callers have to refuse it before using the
// result as a connection.
int ConnectionOfAccount(const std::string& account, const PartyDesk::Inside& inside) {
    for (const auto& [c, user] : inside)
        if (user.record.account == account) return c;
    return 0;
}

int ConnectionOfIndex(int index, const PartyDesk::Inside& inside) {
    for (const auto& [c, user] : inside)
        if (user.record.index == index) return c;
    return 0;
}

// The low half comes first on the wire. It is read in a statement of its own because the operands
// of | may be evaluated in either order. Halves 1 and 2 give 0x200000001.
uint64_t U64(Reader& r) {
    const uint64_t low = r.U32();
    return low | static_cast<uint64_t>(r.U32()) << 32;
}

Bytes Failed() { return Writer().U8(kParty).U8(0); }
Bytes Gone(int16_t user) { return Writer().U8(kPartyState).I16(user).U8(0); }

void ToAll(const PartyDesk::Inside& inside, const Bytes& m, PartyDesk::Out& out) {
    for (const auto& [c, user] : inside) out.push_back({c, m});
}
}  // namespace

// Takes no lock, so the caller must hold the mutex. The first match is enough, since a connection
// is let into a party only while it is in none.
int16_t PartyDesk::NumberOf(int connection) const {
    for (const auto& [number, party] : parties_)
        if (std::find(party.members.begin(), party.members.end(), connection) != party.members.end()) return number;
    return -1;
}

std::pair<uint8_t, int16_t> PartyDesk::PartyOf(int connection) const {
    std::lock_guard lock(mutex_);
    const int16_t number = NumberOf(connection);
    if (number < 0) return {0, -1};
    return {static_cast<uint8_t>(parties_.at(number).members.front() == connection ? 1 : 2), number};
}

std::vector<int> PartyDesk::LedBy(int connection) const {
    std::lock_guard lock(mutex_);
    const int16_t number = NumberOf(connection);
    if (number < 0 || parties_.at(number).members.front() != connection) return {};
    return parties_.at(number).members;
}

std::pair<int16_t, std::vector<int>> PartyDesk::MembersWith(int connection) const {
    std::lock_guard lock(mutex_);
    const int16_t number = NumberOf(connection);
    if (number < 0) return {-1, {}};
    return {number, parties_.at(number).members};
}

// An empty optional means the type belongs to someone else; an empty list means the request was
// taken but nobody hears anything.
std::optional<PartyDesk::Out> PartyDesk::Answer(int connection, const Bytes& request, const Inside& inside) {
    Reader r(request);
    const uint8_t type = r.U8();
    if (type != kInvite && type != kAsk && type != kLeave && type != kCommand && type != kBoardTitle)
        return std::nullopt;
    std::lock_guard lock(mutex_);
    if (!UserOf(connection, inside)) return Out{};
    // A title request has no sub byte, so it must branch off before the next read would eat the
    // start of its string.
    if (type == kBoardTitle) return Title(connection, r, inside);
    const uint8_t sub = r.U8();
    if (type == kInvite) return Invite(connection, r, sub, inside);
    if (type == kAsk) return Ask(connection, r, sub, inside);
    if (type == kCommand) return Kick(connection, r, sub, inside);
    // The remaining fields of a leave are not read; the connection alone decides who goes.
    Out out;
    if (NumberOf(connection) >= 0) Remove(connection, false, inside, out);
    return out;
}

PartyDesk::Out PartyDesk::Invite(int connection, Reader& r, uint8_t sub, const Inside& inside) {
    const int16_t mine = NumberOf(connection);
    Out out;
    if (sub == 1) {
        const int to = ConnectionOfAccount(r.Str16(), inside);
        // Someone in a party may invite only as its leader; someone in none may invite too, as the
        // party is made on acceptance.
        const bool leadsOrAlone = mine < 0 || parties_.at(mine).members.front() == connection;
        if (r.failed() || to == 0 || to == connection || !leadsOrAlone || NumberOf(to) >= 0) return {{connection, Failed()}};
        // One invitation is kept per invited user, so a later one replaces an earlier one still
        // unanswered.
        invitedBy_[to] = connection;
        const int16_t me = IndexOf(connection, inside);
        // An inviter without a party sends its own index as the party number, the number Found
        // will use: user 7 alone sends 7 and 7.
        out.push_back({to, Writer().U8(kParty).U8(1).I16(mine >= 0 ? mine : me).I16(me)});
        return out;
    }
    const auto invitation = invitedBy_.find(connection);
    if (invitation == invitedBy_.end()) return {{connection, Failed()}};
    const int inviter = invitation->second;
    // Any answer uses the invitation up, even one refused below, so a second try needs a new
    // invitation.
    invitedBy_.erase(invitation);
    const VillageUser* leader = UserOf(inviter, inside);
    const int16_t theirs = NumberOf(inviter);
    if (sub == 3) {
        // an inviter in a party keeps it: the refusal only fails its request
        if (leader) out.push_back({inviter, theirs < 0 ? Writer().U8(kParty).U8(4) : Failed()});
        return out;
    }
    // Worked out afresh, because the inviter may have gone, founded a party or joined one since it
    // invited.
    const int16_t number = theirs >= 0 ? theirs : leader ? leader->record.index : -1;
    const uint16_t party = r.U16();
    const uint64_t serial = U64(r);
    // The answer must name the party and the inviter's serial as they are now. It also fails if
    // the inviter has become a plain member of a party or the invited user has joined one
    // meanwhile.
    if (sub != 2 || r.failed() || !leader || party != static_cast<uint16_t>(number) || serial != leader->view.account ||
        (theirs >= 0 && parties_.at(theirs).members.front() != inviter) || mine >= 0)
        return {{connection, Failed()}};
    // Has to come before Admit, which looks the party up by number and throws when it does not
    // exist.
    if (theirs < 0) Found(inviter, leader->record.nickname, inside, out);
    Admit(number, connection, inside, out);
    return out;
}

PartyDesk::Out PartyDesk::Ask(int connection, Reader& r, uint8_t sub, const Inside& inside) {
    const int other = ConnectionOfIndex(r.U16(), inside);
    Out out;
    if (sub == 1) {
        // With nobody found, other is 0 and the number -1; the tests below stop there before at()
        // is reached.
        const int16_t number = NumberOf(other);
        if (r.failed() || other == 0 || number < 0 || parties_.at(number).members.front() != other ||
            NumberOf(connection) >= 0)
            return {{connection, Failed()}};
        asking_[connection] = number;
        out.push_back({other, Writer().U8(kAsked).U8(1).I16(IndexOf(connection, inside))});
        return out;
    }
    const auto asked = asking_.find(other);
    const int16_t number = NumberOf(connection);
    // A waiting request never holds -1, so an accepter without a party fails the comparison and
    // at() is not reached.
    if (sub != 2 || r.failed() || asked == asking_.end() || asked->second != number ||
        parties_.at(number).members.front() != connection)
        return {{connection, Failed()}};
    // Spent before the next test, so an asker who has joined a party elsewhere also loses this
    // request.
    asking_.erase(asked);
    if (NumberOf(other) >= 0) return {{connection, Failed()}};
    Admit(number, other, inside, out);
    return out;
}

PartyDesk::Out PartyDesk::Kick(int connection, Reader& r, uint8_t sub, const Inside& inside) {
    const int target = ConnectionOfAccount(r.Str16(), inside);
    const int16_t number = NumberOf(connection);
    Out out;
    if (r.failed() || number < 0 || target == 0 || target == connection || NumberOf(target) != number) return out;
    Party& party = parties_.at(number);
    if (sub == 1) {
        if (party.members.front() != connection) return out;
        // A new kick by the leader replaces a vote still running, together with the agreements
        // given so far.
        party.kickTarget = target;
        party.voters.clear();
        // Leader and target have no vote: six members leave four voters, two members leave none
        // and the target goes at once.
        for (int m : party.members)
            if (m != connection && m != target) party.voters.push_back(m);
        if (party.voters.empty()) {
            Remove(target, true, inside, out);
            return out;
        }
        const VillageUser* kicked = UserOf(target, inside);
        const Bytes question = Writer().U8(kPartyCommand).U8(1).Str16(kicked->record.account).Str16(kicked->record.nickname);
        for (int voter : party.voters) out.push_back({voter, question});
        return out;
    }
    // Each voter is struck off on agreeing, so a repeated agreement finds no entry and changes
    // nothing.
    const auto voter = std::find(party.voters.begin(), party.voters.end(), connection);
    if (sub != 2 || party.kickTarget != target || voter == party.voters.end()) return out;
    party.voters.erase(voter);
    if (party.voters.empty()) Remove(target, true, inside, out);
    return out;
}

PartyDesk::Out PartyDesk::Title(int connection, Reader& r, const Inside& inside) {
    const std::string title = r.Str16();
    const int16_t number = NumberOf(connection);
    Out out;
    // A member who does not lead is refused; a user in no party passes and founds one below.
    if (r.failed() || (number >= 0 && parties_.at(number).members.front() != connection)) return {{connection, Failed()}};
    if (number < 0) {
        Found(connection, title, inside, out);
        return out;
    }
    parties_.at(number).title = title;
    ToAll(inside, Writer().U8(kPartyState).I16(number).U8(1).I16(number).Str16(title), out);
    return out;
}

// The connection must be inside, as the party's number is its user index and would otherwise be
// -1.
void PartyDesk::Found(int connection, const std::string& title, const Inside& inside, Out& out) {
    const int16_t number = IndexOf(connection, inside);
    Party& party = parties_[number];
    party = Party{};
    party.title = title;
    party.members = {connection};
    out.push_back({connection, Writer().U8(kParty).U8(5).I16(number)});
    ToAll(inside, Writer().U8(kPartyState).I16(number).U8(1).I16(number).Str16(title), out);
}

void PartyDesk::Admit(int16_t number, int newcomer, const Inside& inside, Out& out) {
    Party& party = parties_.at(number);
    // Neither Invite nor Ask looks at the size, so this is where a full party turns someone away;
    // only the newcomer is told.
    if (party.members.size() >= kMostMembers) {
        out.push_back({newcomer, Failed()});
        return;
    }
    const int16_t index = IndexOf(newcomer, inside);
    // Sent before the newcomer is added, so that it does not get the notice of its own arrival.
    for (int m : party.members) out.push_back({m, Writer().U8(kParty).U8(2).I16(number).I16(index)});
    party.members.push_back(newcomer);
    // The list has six places whatever the party's size: with two members, two indexes and then
    // four times -1.
    Writer members;
    members.U8(kParty).U8(3).I16(number);
    for (size_t i = 0; i < kMostMembers; ++i)
        members.I16(i < party.members.size() ? IndexOf(party.members[i], inside) : int16_t{-1});
    out.push_back({newcomer, members});
    // The newcomer is in the list by now, so it is left out here along with the older members.
    for (const auto& [c, user] : inside)
        if (std::find(party.members.begin(), party.members.end(), c) == party.members.end())
            out.push_back({c, Writer().U8(kParty).U8(6).I16(index).I16(number)});
}

// The connection must be in a party, or at() throws. The party may be erased on return, so callers
// must not use a reference to it afterwards.
void PartyDesk::Remove(int connection, bool kicked, const Inside& inside, Out& out) {
    const int16_t number = NumberOf(connection);
    Party& party = parties_.at(number);
    std::vector<int> members = party.members;
    const auto indexOf = [&](int c) { return IndexOf(c, inside); };
    // With leader A and members B and C, B hears of A and C, and C of A and B.
    if (members.front() == connection) {
        // the leader's going breaks the party: each hears every other leave
        for (int m : members)
            if (m != connection)
                for (int other : members)
                    if (other != m) out.push_back({m, Writer().U8(kMemberLeft).U8(1).I16(indexOf(other))});
        for (int m : members) ToAll(inside, Gone(indexOf(m)), out);
        ToAll(inside, Writer().U8(kDirectory).U8(0).U16(static_cast<uint16_t>(number)), out);
        parties_.erase(number);
        return;
    }
    party.members.erase(std::find(party.members.begin(), party.members.end(), connection));
    if (kicked) out.push_back({connection, Writer().U8(kPartyCommand).U8(2)});
    for (int m : party.members) out.push_back({m, Writer().U8(kMemberLeft).U8(1).I16(indexOf(connection))});
    ToAll(inside, Gone(indexOf(connection)), out);
    // A target who goes in whatever way ends the vote; this also keeps the call further down from
    // running a second time for the same target.
    if (party.kickTarget == connection) {
        party.kickTarget = 0;
        party.voters.clear();
    }
    // Whoever leaves no longer has to agree. If it was the last one awaited, the kick is carried
    // out now, and that call may erase the party, hence the return right after it.
    party.voters.erase(std::remove(party.voters.begin(), party.voters.end(), connection), party.voters.end());
    if (party.kickTarget != 0 && party.voters.empty()) {
        Remove(party.kickTarget, true, inside, out);
        return;
    }
    // Tested only after a removal, so a party just founded under a title can stand with its leader
    // alone.
    if (party.members.size() > 1) return;
    // the leader alone is no party
    const int leader = party.members.front();
    ToAll(inside, Gone(indexOf(leader)), out);
    ToAll(inside, Writer().U8(kDirectory).U8(0).U16(static_cast<uint16_t>(number)), out);
    parties_.erase(number);
}

std::vector<Bytes> PartyDesk::Board() const {
    std::lock_guard lock(mutex_);
    std::vector<Bytes> board;
    for (const auto& [number, party] : parties_)
        board.push_back(Writer().U8(kDirectory).U8(1).U16(static_cast<uint16_t>(number)).Str16(party.title));
    return board;
}

// The list should still hold the closed connection, since the messages take the leaver's index
// from it and would carry -1 otherwise.
PartyDesk::Out PartyDesk::Leave(int connection, const Inside& inside) {
    std::lock_guard lock(mutex_);
    Out out;
    // Invitations are dropped in both directions, received and sent; erase gives the next
    // iterator, so the loop goes on safely.
    for (auto it = invitedBy_.begin(); it != invitedBy_.end();)
        it = it->first == connection || it->second == connection ? invitedBy_.erase(it) : std::next(it);
    asking_.erase(connection);
    if (NumberOf(connection) >= 0) Remove(connection, false, inside, out);
    return out;
}

}  // namespace wire
