// The item messages of the game server, built field by field from the message
// tables: the shop purchase result (type 39), the sale result (40) and the
// equipment messages (75 subs 1, 2 and 3); the requests that ask for them
// (33 sub 1, 34, 35 sub 1); and ItemKeeper, the least a game server keeps to
// answer them: one user's inventory, equipment and money, and the goods of
// its NPC shops with their prices.
#pragma once
#include <array>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "servers/Village.h"

namespace wire {

inline constexpr int kItemPages = 5, kItemSlots = 30, kEquipmentSlots = 13;
inline constexpr uint16_t kNoPlace = 0xFFFF;  // page and slot of a take-off

// Type 39, result 1 (bought) or 7 (given): the balances and the item's place;
// a negative slot goes without the item.
Bytes ShopBought(uint64_t currency, uint32_t goldBars, int16_t page, int16_t slot, const ItemRecord& item,
                 uint8_t result = 1);
// Type 39 with a result that carries nothing (0, 2, 3, 4, 6, 8, 9, 10).
Bytes ShopRefused(uint8_t result);
// Type 40: result 1 with the emptied place and the new currency; result 0 alone.
Bytes ItemSold(int16_t page, int16_t slot, uint64_t currency);
Bytes ItemSaleRefused();
// Type 75 sub 1: what a user wears in an equipment slot now (-1: nothing), and its HP.
Bytes EquipmentLook(int16_t user, int16_t equipSlot, int16_t newItem, int16_t previousItem, uint32_t hp);
// Type 75 sub 2: the inventory item goes into the equipment slot of the set
// (swap 1: the worn one comes back to its place).
Bytes EquipmentPutOn(int16_t set, int16_t equipSlot, int16_t page, int16_t slot, uint8_t swap);
// Type 75 sub 3: the worn item goes back into the inventory place.
Bytes EquipmentTakeOff(int16_t set, int16_t equipSlot, int16_t page, int16_t slot);

// The requests as a client sends them (type byte first).
Bytes ShopBuyRequest(uint16_t item);                                  // 33 sub 1
Bytes ItemSellRequest(uint16_t page, uint16_t slot);                  // 34
Bytes ItemUseRequest(uint16_t kind, uint16_t page, uint16_t slot, uint8_t character, uint32_t hp);  // 35 sub 1

// An article of the NPC shops: what it costs, who may buy it, where it is
// worn (0: nowhere) and the record a buyer gets. What no shop sells (a pet a
// mode gives) is only worn: neither sold nor bought back.
struct Goods {
    uint64_t price = 0;
    int level = 0;
    int equipType = 0;
    ItemRecord record;
    bool sold = true;
};

class ItemKeeper {
public:
    // The user's index (for the looks it sends), level and money; the goods by item index.
    ItemKeeper(int16_t user, int level, uint64_t money, std::map<int32_t, Goods> goods);

    // The replies to one request (as received: zero pad included) of type 33,
    // 34 or 35; a request it cannot make sense of gets none and is listed in
    // Failures().
    std::vector<Bytes> Answer(const Bytes& request);

    // What the user holds now (a trade's outcome, a starting item).
    void Settle(uint64_t money, int page, int slot, std::optional<ItemRecord> item);
    uint64_t Money() const;
    // The first empty inventory place (page, slot), if any.
    std::optional<std::pair<uint16_t, uint16_t>> FirstFreePlace() const;
    std::optional<ItemRecord> At(int page, int slot) const;
    std::optional<ItemRecord> Worn(int set, int equipSlot) const;
    std::vector<std::string> Failures() const;

private:
    using Place = std::optional<ItemRecord>;
    std::vector<Bytes> Buy(uint16_t item);
    std::vector<Bytes> Sell(uint16_t page, uint16_t slot);
    std::vector<Bytes> Use(uint16_t kind, uint16_t page, uint16_t slot, uint8_t character, uint32_t hp);
    bool FreePlace(int16_t& page, int16_t& slot) const;
    void Fail(const std::string& what);

    mutable std::mutex mutex_;
    int16_t user_;
    int level_;
    uint64_t money_;
    std::map<int32_t, Goods> goods_;
    std::array<std::array<Place, kItemSlots>, kItemPages> pages_{};
    std::map<int, std::array<Place, kEquipmentSlots>> sets_;
    std::vector<std::string> failures_;
};

}  // namespace wire
