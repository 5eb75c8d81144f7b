/*
 * Encodes and decodes the messages for zone travel, item use and item work, and carries out the
 * item requests on an ItemKeeper. PagoAnswer and UseReturnScroll first parse the request, then
 * read the named places with At, check them, and write the outcome back with Settle. The keeper
 * holds the state that lasts between calls, and the checks come before the first Settle, so a
 * refused request changes nothing. An empty optional means the request belongs to another handler,
 * while a refusal is an answer of its own.
 */
#include "servers/Towns.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace wire {
namespace {

constexpr uint8_t kItemUse = 36, kZoneChange = 106, kMix = 74;
constexpr uint8_t kZoneResult = 111, kUserPlace = 42, kItemAcquired = 73, kMixResult = 77;
constexpr uint8_t kSilentUpdate = 13;
constexpr uint8_t kMixItems = 5, kEnchantCard = 6, kEnchantItem = 7, kUnbind = 8;
constexpr uint8_t kItemMixed = 12, kEnchanted = 14, kUnbound = 15, kCannot = 2, kNoMoney = 3;
constexpr int kEnchantsLeft = 19;  // the option that counts an item's enchants left
constexpr uint16_t kNone = 0xFFFF;

// Both ends of a range count as inside: 8209 and 8213 are both mix stones, 8214 is not.
bool InRanges(int32_t item, std::initializer_list<std::pair<int32_t, int32_t>> ranges) {
    return std::any_of(ranges.begin(), ranges.end(),
                       [item](const auto& r) { return item >= r.first && item <= r.second; });
}
bool IsMixStone(int32_t i) { return InRanges(i, {{8209, 8213}, {8235, 8238}, {20222, 20224}}); }
bool IsPowder(int32_t i) { return InRanges(i, {{8191, 8196}, {8220, 8224}, {20213, 20215}}); }
bool IsStrikingStone(int32_t i) { return InRanges(i, {{8197, 8202}, {8225, 8229}, {20216, 20218}}); }
bool IsUnbindToken(int32_t i) { return InRanges(i, {{8523, 8526}, {8529, 8531}, {20230, 20232}}); }

// An option text "id:value,id:value" as its pairs; a piece that is no pair is left out.
std::vector<std::pair<int, int>> Options(const std::string& text) {
    std::vector<std::pair<int, int>> out;
    size_t at = 0;
    while (at < text.size()) {
        // The last piece has no comma after it, so find gives npos and min cuts that to the text's
        // length. With "19:3,7:2" the first piece ends at 4 and the next starts at 5; the second
        // ends at 8, and at becomes 9, which ends the loop.
        const size_t end = std::min(text.find(',', at), text.size());
        int id = 0, value = 0;
        if (std::sscanf(text.substr(at, end - at).c_str(), "%d:%d", &id, &value) == 2) out.emplace_back(id, value);
        at = end + 1;
    }
    return out;
}

// The first pair with the id wins. A missing id gives 0, the same as a stored 0, so EnchantItem
// treats an item without the option as one with no enchants left.
int OptionValue(const std::string& text, int id) {
    for (const auto& [i, value] : Options(text))
        if (i == id) return value;
    return 0;
}

// Rebuilds the text without the id's old pairs and puts the new one last, so the order can change:
// "19:3,7:2" with 19 set to 2 becomes "7:2,19:2". Pieces that Options could not read are lost on
// the way.
std::string WithOption(const std::string& text, int id, int value) {
    std::string out;
    for (const auto& [i, v] : Options(text))
        if (i != id) out += std::to_string(i) + ":" + std::to_string(v) + ",";
    return out + std::to_string(id) + ":" + std::to_string(value);
}

struct Place {
    uint16_t page = kNone, slot = kNone;
    // Both halves must be 0xFFFF; a place with just one of them set that way still counts as
    // named.
    bool None() const { return page == kNone && slot == kNone; }
};

Bytes Refused(uint8_t code) { return Writer().U8(kMixResult).U8(code); }

// One of the place's items used up; its update.
Bytes UseOne(ItemKeeper& keeper, Place p, ItemRecord item) {
    if (item.count > 1) {
        --item.count;
    } else {
        item = ItemRecord{};
    }
    // Emptying the place relies on a default ItemRecord having a negative index: that is what
    // turns the reset record into nullopt. A stack of 25 is settled as 24, a single item as
    // nothing.
    keeper.Settle(keeper.Money(), p.page, p.slot,
                  item.index >= 0 ? std::optional<ItemRecord>(item) : std::nullopt);
    return ItemSlotUpdate(static_cast<int16_t>(p.page), static_cast<int16_t>(p.slot), item);
}

std::vector<Bytes> MixItems(ItemKeeper& keeper, const Place (&p)[5]) {
    std::optional<ItemRecord> items[3];
    for (int i = 0; i < 3; ++i) items[i] = keeper.At(p[i].page, p[i].slot);
    const auto stone = keeper.At(p[3].page, p[3].slot);
    // Without this test one glove named three times would pass as three gloves. The stone's place
    // needs no such comparison, since no glove index lies in the mix stone ranges.
    const bool distinct = !(p[0].page == p[1].page && p[0].slot == p[1].slot) &&
                          !(p[0].page == p[2].page && p[0].slot == p[2].slot) &&
                          !(p[1].page == p[2].page && p[1].slot == p[2].slot);
    if (!distinct || !stone || !IsMixStone(stone->index)) return {Refused(kCannot)};
    for (const auto& item : items)
        if (!item || item->index != kDarkWoodGlove) return {Refused(kCannot)};
    // Money is checked last, so a wrong item is reported before a missing fee. A balance of
    // exactly 600 is enough.
    if (keeper.Money() < kGradeOneMixFee) return {Refused(kNoMoney)};
    // the three make one stronger glove in the first one's place
    ItemRecord made = *items[0];
    // The result starts from the best punch of the three, whatever their order: 4, 7 and 5 give 7,
    // and the step below makes it 9. Its other fields come from the first glove.
    for (const auto& item : items) made.punch = std::max(made.punch, item->punch);
    made.punch = static_cast<uint16_t>(made.punch + 2);
    // The same value Unbind writes, so the mixed glove comes out unbound even if the first one was
    // bound.
    made.character = 0xFF;
    // The fee is taken in this call alone. The calls after it pass on the balance the keeper then
    // has, so it is not charged again.
    keeper.Settle(keeper.Money() - kGradeOneMixFee, p[0].page, p[0].slot, made);
    keeper.Settle(keeper.Money(), p[1].page, p[1].slot, std::nullopt);
    keeper.Settle(keeper.Money(), p[2].page, p[2].slot, std::nullopt);
    if (!p[4].None()) keeper.Settle(keeper.Money(), p[4].page, p[4].slot, std::nullopt);
    Writer w;
    w.U8(kMixResult).U8(kItemMixed).U32(0).I16(static_cast<int16_t>(p[0].page)).I16(static_cast<int16_t>(p[0].slot));
    PutItem(w, made);
    w.I32(static_cast<int32_t>(kGradeOneMixFee));
    // the stone's update first: the client empties an open box's lines on
    // every slot update, and the result's box must keep its words
    Bytes used = UseOne(keeper, p[3], *stone);
    return {used, w};
}

// Adds 3 to the glove's punch and takes one from its enchants left, so "19:2" becomes "19:1" and a
// glove at 0 is refused. A striking stone and a powder have the same effect here.
std::vector<Bytes> EnchantItem(ItemKeeper& keeper, Place itemAt, Place stoneAt) {
    const auto item = keeper.At(itemAt.page, itemAt.slot);
    const auto stone = keeper.At(stoneAt.page, stoneAt.slot);
    if (!item || !stone || item->index != kDarkWoodGlove || (!IsStrikingStone(stone->index) && !IsPowder(stone->index)))
        return {Refused(kCannot)};
    const int left = OptionValue(item->options, kEnchantsLeft);
    if (left <= 0) return {Refused(kCannot)};
    if (keeper.Money() < kGradeOneEnchantFee) return {Refused(kNoMoney)};
    ItemRecord made = *item;
    made.punch = static_cast<uint16_t>(made.punch + 3);
    made.options = WithOption(made.options, kEnchantsLeft, left - 1);
    keeper.Settle(keeper.Money() - kGradeOneEnchantFee, itemAt.page, itemAt.slot, made);
    Writer w;
    w.U8(kMixResult).U8(kEnchanted).U32(0);
    w.I16(static_cast<int16_t>(itemAt.page)).I16(static_cast<int16_t>(itemAt.slot));
    PutItem(w, made);
    w.I32(static_cast<int32_t>(kGradeOneEnchantFee));
    Bytes used = UseOne(keeper, stoneAt, *stone);
    // The stone's update was built last but must stand first in the list, for the reason given in
    // MixItems.
    return {used, w};
}

// Unbinding is free, so the balance is settled unchanged. Its result also has a shorter layout
// than the other two: no zero U32 before the place and no fee after the item.
std::vector<Bytes> Unbind(ItemKeeper& keeper, Place itemAt, Place tokenAt) {
    const auto item = keeper.At(itemAt.page, itemAt.slot);
    const auto token = keeper.At(tokenAt.page, tokenAt.slot);
    if (!item || !token || item->index != kDarkWoodGlove || !IsUnbindToken(token->index)) return {Refused(kCannot)};
    ItemRecord freed = *item;
    freed.character = 0xFF;
    keeper.Settle(keeper.Money(), itemAt.page, itemAt.slot, freed);
    Writer w;
    w.U8(kMixResult).U8(kUnbound).I16(static_cast<int16_t>(itemAt.page)).I16(static_cast<int16_t>(itemAt.slot));
    PutItem(w, freed);
    Bytes used = UseOne(keeper, tokenAt, *token);
    return {used, w};
}

}  // namespace

Bytes ZoneChangeResult(uint8_t code) { return Writer().U8(kZoneResult).U8(code); }

Bytes UserMoved(int16_t user, int16_t from, int16_t to) {
    return Writer().U8(kUserPlace).U8(1).I16(user).I16(from).I16(to);
}

Bytes ItemSlotUpdate(int16_t page, int16_t slot, const ItemRecord& item) {
    Writer w;
    w.U8(kItemAcquired).U8(kSilentUpdate).I16(page).I16(slot);
    PutItem(w, item);
    return w;
}

Bytes ZoneChangeRequest(uint8_t kind, int32_t zone) { return Writer().U8(kZoneChange).U8(kind).I32(zone); }

Bytes InventoryItemUseRequest(uint16_t page, uint16_t slot) { return Writer().U8(kItemUse).U8(1).U16(page).U16(slot); }

// Writes five places whatever the list's length, because PagoAnswer reads exactly five: missing
// ones are filled with 0xFFFF pairs and those past the fifth are ignored.
Bytes ItemMixRequest(const std::vector<std::pair<uint16_t, uint16_t>>& places) {
    Writer w;
    w.U8(kMix).U8(kMixItems);
    for (size_t i = 0; i < 5; ++i) {
        const auto p = i < places.size() ? places[i] : std::pair<uint16_t, uint16_t>{kNone, kNone};
        w.U16(p.first).U16(p.second);
    }
    return w;
}

Bytes ItemWorkRequest(uint8_t sub, uint16_t page, uint16_t slot, uint16_t page1, uint16_t slot1) {
    return Writer().U8(kMix).U8(sub).U16(page).U16(slot).U16(page1).U16(slot1);
}

std::optional<ZoneChange> ReadZoneChange(const Bytes& request) {
    Reader r(request);
    if (r.U8() != kZoneChange) return std::nullopt;
    ZoneChange z;
    z.kind = r.U8();
    z.zone = r.I32();
    // The end is tested after the last field has been read, so a request with more content than
    // its fields is not taken for a zone change.
    if (!r.AtPaddedEnd()) return std::nullopt;
    return z;
}

std::optional<std::pair<uint16_t, uint16_t>> ReadInventoryItemUse(const Bytes& request) {
    Reader r(request);
    if (r.U8() != kItemUse || r.U8() != 1) return std::nullopt;
    // The two declarators are evaluated from left to right, so page takes the first two bytes and
    // slot the next two.
    const uint16_t page = r.U16(), slot = r.U16();
    if (!r.AtPaddedEnd()) return std::nullopt;
    return std::pair{page, slot};
}

std::optional<std::vector<Bytes>> UseReturnScroll(ItemKeeper& keeper, const Bytes& request) {
    const auto place = ReadInventoryItemUse(request);
    if (!place) return std::nullopt;
    const auto item = keeper.At(place->first, place->second);
    // An empty place or another item gives nullopt rather than a refusal, which leaves the request
    // open to another handler.
    if (!item || (item->index != kReturnScroll && item->index != kReturnScrollB)) return std::nullopt;
    return std::vector<Bytes>{UseOne(keeper, {place->first, place->second}, *item)};
}

std::optional<std::vector<Bytes>> PagoAnswer(ItemKeeper& keeper, const Bytes& request) {
    Reader r(request);
    if (r.U8() != kMix) return std::nullopt;
    const uint8_t sub = r.U8();
    switch (sub) {
    case kMixItems: {
        Place p[5];
        // The braces matter here and in the enchant case below: a braced list is evaluated from
        // left to right, so the page is read before the slot. Arguments of a function call would
        // have no such fixed order.
        for (Place& place : p) place = {r.U16(), r.U16()};
        if (!r.AtPaddedEnd()) return std::nullopt;
        return MixItems(keeper, p);
    }
    case kEnchantCard: {
        // The three values are read only to reach the end, so that a request of the wrong length
        // is still told apart from a well-formed card enchant, which is refused.
        r.U16(), r.U16(), r.U16();
        if (!r.AtPaddedEnd()) return std::nullopt;
        return std::vector<Bytes>{Refused(kCannot)};
    }
    case kEnchantItem:
    case kUnbind: {
        const Place item{r.U16(), r.U16()}, other{r.U16(), r.U16()};
        if (!r.AtPaddedEnd()) return std::nullopt;
        return sub == kEnchantItem ? EnchantItem(keeper, item, other) : Unbind(keeper, item, other);
    }
    default:
        return std::nullopt;
    }
}

}  // namespace wire
