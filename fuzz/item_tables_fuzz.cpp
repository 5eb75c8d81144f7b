// The item, buff and shop-list readers over arbitrary text; the first byte
// picks the table. Whatever a reader takes must survive lookups and rolls, and
// whatever the writer accepts must read back as it was.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "TargetBasics.h"
#include "items/BuffInfo.h"
#include "items/Item.h"
#include "items/ItemInfo.h"
#include "writers/game/ItemTableWriter.h"
#include "items/ShopItemList.h"
#include "platform/GameRandom.h"
#include "support/SameItemDefinition.h"

namespace {

[[noreturn]] void Fail() { __builtin_trap(); }

// Reads the text, rolls one item from each definition, then writes the definitions out and looks
// each one up in a second table read from that output.
void Items(std::string_view text) {
    ItemInfoTable table;
    table.ReadText(text);
    std::vector<ItemInfo> records;
    Item item;
    for (const auto& [index, info] : table.GetAll()) {
        // The same item is reused for every roll, so each roll must replace the index left by the
        // one before.
        if (table.RollItem(index, item) != 0 || item.GetIndex() != index) Fail();
        records.push_back(*info);
    }
    std::string written;
    // A refusal by the writer is a valid outcome and ends the input without a trap.
    if (!FormatItemInfoText(records, written)) return;
    ItemInfoTable again;
    again.ReadText(written);
    // The lookups below would not notice additional entries, so the counts are compared first.
    if (again.GetAll().size() != records.size()) Fail();
    for (const ItemInfo& r : records) {
        const ItemInfo* got = again.Find(r.Base().index);
        if (!got || !SameDefinition(*got, r)) Fail();
    }
}

void Buffs(std::string_view text) {
    BuffInfoTable table;
    table.ReadText(text);
    std::vector<BuffInfo> records;
    for (const auto& [index, info] : table.GetAll()) records.push_back(*info);
    std::string written;
    if (!FormatBuffInfoText(records, written)) return;
    BuffInfoTable again;
    again.ReadText(written);
    for (const BuffInfo& r : records) {
        const BuffInfo* got = again.Find(r.index);
        if (!got || !(*got == r)) Fail();
    }
}

// Format is a parameter because each list type has its own writer.
template <class List, class Group, class Format>
void Shops(std::string_view text, Format format) {
    List list;
    list.ReadText(text);
    std::vector<Group> groups;
    for (const auto& g : list.GetGroups()) {
        // The results are dropped; positions on both sides of zero only have to be survived.
        for (int p = -1; p <= 5; ++p) list.GetItemAt(g->index, p);
        // When groups share an index, only the one FindGroup returns is kept, as the comparison
        // below can reach just one group per index.
        if (list.FindGroup(g->index) == g.get()) groups.push_back(*g);
    }
    std::string written;
    if (!format(groups, written)) return;
    List again;
    again.ReadText(written);
    for (const Group& g : groups) {
        const Group* got = again.FindGroup(g.index);
        if (!got || !(*got == g)) Fail();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The comma expression makes the call on the first input only and yields true.
    static const bool quiet = (fuzzsupport::AnswerBoxesOk(), true);
    (void)quiet;
    if (size < 1) return 0;
    // Reseeding for each input keeps its rolls independent of the inputs run before it.
    GameSrand(1);
    std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    // A first byte of 6 gives 6 % 4 = 2, the ShopItemList case; 7 gives 3 and falls to the
    // default.
    switch (data[0] % 4) {
        case 0: Items(text); break;
        case 1: Buffs(text); break;
        case 2: Shops<ShopItemList, ShopItemGroup>(text, FormatShopItemListText); break;
        default: Shops<GoldBarShopList, GoldBarShopItemGroup>(text, FormatGoldBarShopListText); break;
    }
    return 0;
}
