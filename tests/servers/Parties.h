// The parties of the game server, built field by field from the party tables.
// A party's number is its leader's user index; it holds at most six members,
// the leader first.
//   Making one: an invitation (57 sub 1: str account id) reaches the invited
//   user as type 59 sub 1 with the party number and the inviter; its
//   acceptance (57 sub 2: u16 party, u64 inviter's serial) makes the inviter's
//   party when it has none (59 sub 5 to it, named after it) and lets the
//   invited user in; a refusal (57 sub 3) tells an inviter without a party
//   (59 sub 4). The party board's title (107: str) makes the sender's party
//   under that title, or renames the one it leads.
//   Asking in: a join request (58 sub 1: u16 leader's index) reaches that
//   party's leader as type 60 with the asker; the leader's acceptance (58 sub
//   2: u16 asker's index) lets the asker in.
//   Letting in: the newcomer hears its members (59 sub 3), the members the
//   newcomer (59 sub 2), the others of the place its party number (59 sub 6).
//   Kicking: the leader's kick (60 sub 1: str the member's account id) asks the
//   other members (63 sub 1: its account id and nickname); once each agreed
//   (60 sub 2: the same account id), or at once when nobody else is in the
//   party, the member is removed (63 sub 2 to it, 61 sub 1 to the rest).
//   Leaving: a leave (59: u8 1, u64 serial, u8 flag) or a closed connection
//   takes the member out (61 sub 1 to the rest); a leader's leaving breaks the
//   party (each member hears every other leave, so that each is left alone).
// Everyone inside hears a party made or renamed (62 state 1 with the leader,
// the number and the title), a member gone (62 state 0) and an emptied party
// taken off the board (112 code 0); one who comes in later hears the board
// as it stands (112 code 1 with each party's number and title).
#pragma once
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "servers/Village.h"

namespace wire {

class PartyDesk {
public:
    using Inside = std::vector<std::pair<int, VillageUser>>;  // connection, user
    using Out = std::vector<std::pair<int, Bytes>>;           // connection, message

    // What request 57, 58, 59, 60 or 107 of connection n makes each user
    // hear, the asker included; nothing for any other request. A request of
    // a user who is not inside, or one that does not fit the parties as they
    // stand, is a failure to the asker (59 sub 0) or nothing.
    std::optional<Out> Answer(int connection, const Bytes& request, const Inside& inside);
    // The board as it stands, for one who comes in: each party's number and title.
    std::vector<Bytes> Board() const;
    // A connection that closed leaves its party; the others hear it.
    Out Leave(int connection, const Inside& inside);
    // The party state (1 leader, 2 member) and number of connection n's user,
    // as its record carries them; {0, -1} outside parties.
    std::pair<uint8_t, int16_t> PartyOf(int connection) const;
    // The party connection n leads: its connections, the leader first; empty
    // when it leads none.
    std::vector<int> LedBy(int connection) const;
    // The party connection n is in: its number and its connections, the
    // leader first; {-1, {}} outside parties.
    std::pair<int16_t, std::vector<int>> MembersWith(int connection) const;

private:
    struct Party {
        std::string title;
        std::vector<int> members;  // connections, the leader first
        int kickTarget = 0;        // a kick put to the vote; 0: none
        std::vector<int> voters;   // who has still to agree
    };
    // The party number connection n is in; -1 none.
    int16_t NumberOf(int connection) const;
    Out Invite(int connection, Reader& r, uint8_t sub, const Inside& inside);
    Out Ask(int connection, Reader& r, uint8_t sub, const Inside& inside);
    Out Kick(int connection, Reader& r, uint8_t sub, const Inside& inside);
    Out Title(int connection, Reader& r, const Inside& inside);
    // Makes connection n's party under the title; it leads it alone.
    void Found(int connection, const std::string& title, const Inside& inside, Out& out);
    void Admit(int16_t number, int newcomer, const Inside& inside, Out& out);
    // Takes connection n out of its party: kicked (63 sub 2 to it) or gone.
    void Remove(int connection, bool kicked, const Inside& inside, Out& out);

    mutable std::mutex mutex_;
    std::map<int16_t, Party> parties_;  // by number
    std::map<int, int> invitedBy_;      // invited connection -> inviting connection
    std::map<int, int16_t> asking_;     // asking connection -> the party it asked into
};

}  // namespace wire
