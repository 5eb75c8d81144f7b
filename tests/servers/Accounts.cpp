/*
 * Hands out a fixed number of user slots to logins by cookie and keeps each account's character.
 * Create stores a character and can reserve a slot before its cookie has claimed one; Claim finds
 * or takes a slot and marks it inside; Release leaves the account in place for its return; At
 * reads it back as a copy. They share slots_ under one mutex, and the guests' character is kept
 * once, in guest_.
 */
#include "servers/Accounts.h"

namespace wire {

AccountBook::AccountBook(int slots) : slots_(static_cast<size_t>(slots)) {}

bool AccountBook::HasCharacter(const std::string& cookie) const {
    std::lock_guard lock(mutex_);
    if (cookie.empty()) return guest_.character >= 0;
    for (const Slot& s : slots_)
        if (s.used && s.account.cookie == cookie) return s.account.character >= 0;
    return false;
}

void AccountBook::Create(const std::string& cookie, const std::string& nickname, int8_t character) {
    std::lock_guard lock(mutex_);
    if (cookie.empty()) {
        guest_.nickname = nickname;
        guest_.character = character;
        return;
    }
    for (Slot& s : slots_)
        if (s.used && s.account.cookie == cookie) {
            s.account.nickname = nickname;
            s.account.character = character;
            return;
        }
    // the channel comes before the game server: the slot is taken now
    const int slot = FreeSlot(false);
    if (slot < 0) return;
    Slot& s = slots_[static_cast<size_t>(slot)];
    s = Slot{};
    s.used = true;
    s.account.cookie = cookie;
    s.account.nickname = nickname;
    s.account.character = character;
}

// Takes no lock: Create and Claim call it with mutex_ held. -1 means every slot is inside;
// otherwise the caller overwrites the slot returned, which may still hold an absent account.
int AccountBook::FreeSlot(bool guest) {
    int best = -1;
    for (size_t i = 0; i < slots_.size(); ++i) {
        const Slot& s = slots_[i];
        if (!s.used) return static_cast<int>(i);
        if (guest && !s.account.inside && s.account.cookie.empty()) return static_cast<int>(i);
    }
    for (size_t i = 0; i < slots_.size(); ++i) {
        const Slot& s = slots_[i];
        if (!s.account.inside && (best < 0 || s.releasedAt < slots_[static_cast<size_t>(best)].releasedAt))
            best = static_cast<int>(i);
    }
    return best;
}

SlotClaim AccountBook::Claim(const std::string& cookie) {
    std::lock_guard lock(mutex_);
    bool twice = false;
    if (!cookie.empty())
        for (size_t i = 0; i < slots_.size(); ++i) {
            Slot& s = slots_[i];
            if (!s.used || s.account.cookie != cookie) continue;
            twice = s.account.inside;  // a second window of the same account is a guest
            // The guest path below stores no cookie, so one cookie stays with one slot.
            if (twice) break;
            s.account.inside = true;
            // A slot reserved by Create has not been entered yet, so its first claim is fresh and
            // a later return is not.
            const bool fresh = !s.entered;
            s.entered = true;
            return {static_cast<int>(i), fresh};
        }
    const bool guest = cookie.empty() || twice;
    const int slot = FreeSlot(guest);
    if (slot < 0) return {};
    Slot& s = slots_[static_cast<size_t>(slot)];
    s = Slot{};
    s.used = s.entered = true;
    if (!guest) s.account.cookie = cookie;
    s.account.inside = true;
    return {slot, true};
}

void AccountBook::Release(int slot) {
    std::lock_guard lock(mutex_);
    if (slot < 0 || static_cast<size_t>(slot) >= slots_.size()) return;
    slots_[static_cast<size_t>(slot)].account.inside = false;
    // The counter ranks departures: of two slots with releasedAt 3 and 5, FreeSlot gives up the 3
    // first.
    slots_[static_cast<size_t>(slot)].releasedAt = ++releases_;
}

std::optional<Account> AccountBook::At(int slot) const {
    std::lock_guard lock(mutex_);
    if (slot < 0 || static_cast<size_t>(slot) >= slots_.size() || !slots_[static_cast<size_t>(slot)].used)
        return std::nullopt;
    Account a = slots_[static_cast<size_t>(slot)].account;
    if (a.cookie.empty()) {
        a.nickname = guest_.nickname;
        a.character = guest_.character;
    }
    return a;
}

}  // namespace wire
