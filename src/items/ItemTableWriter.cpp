/*
 * Turns item, buff and shop tables into tabbed text sections and saves them enciphered. A
 * formatter goes through its records once, feeding a TableTextBuilder that remembers whether
 * something in them could not be read back unchanged. A failure does not stop the formatting, so
 * the text is usable only when the formatter returns true. The Write functions share WriteTable,
 * which keeps that rule by saving only after a successful format.
 */
#include "items/ItemTableWriter.h"

#include <cmath>
#include <set>
#include <string_view>

#include "media/DataFile.h"
#include "media/TableText.h"
#include "media/TableWriterText.h"

namespace {

constexpr const char* kEol = "\r\n";

// Appends lines to the caller's string and collects failures in ok_, which starts true and is
// never set back once false. It holds a reference, so the string must outlive the builder. The
// constructor clears the string, so earlier content is lost even when formatting fails.
class TableTextBuilder {
public:
    explicit TableTextBuilder(std::string& text, size_t lineMax) : text_(text), max_(lineMax) { text_.clear(); }

    void Line(std::string_view line) {
        // the reader takes at most max_ bytes of a line before its "\n"
        if (line.size() + 1 > max_) ok_ = false;
        // A line that is too long is still appended; only ok_ records it. The 1 added in the test
        // is the carriage return of kEol, so with max_ 100 a line of 99 bytes passes and one of
        // 100 fails.
        text_.append(line);
        text_.append(kEol);
    }
    void Number(const char* key, long long v) { Line(std::string(key) + "\t" + std::to_string(v)); }
    // An empty text is left out: `""` would read back as the line end.
    void Quoted(const char* key, const std::string& v) {
        if (v.empty()) return;
        // Text that cannot be quoted is written anyway and marks the whole table as failed, so
        // callers must look at ok() before using the result.
        if (!IsQuotable(v)) ok_ = false;
        Line(std::string(key) + "\t\"" + v + "\"");
    }
    void Open(const char* section) {
        Line(section);
        Line("{");
    }
    void Close() { Line("}"); }
    void Fail() { ok_ = false; }
    bool ok() const { return ok_; }

private:
    std::string& text_;
    size_t max_;
    bool ok_ = true;
};

bool Fits16(int32_t v) { return v >= -32768 && v <= 32767; }

}  // namespace

// Writes one section for each item in the order given and returns false if any record would not
// survive a read. An empty list gives an empty text and true.
bool FormatItemInfoText(const std::vector<ItemInfo>& items, std::string& text) {
    TableTextBuilder out(text, kItemInfoLineMax);
    std::set<int32_t> seen;
    for (const ItemInfo& info : items) {
        const ItemBase& b = info.Base();
        // the reader drops STATE 2, fills SELL_COUNT below 1, and scans these two as 16 bits
        if (b.state == kItemStateDropped || b.sellCount < 1 || !Fits16(b.sellCount) || !Fits16(b.buffIndex) ||
            !seen.insert(b.index).second)
            out.Fail();
        out.Open("*ITEM_INFO");
        out.Number("*INDEX", b.index);
        out.Number("*STATE", b.state);
        out.Quoted("*NAME", info.name);
        out.Quoted("*DISCRIPTION", info.description);
        out.Quoted("*USE_DISCRIPTION", info.useDescription);
        out.Number("*TYPE", b.type);
        out.Number("*EQUIP_TYPE", b.equipType);
        out.Number("*DRESS_TYPE", b.dressType);
        out.Number("*DRESS_COLORTABLE", b.dressColorTable);
        out.Number("*REQUEST_LEVEL", b.requestLevel);
        out.Number("*CHARACTER", b.character);
        out.Number("*SHOP_TAB", b.shopTab);
        out.Number("*PRICE", b.price);
        out.Number("*CASH_PRICE", b.cashPrice);
        out.Number("*ENABLE_TRADE", b.enableTrade);
        out.Number("*ENABLE_DROP", b.enableDrop);
        out.Number("*ENABLE_SELL", b.enableSell);
        out.Number("*USE_TYPE", b.useType);
        out.Number("*USE_DELAY", b.useDelay);
        out.Number("*SPRITE_INDEX", info.spriteIndex);
        out.Number("*SPRITE_INDEX2", info.spriteIndex2);
        out.Number("*CASHUSE_ITEMVIEW", b.cashUseItemView);
        // Both name arrays are indexed by the same s as statMin and statMax, so their order must
        // follow the stat numbering. Swapping two names would silently store one stat under
        // another's key.
        static const char* const kMin[kItemStatCount] = {"*PUNCH_POWER_MIN", "*KICK_POWER_MIN", "*DEFENCE_MIN",
                                                         "*HP_MIN", "*MP_MIN"};
        static const char* const kMax[kItemStatCount] = {"*PUNCH_POWER_MAX", "*KICK_POWER_MAX", "*DEFENCE_MAX",
                                                         "*HP_MAX", "*MP_MAX"};
        for (int s = 0; s < kItemStatCount; ++s) out.Number(kMin[s], b.statMin[s]);
        for (int s = 0; s < kItemStatCount; ++s) out.Number(kMax[s], b.statMax[s]);
        out.Number("*MAX_ITEM_COUNT", b.maxItemCount);
        out.Number("*MAX_LIFE", b.maxLife);
        out.Number("*BUFF_INDEX", b.buffIndex);
        out.Quoted("*KV_MENU_ID", info.kvMenuId);
        out.Number("*USE_PERIOD_HOUR", b.usePeriodHour);
        out.Number("*USE_PERIOD_GROUP", b.usePeriodGroup);
        out.Number("*SELL_COUNT", b.sellCount);
        std::vector<ItemOptionRange> ranges;
        info.GetOptionRanges(ranges);
        // Options repeat the same key, one line for each, with id, minimum, maximum and chance
        // parted by tabs. An item without options gets no such line.
        for (const ItemOptionRange& r : ranges) {
            if (!std::isfinite(r.chance)) out.Fail();  // a NaN chance never equals itself
            out.Line("*OPTION\t" + std::to_string(r.id) + "\t" + std::to_string(r.minimum) + "\t" +
                     std::to_string(r.maximum) + "\t" + DoubleText(r.chance));
        }
        out.Close();
    }
    return out.ok();
}

bool FormatBuffInfoText(const std::vector<BuffInfo>& buffs, std::string& text) {
    TableTextBuilder out(text, kTableLineMax);
    std::set<int32_t> seen;
    for (const BuffInfo& buff : buffs) {
        // The cash flag may only be 0 or 1; any other value, or a repeated index, fails the table.
        if (!seen.insert(buff.index).second || (buff.cashBuff != 0 && buff.cashBuff != 1)) out.Fail();
        out.Open("*BUFF_INFO");
        out.Number("*INDEX", buff.index);
        out.Quoted("*NAME", buff.name);
        out.Number("*TYPE", buff.type);
        out.Number("*KEEP_TIME", buff.keepTime);
        out.Number("*KEEP_TYPE", buff.keepType);
        out.Number("*SPRITE_INDEX", buff.spriteIndex);
        out.Number("*CASHBUFF", buff.cashBuff);
        // The probe is made anew for each buff, so the effects of one buff cannot influence the
        // test of the next. AddEffect returning anything but 0 counts as a refusal.
        BuffInfo probe;  // an effect the reader would refuse cannot be written
        for (const auto& [id, value] : buff.effects) {
            if (probe.AddEffect(id, value) != 0) out.Fail();
            out.Line("*EFFECT\t" + std::to_string(id) + "\t" + std::to_string(value));
        }
        out.Close();
    }
    return out.ok();
}

bool FormatShopItemListText(const std::vector<ShopItemGroup>& groups, std::string& text) {
    TableTextBuilder out(text, kTableLineMax);
    std::set<int32_t> seen;
    for (const ShopItemGroup& g : groups) {
        if (!seen.insert(g.index).second) out.Fail();
        out.Open("*ITEM_LIST");
        out.Number("*INDEX", g.index);
        // The set is made anew for each group: the same item may stand in two groups, but twice in
        // one group fails the table.
        std::set<int32_t> items;
        for (int32_t item : g.items) {
            if (!items.insert(item).second) out.Fail();
            // The item lines use the same key as the section heading; only their place inside the
            // braces tells them apart.
            out.Number("*ITEM_LIST", item);
        }
        out.Close();
    }
    return out.ok();
}

bool FormatGoldBarShopListText(const std::vector<GoldBarShopItemGroup>& groups, std::string& text) {
    TableTextBuilder out(text, kTableLineMax);
    std::set<int32_t> seen;
    for (const GoldBarShopItemGroup& g : groups) {
        if (!seen.insert(g.index).second) out.Fail();
        out.Open("*ITEM_LIST");
        out.Number("*INDEX", g.index);
        std::set<int32_t> items;
        for (const auto& [item, price] : g.entries) {
            // Duplicates are judged by item alone, so the pairs (100, 5) and (100, 7) in one group
            // fail although their prices differ.
            if (!items.insert(item).second) out.Fail();
            out.Line("*ITEM_LIST\t" + std::to_string(item) + "\t" + std::to_string(price));
        }
        out.Close();
    }
    return out.ok();
}

namespace {
template <class Records, class Formatter>
bool WriteTable(const char* path, const Records& records, Formatter format) {
    std::string text;
    // The && keeps the order: the file writer is reached only when the whole text has been built
    // and accepted, so a refused table never touches the file at path.
    return format(records, text) && WriteEncipheredAnsiFile(path, text);
}
}  // namespace

bool WriteItemInfoFile(const char* path, const std::vector<ItemInfo>& items) {
    return WriteTable(path, items, FormatItemInfoText);
}
bool WriteBuffInfoFile(const char* path, const std::vector<BuffInfo>& buffs) {
    return WriteTable(path, buffs, FormatBuffInfoText);
}
bool WriteShopItemListFile(const char* path, const std::vector<ShopItemGroup>& groups) {
    return WriteTable(path, groups, FormatShopItemListText);
}
bool WriteGoldBarShopListFile(const char* path, const std::vector<GoldBarShopItemGroup>& groups) {
    return WriteTable(path, groups, FormatGoldBarShopListText);
}
