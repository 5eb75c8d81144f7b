// The accounts of the local servers, one a launcher cookie (the channel reads
// the auth cookie, the game server the CP cookie: a launcher that gives both
// the same value names one account): the channel keeps the character each
// cookie created (its nickname as typed and its fighter) and the game server
// gives a cookie the same user slot every time it comes back, so that what
// the servers keep by slot (money, items) stays with it.
// A login without a cookie, or with one that is inside already, is a guest:
// it takes a slot no cookie holds, and the guests share one character.
#pragma once
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace wire {

struct Account {
    std::string cookie;    // empty: a guest's
    std::string nickname;  // as typed at creation (code page 949); empty before
    int8_t character = -1;  // the fighter created, 0..11; -1 before
    bool inside = false;
};

struct SlotClaim {
    int slot = -1;
    bool fresh = false;  // an account new to the slot: what was kept there goes
};

class AccountBook {
public:
    explicit AccountBook(int slots);

    // Whether the cookie's account has a character; for a guest, whether any
    // guest created one.
    bool HasCharacter(const std::string& cookie) const;
    // The character a channel client created under its cookie.
    void Create(const std::string& cookie, const std::string& nickname, int8_t character);

    // The slot for a login with this cookie, marked inside: the cookie's own
    // (a new one the first time); a slot of its own for a guest, which starts
    // afresh every time. When every slot is held, the one that has stood
    // empty longest is given up to it; none when all are inside.
    SlotClaim Claim(const std::string& cookie);
    void Release(int slot);
    // A guest's slot holds the guests' character.
    std::optional<Account> At(int slot) const;

private:
    struct Slot {
        Account account;
        bool used = false;
        bool entered = false;  // the game server let it in once
        unsigned long releasedAt = 0;  // the order slots were left in
    };
    int FreeSlot(bool guest);
    mutable std::mutex mutex_;
    std::vector<Slot> slots_;
    Account guest_;  // the guests' character
    unsigned long releases_ = 0;
};

}  // namespace wire
