#include "items/ItemInfo.h"

#include <cstdio>
#include <string>

#include "items/Item.h"
#include "media/DataFile.h"
#include "media/TableText.h"
#include "media/TextTable.h"
#include "platform/GameRandom.h"
#include "platform/MessageBox.h"
#include "platform/WinTypes.h"

namespace {

// Stores the record's number holder into one field, cut to the field's width.
using StoreFn = void (*)(ItemInfo&, int);

struct NumericKey {
    const char* key;
    StoreFn store;
};

#define TB_STORE(expr, T) [](ItemInfo& i, int v) { expr = static_cast<T>(v); }
// SELL_COUNT and BUFF_INDEX are scanned as 16-bit numbers and widened.
#define TB_STORE16(expr) [](ItemInfo& i, int v) { expr = static_cast<int16_t>(v); }

const NumericKey kNumericKeys[] = {
    {"*INDEX", TB_STORE(i.Base().index, int32_t)},
    {"*STATE", TB_STORE(i.Base().state, int8_t)},
    {"*TYPE", TB_STORE(i.Base().type, int32_t)},
    {"*EQUIP_TYPE", TB_STORE(i.Base().equipType, int32_t)},
    {"*DRESS_TYPE", TB_STORE(i.Base().dressType, int8_t)},
    {"*DRESS_COLORTABLE", TB_STORE(i.Base().dressColorTable, int8_t)},
    {"*REQUEST_LEVEL", TB_STORE(i.Base().requestLevel, int16_t)},
    {"*CHARACTER", TB_STORE(i.Base().character, int8_t)},
    {"*SHOP_TAB", TB_STORE(i.Base().shopTab, int8_t)},
    {"*PRICE", TB_STORE(i.Base().price, int32_t)},
    {"*CASH_PRICE", TB_STORE(i.Base().cashPrice, int32_t)},
    {"*ENABLE_TRADE", TB_STORE(i.Base().enableTrade, int8_t)},
    {"*ENABLE_DROP", TB_STORE(i.Base().enableDrop, int8_t)},
    {"*ENABLE_SELL", TB_STORE(i.Base().enableSell, int8_t)},
    {"*USE_TYPE", TB_STORE(i.Base().useType, int32_t)},
    {"*USE_DELAY", TB_STORE(i.Base().useDelay, int32_t)},
    {"*SPRITE_INDEX", TB_STORE(i.spriteIndex, int32_t)},
    {"*SPRITE_INDEX2", TB_STORE(i.spriteIndex2, int32_t)},
    {"*CASHUSE_ITEMVIEW", TB_STORE(i.Base().cashUseItemView, int8_t)},
    {"*PUNCH_POWER_MIN", TB_STORE(i.Base().statMin[kStatPunch], int16_t)},
    {"*KICK_POWER_MIN", TB_STORE(i.Base().statMin[kStatKick], int16_t)},
    {"*DEFENCE_MIN", TB_STORE(i.Base().statMin[kStatDefence], int16_t)},
    {"*HP_MIN", TB_STORE(i.Base().statMin[kStatHp], int16_t)},
    {"*MP_MIN", TB_STORE(i.Base().statMin[kStatMp], int16_t)},
    {"*PUNCH_POWER_MAX", TB_STORE(i.Base().statMax[kStatPunch], int16_t)},
    {"*KICK_POWER_MAX", TB_STORE(i.Base().statMax[kStatKick], int16_t)},
    {"*DEFENCE_MAX", TB_STORE(i.Base().statMax[kStatDefence], int16_t)},
    {"*HP_MAX", TB_STORE(i.Base().statMax[kStatHp], int16_t)},
    {"*MP_MAX", TB_STORE(i.Base().statMax[kStatMp], int16_t)},
    {"*MAX_ITEM_COUNT", TB_STORE(i.Base().maxItemCount, int32_t)},
    {"*MAX_LIFE", TB_STORE(i.Base().maxLife, int16_t)},
    {"*BUFF_INDEX", TB_STORE16(i.Base().buffIndex)},
    {"*USE_PERIOD_HOUR", TB_STORE(i.Base().usePeriodHour, int32_t)},
    {"*USE_PERIOD_GROUP", TB_STORE(i.Base().usePeriodGroup, int32_t)},
    {"*SELL_COUNT", TB_STORE16(i.Base().sellCount)},
};

#undef TB_STORE
#undef TB_STORE16

std::string* TextField(ItemInfo& info, std::string_view key) {
    if (EqualsNoCase(key, "*NAME")) return &info.name;
    if (EqualsNoCase(key, "*DISCRIPTION")) return &info.description;
    if (EqualsNoCase(key, "*USE_DISCRIPTION")) return &info.useDescription;
    if (EqualsNoCase(key, "*KV_MENU_ID")) return &info.kvMenuId;
    return nullptr;
}

// "*OPTION id min max chance": the id goes through the record's holder; the
// rest start at 0 on every line and the scan stops at the first missing number.
void ParseOptionLine(ItemInfo& info, std::string_view line, int& holder) {
    int minimum = 0, maximum = 0;
    double chance = 0;
    std::string_view rest = line;
    if (ScanWordInt(rest, holder)) {
        rest = AfterFirstWord(rest);
        if (ScanWordInt(rest, minimum)) {
            rest = AfterFirstWord(rest);
            if (ScanWordInt(rest, maximum)) {
                rest = AfterFirstWord(rest);
                chance = LeadingDouble(FirstWord(AfterFirstWord(rest)));
            }
        }
    }
    info.AddOptionRange(holder, minimum, maximum, chance);
}

}  // namespace

void ItemInfo::ResetDefaults() {
    *holder_.Get() = ItemBase{};
    name.clear();
    description.clear();
    useDescription.clear();
    spriteIndex = 0;
    spriteIndex2 = -1;
    kvMenuId.clear();
    optionRanges_.clear();
}

int ItemInfo::AddOptionRange(int32_t id, int32_t minimum, int32_t maximum, double chance) {
    for (const ItemOptionRange& r : optionRanges_)
        if (r.id == id) return 0;
    optionRanges_.push_back({id, chance, minimum, maximum});
    return 0;
}

void ItemInfo::RemoveOptionRange(int32_t id) {
    for (auto it = optionRanges_.begin(); it != optionRanges_.end(); ++it) {
        if (it->id == id) {
            optionRanges_.erase(it);
            return;
        }
    }
}

int ItemInfo::FindOptionRange(int32_t id, int32_t& minimum, int32_t& maximum, double& chance) const {
    for (const ItemOptionRange& r : optionRanges_) {
        if (r.id == id) {
            minimum = r.minimum;
            maximum = r.maximum;
            chance = r.chance;
            return 0;
        }
    }
    return -1;
}

int ItemInfo::RollOptions(Item& item) const {
    for (const ItemOptionRange& r : optionRanges_) {
        // 64-bit products: a table may give any span, and the draw must not overflow
        const int64_t span = int64_t(r.maximum) - r.minimum + 1;
        const int64_t roll = int64_t(GameRand()) * span / 32768;
        const double threshold = double(GameRand() * 10000 / 32768) * 0.0001;
        if (r.chance > threshold) item.AddOption(r.id, static_cast<int32_t>(r.minimum + roll));
    }
    return 0;
}

bool ItemInfo::operator==(const ItemInfo& other) const {
    return Base() == other.Base() && name == other.name && description == other.description &&
           useDescription == other.useDescription && spriteIndex == other.spriteIndex &&
           spriteIndex2 == other.spriteIndex2 && kvMenuId == other.kvMenuId && optionRanges_ == other.optionRanges_;
}

int ItemInfoTable::Load(const char* dataFileName) {
    return ReadTableFile(dataFileName, true, [this](std::string_view text) { ReadText(text); });
}

int ItemInfoTable::ReadFile(const char* path) {
    return ReadTableFile(path, false, [this](std::string_view text) { ReadText(text); });
}

void ItemInfoTable::ReadText(std::string_view text) {
    ForEachTableBlock(
        text, "*ITEM_INFO", [this](TableLineReader& reader) { ParseRecord(reader); }, TableLineEnd::AtNul,
        kItemInfoLineMax);
}

std::string ItemInfoTable::GetQuotedField(std::string_view line, int n) {
    return QuotedPiece(line, n);
}

int ItemInfoTable::ParseRecord(TableLineReader& reader) {
    auto info = std::make_unique<ItemInfo>();
    int holder = 0;
    std::string buf;
    while (reader.Next(buf)) {
        std::string_view line = CString(buf);
        std::string_view key = FirstWord(line);
        if (key == "}") break;
        if (EqualsNoCase(key, "*OPTION")) {
            ParseOptionLine(*info, line, holder);
            continue;
        }
        if (std::string* text = TextField(*info, key)) {
            *text = GetQuotedField(line, 0);
            continue;
        }
        for (const NumericKey& k : kNumericKeys) {
            if (EqualsNoCase(key, k.key)) {
                ScanWordInt(line, holder);
                k.store(*info, holder);
                break;
            }
        }
    }

    ItemBase& base = info->Base();
    if (base.sellCount < 1) base.sellCount = base.maxItemCount;
    if (base.state == kItemStateDropped) return 0;
    if (items_.count(base.index)) {
        TextTable* texts = TextTable::GetInstance();
        std::string message = texts->GetText("_TEXT_MSGBOX_ITEM_DEFINE_INDEX_DUPLICATION__", "아이템 디파인 인덱스 중복임");
        message += " " + std::to_string(base.index);
        plat::SystemMessageBox(message, texts->GetText("_TEXT_MSGBOX_ERROR__", "에러"), MB_OK);
        return -1;
    }
    const int32_t index = base.index;
    items_.emplace(index, std::move(info));
    return 0;
}

int ItemInfoTable::RollItem(int32_t index, Item& item) const {
    item.Reset();
    const ItemInfo* info = Find(index);
    if (!info) return -1;
    const ItemBase& base = info->Base();
    item.Bind(index, info);
    if (base.character == kItemRandomCharacter)
        item.SetCharacter(static_cast<int8_t>(GameRand() * 8 / 32768));
    else
        item.SetCharacter(base.character);
    item.SetCount(base.maxItemCount);
    item.SetLife(base.maxLife);
    int16_t stats[kItemStatCount];
    for (int s = 0; s < kItemStatCount; ++s) {
        const int16_t d = static_cast<int16_t>(base.statMax[s] - base.statMin[s]);
        stats[s] = static_cast<int16_t>(base.statMin[s] + GameRand() * d / 32768);
    }
    item.SetPunchPower(stats[kStatPunch]);
    item.SetKickPower(stats[kStatKick]);
    item.SetDefence(stats[kStatDefence]);
    item.SetHp(stats[kStatHp]);
    item.SetMp(stats[kStatMp]);
    info->RollOptions(item);
    return 0;
}
