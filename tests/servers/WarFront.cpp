/*
 * Runs one guild war as a cycle of phases: applications (1), table told (2), battle (3), over (0),
 * then applications again through OpenApplications. Answer puts a connection on a field as a
 * fighter, Flag starts or drops that fighter's capture and hands back a ticket, and Captured later
 * redeems the ticket for ownership and points. End turns the scores into castle holders, who lead
 * the next list of applicants. One mutex guards all of this state: the public methods that touch
 * it take the lock, while FlagsOf, ToField and GiveUp expect it to be held already, since a
 * std::mutex cannot be locked twice by one thread.
 */
#include "servers/WarFront.h"

#include <algorithm>

namespace wire {

namespace {
constexpr uint8_t kGuildWar = 45, kZoneChange = 106, kZoneChangeResult = 111, kCastleAction = 41;
constexpr uint8_t kBegins = 2, kBattle = 3, kTable = 5, kFlags = 6;
constexpr uint8_t kCastleFallen = 44, kOver = 0, kApplicationsOpen = 1, kApplication = 4;
constexpr uint8_t kWarEntry = 9, kCannotEnter = 10;
constexpr uint8_t kApply = 1, kTake = 2, kGiveUp = 3;
constexpr uint8_t kNotAllowed = 0xFF, kAlreadyApplied = 0xFE;
constexpr uint8_t kSubMaster = 2, kMaster = 3;
constexpr uint8_t kIdle = 0, kBeingTaken = 1, kTaken = 2;
// Zones 4 to 7 are fields 0 to 3, so subtracting kFirstField gives the index into fields_.
constexpr int32_t kFirstField = 4, kLastField = 7;
constexpr uint32_t kNobody = 0xFFFFFFFF;
// Has to match kFieldFlags in the header: Flag checks the requested flag against this count and
// then indexes an array sized by the other.
constexpr int kFlagCount = 5;
constexpr uint32_t kFlagPoints = 10;

Bytes WithTable(uint8_t sub, const WarTable& table) {
    Writer w;
    w.U8(kGuildWar).U8(sub);
    for (uint32_t guild : table) w.U32(guild);
    return w;
}
}  // namespace

Bytes WarBegins(const WarTable& table) { return WithTable(kBegins, table); }
Bytes WarTableNow(const WarTable& table) { return WithTable(kTable, table); }
Bytes WarBattle() { return Writer().U8(kGuildWar).U8(kBattle); }

// Same layout as FlagsOf gives for an untouched field: 2 leading bytes, 5 flags of 9 bytes and two
// scores of 4 make 55 bytes.
Bytes WarFlagsNeutral() {
    Writer w;
    w.U8(kGuildWar).U8(kFlags);
    for (int k = 0; k < kFlagCount; ++k) w.U32(kNobody).U8(0).U32(kNobody);
    return w.U32(0).U32(0);
}

uint8_t WarFront::Phase() const {
    std::lock_guard lock(mutex_);
    return phase_;
}

std::optional<Bytes> WarFront::Advance() {
    std::lock_guard lock(mutex_);
    if (phase_ == 1) {
        // With three applicants, places 0 and 1 (field 0) and place 2 (field 1, side 0) are
        // overwritten and places 3 to 7 stay. Applicants past the eighth get no place, though
        // Applicants() still counts them.
        phase_ = 2;
        // the applicants fight first, two to a field; the places left keep their guilds
        for (size_t i = 0; i < applicants_.size() && i < table_.size(); ++i) table_[i] = applicants_[i];
        return WarBegins(table_);
    }
    if (phase_ == 2) {
        phase_ = 3;
        return WarBattle();
    }
    // Phases 3 and 0 are not left from here: End closes the war and OpenApplications starts the
    // next round.
    return std::nullopt;
}

std::vector<Bytes> WarFront::AtEntry() const {
    std::lock_guard lock(mutex_);
    // The stored messages are replayed as they were sent, so a late arrival sees the same list and
    // numbers as everyone else.
    if (phase_ == 1) return applications_;
    if (phase_ < 2) return {};
    return {WarTableNow(table_)};
}

std::optional<WarFront::Applied> WarFront::Apply(const Bytes& request, uint32_t guild, const std::string& name,
                                                 uint8_t rank) {
    Reader r(request);
    if (r.U8() != kCastleAction || r.U8() != kApply || r.failed()) return std::nullopt;
    std::lock_guard lock(mutex_);
    // An empty Applied means the request was an application but came at the wrong time; nullopt
    // leaves the request to other handlers.
    if (phase_ != 1) return Applied{};
    if (guild == 0 || guild == kNobody || (rank != kMaster && rank != kSubMaster))
        return Applied{Writer().U8(kGuildWar).U8(kNotAllowed), false};
    // The stored messages double as the record of who applied: this skips type and sub and reads
    // the guild behind them, so the guild has to stay the first field of an application. Guilds
    // entered by OpenApplications are found the same way.
    const auto applied = [guild](const Bytes& m) {
        Reader a(m);
        a.U8();
        a.U8();
        return a.U32() == guild;
    };
    if (std::any_of(applications_.begin(), applications_.end(), applied))
        return Applied{Writer().U8(kGuildWar).U8(kAlreadyApplied), false};
    applicants_.push_back(guild);
    // the number: its place in the order of applications
    Bytes entry = Writer().U8(kGuildWar).U8(kApplication).U32(guild).Str16(name).U32(
        static_cast<uint32_t>(applications_.size() + 1));
    // The copy is stored before entry is moved into the result. Together with the push to
    // applicants_ above, this keeps both lists the same length and in the same order.
    applications_.push_back(entry);
    return Applied{std::move(entry), true};
}

int WarFront::Applicants() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(applicants_.size());
}

// The index is not checked here. Callers pass a fighter's field, which Answer limited to 0..3, or
// one that Captured has checked.
Bytes WarFront::FlagsOf(int field) const {
    const Field& f = fields_[static_cast<size_t>(field)];
    Writer w;
    w.U8(kGuildWar).U8(kFlags);
    for (const WarFlag& flag : f.flags) w.U32(flag.owner).U8(flag.state).U32(flag.capturer);
    return w.U32(f.scores[0]).U32(f.scores[1]);
}

// Addresses whoever is in fighters_ at this moment, so a caller decides by the order of its steps
// whether a leaving fighter still hears the message.
WarFront::Out WarFront::ToField(int field, const Bytes& m) const {
    Out out;
    for (const auto& [connection, fighter] : fighters_)
        if (fighter.field == field) out.push_back({connection, m});
    return out;
}

bool WarFront::GiveUp(int connection) {
    const auto it = fighters_.find(connection);
    if (it == fighters_.end()) return false;
    bool gaveUp = false;
    // Captures are matched by user index, widened the same way as in Flag. Owner and scores stay
    // as they are, and the idle state is enough to make the pending ticket worthless in Captured.
    for (WarFlag& flag : fields_[static_cast<size_t>(it->second.field)].flags)
        if (flag.state == kBeingTaken && flag.capturer == static_cast<uint32_t>(it->second.user)) {
            flag.state = kIdle;
            flag.capturer = kNobody;
            gaveUp = true;
        }
    return gaveUp;
}

std::optional<std::vector<Bytes>> WarFront::Answer(int connection, int16_t user, const Bytes& request,
                                                   uint32_t guild) {
    Reader r(request);
    if (r.U8() != kZoneChange) return std::nullopt;
    r.U8();  // the kind
    const int32_t zone = r.I32();
    if (r.failed() || zone < kFirstField || zone > kLastField) return std::nullopt;
    std::lock_guard lock(mutex_);
    if (phase_ < 2) return std::vector<Bytes>{Writer().U8(kZoneChangeResult).U8(kCannotEnter)};
    const int field = zone - kFirstField;
    // a guild of the field's table fights on its own side
    const size_t own = static_cast<size_t>(field * 2);
    // The counter moves only when neither guild matches, so outsiders alternate 0, 1, 0 however
    // many guild members enter between them.
    const auto side = guild != 0 && table_[own] == guild       ? uint8_t{0}
                      : guild != 0 && table_[own + 1] == guild ? uint8_t{1}
                                                               : static_cast<uint8_t>(entered_++ % 2);
    // one from another field leaves its capture there
    GiveUp(connection);
    fighters_[connection] = Fighter{field, side, user};
    return std::vector<Bytes>{Writer().U8(kZoneChangeResult).U8(kWarEntry).U8(side), FlagsOf(field)};
}

std::optional<WarFront::Out> WarFront::Flag(int connection, const Bytes& request, std::optional<Capture>& begun) {
    Reader r(request);
    if (r.U8() != kCastleAction) return std::nullopt;
    const uint8_t sub = r.U8();
    if (sub != kTake && sub != kGiveUp) return std::nullopt;
    // A missing flag byte reads as 0, a valid flag number, so failed() is tested below before
    // anything is changed.
    const uint8_t k = r.U8();
    std::lock_guard lock(mutex_);
    const auto it = fighters_.find(connection);
    // The request is recognised but nobody hears of it, unlike nullopt, which means it was no flag
    // request.
    if (it == fighters_.end()) return Out{};
    const Fighter& me = it->second;
    if (!r.failed() && k < kFlagCount) {
        WarFlag& flag = fields_[static_cast<size_t>(me.field)].flags[k];
        const auto user = static_cast<uint32_t>(me.user);
        if (sub == kTake && flag.state == kIdle && flag.capturer == kNobody) {
            flag.state = kBeingTaken;
            flag.capturer = user;
            flag.side = me.side;
            // A fresh number for each capture tells an old ticket from a new one: if attempt 7 is
            // given up and the flag is taken again as 8, ticket 7 no longer matches. begun is
            // written only here, so a refused request leaves it as the caller passed it.
            flag.attempt = ++attempts_;
            begun = Capture{me.field, k, flag.attempt};
        } else if (sub == kGiveUp && flag.state == kBeingTaken && flag.capturer == user) {
            flag.state = kIdle;
            flag.capturer = kNobody;
        }
    }
    return ToField(me.field, FlagsOf(me.field));
}

WarFront::Out WarFront::Captured(const Capture& capture) {
    std::lock_guard lock(mutex_);
    if (capture.field < 0 || capture.field >= kFields || capture.flag < 0 || capture.flag >= kFlagCount) return {};
    Field& field = fields_[static_cast<size_t>(capture.field)];
    WarFlag& flag = field.flags[static_cast<size_t>(capture.flag)];
    // Both tests are needed: the state rules out a capture given up, the attempt one that was
    // given up and begun anew.
    if (flag.state != kBeingTaken || flag.attempt != capture.attempt) return {};
    const uint32_t guild = table_[static_cast<size_t>(capture.field * 2 + flag.side)];
    // Compared before the owner is overwritten. A guild retaking its own flag scores nothing.
    if (flag.owner != guild) field.scores[flag.side] += kFlagPoints;
    flag.owner = guild;
    flag.state = kTaken;
    // Built between the two state changes, so this is the one message that shows state 2 with the
    // capturer's name.
    const Out out = ToField(capture.field, FlagsOf(capture.field));
    // told once: the flag stands idle for whoever comes next
    flag.state = kIdle;
    flag.capturer = kNobody;
    return out;
}

WarFront::Out WarFront::Left(int connection) {
    std::lock_guard lock(mutex_);
    const auto it = fighters_.find(connection);
    if (it == fighters_.end()) return {};
    const int field = it->second.field;
    // GiveUp needs the entry, so it comes before the erase; ToField comes after it, so the leaver
    // is not addressed.
    const bool gaveUp = GiveUp(connection);
    fighters_.erase(it);
    return gaveUp ? ToField(field, FlagsOf(field)) : Out{};
}

}  // namespace wire

namespace wire {

// Takes no lock, which lets End and OpenApplications call it while holding theirs.
std::string WarFront::GuildName(uint32_t guild) { return "Guild" + std::to_string(guild); }

std::vector<Bytes> WarFront::End() {
    std::lock_guard lock(mutex_);
    std::vector<Bytes> out;
    Writer over;
    over.U8(kGuildWar).U8(kOver);
    for (int z = 0; z < kFields; ++z) {
        const Field& f = fields_[static_cast<size_t>(z)];
        // Scores of 20 to 30 on field 1 pick place 1 * 2 + 1 = 3; a tie, 0 to 0 included, picks
        // place 2.
        const uint32_t winner = table_[static_cast<size_t>(z * 2 + (f.scores[1] > f.scores[0] ? 1 : 0))];
        // Compared with the old holder before it is replaced below, so a castle successfully
        // defended sends no fall message.
        if (holders_[static_cast<size_t>(z)] != winner)
            out.push_back(Writer().U8(kCastleFallen).U8(static_cast<uint8_t>(z)).U32(winner).Str16(GuildName(winner)));
        holders_[static_cast<size_t>(z)] = winner;
        over.U32(winner).Str16(GuildName(winner));
    }
    // The closing message goes last, after the falls it sums up.
    out.push_back(over);
    phase_ = 0;
    // Fresh flags are idle, so tickets from this war bring nothing. attempts_ keeps counting, so
    // they cannot match a capture of the next war either.
    fields_ = {};
    fighters_.clear();
    return out;
}

std::vector<Bytes> WarFront::OpenApplications() {
    std::lock_guard lock(mutex_);
    phase_ = 1;
    applications_.clear();
    applicants_.clear();
    // The four holders take applicant places 0 to 3, which Advance turns into both sides of fields
    // 0 and 1. The number sent is the id's last two digits: 1207 gives 7.
    for (uint32_t holder : holders_) {
        applicants_.push_back(holder);
        applications_.push_back(Writer().U8(kGuildWar).U8(kApplication).U32(holder).Str16(GuildName(holder)).U32(
            holder % 100));
    }
    std::vector<Bytes> out{Writer().U8(kGuildWar).U8(kApplicationsOpen)};
    out.insert(out.end(), applications_.begin(), applications_.end());
    return out;
}

std::array<uint32_t, 4> WarFront::Holders() const {
    std::lock_guard lock(mutex_);
    return holders_;
}

}  // namespace wire
