/*
 * Carries a guild invitation from the inviter's request to the invited user's acceptance, with
 * state kept by connection under one mutex. Answer stores an invitation under the invited
 * connection; a valid acceptance uses it up and records the guild joined, which Dress later writes
 * into that user's record. Answer does not change the users it is given, so the caller must apply
 * Dress for the new guild to show.
 */
#include "servers/GuildInvitations.h"

namespace wire {

namespace {
constexpr uint8_t kInvite = 68, kJoinApproval = 66, kInvitation = 72;
constexpr uint8_t kSubMaster = 2, kMaster = 3;

const VillageUser* UserOf(int connection, const GuildInvitations::Inside& inside) {
    for (const auto& [c, user] : inside)
        if (c == connection) return &user;
    return nullptr;
}
}  // namespace

std::optional<GuildInvitations::Out> GuildInvitations::Answer(int connection, const Bytes& request,
                                                              const Inside& inside) {
    Reader r(request);
    if (r.U8() != kInvite) return std::nullopt;
    const uint8_t sub = r.U8();
    const std::string account = r.Str16();
    std::lock_guard lock(mutex_);
    const VillageUser* me = UserOf(connection, inside);
    Out out;
    if (!me || r.failed()) return out;
    // 0 means that nobody inside has this account; it relies on connection ids starting at 1.
    int named = 0;
    for (const auto& [c, user] : inside)
        if (user.record.account == account) named = c;
    if (sub == 1) {
        const UserRecord& inviter = me->record;
        const VillageUser* invited = UserOf(named, inside);
        if (inviter.guild < 1 || (inviter.guildPosition != kSubMaster && inviter.guildPosition != kMaster) ||
            !invited || named == connection || invited->record.guild >= 1)
            return out;
        // One invitation is kept for each invited user, the latest: if 2 and then 3 invite 5, an
        // acceptance naming the account of 2 goes unanswered.
        invitedBy_[named] = connection;
        out.push_back({named, Writer().U8(kInvitation).U8(1).U32(inviter.guild).Str16(inviter.account)
                                  .Str16(inviter.nickname)});
        return out;
    }
    const auto invitation = invitedBy_.find(connection);
    if (sub != 2 || invitation == invitedBy_.end() || invitation->second != named || me->record.guild >= 1) return out;
    // Erased before the inviter's guild is looked at, so an inviter who has no guild by now still
    // uses up the invitation. The inviter is known to be inside, since named was found there.
    invitedBy_.erase(invitation);
    const UserRecord& inviter = UserOf(named, inside)->record;
    if (inviter.guild < 1) return out;
    joined_[connection] = {inviter.guild, inviter.guildName};
    const Bytes approval =
        Writer().U8(kJoinApproval).U8(1).I16(me->record.index).U32(inviter.guild).Str16(inviter.guildName);
    const Bytes welcome = Writer().U8(kInvitation).U8(2).Str16(me->record.nickname);
    for (const auto& [c, user] : inside) {
        out.push_back({c, approval});
        if (c != connection && user.record.guild == inviter.guild) out.push_back({c, welcome});
    }
    return out;
}

void GuildInvitations::Dress(int connection, UserRecord& record) const {
    std::lock_guard lock(mutex_);
    const auto it = joined_.find(connection);
    if (it == joined_.end()) return;
    record.guild = it->second.guild;
    record.guildName = it->second.name;
    // Position 0 is below the two that may invite.
    record.guildPosition = 0;
}

void GuildInvitations::Leave(int connection) {
    std::lock_guard lock(mutex_);
    // An invitation goes when either side leaves; erase returns the next entry, so the loop steps
    // on only when it keeps one.
    for (auto it = invitedBy_.begin(); it != invitedBy_.end();)
        it = it->first == connection || it->second == connection ? invitedBy_.erase(it) : std::next(it);
    joined_.erase(connection);
}

}  // namespace wire
