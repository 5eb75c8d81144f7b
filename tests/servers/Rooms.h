// The game messages of the battle rooms, built field by field from the message
// tables: creation (type 6), the room list (7, 12), joining (8 subs 0..5), the
// seats (9, 13, 16, 19, 20, 23, 24), leaving and kicks (14, 29), mode changes
// (28), loading and start (17, 101, 5, 15), the match's progress (27, 88,
// 100, 48) and its end (11); the room requests a client sends (2, 3, 5, 6,
// 16, 19, 84); and RoomFlow, the least a game server does to take its clients
// from the lobby through a room into a match.
#pragma once
#include <array>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "servers/GameServer.h"
#include "servers/Village.h"

namespace wire {

inline constexpr int kSeats = 20;
inline constexpr uint8_t kLetterA = 'A', kLetterB = 'B';

// The fields a room's list entry and its join result share.
struct RoomValues {
    uint8_t kind = 8;  // kind 8: arena category 4, variant 1, extra value 5
    uint8_t category = 4, variant = 1, extra = 5;
    uint8_t itemUse = 0, teamMode = 1;
    uint8_t playerCount = 1, playerLimit = 20, playing = 0;
    int32_t guild1 = 0, guild2 = 0;
    uint16_t minLevel = 0, maxLevel = 65;
    std::string title, password;
};
// The plain quiz room (kind 17: arena category 9, variant 0), empty until the first joins.
RoomValues QuizRoomValues();
// A room of the kind: its kind code, arena category, variant and extra value
// by the kind table (kinds that name no extra value, and kinds outside the
// table, keep what the values held).
void ApplyRoomKind(RoomValues& v, uint8_t kind);

// Type 6. A result other than 1 is the result byte alone.
struct RoomCreated {
    uint8_t result = 1;
    int16_t creator = 0, room = 0;
    uint8_t kind = 8, itemUse = 0;
    std::string title, password;
    int32_t guild1 = 0, guild2 = 0;
    uint8_t gradeFlag = 0;
    uint16_t minLevel = 0, maxLevel = 65;
};
Bytes RoomCreateResult(const RoomCreated& r);
Bytes RoomCreateRefused();  // result 0
// Type 7: one whole room-list entry (no kind code).
Bytes RoomListed(int16_t room, const RoomValues& v);
// Type 8 sub 0 (refused) and sub 2 (refused: level).
Bytes JoinRefused();
Bytes JoinRefusedForLevel();
// Type 8 sub 1: a user joined.
Bytes UserJoined(int16_t user, int16_t room, const RoomValues& v);
// Type 8 sub 3: the 20 seat open flags.
Bytes SeatOpenFlags(const std::array<uint8_t, kSeats>& open);
// Type 8 sub 4: a user joined (short form).
Bytes UserJoinedShort(int16_t user, int16_t room, const RoomValues& v);
// Type 8 sub 5: an extra member slot; a slot outside 0..2 goes alone.
Bytes ExtraMember(uint8_t extraSlot, int16_t user);

// Type 9: one seat in full.
struct SeatInfo {
    int8_t seat = 0;
    uint8_t host = 0;
    int16_t player = -1;
    uint8_t ready = 0, team = kLetterA, character = 0, level = 1;
};
Bytes SeatMessage(const SeatInfo& s);
// Type 11: the winning team's letter.
Bytes MatchEnd(uint8_t winner);
// Type 78: a member's gains of the match and its totals.
struct Gains {
    int16_t user = 0;
    int16_t exp = 0, expBonus = 0, money = 0, moneyBonus = 0;
    uint64_t expTotal = 0, moneyTotal = 0;
    uint32_t wins = 0, losses = 0;
};
Bytes MemberGains(const Gains& g);
// Type 58 sub 0: the reward box held money.
Bytes RewardMoney(uint64_t total, int16_t amount);
// Type 25: an invitation into a room.
Bytes RoomInvitation(const std::string& inviter, int16_t room);
// Type 51 sub 2: a question with its phase; sub 0: a phase alone.
Bytes QuizQuestion(int16_t phase, const std::string& question, const std::array<std::string, 5>& answers,
                   uint8_t kind = 0, uint8_t blank = 0);
Bytes QuizPhase(int16_t phase);
// Type 106 verdict 2 (a user answered right, in a quiz room) and 3 (wrong).
Bytes QuizRoomRight(int16_t user);
Bytes QuizRoomWrong();
// Type 12 sub 1 (in-use flag, count, guild ids) and sub 2 (playing flag).
Bytes RoomEntryCounts(int16_t room, uint8_t inUse, uint8_t count, int32_t guild1 = 0, int32_t guild2 = 0);
Bytes RoomEntryPlaying(int16_t room, uint8_t playing);
// Type 13: the host's seat.
Bytes HostChange(uint8_t seat);
// Type 14: a user left; the experience total and the value follow only for
// the local user of the client that hears it (given here or not).
struct RoomLeft {
    int16_t user = 0, room = 0;
    uint8_t inUse = 1, count = 0;
    int32_t guild1 = 0, guild2 = 0;
    std::optional<std::pair<uint64_t, uint32_t>> localTail;
};
Bytes RoomLeave(const RoomLeft& r);
// Type 15 sub 1: the match starts; sub 2: one item of a user's inventory.
Bytes MatchStart();
Bytes MatchItem(int16_t user, uint8_t page, uint8_t slot, const ItemRecord& item);
// Type 16: a seat's ready flag.
Bytes ReadyFlag(int16_t seat, uint8_t flag);
// Type 17: loading starts.
Bytes MatchLoading(uint8_t map, int16_t firstA, int16_t firstB, int16_t bossA = -1, int16_t bossB = -1);
// Type 19: team mode and letter.
Bytes TeamMode(uint8_t mode, uint8_t letter);
// Type 20 sub 0 (done), sub 1 (a seat's letter), sub 2 (a user moves seat).
Bytes SeatChangeDone();
Bytes SeatTeam(int16_t seat, uint8_t letter);
Bytes SeatMove(int16_t user, int16_t from, int16_t to, uint8_t letter, uint8_t character, uint8_t second);
// Type 23: the member table, -1 empty.
Bytes MemberList(const std::array<int16_t, kSeats>& users);
// Type 24: the room's variant.
Bytes RoomVariant(uint8_t variant);
// Type 28 sub 1: a room's kind; sub 2: both characters of every seat, which
// only a client in that room reads (none given: the room number alone).
Bytes RoomKindChange(int16_t room, uint8_t kind, uint8_t itemUse);
Bytes RoomCharacters(int16_t room,
                     const std::optional<std::array<std::pair<uint8_t, uint8_t>, kSeats>>& characters);
// Type 29: a user was kicked.
Bytes RoomKick(int16_t user, int16_t room, uint8_t count, int32_t guild1 = 0, int32_t guild2 = 0);
// Type 27 sub 1: a goal for the side; sub 2: a gatekeeper knocked down, with
// the enemy slot and both teams' scores.
Bytes BallScore(int16_t user, uint8_t side);
Bytes BallScoreKnockDown(int16_t user, uint8_t side, int16_t enemySlot, int16_t scoreA, int16_t scoreB);
// Type 48: the result flag (1 win).
Bytes MatchResultFlag(uint8_t result);
// Type 88: the tag switch, the request's fields echoed.
Bytes TagSwitch(uint16_t leavingSlot, uint16_t enteringSlot, uint8_t sideFlag, uint16_t x);
// Type 100: a fighter is knocked out.
Bytes FighterKo(int16_t user);
// Type 5: a member finished its UDP set-up and loading.
Bytes UdpSetting(uint8_t ready, int16_t user);
// Type 31 sub 3: a user's attack powers: punch, kick, defence, skills 1..5, special.
using AttackPowerSet = std::array<uint32_t, 9>;
Bytes AttackPowers(int16_t user, const AttackPowerSet& powers);
// Type 101: 20 entries in seat order; an entry is its seat byte alone, or the
// seat byte, the user and its LAN then its public socket address.
struct PeerEntry {
    uint8_t seat = 0;
    std::optional<int16_t> user;
    SockAddrV4 lan, publicAddress;
};
Bytes PeerAddresses(const std::array<PeerEntry, kSeats>& entries);

// --- requests
struct RoomCreateRequest {
    uint8_t playerLimit = 0, kind = 0, modeOption = 0;
    std::string title, password;
    uint8_t gradeFlag = 0;
};
// Request 2 as received; nothing when it is not one or is cut short.
std::optional<RoomCreateRequest> ReadRoomCreate(const Bytes& request);
Bytes RoomCreateRequestBytes(const RoomCreateRequest& r);
Bytes RoomJoinRequest(uint16_t room, uint8_t flag);
Bytes ReadyRequest(uint16_t seat, uint8_t flag);
Bytes StartRequest(const std::array<uint8_t, kSeats>& teams, uint8_t difficulty, uint8_t second);
Bytes SeatWinClaim(uint16_t seat);
Bytes TeamWinClaim(uint8_t letter);
Bytes BallScoreRequest(uint16_t lastSender, uint8_t side);
Bytes TagRequest(uint16_t ownSlot, uint16_t nextSlot, uint8_t sideFlag, uint16_t x);

// --- the room flow
// A client as a room knows it.
struct RoomMember {
    int16_t user = 0;
    uint8_t level = 1, character = 0;
    SockAddrV4 lan, publicAddress;
    uint64_t experience = 0;  // the totals a member's own leave message carries
    uint32_t losses = 0;
    uint64_t serial = 0;  // what a knock-out report (request 22 sub 1) names the killer by
    uint32_t guild = 0;   // the side a guild-against-guild room shows
    // the stat totals every member hears when a match loads (31 sub 3); none: not told
    std::optional<AttackPowerSet> powers;
};

// A user of the place as a room knows it.
RoomMember RoomMemberOf(const UserRecord& user);

struct RoomFlowConfig {
    int16_t room = 0;      // the number a new room gets
    RoomValues values;     // what a room starts from; request 2's kind sets its kind, category, variant and extra value
    std::optional<uint8_t> map;  // type 17's battle map; none: the room's variant
    int connections = 2;   // connections 1..n hear the list entry of a new room
    bool madeByServer = false;  // the room is there before anyone joins: the first to join hosts it
    // who connection n is, asked when it creates or joins
    std::function<RoomMember(int connection)> memberOf;
    // sends messages to another connection (GameServer::PushTo)
    std::function<void(int connection, std::vector<Bytes>)> pushTo;
    // the score that ends a ball game; none: the target the match shows
    // (5 goals of soccer, 10 points of volleyball)
    std::optional<int> ballTarget;
};

// One room at a time. Each step awaits one request of one connection and
// answers that member, the others through pushTo:
//   Create   2 -> 6 and the host's seat (9); 7 to every other connection
//   Join     3 -> 8 sub 1 and every seat (9) to every member (into a room
//            madeByServer the first to join hosts it)
//   Ready    5 -> 16 to every member
//   Start    6 -> 17, then each member's attack powers (31 sub 3), to every member
//   Loading  7 -> 101 to the member
//   Taken    87, 65: no answer
//   Settled  93 -> once every member sent it: 5 of each member, then 15 sub 1, to every member
//   WinClaim 16 -> 11 to every member
//   Goal     19 -> 27 sub 1 (the last sender, the side asked for) to every member
//   Tag      84 -> 88 to every member
// and the kinds' own rules (below).
// A member whose connection closed leaves (Leave): every other connection
// hears 14 (the list entry's count); when the host of a room a player made
// leaves outside a match, the room closes (14 with in-use 0) and each member
// left hears its own 14 too, which takes it back to the lobby; during a match,
// and in a room madeByServer, the next member hosts it (13 to the members).
// A room stands until it closes: another's creation is refused meanwhile.
// Members sit in join order in seats 0, 10, 1, 11, ..: team 'A' then 'B'.
class RoomFlow {
public:
    explicit RoomFlow(RoomFlowConfig config);
    GameStep Create(int connection);
    GameStep Join(int connection);
    GameStep Ready(int connection);
    GameStep Start(int connection);
    GameStep Loading(int connection);
    static GameStep Taken(uint8_t type);
    GameStep Settled(int connection);
    GameStep WinClaim(int connection);
    GameStep Goal(int connection);
    GameStep Tag(int connection);
    void Leave(int connection);

    // --- the kinds' own rules
    // The host's kind change (20) -> 28 sub 1 to every member, the ready
    // flags cleared; the others hear the entry anew (7).
    GameStep KindChange(int connection);
    // The host's map choice (17) -> 24 to every member.
    GameStep MapChange(int connection);
    // A member's fighter pick (10: its first or, in the two-character
    // rooms, its second) -> 18 to the other members.
    GameStep CharacterPick(int connection);
    // A member down long enough (8): in the one-at-a-time modes 100 to every
    // member; where a knock-out takes a fighter out of the round, 11 to
    // every member once a whole team is out.
    GameStep KnockedOut(int connection);
    // A member's death report (22 sub 1, the killer's serial) in a match ->
    // 26 with the killer's team to every member, which counts it.
    GameStep KnockOutReport(int connection);
    // The host's word that every member lies down (44) -> 11 by the scores.
    GameStep AllDown(int connection);
    // The room's kind, arena category, variant and extra value as they stand.
    RoomValues Values() const;

    // A host's and a guest's whole way: create or join, (ready,) start, then
    // 7, 87, 65 and 93.
    std::vector<GameStep> HostRoad(int connection);
    std::vector<GameStep> GuestRoad(int connection);
    // What the flow took and answered, one line each, in order.
    std::vector<std::string> Log() const;
    // The connections seated in the room, and their users.
    std::vector<std::pair<int, int16_t>> Members() const;
    // The team letter of a connection's seat; 0 outside the room.
    uint8_t TeamOf(int connection) const;

private:
    struct Seated {
        int connection;
        RoomMember member;
        uint8_t seat, team;
        uint8_t ready = 0;
        // the second fighter of the two-character rooms; -1 until picked: the first
        int16_t second = -1;
    };
    std::vector<Bytes> EverySeat() const;
    void ToOthers(int connection, const std::vector<Bytes>& messages) const;
    void Note(const std::string& line);
    const Seated* Find(int connection) const;
    // the kinds' own rules: the match's scores and who is out of its round
    void StartMatchState();
    void NoteGuildSides();
    std::pair<int16_t, int16_t> Bosses() const;
    std::vector<Bytes> CountGoal(uint8_t side);
    std::vector<Bytes> EndMatch(uint8_t winner, const std::string& why);
    RoomFlowConfig config_;
    mutable std::mutex mutex_;
    RoomValues room_;
    std::vector<Seated> seated_;
    std::vector<int> settled_;
    std::vector<std::string> log_;
    std::array<int, 2> score_{};  // teams 'A' and 'B'
    std::vector<int> out_;        // connections out of the match's round
    bool ended_ = false;          // the match's end was told
    bool playing_ = false;        // from the start (17) to the match's end
    uint8_t playedMap_ = 0;       // the battle map of the match (type 17's)
};

}  // namespace wire
