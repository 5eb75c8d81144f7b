/*
 * Builds the item messages and keeps one user's inventory, equipment and money to answer the item
 * requests. Answer parses a request and hands it to Buy, Sell or Use, which check everything
 * before they change any place or balance. A refusal the client should hear is a reply, while a
 * request that makes no sense is noted in failures_ and gets none. One mutex covers the whole
 * state.
 */
#include "servers/Items.h"

namespace wire {
namespace {

constexpr uint8_t kShopBuy = 33, kItemSell = 34, kItemUse = 35;
constexpr uint8_t kShopResult = 39, kSellResult = 40, kEquipment = 75;
constexpr uint8_t kNoCurrency = 0, kNoRoom = 2, kLowLevel = 3;

}  // namespace

Bytes ShopBought(uint64_t currency, uint32_t goldBars, int16_t page, int16_t slot, const ItemRecord& item,
                 uint8_t result) {
    Writer w;
    w.U8(kShopResult).U8(result).U64(currency).U32(goldBars).I16(page).I16(slot);
    // A negative slot ends the message here, without the record.
    if (slot >= 0) PutItem(w, item);
    return w;
}

Bytes ShopRefused(uint8_t result) { return Writer().U8(kShopResult).U8(result); }

Bytes ItemSold(int16_t page, int16_t slot, uint64_t currency) {
    return Writer().U8(kSellResult).U8(1).I16(page).I16(slot).U64(currency);
}

Bytes ItemSaleRefused() { return Writer().U8(kSellResult).U8(0); }

Bytes EquipmentLook(int16_t user, int16_t equipSlot, int16_t newItem, int16_t previousItem, uint32_t hp) {
    return Writer().U8(kEquipment).U8(1).I16(user).I16(equipSlot).I16(newItem).I16(previousItem).U32(hp);
}

Bytes EquipmentPutOn(int16_t set, int16_t equipSlot, int16_t page, int16_t slot, uint8_t swap) {
    return Writer().U8(kEquipment).U8(2).I16(set).I16(equipSlot).I16(page).I16(slot).U8(swap);
}

Bytes EquipmentTakeOff(int16_t set, int16_t equipSlot, int16_t page, int16_t slot) {
    return Writer().U8(kEquipment).U8(3).I16(set).I16(equipSlot).I16(page).I16(slot);
}

Bytes ShopBuyRequest(uint16_t item) { return Writer().U8(kShopBuy).U8(1).U16(item); }

Bytes ItemSellRequest(uint16_t page, uint16_t slot) { return Writer().U8(kItemSell).U16(page).U16(slot); }

Bytes ItemUseRequest(uint16_t kind, uint16_t page, uint16_t slot, uint8_t character, uint32_t hp) {
    return Writer().U8(kItemUse).U8(1).U16(kind).U16(page).U16(slot).U8(character).U32(hp);
}

ItemKeeper::ItemKeeper(int16_t user, int level, uint64_t money, std::map<int32_t, Goods> goods)
    : user_(user), level_(level), money_(money), goods_(std::move(goods)) {}

std::vector<Bytes> ItemKeeper::Answer(const Bytes& request) {
    // Held through Buy, Sell, Use, FreePlace and Fail, which therefore must not lock again or call
    // the public getters: the mutex is not recursive.
    std::lock_guard lock(mutex_);
    Reader r(request);
    const uint8_t type = r.U8();
    std::vector<Bytes> replies;
    // The sub byte is read only after the type matches, so a sale, which has no sub byte, starts
    // right at its page. A request with the wrong sub, or with bytes missing or left over, falls
    // through to Fail.
    if (type == kShopBuy && r.U8() == 1) {
        const uint16_t item = r.U16();
        if (r.AtPaddedEnd()) return Buy(item);
    } else if (type == kItemSell) {
        const uint16_t page = r.U16(), slot = r.U16();
        if (r.AtPaddedEnd()) return Sell(page, slot);
    } else if (type == kItemUse && r.U8() == 1) {
        const uint16_t kind = r.U16(), page = r.U16(), slot = r.U16();
        const uint8_t character = r.U8();
        const uint32_t hp = r.U32();
        if (r.AtPaddedEnd()) return Use(kind, page, slot, character, hp);
    }
    Fail("a request the item keeper does not take: " + Hex(request));
    return {};
}

// Searches page 0 slot 0 first and fills a page before the next, 150 places in all. When all are
// taken, page and slot keep the caller's values.
bool ItemKeeper::FreePlace(int16_t& page, int16_t& slot) const {
    for (int p = 0; p < kItemPages; ++p)
        for (int s = 0; s < kItemSlots; ++s)
            if (!pages_[p][s]) {
                page = static_cast<int16_t>(p);
                slot = static_cast<int16_t>(s);
                return true;
            }
    return false;
}

std::vector<Bytes> ItemKeeper::Buy(uint16_t item) {
    const auto it = goods_.find(item);
    if (it == goods_.end() || !it->second.sold) {
        Fail("a purchase of an item no shop sells: " + std::to_string(item));
        return {};
    }
    const Goods& g = it->second;
    // The order decides which refusal is heard: a user short of both money and level hears about
    // the money. A price equal to the money passes and leaves 0.
    if (money_ < g.price) return {ShopRefused(kNoCurrency)};
    if (level_ < g.level) return {ShopRefused(kLowLevel)};
    int16_t page = -1, slot = -1;
    if (!FreePlace(page, slot)) return {ShopRefused(kNoRoom)};
    money_ -= g.price;
    pages_[page][slot] = g.record;
    return {ShopBought(money_, 0, page, slot, g.record)};
}

std::vector<Bytes> ItemKeeper::Sell(uint16_t page, uint16_t slot) {
    // Both numbers are unsigned, so the upper bounds are enough to keep the index inside pages_.
    if (page >= kItemPages || slot >= kItemSlots || !pages_[page][slot]) return {ItemSaleRefused()};
    const auto it = goods_.find(pages_[page][slot]->index);
    // what the shops do not sell they do not buy back; the rest at a tenth of the price
    if (it == goods_.end() || !it->second.sold) return {ItemSaleRefused()};
    // Whole-number division drops the rest: a price of 105 brings 10, one below 10 brings nothing.
    money_ += it->second.price / 10;
    pages_[page][slot].reset();
    return {ItemSold(static_cast<int16_t>(page), static_cast<int16_t>(slot), money_)};
}

std::vector<Bytes> ItemKeeper::Use(uint16_t kind, uint16_t page, uint16_t slot, uint8_t character, uint32_t hp) {
    // Kinds 1 to 12 pass; 0 marks goods that are worn nowhere.
    if (kind == 0 || kind >= kEquipmentSlots) {
        Fail("equipment kind " + std::to_string(kind));
        return {};
    }
    const int set = character;
    // The first use of a set creates it with all its slots empty. worn is a reference, so
    // assigning to it changes the equipment itself.
    Place& worn = sets_[set][kind];
    // Noted before anything moves, because the look message names the item that left the slot, or
    // -1 for none.
    const int16_t previous = worn ? static_cast<int16_t>(worn->index) : -1;
    // A take-off needs both numbers at 0xFFFF; with only one of them there, the range check
    // further down turns the request away.
    if (page == kNoPlace && slot == kNoPlace) {
        int16_t toPage = -1, toSlot = -1;
        if (!worn || !FreePlace(toPage, toSlot)) {
            Fail("a take-off with nothing worn or no room for it");
            return {};
        }
        pages_[toPage][toSlot] = worn;
        worn.reset();
        // the look first: it tells what left the slot while the slot still holds it (a growth pet's record goes)
        return {EquipmentLook(user_, static_cast<int16_t>(kind), -1, previous, hp),
                EquipmentTakeOff(static_cast<int16_t>(set), static_cast<int16_t>(kind), toPage, toSlot)};
    }
    if (page >= kItemPages || slot >= kItemSlots || !pages_[page][slot]) {
        Fail("equipping an empty place " + std::to_string(page) + "," + std::to_string(slot));
        return {};
    }
    const auto it = goods_.find(pages_[page][slot]->index);
    if (it == goods_.end() || it->second.equipType != kind) {
        Fail("equipping item " + std::to_string(pages_[page][slot]->index) + " as kind " + std::to_string(kind));
        return {};
    }
    // once worn, an item belongs to the fighter of the set
    ItemRecord putOn = *pages_[page][slot];
    // Set on a copy, since the inventory place is about to be overwritten.
    putOn.character = static_cast<uint8_t>(set);
    // The worn item takes the place of the new one, or leaves it empty if nothing was worn. With A
    // worn and B at page 0 slot 4, A lands in slot 4, B is worn and swap is 1. swap must be read
    // before worn is replaced.
    pages_[page][slot] = worn;
    const uint8_t swap = worn ? 1 : 0;
    worn = putOn;
    return {EquipmentPutOn(static_cast<int16_t>(set), static_cast<int16_t>(kind), static_cast<int16_t>(page),
                           static_cast<int16_t>(slot), swap),
            EquipmentLook(user_, static_cast<int16_t>(kind), static_cast<int16_t>(putOn.index), previous, hp)};
}

void ItemKeeper::Settle(uint64_t money, int page, int slot, std::optional<ItemRecord> item) {
    std::lock_guard lock(mutex_);
    money_ = money;
    // An empty item clears the place. A place out of range, such as page -1, changes the money
    // alone.
    if (page >= 0 && page < kItemPages && slot >= 0 && slot < kItemSlots) pages_[page][slot] = std::move(item);
}

std::optional<std::pair<uint16_t, uint16_t>> ItemKeeper::FirstFreePlace() const {
    std::lock_guard lock(mutex_);
    int16_t page = 0, slot = 0;
    if (!FreePlace(page, slot)) return std::nullopt;
    return std::pair<uint16_t, uint16_t>(page, slot);
}

uint64_t ItemKeeper::Money() const {
    std::lock_guard lock(mutex_);
    return money_;
}

// Returns a copy, which stays valid after the lock is released; out of range reads like an empty
// place.
std::optional<ItemRecord> ItemKeeper::At(int page, int slot) const {
    std::lock_guard lock(mutex_);
    if (page < 0 || page >= kItemPages || slot < 0 || slot >= kItemSlots) return std::nullopt;
    return pages_[page][slot];
}

std::optional<ItemRecord> ItemKeeper::Worn(int set, int equipSlot) const {
    std::lock_guard lock(mutex_);
    // Looked up with find, so that asking about a set never used does not create it.
    const auto it = sets_.find(set);
    if (it == sets_.end() || equipSlot < 0 || equipSlot >= kEquipmentSlots) return std::nullopt;
    return it->second[equipSlot];
}

std::vector<std::string> ItemKeeper::Failures() const {
    std::lock_guard lock(mutex_);
    return failures_;
}

// Takes no lock itself: its callers run under the one Answer holds.
void ItemKeeper::Fail(const std::string& what) { failures_.push_back(what); }

}  // namespace wire
