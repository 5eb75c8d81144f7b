/*
 * Writes and reads the room messages, and plays the server's side of one room with RoomFlow. Each
 * RoomFlow step waits for one request type, and its answer changes the shared room state, returns
 * the sender's replies and pushes the same news to the other members. The state is the seated
 * members in the order they came, the room's values and the match's scores, guarded by mutex_. The
 * first entry of seated_ is the host. A match runs from Start through Loading and Settled to an
 * end reached by a claim, a score or a knock-out.
 */
#include "servers/Rooms.h"

#include <algorithm>
#include <iterator>

namespace wire {
namespace {

constexpr uint8_t kUdpSetting = 5, kCreate = 6, kListEntry = 7, kJoin = 8, kSeat = 9, kMatchEnd = 11,
                  kEntryStatus = 12, kHost = 13, kLeave = 14, kStart = 15, kReady = 16, kLoading = 17,
                  kSecondCharacter = 10, kTeamMode = 19, kSeatChange = 20, kMembers = 23, kVariant = 24, kModeChange = 28, kKick = 29,
                  kBallScore = 27, kResultFlag = 48, kInvitation = 25, kQuizPhase = 51,
                  kRewardPick = 58, kMemberGains = 78, kQuizVerdict = 106, kTagSwitch = 88, kFighterKo = 100, kPeerAddresses = 101,
                  kUserStats = 31, kPowersSub = 3;
constexpr uint8_t kCreateRequest = 2, kJoinRequest = 3, kReadyRequest = 5, kStartRequest = 6,
                  kLoadingStarted = 7, kWinClaim = 16, kGoalRequest = 19, kLoadingDone = 65, kTagRequest = 84,
                  kPeerSetupDone = 87, kSettled = 93;

// The lobby's grades; a free room (grade flag 1) takes every level.
std::pair<uint16_t, uint16_t> LevelBand(uint8_t gradeFlag, uint8_t level) {
    if (gradeFlag == 1) return {0, 65};
    // The band is the one the host's own level falls in: level 10 opens 1 to 10, level 11 opens 11
    // to 20, and everything above 30 shares the last band.
    if (level <= 10) return {1, 10};
    if (level <= 20) return {11, 20};
    if (level <= 30) return {21, 30};
    return {31, 65};
}

}  // namespace

Bytes RoomCreateResult(const RoomCreated& r) {
    Writer w;
    w.U8(kCreate).U8(r.result);
    // A refusal ends after the result byte; the room's fields follow result 1 alone.
    if (r.result != 1) return w;
    w.I16(r.creator).I16(r.room).U8(r.kind).U8(r.itemUse).Str16(r.title).Str16(r.password);
    w.I32(r.guild1).I32(r.guild2).U8(r.gradeFlag).U16(r.minLevel).U16(r.maxLevel).U8(0);
    return w;
}

Bytes RoomCreateRefused() { return Writer().U8(kCreate).U8(0); }

Bytes RoomListed(int16_t room, const RoomValues& v) {
    Writer w;
    w.U8(kListEntry).I16(room).Str16(v.title).Str16(v.password).U8(v.playerCount).U8(v.playerLimit).U8(v.playing);
    w.U8(v.category).U8(v.extra).U8(v.itemUse).U8(v.teamMode).U8(v.variant).I32(v.guild1).I32(v.guild2);
    w.U16(v.minLevel).U16(v.maxLevel);
    return w;
}

Bytes JoinRefused() { return Writer().U8(kJoin).U8(0); }

Bytes JoinRefusedForLevel() { return Writer().U8(kJoin).U8(2); }

Bytes UserJoined(int16_t user, int16_t room, const RoomValues& v) {
    Writer w;
    w.U8(kJoin).U8(1).I16(user).I16(room).U8(v.playerCount).U8(v.kind).U8(v.variant).U8(v.extra).U8(v.teamMode);
    w.I32(v.guild1).I32(v.guild2).U8(v.itemUse);
    return w;
}

Bytes SeatOpenFlags(const std::array<uint8_t, kSeats>& open) {
    Writer w;
    w.U8(kJoin).U8(3);
    for (uint8_t o : open) w.U8(o);
    return w;
}

// The short form leaves out the player count, the guilds and the item use that sub 1 carries.
Bytes UserJoinedShort(int16_t user, int16_t room, const RoomValues& v) {
    return Writer().U8(kJoin).U8(4).I16(user).I16(room).U8(v.kind).U8(v.variant).U8(v.extra).U8(v.teamMode);
}

Bytes ExtraMember(uint8_t extraSlot, int16_t user) {
    Writer w;
    w.U8(kJoin).U8(5).U8(extraSlot);
    // Slots above 2 are sent without a user, so the message is two bytes shorter for them.
    if (extraSlot <= 2) w.I16(user);
    return w;
}

Bytes SeatMessage(const SeatInfo& s) {
    return Writer().U8(kSeat).I8(s.seat).U8(s.host).I16(s.player).U8(s.ready).U8(s.team).U8(s.character).U8(s.level);
}

Bytes MatchEnd(uint8_t winner) { return Writer().U8(kMatchEnd).U8(winner); }

Bytes MemberGains(const Gains& g) {
    return Writer()
        .U8(kMemberGains)
        .I16(g.user)
        .I16(g.exp)
        .I16(g.expBonus)
        .I16(g.money)
        .I16(g.moneyBonus)
        .U64(g.expTotal)
        .U64(g.moneyTotal)
        .U32(g.wins)
        .U32(g.losses);
}

Bytes RewardMoney(uint64_t total, int16_t amount) { return Writer().U8(kRewardPick).U8(0).U64(total).I16(amount); }

Bytes RoomInvitation(const std::string& inviter, int16_t room) {
    return Writer().U8(kInvitation).Str16(inviter).I16(room);
}

Bytes QuizQuestion(int16_t phase, const std::string& question, const std::array<std::string, 5>& answers,
                   uint8_t kind, uint8_t blank) {
    Writer w;
    w.U8(kQuizPhase).U8(2).I16(phase).Str16(question);
    for (const std::string& a : answers) w.Str16(a);
    return w.U8(kind).U8(blank);
}

Bytes QuizPhase(int16_t phase) { return Writer().U8(kQuizPhase).U8(0).I16(phase); }

// The same category and variant that ApplyRoomKind gives for kind 17, but with extra set to 0, a
// value that table leaves untouched for this kind.
RoomValues QuizRoomValues() {
    RoomValues v;
    v.kind = 17;
    v.category = 9;
    v.variant = 0;
    v.extra = 0;
    v.title = "QUIZ";
    v.playerCount = 0;
    return v;
}

// Looks the kind up by its position in the table and sets the values that follow from it. Kind 7
// gives category 5, variant 1 and extra 4; kind 5 gives category 2 and variant 3 and keeps the
// extra the room had. The title, the password and the levels are not touched.
void ApplyRoomKind(RoomValues& v, uint8_t kind) {
    constexpr int kKeep = -1;
    struct KindRow {
        int category, variant, extra;
    };
    // A row's position is the kind's number, so a row put in between would renumber those after
    // it. The columns are int so that -1 can stand beside the byte values.
    static constexpr KindRow kKinds[] = {
        {8, 0, 0},     {8, 0, 1},     {3, 0, 4},     {3, 1, 5},     {2, 2, kKeep}, {2, 3, kKeep}, {2, 4, kKeep},
        {5, 1, 4},     {4, 1, 5},     {4, 0, 4},     {6, 5, kKeep}, {6, 0, kKeep}, {6, 1, kKeep}, {6, 2, kKeep},
        {6, 1, kKeep}, {6, 3, kKeep}, {8, 0, 4},     {9, 0, kKeep}, {1, 0, 4},     {9, 1, kKeep}, {9, 2, kKeep},
        {10, 0, 4},
    };
    v.kind = kind;
    // A kind past the table is still stored in the room, with the category, variant and extra left
    // as they were.
    if (kind >= std::size(kKinds)) return;
    const KindRow& row = kKinds[kind];
    v.category = static_cast<uint8_t>(row.category);
    v.variant = static_cast<uint8_t>(row.variant);
    if (row.extra != kKeep) v.extra = static_cast<uint8_t>(row.extra);
}

Bytes QuizRoomRight(int16_t user) { return Writer().U8(kQuizVerdict).U8(2).I16(user); }
Bytes QuizRoomWrong() { return Writer().U8(kQuizVerdict).U8(3); }

Bytes RoomEntryCounts(int16_t room, uint8_t inUse, uint8_t count, int32_t guild1, int32_t guild2) {
    return Writer().U8(kEntryStatus).U8(1).I16(room).U8(inUse).U8(count).I32(guild1).I32(guild2);
}

Bytes RoomEntryPlaying(int16_t room, uint8_t playing) {
    return Writer().U8(kEntryStatus).U8(2).I16(room).U8(playing);
}

Bytes HostChange(uint8_t seat) { return Writer().U8(kHost).U8(seat); }

Bytes RoomLeave(const RoomLeft& r) {
    Writer w;
    w.U8(kLeave).I16(r.user).I16(r.room).U8(r.inUse).U8(r.count).I32(r.guild1).I32(r.guild2);
    // The totals are appended when the caller sets them, which Leave does for the copy that goes
    // to the member put out itself.
    if (r.localTail) w.U64(r.localTail->first).U32(r.localTail->second);
    return w;
}

Bytes MatchStart() { return Writer().U8(kStart).U8(1); }

Bytes MatchItem(int16_t user, uint8_t page, uint8_t slot, const ItemRecord& item) {
    Writer w;
    w.U8(kStart).U8(2).I16(user).U8(page).U8(slot);
    PutItem(w, item);
    return w;
}

Bytes ReadyFlag(int16_t seat, uint8_t flag) { return Writer().U8(kReady).I16(seat).U8(flag); }

Bytes MatchLoading(uint8_t map, int16_t firstA, int16_t firstB, int16_t bossA, int16_t bossB) {
    return Writer().U8(kLoading).U8(map).I16(firstA).I16(firstB).I16(bossA).I16(bossB);
}

Bytes TeamMode(uint8_t mode, uint8_t letter) { return Writer().U8(kTeamMode).U8(mode).U8(letter); }

Bytes SeatChangeDone() { return Writer().U8(kSeatChange).U8(0); }

Bytes SeatTeam(int16_t seat, uint8_t letter) { return Writer().U8(kSeatChange).U8(1).I16(seat).U8(letter); }

Bytes SeatMove(int16_t user, int16_t from, int16_t to, uint8_t letter, uint8_t character, uint8_t second) {
    return Writer().U8(kSeatChange).U8(2).I16(user).I16(from).I16(to).U8(letter).U8(character).U8(second);
}

Bytes MemberList(const std::array<int16_t, kSeats>& users) {
    Writer w;
    w.U8(kMembers);
    for (int16_t u : users) w.I16(u);
    return w;
}

Bytes RoomVariant(uint8_t variant) { return Writer().U8(kVariant).U8(variant); }

Bytes RoomKindChange(int16_t room, uint8_t kind, uint8_t itemUse) {
    return Writer().U8(kModeChange).U8(1).I16(room).U8(kind).U8(itemUse);
}

Bytes RoomCharacters(int16_t room,
                     const std::optional<std::array<std::pair<uint8_t, uint8_t>, kSeats>>& characters) {
    Writer w;
    w.U8(kModeChange).U8(2).I16(room);
    // Without characters the message ends after the room number; with them it carries two bytes a
    // seat.
    if (characters)
        for (const auto& [first, second] : *characters) w.U8(first).U8(second);
    return w;
}

Bytes RoomKick(int16_t user, int16_t room, uint8_t count, int32_t guild1, int32_t guild2) {
    return Writer().U8(kKick).I16(user).I16(room).U8(count).I32(guild1).I32(guild2);
}

Bytes BallScore(int16_t user, uint8_t side) { return Writer().U8(kBallScore).U8(1).I16(user).U8(side); }

Bytes BallScoreKnockDown(int16_t user, uint8_t side, int16_t enemySlot, int16_t scoreA, int16_t scoreB) {
    return Writer().U8(kBallScore).U8(2).I16(user).U8(side).I16(enemySlot).I16(scoreA).I16(scoreB);
}

Bytes MatchResultFlag(uint8_t result) { return Writer().U8(kResultFlag).U8(result); }

Bytes TagSwitch(uint16_t leavingSlot, uint16_t enteringSlot, uint8_t sideFlag, uint16_t x) {
    return Writer().U8(kTagSwitch).U16(leavingSlot).U16(enteringSlot).U8(sideFlag).U16(x);
}

Bytes FighterKo(int16_t user) { return Writer().U8(kFighterKo).I16(user); }

Bytes UdpSetting(uint8_t ready, int16_t user) { return Writer().U8(kUdpSetting).U8(ready).I16(user); }

Bytes AttackPowers(int16_t user, const AttackPowerSet& powers) {
    Writer w;
    w.U8(kUserStats).U8(kPowersSub).I16(user);
    for (uint32_t p : powers) w.U32(p);
    return w;
}

Bytes PeerAddresses(const std::array<PeerEntry, kSeats>& entries) {
    Writer w;
    w.U8(kPeerAddresses);
    for (const PeerEntry& e : entries) {
        w.U8(e.seat);
        // An empty seat is its number alone, so entries differ in length and a reader has to go
        // through them in order.
        if (!e.user) continue;
        w.I16(*e.user).SockAddr(e.lan.ip, e.lan.port).SockAddr(e.publicAddress.ip, e.publicAddress.port);
    }
    return w;
}

std::optional<RoomCreateRequest> ReadRoomCreate(const Bytes& request) {
    Reader in(request);
    if (in.U8() != kCreateRequest) return std::nullopt;
    RoomCreateRequest r;
    r.playerLimit = in.U8();
    r.kind = in.U8();
    r.modeOption = in.U8();
    r.title = in.Str16();
    r.password = in.Str16();
    r.gradeFlag = in.U8();
    // One check after the last field covers a request cut short anywhere before it, so no
    // half-read request gets out.
    if (in.failed()) return std::nullopt;
    return r;
}

// The client's side of ReadRoomCreate: the fields must stay in the same order in both.
Bytes RoomCreateRequestBytes(const RoomCreateRequest& r) {
    return Writer()
        .U8(kCreateRequest)
        .U8(r.playerLimit)
        .U8(r.kind)
        .U8(r.modeOption)
        .Str16(r.title)
        .Str16(r.password)
        .U8(r.gradeFlag);
}

Bytes RoomJoinRequest(uint16_t room, uint8_t flag) { return Writer().U8(kJoinRequest).U16(room).U8(flag); }

Bytes ReadyRequest(uint16_t seat, uint8_t flag) { return Writer().U8(kReadyRequest).U16(seat).U8(flag); }

Bytes StartRequest(const std::array<uint8_t, kSeats>& teams, uint8_t difficulty, uint8_t second) {
    Writer w;
    w.U8(kStartRequest);
    for (uint8_t t : teams) w.U8(t);
    return w.U8(difficulty).U8(second);
}

// Names the winner by a seat, and WinClaim takes the team sitting there; the other form below
// names the team's letter itself.
Bytes SeatWinClaim(uint16_t seat) { return Writer().U8(kWinClaim).U8(1).U16(seat); }

Bytes TeamWinClaim(uint8_t letter) { return Writer().U8(kWinClaim).U8(2).U8(letter); }

Bytes BallScoreRequest(uint16_t lastSender, uint8_t side) { return Writer().U8(kGoalRequest).U16(lastSender).U8(side); }

Bytes TagRequest(uint16_t ownSlot, uint16_t nextSlot, uint8_t sideFlag, uint16_t x) {
    return Writer().U8(kTagRequest).U16(ownSlot).U16(nextSlot).U8(sideFlag).U16(x);
}

// --- the room flow

RoomFlow::RoomFlow(RoomFlowConfig config) : config_(std::move(config)), room_(config_.values) {}

// Takes no lock, as the callers already hold mutex_.
void RoomFlow::Note(const std::string& line) { log_.push_back(line); }

// The order is that of seated_, so the host comes first. The result is a copy and may be out of
// date once the lock is released.
std::vector<std::pair<int, int16_t>> RoomFlow::Members() const {
    std::lock_guard lock(mutex_);
    std::vector<std::pair<int, int16_t>> out;
    for (const Seated& s : seated_) out.emplace_back(s.connection, s.member.user);
    return out;
}

uint8_t RoomFlow::TeamOf(int connection) const {
    std::lock_guard lock(mutex_);
    const Seated* s = Find(connection);
    return s ? s->team : 0;
}

std::vector<std::string> RoomFlow::Log() const {
    std::lock_guard lock(mutex_);
    return log_;
}

// Takes no lock, as its callers hold mutex_. The pointer leads into seated_ and is void once a
// member is added or removed.
const RoomFlow::Seated* RoomFlow::Find(int connection) const {
    for (const Seated& s : seated_)
        if (s.connection == connection) return &s;
    return nullptr;
}

// Two messages for each member: the seat, then its second character. The host byte is the seat of
// the first entry of seated_, the same in every message. The callers hold mutex_.
std::vector<Bytes> RoomFlow::EverySeat() const {
    std::vector<Bytes> m;
    const uint8_t host = seated_.empty() ? 0 : seated_.front().seat;
    for (const Seated& s : seated_) {
        m.push_back(SeatMessage({static_cast<int8_t>(s.seat), host, s.member.user, s.ready, s.team,
                                 s.member.character, s.member.level}));
        // a seat's second fighter comes in a message of its own
        const uint8_t second = s.second >= 0 ? static_cast<uint8_t>(s.second) : s.member.character;
        m.push_back(Writer().U8(kSecondCharacter).I8(static_cast<int8_t>(s.seat)).U8(second));
    }
    return m;
}

// Runs with mutex_ held by the caller, so the members hear the news of one step before another
// step changes the room. Without a pushTo callback the others are told nothing, while the sender
// still gets its replies.
void RoomFlow::ToOthers(int connection, const std::vector<Bytes>& messages) const {
    if (!config_.pushTo) return;
    for (const Seated& s : seated_)
        if (s.connection != connection) config_.pushTo(s.connection, messages);
}

RoomMember RoomMemberOf(const UserRecord& user) {
    RoomMember m;
    m.user = user.index;
    m.level = user.level;
    m.character = user.character;
    m.lan = user.lan;
    m.publicAddress = user.publicAddress;
    m.experience = user.experience;
    // The record keeps this count under another name; Leave sends it beside the experience to a
    // member put out of a closing room.
    m.losses = user.value15;
    m.guild = user.guild;
    return m;
}

// Makes the step that opens the room. The answer is a lambda run later, when the request comes,
// and it holds this pointer, so the flow must outlive the steps it hands out. The other steps
// below are made the same way.
GameStep RoomFlow::Create(int connection) {
    GameStep step = GameStep::ExpectType(kCreateRequest);
    step.answer = [this, connection](const Bytes& request) -> std::vector<Bytes> {
        std::lock_guard lock(mutex_);
        const std::optional<RoomCreateRequest> asked = ReadRoomCreate(request);
        if (!asked || !config_.memberOf) {
            Note("2 unreadable: refused");
            return {RoomCreateRefused()};
        }
        // Only a member with another connection blocks the creation. The host itself may ask
        // again, and its room is then built anew.
        const bool standing = std::any_of(seated_.begin(), seated_.end(),
                                          [&](const Seated& s) { return s.connection != connection; });
        if (standing) {
            Note("2 while another's room stands: refused");
            return {RoomCreateRefused()};
        }
        const RoomMember host = config_.memberOf(connection);
        const auto [minLevel, maxLevel] = LevelBand(asked->gradeFlag, host.level);
        // Starts from the configured values, so nothing an earlier room changed is carried over.
        // The kind comes next, as the guild sides noted below depend on the category it sets.
        room_ = config_.values;
        ApplyRoomKind(room_, asked->kind);
        room_.title = asked->title;
        room_.password = asked->password;
        room_.minLevel = minLevel;
        room_.maxLevel = maxLevel;
        room_.playerCount = 1;
        // Replaces whoever was seated with the host alone, on seat 0 in team A. Being first in the
        // list is what makes it the host in the later steps.
        seated_ = {{connection, host, 0, kLetterA}};
        NoteGuildSides();
        settled_.clear();
        Note("2 from " + std::to_string(host.user) + ": kind " + std::to_string(asked->kind) + ", a title of " +
             std::to_string(asked->title.size()) + " bytes -> 6, 9");
        RoomCreated made;
        made.creator = host.user;
        made.room = config_.room;
        made.kind = room_.kind;
        made.itemUse = room_.itemUse;
        made.title = room_.title;
        made.password = room_.password;
        // The host is the single member and sits in team A, so just the first guild can be set at
        // this point.
        made.guild1 = room_.guild1;
        made.gradeFlag = asked->gradeFlag;
        made.minLevel = minLevel;
        made.maxLevel = maxLevel;
        // The other connections, numbered from 1, get the new list entry pushed; the creator
        // learns of its room from the replies instead.
        if (config_.pushTo)
            for (int other = 1; other <= config_.connections; ++other)
                if (other != connection) config_.pushTo(other, {RoomListed(config_.room, room_)});
        // The creation result goes first, then the seat messages of the room it names.
        std::vector<Bytes> replies{RoomCreateResult(made)};
        for (Bytes& m : EverySeat()) replies.push_back(std::move(m));
        return replies;
    };
    return step;
}

GameStep RoomFlow::Join(int connection) {
    GameStep step = GameStep::ExpectType(kJoinRequest);
    step.answer = [this, connection](const Bytes& request) -> std::vector<Bytes> {
        std::lock_guard lock(mutex_);
        Reader in(request);
        in.U8();
        const uint16_t room = in.U16();
        // Refused when no room stands and the server made none, when the number is another room's,
        // when members cannot be looked up or when the seats are full. The last test also makes
        // sure that the search below finds a free seat.
        if ((seated_.empty() && !config_.madeByServer) || room != static_cast<uint16_t>(config_.room) ||
            !config_.memberOf ||
            seated_.size() >= static_cast<size_t>(kSeats)) {
            Note("3 for room " + std::to_string(room) + ": refused");
            return {JoinRefused()};
        }
        const RoomMember guest = config_.memberOf(connection);
        // the first free seat of 0, 10, 1, 11, ..: a leaver's seat is taken again
        uint8_t seat = 0;
        // Even n give 0, 1, 2 and odd n give 10, 11, 12, so the teams fill in turn: n = 3 is 10 +
        // 1 = 11. With seats 0 and 10 taken, the next member gets seat 1.
        for (int n = 0; n < kSeats; ++n) {
            seat = static_cast<uint8_t>((n % 2 ? 10 : 0) + n / 2);
            if (std::none_of(seated_.begin(), seated_.end(), [&](const Seated& s) { return s.seat == seat; })) break;
        }
        // Added at the end, so the host stays first; in a room made by the server the first to
        // join becomes the host. Seats from 10 up belong to team B.
        seated_.push_back({connection, guest, seat, seat >= 10 ? kLetterB : kLetterA});
        NoteGuildSides();
        // Set before the messages are built, because the join message carries the count with the
        // new member in it.
        room_.playerCount = static_cast<uint8_t>(seated_.size());
        Note("3 from " + std::to_string(guest.user) + " -> 8 sub 1, 9 x " + std::to_string(seated_.size()));
        // The newcomer and the members already there get the same list, the join first and then
        // all seats, so both sides end with the same picture of the room.
        std::vector<Bytes> m{UserJoined(guest.user, config_.room, room_)};
        for (Bytes& s : EverySeat()) m.push_back(std::move(s));
        ToOthers(connection, m);
        return m;
    };
    return step;
}

GameStep RoomFlow::Ready(int connection) {
    GameStep step = GameStep::ExpectType(kReadyRequest);
    step.answer = [this, connection](const Bytes& request) -> std::vector<Bytes> {
        std::lock_guard lock(mutex_);
        Reader in(request);
        in.U8();
        const uint16_t seat = in.U16();
        const uint8_t flag = in.U8();
        // Find returns a const pointer for the const methods; the list itself is not const, so the
        // member may be changed through it.
        Seated* s = const_cast<Seated*>(Find(connection));
        // A member may set the flag of its own seat and no other; a wrong seat is noted in the log
        // and gets no reply.
        if (!s || s->seat != seat) {
            Note("5 for seat " + std::to_string(seat) + ": not the sender's");
            return {};
        }
        s->ready = flag;
        Note("5 seat " + std::to_string(seat) + " flag " + std::to_string(flag) + " -> 16");
        const std::vector<Bytes> m{ReadyFlag(static_cast<int16_t>(seat), flag)};
        ToOthers(connection, m);
        return m;
    };
    return step;
}

GameStep RoomFlow::Start(int connection) {
    GameStep step = GameStep::ExpectType(kStartRequest);
    step.answer = [this, connection](const Bytes&) -> std::vector<Bytes> {
        std::lock_guard lock(mutex_);
        // The host alone may start the match, which keeps the scores from being reset by another
        // member's request.
        if (seated_.empty() || seated_.front().connection != connection) {
            Note("6 from a member that is not the host");
            return {};
        }
        // Takes each team's first seat in the order of joining: members on seats 10, 1 and 11 give
        // 1 for team A and 10 for team B. A team with no member stays -1.
        int16_t first[2] = {-1, -1};
        for (const Seated& s : seated_) {
            int16_t& f = first[s.team == kLetterB ? 1 : 0];
            if (f < 0) f = s.seat;
        }
        Note("6 -> 17");
        // The scores, the list of those out and the end mark belong to one match and are cleared
        // before the loading message goes out.
        StartMatchState();
        playing_ = true;
        // Kept apart from the room's variant, because KnockedOut needs the map this match was
        // started on, which a configured map may override.
        playedMap_ = config_.map.value_or(room_.variant);
        const auto [bossA, bossB] = Bosses();
        std::vector<Bytes> m{MatchLoading(config_.map.value_or(room_.variant), first[0], first[1], bossA, bossB)};
        // the members' stat totals, which the loading screen takes in
        for (const Seated& s : seated_) {
            // The member is looked up again, since its totals may have changed after it was
            // seated; without the callback the copy from the seating is used.
            const RoomMember now = config_.memberOf ? config_.memberOf(s.connection) : s.member;
            if (now.powers) m.push_back(AttackPowers(s.member.user, *now.powers));
        }
        ToOthers(connection, m);
        return m;
    };
    return step;
}

GameStep RoomFlow::Loading(int connection) {
    GameStep step = GameStep::ExpectType(kLoadingStarted);
    step.answer = [this, connection](const Bytes&) -> std::vector<Bytes> {
        std::lock_guard lock(mutex_);
        std::array<PeerEntry, kSeats> entries;
        // Numbers the seats first, so those without a member still go out with their own number
        // and no address.
        for (int seat = 0; seat < kSeats; ++seat) entries[seat].seat = static_cast<uint8_t>(seat);
        for (const Seated& s : seated_) {
            // the addresses as they are now: a client registers its own when it comes in
            const RoomMember now = config_.memberOf ? config_.memberOf(s.connection) : s.member;
            // The entry is found by seat and not by order of joining, so the list stays in seat
            // order whoever came first.
            PeerEntry& e = entries[s.seat];
            e.user = s.member.user;
            e.lan = now.lan;
            e.publicAddress = now.publicAddress;
        }
        const Seated* me = Find(connection);
        Note("7 from " + std::to_string(me ? me->member.user : -1) + " -> 101");
        // Goes to the sender alone, as each member asks with its own request.
        return {PeerAddresses(entries)};
    };
    return step;
}

// Waits for the type and sets no answer of its own, for requests that have to arrive in order but
// change nothing in the room.
GameStep RoomFlow::Taken(uint8_t type) { return GameStep::ExpectType(type); }

GameStep RoomFlow::Settled(int connection) {
    GameStep step = GameStep::ExpectType(kSettled);
    step.answer = [this, connection](const Bytes&) -> std::vector<Bytes> {
        std::lock_guard lock(mutex_);
        // Added without a test for duplicates: the loop below asks just whether a connection is in
        // the list, so a repeated request does no harm to the count.
        settled_.push_back(connection);
        for (const Seated& s : seated_) {
            bool in = false;
            for (int c : settled_) in = in || c == s.connection;
            // One seated member missing from the list is enough to wait. With connections 1 and 2
            // seated, the request of 1 gets no reply, and that of 2 releases the match for both.
            if (!in) {
                Note("93 from connection " + std::to_string(connection) + ": waiting for the others");
                return {};
            }
        }
        Note("93 from every member -> 5 x " + std::to_string(seated_.size()) + ", 15 sub 1");
        std::vector<Bytes> m;
        // The setting of every member goes before the start message, in one batch, and the member
        // whose request came last gets it as its reply.
        for (const Seated& s : seated_) m.push_back(UdpSetting(1, s.member.user));
        m.push_back(MatchStart());
        ToOthers(connection, m);
        return m;
    };
    return step;
}

GameStep RoomFlow::WinClaim(int connection) {
    GameStep step = GameStep::ExpectType(kWinClaim);
    step.answer = [this, connection](const Bytes& request) -> std::vector<Bytes> {
        std::lock_guard lock(mutex_);
        Reader in(request);
        in.U8();
        const uint8_t sub = in.U8();
        uint8_t winner = 0;
        // Sub 1 names a seat and the winner is the team of whoever sits there; sub 2 names the
        // letter directly. An empty seat or another sub leaves the winner 0.
        if (sub == 1) {
            const uint16_t seat = in.U16();
            for (const Seated& s : seated_)
                if (s.seat == seat) winner = s.team;
        } else if (sub == 2) {
            winner = in.U8();
        }
        // Catches both an unset winner and a letter that is neither team, so no end message goes
        // out with a false team.
        if (winner != kLetterA && winner != kLetterB) {
            Note("16 naming no team");
            return {};
        }
        Note(std::string("16 -> 11 ") + static_cast<char>(winner));
        // Marks the match as over, so that a target score or a team going out afterwards makes
        // EndMatch return nothing.
        ended_ = true;
        playing_ = false;
        const std::vector<Bytes> m{MatchEnd(winner)};
        ToOthers(connection, m);
        return m;
    };
    return step;
}

GameStep RoomFlow::Goal(int connection) {
    GameStep step = GameStep::ExpectType(kGoalRequest);
    step.answer = [this, connection](const Bytes& request) -> std::vector<Bytes> {
        std::lock_guard lock(mutex_);
        Reader in(request);
        in.U8();
        const uint16_t lastSender = in.U16();
        const uint8_t side = in.U8();
        if (in.failed()) {
            Note("19 cut short");
            return {};
        }
        // Printed as a signed number, so a sender field of 65535 reads -1 in the log.
        Note("19 from connection " + std::to_string(connection) + ": last sender " +
             std::to_string(static_cast<int16_t>(lastSender)) + ", side " + std::to_string(side) + " -> 27 sub 1");
        // The goal goes first and the end of the match, if this goal decides it, after it in the
        // same batch.
        std::vector<Bytes> m{BallScore(static_cast<int16_t>(lastSender), side)};
        for (Bytes& end : CountGoal(side)) m.push_back(std::move(end));
        ToOthers(connection, m);
        return m;
    };
    return step;
}

GameStep RoomFlow::Tag(int connection) {
    GameStep step = GameStep::ExpectType(kTagRequest);
    step.answer = [this, connection](const Bytes& request) -> std::vector<Bytes> {
        std::lock_guard lock(mutex_);
        Reader in(request);
        in.U8();
        const uint16_t own = in.U16(), next = in.U16();
        const uint8_t side = in.U8();
        const uint16_t x = in.U16();
        if (in.failed()) {
            Note("84 cut short");
            return {};
        }
        Note("84 from connection " + std::to_string(connection) + ": " + std::to_string(own) + " -> " +
             std::to_string(next) + ", side flag " + std::to_string(side) + " -> 88");
        // The slots, the side flag and the position are passed on as sent; the sender gets the
        // same message as the others.
        const std::vector<Bytes> m{TagSwitch(own, next, side, x)};
        ToOthers(connection, m);
        return m;
    };
    return step;
}

// Takes a connection out of the room and tells the others. A connection that is not seated changes
// nothing, so a second call for the same one is harmless. The state is brought up to date first
// and the messages are built from it, because they carry the counts after the leave.
void RoomFlow::Leave(int connection) {
    std::lock_guard lock(mutex_);
    const auto it = std::find_if(seated_.begin(), seated_.end(), [&](const Seated& s) { return s.connection == connection; });
    if (it == seated_.end()) return;
    const bool wasHost = it == seated_.begin();
    // Copied before the erase, which ends the iterator; the copy is needed for the log and the
    // leave message.
    const Seated leaver = *it;
    seated_.erase(it);
    // Its earlier report must not stand for it if the same connection joins again.
    std::erase(settled_, connection);
    // a match goes on without its host: the next member hosts the room, and
    // the side left alone claims the match as the count of one tells it
    const bool closes = wasHost && !config_.madeByServer && !playing_;
    std::vector<Seated> putOut;
    // The swap empties the room and keeps the members for the messages below, so the count they
    // carry is 0.
    if (closes) putOut.swap(seated_);
    room_.playerCount = static_cast<uint8_t>(seated_.size());
    const uint8_t inUse = closes ? 0 : 1;
    auto left = [&](const Seated& s) {
        RoomLeft r;
        r.user = s.member.user;
        r.room = config_.room;
        r.inUse = inUse;
        r.count = room_.playerCount;
        return r;
    };
    Note("connection " + std::to_string(connection) + " (" + std::to_string(leaver.member.user) + ") left -> 14" +
         (closes ? ", the room closes" : ""));
    // Without a callback nobody can be told, but the room has already been changed and the log
    // written.
    if (!config_.pushTo) return;
    // One batch for each connection, so a client gets its news in one push and in order.
    // Connections count from 1, hence the extra place at index 0.
    std::vector<std::vector<Bytes>> heard(static_cast<size_t>(config_.connections) + 1);
    for (int other = 1; other <= config_.connections; ++other)
        if (other != connection) heard[other].push_back(RoomLeave(left(leaver)));
    // each member put out hears its own leave with its totals, the others without
    for (const Seated& s : putOut) {
        // Suppose host 1 leaves before a match, with 2 seated and 3 outside. Connection 2 hears
        // the leave of 1 and then its own with its totals; 3 hears the same two leaves without
        // totals.
        const RoomMember now = config_.memberOf ? config_.memberOf(s.connection) : s.member;
        for (int other = 1; other <= config_.connections; ++other) {
            if (other == connection) continue;
            RoomLeft r = left(s);
            if (other == s.connection) r.localTail = std::make_pair(now.experience, now.losses);
            heard[other].push_back(RoomLeave(r));
        }
    }
    // The erase has already moved the next member to the front, so the host has passed on by
    // itself and is only announced here. A closing room has no seats left and skips this.
    if (wasHost && !seated_.empty()) {
        Note("the host's seat passes to " + std::to_string(seated_.front().seat) + " -> 13");
        for (const Seated& s : seated_)
            if (s.connection <= config_.connections) heard[s.connection].push_back(HostChange(seated_.front().seat));
    }
    for (int other = 1; other <= config_.connections; ++other)
        if (!heard[other].empty()) config_.pushTo(other, std::move(heard[other]));
}

// The order in which a host's client sends its requests, from creating the room to the start of
// the match. It meets the guest's road at the loading step, and the last step of both waits until
// everyone seated has reached it.
std::vector<GameStep> RoomFlow::HostRoad(int connection) {
    return {Create(connection), Start(connection), Loading(connection), Taken(kPeerSetupDone),
            Taken(kLoadingDone), Settled(connection)};
}

std::vector<GameStep> RoomFlow::GuestRoad(int connection) {
    return {Join(connection), Ready(connection), Loading(connection), Taken(kPeerSetupDone),
            Taken(kLoadingDone), Settled(connection)};
}

// --- the kinds' own rules

namespace {

constexpr uint8_t kDownLongEnough = 8, kPickRequest = 10, kMapRequest = 17, kKindRequest = 20,
                  kKnockOutRequest = 22, kAllDownRequest = 44;
constexpr uint8_t kCharacterChange = 18, kTeamGoal = 26;
constexpr uint8_t kKnockOutOfUser = 1;  // request 22's sub-message of a knock-out by a user
// Must equal the number of rows in the table of ApplyRoomKind, as KindChange uses it to refuse
// kinds that have no row.
constexpr int kKinds = 22;
// the highest map choice of each arena category
constexpr uint8_t kMapChoiceLimit[] = {12, 1, 4, 8, 9, 1, 2, 4, 1, 2, 4};
constexpr uint8_t kBallCategory = 2, kVolleyballVariant = 3, kSoccerTarget = 5, kVolleyballTarget = 10;
constexpr uint8_t kBossCategory = 6, kBossVariant = 5;
constexpr uint8_t kModesCategory = 6, kMissileMap = 3, kTypingMap = 4;
constexpr uint8_t kOneAtATime = 5;
// a match that names no winner: every member lost it (all down, even scores)
constexpr uint8_t kNoWinner = 0;

// Whatever is not the letter of team B counts as team A, so a letter from a request has to be
// checked before it gets here, as CountGoal does.
int TeamIndex(uint8_t letter) { return letter == kLetterB ? 1 : 0; }

}  // namespace

RoomValues RoomFlow::Values() const {
    std::lock_guard lock(mutex_);
    return room_;
}

void RoomFlow::StartMatchState() {
    score_ = {};
    out_.clear();
    ended_ = false;
}

// A guild-against-guild room shows the guild of each team's first member.
void RoomFlow::NoteGuildSides() {
    constexpr uint8_t kGuildCategory = 5;
    // Cleared first, so a guild whose members have left does not stay on the room.
    room_.guild1 = room_.guild2 = 0;
    if (room_.category != kGuildCategory) return;
    for (const Seated& s : seated_) {
        int32_t& side = s.team == kLetterB ? room_.guild2 : room_.guild1;
        // The first guild that is not 0 fills the side, in the order of joining, so a member
        // without a guild is passed over and the next one in the team decides.
        if (side == 0) side = static_cast<int32_t>(s.member.guild);
    }
}

// The boss mode's bosses: the first seat of each team.
std::pair<int16_t, int16_t> RoomFlow::Bosses() const {
    if (room_.category != kBossCategory || room_.variant != kBossVariant) return {-1, -1};
    int16_t boss[2] = {-1, -1};
    for (const Seated& s : seated_) {
        int16_t& b = boss[TeamIndex(s.team)];
        // Takes the lowest seat, whoever joined first: a team that came to seats 1 and then 0 has
        // its boss on 0. This differs from the first seats in Start, which follow the order of
        // joining.
        if (b < 0 || s.seat < b) b = s.seat;
    }
    return {boss[0], boss[1]};
}

// Once per match.
std::vector<Bytes> RoomFlow::EndMatch(uint8_t winner, const std::string& why) {
    // Several requests can end the same match, for instance a last goal and a team going out. The
    // first one gets the message and the later ones an empty list, which the callers can append
    // without a test.
    if (ended_) return {};
    ended_ = true;
    playing_ = false;
    // A winner of 0 has no letter to print, so the log says so in words.
    Note(why + " -> 11 " + (winner ? std::string(1, static_cast<char>(winner)) : std::string("naming no team")));
    return {MatchEnd(winner)};
}

// A goal counts for its side; the side that reaches the target wins.
std::vector<Bytes> RoomFlow::CountGoal(uint8_t side) {
    if (side != kLetterA && side != kLetterB) return {};
    // The configured target comes first; otherwise volleyball plays to 10 and the rest to 5.
    const int target = config_.ballTarget.value_or(
        room_.category == kBallCategory && room_.variant == kVolleyballVariant ? kVolleyballTarget : kSoccerTarget);
    // Counted before the comparison, so with a target of 5 the fifth goal ends the match: 4 < 5
    // goes on, 5 < 5 does not.
    if (++score_[TeamIndex(side)] < target) return {};
    return EndMatch(side, "the score reached " + std::to_string(target));
}

GameStep RoomFlow::KindChange(int connection) {
    GameStep step = GameStep::ExpectType(kKindRequest);
    step.answer = [this, connection](const Bytes& request) -> std::vector<Bytes> {
        std::lock_guard lock(mutex_);
        Reader in(request);
        in.U8();
        const uint8_t kind = in.U8(), itemUse = in.U8();
        // The kind is checked before it is applied, since ApplyRoomKind would store one it has no
        // row for.
        if (in.failed() || kind >= kKinds || seated_.empty() || seated_.front().connection != connection) {
            Note("20 not from the host or of no kind: refused");
            return {};
        }
        ApplyRoomKind(room_, kind);
        room_.itemUse = itemUse;
        // Members agreed to the old kind, so their ready flags fall back to 0 in the room's own
        // state.
        for (Seated& s : seated_) s.ready = 0;
        Note("20 kind " + std::to_string(kind) + " -> 28 sub 1");
        // The members hear of the change by this message, and the connections outside the room by
        // a new list entry.
        const std::vector<Bytes> m{RoomKindChange(config_.room, kind, itemUse)};
        ToOthers(connection, m);
        if (config_.pushTo)
            for (int other = 1; other <= config_.connections; ++other)
                if (!Find(other)) config_.pushTo(other, {RoomListed(config_.room, room_)});
        return m;
    };
    return step;
}

GameStep RoomFlow::MapChange(int connection) {
    GameStep step = GameStep::ExpectType(kMapRequest);
    step.answer = [this, connection](const Bytes& request) -> std::vector<Bytes> {
        std::lock_guard lock(mutex_);
        Reader in(request);
        in.U8();
        const uint8_t asked = in.U8();
        // The category is checked together with the sender because it is the index into the limits
        // two lines further down.
        if (in.failed() || seated_.empty() || seated_.front().connection != connection ||
            room_.category >= std::size(kMapChoiceLimit)) {
            Note("17 not from the host: refused");
            return {};
        }
        // A choice that is too high is lowered and not refused: in category 3, whose limit is 8, a
        // request for 12 sets map 8. The reply carries the lowered value, so the clients follow
        // the room.
        const uint8_t variant = std::min(asked, kMapChoiceLimit[room_.category]);
        room_.variant = variant;
        // the extra value follows the map in two kinds, as the clients derive it
        if (room_.kind == 8 && room_.category == 4) room_.extra = variant <= 2 ? 5 : 4;
        // Map 1 sets 5 and the others 4. KnockedOut reads this value: with 5 in a team category it
        // sends the knock-out message 100.
        if (room_.kind == 7) room_.extra = variant == 1 ? 5 : 4;
        Note("17 map " + std::to_string(variant) + " -> 24");
        const std::vector<Bytes> m{RoomVariant(variant)};
        ToOthers(connection, m);
        return m;
    };
    return step;
}

GameStep RoomFlow::CharacterPick(int connection) {
    GameStep step = GameStep::ExpectType(kPickRequest);
    step.answer = [this, connection](const Bytes& request) -> std::vector<Bytes> {
        std::lock_guard lock(mutex_);
        Reader in(request);
        in.U8();
        const uint16_t seat = in.U16();
        const uint8_t which = in.U8(), character = in.U8();
        Seated* me = const_cast<Seated*>(Find(connection));
        // The seat must be the sender's own and the choice 1 or 2, for the first or the second
        // fighter.
        if (in.failed() || !me || me->seat != seat || (which != 1 && which != 2)) {
            Note("10 not for the sender's seat");
            return {};
        }
        // Kept in the seat, so that EverySeat shows the pick to members who join later.
        if (which == 1) me->member.character = character;
        else me->second = character;
        Note("10 seat " + std::to_string(seat) + " character " + std::to_string(which) + " -> 18");
        // The others are told and the sender gets no reply.
        ToOthers(connection, {Writer().U8(kCharacterChange).I16(static_cast<int16_t>(seat)).U8(which).U8(character).U8(0)});
        return {};
    };
    return step;
}

GameStep RoomFlow::KnockedOut(int connection) {
    GameStep step = GameStep::ExpectType(kDownLongEnough);
    step.answer = [this, connection](const Bytes&) -> std::vector<Bytes> {
        std::lock_guard lock(mutex_);
        const Seated* me = Find(connection);
        if (!me) {
            Note("8 from no member");
            return {};
        }
        // What a knock-out means depends on the category. In the team categories 3, 4 and 5 it
        // puts the fighter out of the round, as it does in a few others; elsewhere the report
        // changes no list.
        const uint8_t c = room_.category;
        const bool teams = c == 3 || c == 4 || c == 5;
        // the missile and typing maps of the modes' category play to the last
        // one standing
        const bool lastStanding = c == kModesCategory && (playedMap_ == kMissileMap || playedMap_ == kTypingMap);
        // the ball games, the fixed maps and the knock-out count bring a fighter back
        const bool outOfRound = teams || lastStanding || c == 1 || c == 7 || c == 9 || c == 10;
        std::vector<Bytes> m;
        if (teams && room_.extra == kOneAtATime) m.push_back(FighterKo(me->member.user));
        // Listed once, however often the client reports it. The list is kept until the next match
        // starts.
        if (outOfRound && std::find(out_.begin(), out_.end(), connection) == out_.end()) out_.push_back(connection);
        Note("8 from " + std::to_string(me->member.user) + (m.empty() ? "" : " -> 100") +
             (outOfRound ? ", out of the round" : ""));
        // A team is beaten when each of its seated members is in the list. With connections 1 and
        // 3 in team A, the report of 1 changes nothing yet; that of 3 ends the match for team B.
        for (const uint8_t team : {kLetterA, kLetterB}) {
            // A team without members would pass the test for all being out, so it must have at
            // least one to lose.
            bool any = false, all = true;
            for (const Seated& s : seated_) {
                if (s.team != team) continue;
                any = true;
                all = all && std::find(out_.begin(), out_.end(), s.connection) != out_.end();
            }
            if (any && all) {
                for (Bytes& end : EndMatch(team == kLetterA ? kLetterB : kLetterA,
                                           std::string("team ") + static_cast<char>(team) + " is out"))
                    m.push_back(std::move(end));
                // One beaten team settles the match, so the other is not looked at.
                break;
            }
        }
        ToOthers(connection, m);
        return m;
    };
    return step;
}

GameStep RoomFlow::KnockOutReport(int connection) {
    GameStep step = GameStep::ExpectType(kKnockOutRequest);
    step.answer = [this, connection](const Bytes& request) -> std::vector<Bytes> {
        std::lock_guard lock(mutex_);
        Reader in(request);
        in.U8();
        const uint8_t sub = in.U8();
        const uint64_t killer = in.U64();
        if (in.failed() || sub != kKnockOutOfUser || !Find(connection)) return {};
        for (const Seated& s : seated_) {
            // The report comes from the one knocked out and names the other by serial. The sender
            // is passed over, so a knock-out by oneself scores for nobody.
            if (s.member.serial != killer || s.connection == connection) continue;
            // Counts for the team of the one who struck, in the same scores that goals use;
            // AllDown compares them at the end.
            ++score_[TeamIndex(s.team)];
            Note(std::string("22 by ") + std::to_string(s.member.user) + " -> 26 " + static_cast<char>(s.team));
            const std::vector<Bytes> m{Writer().U8(kTeamGoal).U8(s.team)};
            ToOthers(connection, m);
            return m;
        }
        return {};
    };
    return step;
}

GameStep RoomFlow::AllDown(int connection) {
    GameStep step = GameStep::ExpectType(kAllDownRequest);
    step.answer = [this, connection](const Bytes&) -> std::vector<Bytes> {
        std::lock_guard lock(mutex_);
        // Accepted from the host alone, so the reports of several members do not compete.
        if (seated_.empty() || seated_.front().connection != connection) {
            Note("44 not from the host");
            return {};
        }
        // The higher score wins: 3 to 2 gives team A, 2 to 3 team B, and an even score names no
        // team.
        const uint8_t winner = score_[0] > score_[1] ? kLetterA : score_[1] > score_[0] ? kLetterB : kNoWinner;
        // Empty when the match has already ended by another road, so no second result goes out.
        std::vector<Bytes> m = EndMatch(winner, "44, every member down");
        ToOthers(connection, m);
        return m;
    };
    return step;
}

}  // namespace wire
