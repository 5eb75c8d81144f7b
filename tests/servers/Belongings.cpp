/*
 * Answers a player's requests about cards, inventory items, buffs, rides and pets, and builds the
 * byte messages for the replies. Answer reads the type byte and the fields, then hands over to one
 * handler, which changes the player's ItemKeeper, the card box lent by hooks_.withCards, or the
 * Account of the player's slot. A handler returns what the sender hears, while ToOthers pushes
 * what the other connections hear. The accounts and the running buff timers are shared between
 * calls under mutex_, and the failure notes have a lock of their own. Items are counted down after
 * the effect has been worked out, so a refused request leaves the stack as it was.
 */
#include "servers/Belongings.h"

#include <algorithm>
#include <cstddef>

#include "platform/TextCodec.h"
#include "servers/CashDesk.h"
#include "servers/Chat.h"

namespace wire {
namespace {

// Request types that Answer accepts; kCounterItem further down is one as well. A new type needs an
// entry in kTypes and a case in the switch of Answer, since a type missing from kTypes is declined
// before the switch is reached.
constexpr uint8_t kShopBuy = 33, kShout = 38, kEquip = 35, kUseItem = 36, kCardBox = 55;
constexpr uint8_t kCardMix = 74, kDivide = 89, kConfirmedUse = 102, kBuffCancel = 110, kPetName = 116;
// Types of the messages written below, most of them followed by a code byte that tells the client
// which layout comes next.
constexpr uint8_t kShopResult = 39, kCardResult = 57, kCardReward = 58, kMixResult = 77, kInventoryMove = 95;
constexpr uint8_t kUseResult = 108, kBuff = 117, kPet = 123;
constexpr uint8_t kCounterItem = 72, kUserCounter = 76, kItemGiven = 7;
constexpr uint8_t kNoCurrency = 0, kNoRoom = 2, kBalances = 5, kNoCardRoom = 6;
constexpr uint8_t kMixNotFitting = 2, kMixNoMoney = 3, kConversionRefused = 9, kNewSkillRefused = 11;
// An absent slot or page in a request. Mix skips it when it clears the used cards, and Ride takes
// page and slot both at this value as getting off.
constexpr uint16_t kNone = 0xFFFF;
// Fighters 0 to 11 are the base ones and 12 to 23 their upgraded forms in the same order, so
// adding or taking away 12 changes between the two.
constexpr int kPetSlot = 7, kUpgradedFirst = 12, kBaseFighters = 12;
// rides and growth: the mobile slot, the pet experience table (entry k
// completes level k + 1) and the level from which a growth pet is ridden
constexpr uint16_t kMobileSlot = 8;
constexpr uint8_t kEquipmentMessage = 75, kSlotsWritten = 4;
constexpr uint64_t kPetExperienceTable[30] = {
    80,     300,    613,    1055,   1672,   2525,   3693,   5275,   7396,   10210,
    13906,  18708,  24882,  32737,  42623,  54934,  70101,  88584,  110863, 137428,
    168755, 205290, 247429, 295488, 349687, 416008, 519607, 679889, 925479, 1298146};
// A pet stops growing at the same level from which it can be ridden, so a pet that FeedPet no
// longer feeds is one that RidePet accepts.
constexpr uint8_t kTopPetLevel = 30, kRiddenPetLevel = 30;
// a revival with the longer spawn protection
constexpr uint8_t kReviveKind = 1;

// The card kinds that may be mixed or put into a character slot. An empty record has a negative
// kind and is therefore refused too.
bool Mixable(const CardRecord& c) { return c.kind == 0 || c.kind == 1 || c.kind == 5; }
bool Upgraded(int fighter) { return fighter >= kUpgradedFirst && fighter < kUpgradedFirst + kBaseFighters; }
// Gives the fighter whose equipment set is used: 15 gives 3, 5 stays 5, and a number from 24 on
// falls back to 0.
int BaseFighter(int fighter) { return Upgraded(fighter) ? fighter - kUpgradedFirst : fighter < kBaseFighters ? fighter : 0; }

// A mixed card: one grade up, a little stronger, without new skills.
CardRecord Stronger(CardRecord c) {
    // Whatever mixable kind the first card had, the result is of kind 0.
    c.kind = 0;
    // Grade 11 is the top. Mix accepts cards below 11 only, so there the cap is not reached; it
    // keeps the grade within the fee tables for another caller.
    c.grade = static_cast<int8_t>(std::min(c.grade + 1, 11));
    c.hand = static_cast<int16_t>(c.hand + 5);
    c.foot = static_cast<int16_t>(c.foot + 5);
    c.defence = static_cast<int16_t>(c.defence + 5);
    c.hp = static_cast<int16_t>(c.hp + 50);
    c.mp = static_cast<int16_t>(c.mp + 20);
    c.options.clear();
    return c;
}

// Walks a comma separated list of "id:value" pieces. The colon is part of the key so that one id
// is not taken for the start of another: in "16:1,61:1" the id 6 gives the key "6:", which neither
// piece begins with, and the answer is false. A bare id without a value counts as present, and an
// empty list holds nothing.
bool HasOption(const std::string& options, int id) {
    const std::string key = std::to_string(id) + ":";
    size_t at = 0;
    while (at < options.size()) {
        const size_t end = options.find(',', at);
        const std::string piece = options.substr(at, end == std::string::npos ? std::string::npos : end - at);
        if (piece.rfind(key, 0) == 0 || piece == std::to_string(id)) return true;
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return false;
}

}  // namespace

// Code 7 closes a purchase and code 8 carries the cards before it; BuyCards sends them in that
// order. The two layouts are otherwise the same.
Bytes CardBought(int16_t slot, const CardRecord& card) {
    Writer w;
    PutCard(w.U8(kCardReward).U8(7).I16(slot), card);
    return w;
}

Bytes CardForTheBox(int16_t slot, const CardRecord& card) {
    Writer w;
    PutCard(w.U8(kCardReward).U8(8).I16(slot), card);
    return w;
}

Bytes CardDiscarded(int8_t boxSlot) { return Writer().U8(kCardResult).U8(0).I8(boxSlot); }
Bytes CardEquipped(int8_t characterSlot, int8_t boxSlot) {
    return Writer().U8(kCardResult).U8(1).I8(characterSlot).I8(boxSlot);
}
// The character slot follows the card instead of preceding it, so it can be written only after
// PutCard is done.
Bytes CardTakenOff(int16_t boxSlot, const CardRecord& card, int16_t characterSlot) {
    Writer w;
    PutCard(w.U8(kCardResult).U8(6).I16(boxSlot), card);
    return w.I16(characterSlot);
}
Bytes CardRefused(uint8_t result) { return Writer().U8(kCardResult).U8(result); }

// Serves both three-card mixes, code 1 for a grade up and code 7 for a job change. Its layout has
// a zero u32 between code and slot, which CardConverted and NewSkillAdded do not have.
Bytes CardMixed(uint8_t code, int16_t slot, const CardRecord& card, int32_t fee) {
    Writer w;
    PutCard(w.U8(kMixResult).U8(code).U32(0).I16(slot), card);
    return w.I32(fee);
}
Bytes CardConverted(int16_t slot, const CardRecord& card, int32_t fee) {
    Writer w;
    PutCard(w.U8(kMixResult).U8(8).I16(slot), card);
    return w.I32(fee);
}
Bytes NewSkillAdded(int16_t slot, const CardRecord& card) {
    Writer w;
    PutCard(w.U8(kMixResult).U8(10).I16(slot), card);
    return w;
}
Bytes MixRefused(uint8_t code) { return Writer().U8(kMixResult).U8(code); }
// The refusals 9 and 11 carry a reason byte after the code, the other mix refusals do not. A
// caller has to pick the builder that fits its code, or the message has the wrong length.
Bytes MixRefusedFor(uint8_t code, int8_t reason) { return Writer().U8(kMixResult).U8(code).I8(reason); }

Bytes BuffAdded(int16_t user, uint32_t buff) { return Writer().U8(kBuff).U8(1).I16(user).U32(buff); }
Bytes BuffRemoved(int16_t user, uint32_t buff) { return Writer().U8(kBuff).U8(0).I16(user).U32(buff); }
Bytes Revived(uint8_t kind, int16_t user) { return Writer().U8(kUseResult).U8(5).U8(kind).I16(user); }
Bytes RecordCleared(int16_t user) { return Writer().U8(kUseResult).U8(3).I16(user); }

// Writes both places as they are after the move. Divide passes a default ItemRecord for a place
// that is empty.
Bytes PlacesRewritten(int16_t page, int16_t slotA, int16_t slotB, const ItemRecord& a, const ItemRecord& b) {
    Writer w;
    w.U8(kInventoryMove).U8(1).I16(page).I16(slotA).I16(slotB);
    PutItem(w, a);
    PutItem(w, b);
    return w;
}
Bytes ItemMovedToPage(int16_t fromPage, int16_t fromSlot, int16_t toPage, int16_t toSlot, const ItemRecord& item) {
    Writer w;
    PutItem(w.U8(kInventoryMove).U8(2).I16(fromPage).I16(fromSlot).I16(toPage).I16(toSlot), item);
    return w;
}

// The owner's form of the pet, with its experience and whether it was named. UsersPet, the form
// for the other players, leaves these two out and begins with the user.
Bytes OwnPet(const PetRecord& p) {
    return Writer().U8(kPet).U8(1).I16(p.item).Str16(p.name).U8(p.level).U64(p.experience).U8(p.named);
}
Bytes UsersPet(int16_t user, const PetRecord& p) {
    return Writer().U8(kPet).U8(2).I16(user).I16(p.item).Str16(p.name).U8(p.level);
}
// Besides the pet this carries the worn item, so FeedPet must have found the pet in the equipment
// before it can build the message.
Bytes OwnPetLevelUp(const PetRecord& p, const ItemRecord& worn) {
    Writer w;
    w.U8(kPet).U8(3).I16(p.item).Str16(p.name).U8(p.level).U64(p.experience).U8(p.named);
    PutItem(w, worn);
    return w;
}
Bytes UsersPetLevelUp(int16_t user, const PetRecord& p) {
    return Writer().U8(kPet).U8(4).I16(user).I16(p.item).Str16(p.name).U8(p.level);
}
Bytes PetExperience(uint64_t experience) { return Writer().U8(kPet).U8(6).U64(experience); }
// Writes one equipment slot of a user's set. After the set comes the slot again as a signed byte,
// or -1 for an empty slot, and the item follows only in the first case: a pet slot that is filled
// gives 7 and the item, an emptied one gives -1 and ends there.
Bytes EquipmentSlotOf(int16_t user, uint8_t slot, int16_t set, const std::optional<ItemRecord>& item) {
    Writer w;
    w.U8(kEquipmentMessage).U8(kSlotsWritten).I16(user).U8(slot).U8(slot).I16(set);
    w.I8(item ? static_cast<int8_t>(slot) : -1);
    if (item) PutItem(w, *item);
    return w;
}
// The level is 1 plus the number of thresholds reached, stopped at 30. With 300 points the entries
// 80 and 300 are reached, which gives level 3, while 299 gives level 2. Level 30 comes with the
// 29th entry, 925479, so the last entry changes nothing.
uint8_t PetLevelOf(uint64_t experience) {
    uint8_t level = 1;
    for (uint64_t reached : kPetExperienceTable)
        if (experience >= reached && level < kTopPetLevel) ++level;
    return level;
}

namespace {
// Indexed by the grade of the cards before the mix: three cards of grade 2 cost 1000 and make one
// of grade 3.
constexpr int32_t kMixFees[12] = {300,     600,     1000,    3000,    10000,   50000,
                                  100000,  1000000, 1500000, 2000000, 3000000, 10000000};
// Indexed by the grade of the cards given. Mix asks for at least grade 4 here, so the cheapest job
// change it makes costs 50000.
constexpr int32_t kJobChangeFees[12] = {10000000, 10000000, 10000000, 10000000, 50000,   100000,
                                        200000,   300000,   500000,   1000000,  1500000, 3000000};
constexpr int32_t kConversionFees[12] = {1000,   2000,   3000,   5000,     10000,    50000,
                                         100000, 300000, 500000, 10000000, 10000000, 10000000};

constexpr int32_t kOtherGradeFee = 10000000;
// The parameter is a reference to an array of exactly 12, so a table of another length does not
// compile. A grade outside 0 to 11 costs the fixed fee instead of reading past the table.
int32_t FeeOf(const int32_t (&fees)[12], int grade) { return grade >= 0 && grade < 12 ? fees[grade] : kOtherGradeFee; }
}  // namespace

int32_t CardMixFee(int grade) { return FeeOf(kMixFees, grade); }
int32_t JobChangeFee(int grade) { return FeeOf(kJobChangeFees, grade); }
int32_t CardConversionFee(int grade) { return FeeOf(kConversionFees, grade); }

// The number of accounts is fixed here and the methods below only assign into the vector. That is
// why a pointer from AccountOf stays valid while mutex_ is held, and why slots are checked against
// its size.
Belongings::Belongings(Catalogue catalogue, Hooks hooks, int slots)
    : catalogue_(std::move(catalogue)), hooks_(std::move(hooks)), accounts_(static_cast<size_t>(slots)) {}

void Belongings::Reset(int slot) {
    std::lock_guard lock(mutex_);
    if (slot >= 0 && slot < static_cast<int>(accounts_.size())) accounts_[static_cast<size_t>(slot)] = Account{};
}

// Takes in a pet's growth from outside. If that pet is the current one its record is replaced
// directly; otherwise it waits in kept, where WearPet looks it up by item when the pet is put on.
void Belongings::KeepPet(int slot, const PetRecord& pet) {
    std::lock_guard lock(mutex_);
    if (slot < 0 || slot >= static_cast<int>(accounts_.size())) return;
    Account& a = accounts_[static_cast<size_t>(slot)];
    if (a.pet.item == pet.item) a.pet = pet;
    else a.kept[pet.item] = pet;
}

// Nobody is riding on entering, so the next Ride or RidePet reports -1 as the previous mobile.
void Belongings::Entered(int slot) {
    std::lock_guard lock(mutex_);
    if (slot >= 0 && slot < static_cast<int>(accounts_.size())) accounts_[static_cast<size_t>(slot)].riding = -1;
}

// Gives a slot its six starting character cards, the player's own fighter first. With own 4 the
// places hold the fighters 4, 5, 0, 1, 2, 3, lettered A to F by place and not by fighter. The
// stats come in the order HP, MP, hand, foot, defence and are the same for the six cards.
void Belongings::HoldFighters(int slot, int own, const std::array<int16_t, 5>& stats) {
    static const char* const kNames[] = {"크로", "마샬", "캐리비안", "강혁", "크리스", "히카루"};
    constexpr int kPlayable = 6;
    std::lock_guard lock(mutex_);
    if (slot < 0 || slot >= static_cast<int>(accounts_.size())) return;
    auto& held = accounts_[static_cast<size_t>(slot)].characters;
    // One held card is enough to leave the account alone, so calling this again does not overwrite
    // what the player has changed since.
    if (std::any_of(held.begin(), held.end(), [](const CardRecord& c) { return c.kind >= 0; })) return;
    if (own < 0 || own >= kPlayable) own = 0;
    for (int n = 0; n < kPlayable; ++n) {
        const int fighter = (own + n) % kPlayable;
        CardRecord& c = held[static_cast<size_t>(n)];
        c.kind = 0;
        c.grade = 0;
        c.character = static_cast<int8_t>(fighter);
        c.letter = static_cast<uint8_t>('A' + n);
        // The names are UTF-8 in this source, while the card record holds them in CP949.
        c.name = plat::Utf8ToCp949(kNames[fighter]);
        c.hp = stats[0];
        c.mp = stats[1];
        c.hand = stats[2];
        c.foot = stats[3];
        c.defence = stats[4];
    }
}

// Cuts the empty places at the end but keeps those in between, so that an index in the result is
// still the character slot. With cards in slots 0 and 2 the result has three records, the middle
// one empty; with no card it is empty.
std::vector<CardRecord> Belongings::CharacterCards(int slot) const {
    std::lock_guard lock(mutex_);
    if (slot < 0 || slot >= static_cast<int>(accounts_.size())) return {};
    const auto& held = accounts_[static_cast<size_t>(slot)].characters;
    size_t count = 0;
    for (size_t i = 0; i < held.size(); ++i)
        if (held[i].kind >= 0) count = i + 1;
    return std::vector<CardRecord>(held.begin(), held.begin() + static_cast<std::ptrdiff_t>(count));
}

std::vector<std::string> Belongings::Failures() const {
    std::lock_guard lock(failMutex_);
    return failures_;
}

// Notes what went wrong for Failures to hand out. It has its own mutex, so handlers such as Ride
// and NamePet can call it while they hold mutex_.
void Belongings::Fail(const std::string& what) {
    std::lock_guard lock(failMutex_);
    failures_.push_back(what);
}

// Takes no lock itself: the caller holds mutex_ from before the call until it is done with the
// pointer. A connection without a valid slot gives null, which callers have to check.
Belongings::Account* Belongings::AccountOf(int connection) {
    const int slot = hooks_.slotOf(connection);
    return slot >= 0 && slot < static_cast<int>(accounts_.size()) ? &accounts_[static_cast<size_t>(slot)] : nullptr;
}

// The sender is left out because it gets its own copy as the handler's return value. Pushing to it
// here as well would deliver the message twice.
void Belongings::ToOthers(int connection, const std::vector<Bytes>& messages) {
    for (int c : hooks_.connections())
        if (c != connection) hooks_.pushTo(c, messages);
}

// The return value has three meanings. nullopt says that the request is not handled here and
// leaves it to another handler; an empty vector says that it was taken and the sender hears
// nothing; otherwise the messages are the sender's reply, in order. In the switch, break means a
// request of a known type whose fields do not read, which is noted as a failure at the end.
std::optional<std::vector<Bytes>> Belongings::Answer(int connection, const Bytes& request) {
    Reader r(request);
    const uint8_t type = r.U8();
    static const std::set<uint8_t> kTypes{kShopBuy, kCardBox, kCardMix, kUseItem, kBuffCancel,     kConfirmedUse,
                                          kShout,   kDivide,  kEquip,   kPetName, kCounterItem};
    if (!kTypes.count(type)) return std::nullopt;
    ItemKeeper* keeper = hooks_.keeperOf(connection);
    if (!keeper) return std::nullopt;
    ItemKeeper& k = *keeper;
    switch (type) {
    case kShopBuy: {
        const uint8_t sub = r.U8();
        const uint16_t item = r.U16();
        // BuyCards looks the article up with at(), which throws for an unknown one, so this check
        // has to come first. An article that is no card set is left to another handler.
        if (sub != 1 || !r.AtPaddedEnd() || !catalogue_.cardSets.count(item)) return std::nullopt;
        return BuyCards(connection, k, item);
    }
    case kCardBox: {
        const uint8_t sub = r.U8(), slot = r.U8();
        if (!r.AtPaddedEnd() || sub > 2) break;
        return CardBox(connection, sub, slot);
    }
    case kCardMix: {
        const uint8_t sub = r.U8();
        if (sub < 1 || sub > 4) return std::nullopt;  // the item mixes are another desk's
        return Mix(connection, k, r, sub);
    }
    case kUseItem: {
        const uint8_t sub = r.U8();
        const uint16_t page = r.U16(), slot = r.U16();
        if (sub != 1 || !r.AtPaddedEnd()) return std::nullopt;
        // Food comes first. FeedPet gives nullopt only when the item is no food; its empty answer,
        // for a food with no pet to grow, also counts as an answer and ends here, so Use does not
        // see the food.
        if (auto fed = FeedPet(connection, k, page, slot)) return fed;
        return Use(connection, k, page, slot);
    }
    case kBuffCancel: {
        const uint8_t sub = r.U8();
        const uint32_t buff = r.U32();
        if (sub != 1 || !r.AtPaddedEnd()) break;
        const Bytes removed = BuffRemoved(hooks_.userOf(connection), buff);
        {
            std::lock_guard lock(mutex_);
            // With its entry gone, the timer that GiveBuff started finds nothing when it fires and
            // sends no second removal. The lock ends with this block, before the messages go out.
            timedBuffs_.erase({connection, buff});
        }
        ToOthers(connection, {removed});
        return std::vector<Bytes>{removed};
    }
    case kCounterItem: {
        const uint8_t state = r.U8();
        if (!r.AtPaddedEnd() || state > 1) break;
        return CounterState(connection, state);
    }
    case kConfirmedUse: {
        const uint16_t page = r.U16(), slot = r.U16();
        if (!r.AtPaddedEnd()) return std::nullopt;  // the nickname change carries a name
        return ConfirmedUse(connection, k, page, slot);
    }
    case kShout: {
        const uint16_t page = r.U16(), slot = r.U16();
        const std::string text = r.Str16();
        if (!r.AtPaddedEnd()) break;
        return Shout(connection, k, page, slot, text);
    }
    case kDivide: {
        const uint8_t sub = r.U8();
        // The fourth field depends on sub: for 1 it is the target slot on the same page, for 2 the
        // target page.
        const uint16_t page = r.U16(), slot = r.U16(), to = r.U16(), count = r.U16();
        if (!r.AtPaddedEnd() || (sub != 1 && sub != 2)) break;
        return sub == 1 ? Divide(k, page, slot, to, count) : MoveToPage(k, page, slot, to, count);
    }
    case kEquip: {
        const uint8_t sub = r.U8();
        const uint16_t kind = r.U16();  // sub 2: the set
        // The whole request is passed on, not the fields read so far, because WearPet changes one
        // byte of it and lets the keeper answer it.
        if (sub == 1 && kind == kPetSlot) return WearPet(connection, k, request);
        if (sub == 1 && kind == kMobileSlot) {
            const uint16_t page = r.U16(), slot = r.U16();
            r.U8();  // the fighter: a mobile is ridden by whoever plays
            const uint32_t hp = r.U32();
            if (!r.AtPaddedEnd()) break;
            return Ride(connection, k, page, slot, hp);
        }
        if (sub == 2) {
            const uint16_t slot = r.U16();
            const uint32_t hp = r.U32();
            if (!r.AtPaddedEnd()) break;
            return RidePet(connection, k, kind, slot, hp);
        }
        return std::nullopt;  // the other slots are the keeper's
    }
    case kPetName: {
        const uint8_t sub = r.U8();
        const std::string name = r.Str16();
        if (sub != 1 || !r.AtPaddedEnd()) break;
        return NamePet(connection, name);
    }
    default:
        break;
    }
    Fail("a request that does not read: " + Hex(request));
    return std::vector<Bytes>{};
}

// Buys a set of cards as a whole or not at all: the money and the free box slots are checked
// before anything is changed. A set of three is answered with the new balance, two cards with code
// 8 and the last with code 7.
std::optional<std::vector<Bytes>> Belongings::BuyCards(int connection, ItemKeeper& k, uint16_t item) {
    const CardArticle& set = catalogue_.cardSets.at(item);
    if (k.Money() < set.price) return std::vector<Bytes>{ShopRefused(kNoCurrency)};
    std::vector<Bytes> out;
    hooks_.withCards(connection, [&](std::map<uint16_t, CardRecord>& box) {
        std::vector<uint16_t> free;
        // Collects the lowest free slots and stops as soon as there are enough for the set. With
        // slots 0 and 2 taken, a set of two goes into 1 and 3.
        for (uint16_t s = 0; s < kCardSlots && free.size() < set.cards.size(); ++s)
            if (!box.count(s)) free.push_back(s);
        if (free.size() < set.cards.size()) {
            out.push_back(ShopRefused(kNoCardRoom));
            return;
        }
        // The place -1, -1 with no item is how Settle is called in this code when just the money
        // changes. The balance message is built afterwards, so that it shows the money left.
        k.Settle(k.Money() - set.price, -1, -1, std::nullopt);
        out.push_back(Writer().U8(kShopResult).U8(kBalances).U64(k.Money()).U32(0));
        for (size_t i = 0; i < set.cards.size(); ++i) {
            box[free[i]] = set.cards[i];
            const auto slot = static_cast<int16_t>(free[i]);
            out.push_back(i + 1 < set.cards.size() ? CardForTheBox(slot, set.cards[i]) : CardBought(slot, set.cards[i]));
        }
    });
    return out;
}

// sub 0 throws a card of the box away, 1 puts it into a character slot, and 2 takes a character
// card back into the box, where slot then means the character slot. The refusal code tells the
// reason. mutex_ is held throughout, since the callback works on the account as well as on the
// box.
std::vector<Bytes> Belongings::CardBox(int connection, uint8_t sub, uint8_t slot) {
    const int fighter = hooks_.fighterOf(connection);
    std::lock_guard lock(mutex_);
    Account* a = AccountOf(connection);
    if (!a) return {};
    std::vector<Bytes> out;
    hooks_.withCards(connection, [&](std::map<uint16_t, CardRecord>& box) {
        if (sub == 2) {  // a character card back into the box
            if (slot >= kCharacterSlots || a->characters[slot].kind < 0) {
                out.push_back(CardRefused(5));
                return;
            }
            // At least one character card has to stay, so taking off the last one is refused. The
            // check after it keeps the card of the fighter being played.
            const auto held = std::count_if(a->characters.begin(), a->characters.end(),
                                            [](const CardRecord& c) { return c.kind >= 0; });
            if (held < 2) {
                out.push_back(CardRefused(9));
                return;
            }
            if (a->characters[slot].character == fighter) {
                out.push_back(CardRefused(8));
                return;
            }
            for (uint16_t s = 0; s < kCardSlots; ++s)
                if (!box.count(s)) {
                    box[s] = a->characters[slot];
                    out.push_back(CardTakenOff(static_cast<int16_t>(s), a->characters[slot], slot));
                    // The place is emptied last, since both the box and the message are filled
                    // from it.
                    a->characters[slot] = CardRecord{};
                    return;
                }
            out.push_back(CardRefused(7));
            return;
        }
        const auto it = box.find(slot);
        if (it == box.end()) {
            out.push_back(CardRefused(4));
            return;
        }
        if (sub == 0) {
            box.erase(it);
            out.push_back(CardDiscarded(static_cast<int8_t>(slot)));
            return;
        }
        if (!Mixable(it->second)) {
            out.push_back(CardRefused(4));
            return;
        }
        // the fighter's slot when it has one, else the first free one
        int to = -1;
        // Both loops stop once to is set, so the second runs only if the fighter has no slot yet.
        // With fighters 0 and 4 in slots 0 and 1, a card of fighter 4 goes to slot 1 and one of
        // fighter 2 to the first free slot, 2.
        for (int c = 0; c < kCharacterSlots && to < 0; ++c)
            if (a->characters[c].kind >= 0 && a->characters[c].character == it->second.character) to = c;
        for (int c = 0; c < kCharacterSlots && to < 0; ++c)
            if (a->characters[c].kind < 0) to = c;
        if (to < 0) {
            out.push_back(CardRefused(2));
            return;
        }
        a->characters[static_cast<size_t>(to)] = it->second;
        // Erasing ends the life of the record behind it, so the copy into the character slot has
        // to come before.
        box.erase(it);
        out.push_back(CardEquipped(static_cast<int8_t>(to), static_cast<int8_t>(slot)));
    });
    return out;
}

// Takes one from a stack and returns the message with what is left. A stack of 3 is written back
// with 2; a stack of 1 empties its place and reports 0. An empty place or a count of 0 gives
// nullopt, which also keeps the unsigned count from wrapping below zero.
std::optional<Bytes> Belongings::CountDown(ItemKeeper& k, uint16_t page, uint16_t slot) {
    auto item = k.At(page, slot);
    if (!item || item->count == 0) return std::nullopt;
    const uint32_t left = item->count - 1;
    if (left == 0) {
        k.Settle(k.Money(), page, slot, std::nullopt);
    } else {
        item->count = left;
        k.Settle(k.Money(), page, slot, item);
    }
    return StackCount(static_cast<int16_t>(page), static_cast<int16_t>(slot), static_cast<int16_t>(left));
}

// Subs 1 and 2 make one card out of three, 1 a grade higher and 2 the upgraded form of a fighter.
// Subs 3 and 4 work on one card with an item from the inventory, a conversion stone or a new skill
// book. The reader stands just after the sub byte when it comes in, and the rest of the request is
// read here.
std::vector<Bytes> Belongings::Mix(int connection, ItemKeeper& k, Reader& r, uint8_t sub) {
    std::vector<Bytes> out;
    if (sub == 1 || sub == 2) {
        uint16_t slots[4];
        for (uint16_t& s : slots) s = r.U16();
        if (!r.AtPaddedEnd()) {
            Fail("a card mix that does not read");
            return {};
        }
        hooks_.withCards(connection, [&](std::map<uint16_t, CardRecord>& box) {
            std::vector<CardRecord> cards;
            for (int i = 0; i < 3; ++i) {
                const auto it = box.find(slots[i]);
                if (it == box.end() || !Mixable(it->second)) {
                    out.push_back(MixRefused(kMixNotFitting));
                    return;
                }
                cards.push_back(it->second);
            }
            const bool sameGrade = std::all_of(cards.begin(), cards.end(),
                                               [&](const CardRecord& c) { return c.grade == cards[0].grade; });
            const int upgraded = static_cast<int>(std::count_if(
                cards.begin(), cards.end(), [](const CardRecord& c) { return Upgraded(c.character); }));
            const bool sameFighter = std::all_of(cards.begin(), cards.end(), [&](const CardRecord& c) {
                return c.character == cards[0].character;
            });
            // A grade up needs one grade below 11 and cards that are either all base or all
            // upgraded; the fighters may differ, and the first card's is kept. A job change needs
            // three cards of the same base fighter from grade 4 on.
            const bool fits = sub == 1 ? sameGrade && cards[0].grade < 11 && (upgraded == 0 || upgraded == 3)
                                       : sameGrade && cards[0].grade >= 4 && upgraded == 0 && sameFighter &&
                                             cards[0].character >= 0 && cards[0].character < kBaseFighters;
            if (!fits) {
                out.push_back(MixRefused(kMixNotFitting));
                return;
            }
            const int32_t fee = sub == 1 ? CardMixFee(cards[0].grade) : JobChangeFee(cards[0].grade);
            if (k.Money() < static_cast<uint64_t>(fee)) {
                out.push_back(MixRefused(kMixNoMoney));
                return;
            }
            CardRecord made = cards[0];
            if (sub == 1) {
                made = Stronger(made);
            } else {
                // The upgraded form lies 12 above the base one, so fighter 3 becomes 15. The grade
                // and the stats stay, the options go.
                made.character = static_cast<int8_t>(made.character + kUpgradedFirst);
                made.options.clear();
            }
            for (uint16_t s : slots)
                if (s != kNone) box.erase(s);
            // The result takes the first card's slot. It has to be written after the erasing
            // above, which clears that slot too.
            box[slots[0]] = made;
            k.Settle(k.Money() - static_cast<uint64_t>(fee), -1, -1, std::nullopt);
            out.push_back(CardMixed(sub == 1 ? 1 : 7, static_cast<int16_t>(slots[0]), made, fee));
        });
        return out;
    }
    // Both item mixes send the same three fields: the card's box slot, then the page and slot of
    // the stone or book.
    const uint16_t cardSlot = r.U16(), page = r.U16(), slot = r.U16();
    if (!r.AtPaddedEnd()) {
        Fail("a card mix that does not read");
        return {};
    }
    const auto material = k.At(page, slot);
    bool used = false;  // the stone or the book goes with the mix
    hooks_.withCards(connection, [&](std::map<uint16_t, CardRecord>& box) {
        const auto it = box.find(cardSlot);
        if (it == box.end() || !material) {
            out.push_back(MixRefused(kMixNotFitting));
            return;
        }
        CardRecord card = it->second;
        if (sub == 3) {
            // The catalogue gives for each stone the highest grade it converts, and the stone's
            // own character is the fighter the card becomes. A stone with the value 5 thus takes a
            // card of grade 5 but refuses one of grade 6 with reason -3.
            const auto stone = catalogue_.conversionStones.find(material->index);
            if (stone == catalogue_.conversionStones.end()) {
                out.push_back(MixRefused(kMixNotFitting));
                return;
            }
            const int to = material->character;
            if (card.character == to) {
                out.push_back(MixRefusedFor(kConversionRefused, -1));
                return;
            }
            if (Upgraded(card.character)) {
                out.push_back(MixRefusedFor(kConversionRefused, -2));
                return;
            }
            if (card.grade > stone->second || to >= kBaseFighters) {
                out.push_back(MixRefusedFor(kConversionRefused, -3));
                return;
            }
            const int32_t fee = CardConversionFee(card.grade);
            if (k.Money() < static_cast<uint64_t>(fee)) {
                out.push_back(MixRefused(kMixNoMoney));
                return;
            }
            card.character = static_cast<int8_t>(to);
            // A fighter beyond the list of names keeps the card's old name.
            if (static_cast<size_t>(to) < catalogue_.fighterNames.size()) card.name = catalogue_.fighterNames[to];
            card.options.clear();
            it->second = card;
            k.Settle(k.Money() - static_cast<uint64_t>(fee), -1, -1, std::nullopt);
            out.push_back(CardConverted(static_cast<int16_t>(cardSlot), card, fee));
            used = true;
        } else {
            const auto book = catalogue_.newSkillBooks.find(material->index);
            if (book == catalogue_.newSkillBooks.end()) {
                out.push_back(MixRefused(kMixNotFitting));
                return;
            }
            if (card.character != material->character) {
                out.push_back(MixRefusedFor(kNewSkillRefused, -1));
                return;
            }
            // The option id is the book's catalogue value plus 6. A book with the value 2 gives
            // option 8, so "3:1" becomes "3:1,8:1" and an empty list becomes "8:1".
            const int option = 6 + book->second;
            if (!HasOption(card.options, option))
                card.options += (card.options.empty() ? "" : ",") + std::to_string(option) + ":1";
            it->second = card;
            out.push_back(NewSkillAdded(static_cast<int16_t>(cardSlot), card));
            used = true;
        }
    });
    // The stone or book is taken after the card work is done, so a refusal above costs no item.
    // CountDown reads the place again instead of using the copy in material.
    if (used)
        if (auto left = CountDown(k, page, slot)) out.push_back(*left);
    return out;
}

// Looks the item up in one catalogue table after the other and acts on the first that fits: a
// prize is opened, a buff given, a life potion revives the user before everyone. Other potions and
// used-up items are just counted down here. An item in none of the tables gives nullopt and is not
// touched.
std::optional<std::vector<Bytes>> Belongings::Use(int connection, ItemKeeper& k, uint16_t page, uint16_t slot) {
    const auto item = k.At(page, slot);
    if (!item || item->count == 0) return std::nullopt;
    const int16_t user = hooks_.userOf(connection);
    std::vector<Bytes> out;
    if (const auto prize = catalogue_.prizes.find(item->index); prize != catalogue_.prizes.end())
        return OpenPrize(k, page, slot, prize->second);
    if (const auto buff = catalogue_.buffs.find(item->index); buff != catalogue_.buffs.end()) {
        out = GiveBuff(connection, buff->second);
        if (auto left = CountDown(k, page, slot)) out.push_back(*left);
        return out;
    }
    if (catalogue_.lifePotions.count(item->index)) {
        out.push_back(Revived(kReviveKind, user));
    } else if (!catalogue_.potions.count(item->index) && !catalogue_.usedUp.count(item->index)) {
        return std::nullopt;
    }
    // For a plain potion out is still empty here, so the others hear nothing. The stack count is
    // added afterwards, because it concerns the owner alone.
    if (!out.empty()) ToOthers(connection, out);
    if (auto left = CountDown(k, page, slot)) out.push_back(*left);
    return out;
}

std::optional<std::vector<Bytes>> Belongings::ConfirmedUse(int connection, ItemKeeper& k, uint16_t page,
                                                            uint16_t slot) {
    const auto item = k.At(page, slot);
    if (!item) return std::nullopt;
    std::vector<Bytes> out;
    if (const auto buff = catalogue_.buffs.find(item->index); buff != catalogue_.buffs.end()) {
        out = GiveBuff(connection, buff->second);  // a cash item's buff, asked first
        if (auto left = CountDown(k, page, slot)) out.push_back(*left);
        return out;
    }
    if (!catalogue_.recordResets.count(item->index)) return std::nullopt;
    out.push_back(RecordCleared(hooks_.userOf(connection)));
    ToOthers(connection, out);
    if (auto left = CountDown(k, page, slot)) out.push_back(*left);
    return out;
}

// Tells the others of the buff, returns the same message for the user and, for a buff with a known
// duration, starts a timer that takes it away again. Without a duration or without the after hook
// no end is scheduled. The callback keeps this, so the object has to outlive the timers it has
// started.
std::vector<Bytes> Belongings::GiveBuff(int connection, uint32_t buff) {
    const int16_t user = hooks_.userOf(connection);
    const std::vector<Bytes> added{BuffAdded(user, buff)};
    ToOthers(connection, added);
    const auto seconds = catalogue_.buffSeconds.find(buff);
    if (seconds == catalogue_.buffSeconds.end() || !hooks_.after) return added;
    int serial = 0;
    {
        std::lock_guard lock(mutex_);
        // Each giving gets a new serial, and the entry keeps the latest. If a buff of 60 seconds
        // is given at 0 with serial 1 and again at 30 with serial 2, the timer at 60 finds 2, does
        // nothing, and the one at 90 removes the buff.
        serial = ++buffSerial_;
        timedBuffs_[{connection, buff}] = serial;
    }
    // its time over, the buff goes from everyone, unless it went meanwhile
    // (cancelled, or given anew, which counts its time afresh)
    hooks_.after(seconds->second * 1000, [this, connection, buff, user, serial] {
        {
            std::lock_guard lock(mutex_);
            const auto on = timedBuffs_.find({connection, buff});
            if (on == timedBuffs_.end() || on->second != serial) return;
            timedBuffs_.erase(on);
        }
        // Built and sent after the lock is released. The user number was taken when the buff was
        // given, so both messages name the same user.
        const std::vector<Bytes> removed{BuffRemoved(user, buff)};
        hooks_.pushTo(connection, removed);
        ToOthers(connection, removed);
    });
    return added;
}

// The state, 0 or 1, is passed on to the others and echoed to the sender; it is not stored here.
std::vector<Bytes> Belongings::CounterState(int connection, uint8_t state) {
    const std::vector<Bytes> out{Writer().U8(kUserCounter).I16(hooks_.userOf(connection)).U8(state)};
    ToOthers(connection, out);
    return out;
}

std::optional<std::vector<Bytes>> Belongings::OpenPrize(ItemKeeper& k, uint16_t page, uint16_t slot,
                                                        const ItemRecord& prize) {
    // The place is sought while the opened item still takes up its own, so even the last one of a
    // stack needs another free place. Without one the request is refused and the item stays.
    const auto place = k.FirstFreePlace();
    if (!place) return std::vector<Bytes>{ShopRefused(kNoRoom)};
    k.Settle(k.Money(), place->first, place->second, prize);
    std::vector<Bytes> out{ShopBought(k.Money(), 0, static_cast<int16_t>(place->first),
                                      static_cast<int16_t>(place->second), prize, kItemGiven)};
    if (auto left = CountDown(k, page, slot)) out.push_back(*left);
    return out;
}

std::vector<Bytes> Belongings::Shout(int connection, ItemKeeper& k, uint16_t page, uint16_t slot,
                                     const std::string& text) {
    // The horn is checked before anything is sent, and an empty text counts as a failure too, so
    // neither case uses up an item.
    const auto item = k.At(page, slot);
    if (!item || !catalogue_.horns.count(item->index) || text.empty()) {
        Fail("a shout without a horn at " + std::to_string(page) + "," + std::to_string(slot));
        return {};
    }
    // the ticker writes the heading over the start of the body in its own
    // colour, so the body begins with the heading itself
    const std::string heading = "[" + hooks_.nicknameOf(connection) + "]";
    // With the nickname abc and the text hi, the heading is "[abc]" and the body "[abc] hi".
    std::vector<Bytes> out{TickerLine(heading, heading + " " + text)};
    ToOthers(connection, out);
    if (auto left = CountDown(k, page, slot)) out.push_back(*left);
    return out;
}

// Moves up to count items between two slots of a page. Onto the same item they are added, into an
// empty slot they are split off, and onto a different item the two places are swapped, but only if
// the whole stack is moved. Of a stack of 10, a count of 4 into an empty slot leaves 6 and 4; onto
// a different item it changes nothing.
std::vector<Bytes> Belongings::Divide(ItemKeeper& k, uint16_t page, uint16_t slot, uint16_t target, uint16_t count) {
    if (page >= kItemPages || slot >= kItemSlots || target >= kItemSlots || slot == target) {
        Fail("a division between " + std::to_string(slot) + " and " + std::to_string(target));
        return {};
    }
    auto from = k.At(page, slot), to = k.At(page, target);
    // what the places hold afterwards; a refusal writes them as they are
    if (from && count > 0) {
        // A count above the stack means the whole stack, so the subtractions below cannot wrap.
        const uint32_t moved = std::min<uint32_t>(count, from->count);
        if (to && to->index == from->index) {
            to->count += moved;
            from->count -= moved;
        } else if (!to) {
            to = *from;
            to->count = moved;
            from->count -= moved;
        } else if (moved == from->count) {
            std::swap(from, to);
        }
        // A stack that was moved completely must become an empty place, not an item with the count
        // 0.
        if (from && from->count == 0) from.reset();
        k.Settle(k.Money(), page, slot, from);
        k.Settle(k.Money(), page, target, to);
    }
    return {PlacesRewritten(static_cast<int16_t>(page), static_cast<int16_t>(slot), static_cast<int16_t>(target),
                            from.value_or(ItemRecord{}), to.value_or(ItemRecord{}))};
}

// Moves a whole stack to the first free slot of another page; the count in the request is not
// used. If the page is full, or the request names the same page, nothing changes and no message is
// sent.
std::vector<Bytes> Belongings::MoveToPage(ItemKeeper& k, uint16_t page, uint16_t slot, uint16_t toPage, uint16_t) {
    const auto item = k.At(page, slot);
    if (!item || toPage >= kItemPages || toPage == page) return {};
    for (uint16_t s = 0; s < kItemSlots; ++s)
        if (!k.At(toPage, s)) {
            k.Settle(k.Money(), page, slot, std::nullopt);
            k.Settle(k.Money(), toPage, s, item);
            return {ItemMovedToPage(static_cast<int16_t>(page), static_cast<int16_t>(slot), static_cast<int16_t>(toPage),
                                    static_cast<int16_t>(s), *item)};
        }
    return {};
}

// Puts on or takes off a pet: the keeper does the equipping, and this method adds the pet's growth
// and tells the others. The request is taken by value because one byte of it is rewritten before
// the keeper sees it.
std::vector<Bytes> Belongings::WearPet(int connection, ItemKeeper& k, Bytes request) {
    // the pet goes into the set of the fighter played, whatever set the request names
    constexpr size_t kCharacterByte = 8;
    if (request.size() <= kCharacterByte) return {};
    const int set = BaseFighter(hooks_.fighterOf(connection));
    // In the layout that Answer reads for a mobile, type and sub take one byte each and kind, page
    // and slot two each, which makes 8, so the fighter is the byte at index 8.
    request[kCharacterByte] = static_cast<uint8_t>(set);
    std::vector<Bytes> out = k.Answer(request);
    const auto looked = std::find_if(out.begin(), out.end(), [](const Bytes& m) {
        return m.size() > 1 && m[0] == kEquipmentMessage && m[1] == 1;
    });
    // Without a look message from the keeper its replies go back as they are, the others hear
    // nothing and the account stays unchanged.
    if (looked == out.end()) return out;
    // A copy, because out may grow further down, which would leave the iterator dangling.
    const Bytes look = *looked;
    const int16_t user = hooks_.userOf(connection);
    std::lock_guard lock(mutex_);
    Account* a = AccountOf(connection);
    // Read after the keeper has answered, so it shows the new state, and is empty when the pet was
    // taken off. For a worn pet the slot is written before the look, for one taken off after it.
    const auto worn = k.Worn(set, kPetSlot);
    // the others keep the pet in the wearer's set, which its look alone does not write
    std::vector<Bytes> toOthers;
    if (worn) toOthers.push_back(EquipmentSlotOf(user, kPetSlot, static_cast<int16_t>(set), worn));
    toOthers.push_back(look);
    if (!worn) toOthers.push_back(EquipmentSlotOf(user, kPetSlot, static_cast<int16_t>(set), std::nullopt));
    if (a && worn && catalogue_.pets.count(worn->index)) {
        // each pet item keeps its own growth while another is worn
        if (a->pet.item != worn->index) {
            // The current pet is put aside before its record is replaced, or its growth would be
            // lost. Its entry in kept can be out of date while the pet is current and is
            // overwritten here at the next change.
            if (a->pet.item >= 0) a->kept[a->pet.item] = a->pet;
            const auto it = a->kept.find(static_cast<int16_t>(worn->index));
            if (it != a->kept.end()) {
                a->pet = it->second;
            } else {
                a->pet = PetRecord{};
                a->pet.item = static_cast<int16_t>(worn->index);
            }
        }
        out.push_back(OwnPet(a->pet));
        toOthers.push_back(UsersPet(user, a->pet));
    }
    ToOthers(connection, toOthers);
    return out;
}

// Shared end of Ride and RidePet: everyone hears the look with the new and the previous mobile,
// and the rides hook, if set, hears the mobile, -1 for getting off. It takes no lock; both callers
// hold mutex_.
std::vector<Bytes> Belongings::TellRide(int connection, int16_t mobile, int16_t previous, uint32_t hp) {
    const Bytes look =
        EquipmentLook(hooks_.userOf(connection), static_cast<int16_t>(kMobileSlot), mobile, previous, hp);
    ToOthers(connection, {look});
    if (hooks_.rides) hooks_.rides(connection, mobile);
    return {look};
}

// Page and slot both 0xFFFF mean getting off, which leaves mobile at -1; otherwise the place must
// hold a mobile. The HP from the request is passed on to the look and not checked or kept here.
std::vector<Bytes> Belongings::Ride(int connection, ItemKeeper& k, uint16_t page, uint16_t slot, uint32_t hp) {
    std::lock_guard lock(mutex_);
    Account* a = AccountOf(connection);
    if (!a) return {};
    int16_t mobile = -1;
    if (page != kNone || slot != kNone) {
        // a mobile is ridden from where it lies in the inventory, and stays there
        const auto item = k.At(page, slot);
        if (!item || !catalogue_.mobiles.count(item->index)) {
            Fail("riding what is no mobile at " + std::to_string(page) + "," + std::to_string(slot));
            return {};
        }
        mobile = static_cast<int16_t>(item->index);
    }
    // Has to be saved before the next line overwrites it, since the look names both the old and
    // the new mobile.
    const int16_t previous = a->riding;
    a->riding = mobile;
    return TellRide(connection, mobile, previous, hp);
}

// Rides the worn pet, with the pet's item number as the mobile. The account's record must belong
// to the worn item, since its level decides. There is no way off here; that goes through Ride.
std::vector<Bytes> Belongings::RidePet(int connection, ItemKeeper& k, uint16_t, uint16_t slot, uint32_t hp) {
    if (slot != kPetSlot) {
        Fail("riding equipment slot " + std::to_string(slot));
        return {};
    }
    // the pet of the fighter played, whatever set the request names
    const auto worn = k.Worn(BaseFighter(hooks_.fighterOf(connection)), kPetSlot);
    std::lock_guard lock(mutex_);
    Account* a = AccountOf(connection);
    // only a grown growth pet carries its owner
    if (!a || !worn || !catalogue_.pets.count(worn->index) || a->pet.item != worn->index ||
        a->pet.level < kRiddenPetLevel)
        return {};
    const int16_t previous = a->riding;
    a->riding = a->pet.item;
    return TellRide(connection, a->pet.item, previous, hp);
}

// Returns nullopt if the item is no food, so that Answer can try Use. A food without a worn pet
// that can still grow gives an empty answer and is not used up.
std::optional<std::vector<Bytes>> Belongings::FeedPet(int connection, ItemKeeper& k, uint16_t page, uint16_t slot) {
    const auto food = k.At(page, slot);
    if (!food || food->count == 0) return std::nullopt;
    const auto gives = catalogue_.petFoods.find(food->index);
    if (gives == catalogue_.petFoods.end()) return std::nullopt;
    const auto worn = k.Worn(BaseFighter(hooks_.fighterOf(connection)), kPetSlot);
    const int16_t user = hooks_.userOf(connection);
    std::lock_guard lock(mutex_);
    Account* a = AccountOf(connection);
    // a food grows the worn growth pet until it is grown; without one it is kept
    if (!a || !worn || !catalogue_.pets.count(worn->index) || a->pet.item != worn->index ||
        a->pet.level >= kTopPetLevel)
        return std::vector<Bytes>{};
    a->pet.experience += gives->second;
    std::vector<Bytes> out{PetExperience(a->pet.experience)};
    const uint8_t level = PetLevelOf(a->pet.experience);
    // The level is worked out anew from the total, so one food can lift it by several. A pet of
    // level 1 with 70 points that is fed 250 has 320, past 80 and 300, and goes to level 3 in a
    // single message. The others hear of level changes only, not of the experience.
    if (level != a->pet.level) {
        a->pet.level = level;
        out.push_back(OwnPetLevelUp(a->pet, *worn));
        ToOthers(connection, {UsersPetLevelUp(user, a->pet)});
    }
    if (auto left = CountDown(k, page, slot)) out.push_back(*left);
    return out;
}

std::vector<Bytes> Belongings::NamePet(int connection, const std::string& name) {
    std::lock_guard lock(mutex_);
    Account* a = AccountOf(connection);
    // A pet can be named once: named is set below and refuses a second name. A negative item means
    // that the account has no pet yet.
    if (!a || a->pet.item < 0 || a->pet.named || name.empty()) {
        Fail("a pet name without an unnamed pet");
        return {};
    }
    a->pet.name = name;
    a->pet.named = 1;
    ToOthers(connection, {UsersPet(hooks_.userOf(connection), a->pet)});
    // The owner gets no message back; the new name goes to the others.
    return {};
}

}  // namespace wire
