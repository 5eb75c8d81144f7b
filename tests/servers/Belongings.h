// What a game server does with what its users hold besides buying and selling
// it, built field by field from the message tables:
// - a card set (request 33 sub 1 of a card article): the balances (39 result
//   5), then its cards into the card box (58 sub 8 each, the last 58 sub 7,
//   which tells of the purchase); too little money 39 result 0, too few free
//   card slots 39 result 6;
// - the card box (55): a card equipped as a character card (57 result 1),
//   discarded (57 result 0), a character card taken off into the box (57
//   result 6, or the refusals 7, 8, 9);
// - the card mixes (74 subs 1 to 4): the card mix and the job change (77 codes
//   1 and 7, the new card in the first card's slot), the conversion (77 code 8)
//   and the new skill (77 code 10), the stone and the book used up (49 sub 1);
//   too little money 77 code 3, inputs that do not fit 77 code 2 (9 and 11 for
//   the conversion's and the new skill's reasons);
// - items used (36 sub 1): a buff item's buff to everyone (117 code 1), a life
//   potion's revival (108 code 5), a potion; the stack counted down (49 sub
//   1); a buff cancelled (110 sub 1: 117 code 0 to everyone);
// - a confirmed use (102 with page and slot) of the record reset card: 108
//   code 3 to everyone, the card used up;
// - a shout (38): "[sender] text" under the heading "[sender]" on everyone's
//   ticker (2 kind 3), the horn
//   counted down;
// - the fighters' goods: a throw or the counter item used (36 sub 1) counted
//   down; the counter item's state (72) to everyone (76 with the state: 1
//   armed, 0 not); a prize box (36 sub 1) gives its prize (39 result 7) and
//   is counted down; a monster-change item (36 sub 1, or 102 for a cash one)
//   gives its buff to everyone (117 code 1) and, once the buff's time is
//   over, takes it away from everyone (117 code 0) unless it went before;
// - a stack divided or moved within the inventory (89 subs 1 and 2: 95 subs 1
//   and 2);
// - a growth pet put on or taken off (35 sub 1, kind 7) into the set of the
//   user's fighter: the item keeper's answers, then the pet's record (123 code
//   1), and the others see it (75 sub 1, 75 sub 4 with the pet slot, 123 code
//   2); its name (116 sub 1) reaches the others (123 code 2); each pet item
//   keeps its own growth while another is worn;
// - a mobile ridden from the inventory (35 sub 1, kind 8, the item staying
//   where it lies) or left (the same with no place): 75 sub 1 of slot 8 to
//   everyone; the worn growth pet ridden from grade 4 (35 sub 2 with the pet
//   slot) the same way, a younger one not at all;
// - a pet food used (36 sub 1) on a worn growth pet below grade 4: its
//   experience grows by the food's, the level follows the pet experience
//   table (123 code 6, and on a new level 123 code 3 to the owner and code 4
//   to the others), the food counted down (49 sub 1).
#pragma once
#include <array>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "servers/Items.h"
#include "servers/Village.h"
#include "servers/Wire.h"

namespace wire {

inline constexpr int kCardSlots = 30, kCharacterSlots = 26;

// 58 sub 7 (a bought card, told) and sub 8 (a card for the box).
Bytes CardBought(int16_t slot, const CardRecord& card);
Bytes CardForTheBox(int16_t slot, const CardRecord& card);
// 57: result 0 (discarded), 1 (equipped), 6 (taken off) and a refusal without fields.
Bytes CardDiscarded(int8_t boxSlot);
Bytes CardEquipped(int8_t characterSlot, int8_t boxSlot);
Bytes CardTakenOff(int16_t boxSlot, const CardRecord& card, int16_t characterSlot);
Bytes CardRefused(uint8_t result);
// 77: code 1 or 7 (a card mix or job change), 8 (conversion), 10 (new skill),
// and the refusals 2, 3 (no fields) and 9, 11 (with a reason).
Bytes CardMixed(uint8_t code, int16_t slot, const CardRecord& card, int32_t fee);
Bytes CardConverted(int16_t slot, const CardRecord& card, int32_t fee);
Bytes NewSkillAdded(int16_t slot, const CardRecord& card);
Bytes MixRefused(uint8_t code);
Bytes MixRefusedFor(uint8_t code, int8_t reason);
// 117 code 1 and 0: a user's buff added and removed.
Bytes BuffAdded(int16_t user, uint32_t buff);
Bytes BuffRemoved(int16_t user, uint32_t buff);
// 108 code 5 (a user revived, of a kind) and code 3 (a user's record cleared).
Bytes Revived(uint8_t kind, int16_t user);
Bytes RecordCleared(int16_t user);
// 95 sub 1: two places of a page written anew; sub 2: an item moved to another page.
Bytes PlacesRewritten(int16_t page, int16_t slotA, int16_t slotB, const ItemRecord& a, const ItemRecord& b);
Bytes ItemMovedToPage(int16_t fromPage, int16_t fromSlot, int16_t toPage, int16_t toSlot, const ItemRecord& item);
// 123 code 1: the full pet record; code 2: a user's short one.
struct PetRecord {
    int16_t item = -1;
    std::string name;
    uint8_t level = 1;
    uint64_t experience = 0;
    uint8_t named = 0;
};
Bytes OwnPet(const PetRecord& pet);
Bytes UsersPet(int16_t user, const PetRecord& pet);
// 123 code 3: the owner's pet grown a level (its full record, then the worn
// pet item); code 4: another user's pet grown (its short record); code 6: the
// owner's pet's experience.
Bytes OwnPetLevelUp(const PetRecord& pet, const ItemRecord& worn);
Bytes UsersPetLevelUp(int16_t user, const PetRecord& pet);
Bytes PetExperience(uint64_t experience);
// 75 sub 4: one slot of a user's equipment set written anew (nothing: emptied).
Bytes EquipmentSlotOf(int16_t user, uint8_t slot, int16_t set, const std::optional<ItemRecord>& item);
// The level of a pet's experience by the pet experience table: 1 below its
// first entry, one more for each entry reached, 30 at most.
uint8_t PetLevelOf(uint64_t experience);

// The card fees of the mixes by grade (any other grade: the last entry's).
int32_t CardMixFee(int grade);
int32_t JobChangeFee(int grade);
int32_t CardConversionFee(int grade);

class Belongings {
public:
    struct CardArticle {
        uint64_t price = 0;
        std::vector<CardRecord> cards;
    };
    struct Catalogue {
        std::map<int32_t, CardArticle> cardSets;     // by item index
        std::map<int32_t, uint32_t> buffs;           // item -> the buff it gives
        std::set<int32_t> lifePotions, potions, horns, recordResets, pets;
        std::map<int32_t, int> conversionStones;     // stone -> the highest card grade it takes
        std::map<int32_t, int> newSkillBooks;        // book -> its new-skill slot (1..5)
        std::set<int32_t> usedUp;                    // throws and the counter item: counted down, no more
        std::map<int32_t, ItemRecord> prizes;        // a box -> what it gives
        std::map<uint32_t, int> buffSeconds;         // a buff the servers take away after so long
        std::vector<std::string> fighterNames;       // a converted card's name, by fighter (code page 949)
        // rides and growth: the mobiles ridden from the inventory, and the
        // experience each pet food gives
        std::set<int32_t> mobiles;
        std::map<int32_t, uint64_t> petFoods;
    };
    struct Hooks {
        std::function<int(int connection)> slotOf;  // the account slot, -1 before the login
        std::function<ItemKeeper*(int connection)> keeperOf;
        std::function<int16_t(int connection)> userOf;       // -1: not inside
        std::function<std::string(int connection)> nicknameOf;
        std::function<int(int connection)> fighterOf;        // the fighter type it plays
        std::function<std::vector<int>()> connections;       // everyone inside
        std::function<void(int connection, std::vector<Bytes>)> pushTo;
        // runs the call on the account's card box (by card slot), under the servers' lock
        std::function<void(int connection, const std::function<void(std::map<uint16_t, CardRecord>&)>&)> withCards;
        // the mobile the user rides now (-1: none), for those who come in later
        std::function<void(int connection, int16_t mobile)> rides;
        // runs the call after so many milliseconds (beside the servers' threads)
        std::function<void(int ms, std::function<void()> call)> after;
    };
    Belongings(Catalogue catalogue, Hooks hooks, int slots);

    // An account new to its slot starts without character cards or a pet.
    void Reset(int slot);
    // The record a pet item of the account starts from when it is next worn (a grown pet given).
    void KeepPet(int slot, const PetRecord& pet);
    // A user comes into the game on foot.
    void Entered(int slot);
    // An account that holds no character card yet holds one of each playable
    // fighter, its own first, each with the fighter's stats (HP, KI, punch,
    // kick, defence): the two-character room picks two of them, Space in the
    // field the next, and a fighter's own items are worn.
    void HoldFighters(int slot, int own, const std::array<int16_t, 5>& stats);
    // The replies to a request it takes; nothing for another.
    std::optional<std::vector<Bytes>> Answer(int connection, const Bytes& request);
    // The account's character cards, slot by slot up to the last one held.
    std::vector<CardRecord> CharacterCards(int slot) const;
    std::vector<std::string> Failures() const;

private:
    struct Account {
        std::array<CardRecord, kCharacterSlots> characters{};
        PetRecord pet;                         // the one worn last
        std::map<int16_t, PetRecord> kept;     // the others, by item
        int16_t riding = -1;                   // the mobile ridden
    };
    std::optional<std::vector<Bytes>> BuyCards(int connection, ItemKeeper& k, uint16_t item);
    std::vector<Bytes> CardBox(int connection, uint8_t sub, uint8_t slot);
    std::vector<Bytes> Mix(int connection, ItemKeeper& k, Reader& r, uint8_t sub);
    std::optional<std::vector<Bytes>> Use(int connection, ItemKeeper& k, uint16_t page, uint16_t slot);
    std::optional<std::vector<Bytes>> ConfirmedUse(int connection, ItemKeeper& k, uint16_t page, uint16_t slot);
    // The buff to everyone, and its end scheduled when it has one.
    std::vector<Bytes> GiveBuff(int connection, uint32_t buff);
    std::vector<Bytes> CounterState(int connection, uint8_t state);
    std::optional<std::vector<Bytes>> OpenPrize(ItemKeeper& k, uint16_t page, uint16_t slot, const ItemRecord& prize);
    std::vector<Bytes> Shout(int connection, ItemKeeper& k, uint16_t page, uint16_t slot, const std::string& text);
    std::vector<Bytes> Divide(ItemKeeper& k, uint16_t page, uint16_t slot, uint16_t target, uint16_t count);
    std::vector<Bytes> MoveToPage(ItemKeeper& k, uint16_t page, uint16_t slot, uint16_t toPage, uint16_t count);
    std::vector<Bytes> WearPet(int connection, ItemKeeper& k, Bytes request);
    std::vector<Bytes> NamePet(int connection, const std::string& name);
    std::vector<Bytes> Ride(int connection, ItemKeeper& k, uint16_t page, uint16_t slot, uint32_t hp);
    std::vector<Bytes> RidePet(int connection, ItemKeeper& k, uint16_t set, uint16_t slot, uint32_t hp);
    std::optional<std::vector<Bytes>> FeedPet(int connection, ItemKeeper& k, uint16_t page, uint16_t slot);
    // 75 sub 1 of the mobile slot to the user and the others.
    std::vector<Bytes> TellRide(int connection, int16_t mobile, int16_t previous, uint32_t hp);
    // One less of the stack at the place (49 sub 1 with what is left); nothing when it is empty.
    std::optional<Bytes> CountDown(ItemKeeper& k, uint16_t page, uint16_t slot);
    void ToOthers(int connection, const std::vector<Bytes>& messages);
    Account* AccountOf(int connection);
    void Fail(const std::string& what);

    Catalogue catalogue_;
    Hooks hooks_;
    mutable std::mutex mutex_;  // taken before the servers' own lock, never after it
    std::vector<Account> accounts_;
    // the timed buffs still on, by connection and buff: the serial of their giving
    std::map<std::pair<int, uint32_t>, int> timedBuffs_;
    int buffSerial_ = 0;
    mutable std::mutex failMutex_;
    std::vector<std::string> failures_;
};

}  // namespace wire
