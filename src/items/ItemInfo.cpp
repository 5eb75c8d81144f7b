/*
 * Loads item definitions from table text into a map keyed by index, and rolls fresh items from
 * them. Load and ReadFile both pass their text to ReadText, which runs ParseRecord on each block,
 * guided by the key table. RollItem then binds an item to a stored definition and draws its
 * fighter, stats and options. Items keep plain pointers to the definitions, so a table must
 * outlive the items bound to it.
 */
#include "items/ItemInfo.h"

#include <cmath>
#include <string>

#include "items/Item.h"
#include "media/DataFile.h"
#include "media/TableText.h"
#include "media/TextTable.h"
#include "platform/GameRandom.h"
#include "platform/MessageBox.h"
#include "platform/WinTypes.h"

namespace {

// "*OPTION id min max chance": the id goes through the record's shared
// number; the rest start at 0 on every line and the scan stops at the first
// missing number.
void ReadOption(ItemInfo& info, std::string_view line, TableBlockNumbers& numbers) {
    int minimum = 0, maximum = 0;
    double chance = 0;
    std::string_view rest = line;
    if (ScanWordInt(rest, numbers.shared)) {
        rest = AfterFirstWord(rest);
        if (ScanWordInt(rest, minimum)) {
            rest = AfterFirstWord(rest);
            if (ScanWordInt(rest, maximum)) {
                rest = AfterFirstWord(rest);
                chance = LeadingDouble(FirstWord(AfterFirstWord(rest)));
            }
        }
    }
    // Runs even for a line that broke off early. If the maximum is missing the chance stays 0, and
    // RollOptions never grants such a range.
    info.AddOptionRange(numbers.shared, minimum, maximum, chance);
}

bool WriteOptions(const ItemInfo& info, std::vector<std::string>& values) {
    std::vector<ItemOptionRange> ranges;
    info.GetOptionRanges(ranges);
    // Writes the numbers in the order ReadOption takes them. When a later range fails, values
    // already holds the earlier ones.
    for (const ItemOptionRange& r : ranges) {
        if (!std::isfinite(r.chance)) return false;  // a NaN chance never equals itself
        values.push_back(std::to_string(r.id) + "\t" + std::to_string(r.minimum) + "\t" + std::to_string(r.maximum) +
                         "\t" + DoubleText(r.chance));
    }
    return true;
}

// Spellings such as *DISCRIPTION are the literal keys of the item text, so tidying them would stop
// those lines from being matched. Keys with a kStat constant fill one element of the statMin or
// statMax array.
constexpr TableKey<ItemInfo> kKeys[] = {
    {"*INDEX", At<&ItemBase::index>},
    {"*STATE", At<&ItemBase::state>},
    {"*NAME", At<&ItemInfo::name>, TableRule::Text},
    {"*DISCRIPTION", At<&ItemInfo::description>, TableRule::Text},
    {"*USE_DISCRIPTION", At<&ItemInfo::useDescription>, TableRule::Text},
    {"*TYPE", At<&ItemBase::type>},
    {"*EQUIP_TYPE", At<&ItemBase::equipType>},
    {"*DRESS_TYPE", At<&ItemBase::dressType>},
    {"*DRESS_COLORTABLE", At<&ItemBase::dressColorTable>},
    {"*REQUEST_LEVEL", At<&ItemBase::requestLevel>},
    {"*CHARACTER", At<&ItemBase::character>},
    {"*SHOP_TAB", At<&ItemBase::shopTab>},
    {"*PRICE", At<&ItemBase::price>},
    {"*CASH_PRICE", At<&ItemBase::cashPrice>},
    {"*ENABLE_TRADE", At<&ItemBase::enableTrade>},
    {"*ENABLE_DROP", At<&ItemBase::enableDrop>},
    {"*ENABLE_SELL", At<&ItemBase::enableSell>},
    {"*USE_TYPE", At<&ItemBase::useType>},
    {"*USE_DELAY", At<&ItemBase::useDelay>},
    {"*SPRITE_INDEX", At<&ItemInfo::spriteIndex>},
    {"*SPRITE_INDEX2", At<&ItemInfo::spriteIndex2>},
    {"*CASHUSE_ITEMVIEW", At<&ItemBase::cashUseItemView>},
    {"*PUNCH_POWER_MIN", At<&ItemBase::statMin, kStatPunch>},
    {"*KICK_POWER_MIN", At<&ItemBase::statMin, kStatKick>},
    {"*DEFENCE_MIN", At<&ItemBase::statMin, kStatDefence>},
    {"*HP_MIN", At<&ItemBase::statMin, kStatHp>},
    {"*MP_MIN", At<&ItemBase::statMin, kStatMp>},
    {"*PUNCH_POWER_MAX", At<&ItemBase::statMax, kStatPunch>},
    {"*KICK_POWER_MAX", At<&ItemBase::statMax, kStatKick>},
    {"*DEFENCE_MAX", At<&ItemBase::statMax, kStatDefence>},
    {"*HP_MAX", At<&ItemBase::statMax, kStatHp>},
    {"*MP_MAX", At<&ItemBase::statMax, kStatMp>},
    {"*MAX_ITEM_COUNT", At<&ItemBase::maxItemCount>},
    {"*MAX_LIFE", At<&ItemBase::maxLife>},
    // these two are scanned as 16-bit numbers and widened
    {"*BUFF_INDEX", At<&ItemBase::buffIndex>, TableRule::Number16},
    {"*KV_MENU_ID", At<&ItemInfo::kvMenuId>, TableRule::Text},
    {"*USE_PERIOD_HOUR", At<&ItemBase::usePeriodHour>},
    {"*USE_PERIOD_GROUP", At<&ItemBase::usePeriodGroup>},
    {"*SELL_COUNT", At<&ItemBase::sellCount>, TableRule::Number16},
    {"*OPTION", TableLines<ItemInfo>{&ReadOption, &WriteOptions}},
};

// Lines are read into a 1,024-byte buffer and end at their first NUL.
constexpr TableFormat<ItemInfo> kFormat{
    .header = "*ITEM_INFO", .keys = kKeys, .lineEnd = TableLineEnd::AtNul, .lineMax = kItemInfoLineMax};

}  // namespace

const TableFormat<ItemInfo>& ItemInfoKeys() { return kFormat; }

void ItemInfo::ResetDefaults() {
    *holder_.Get() = ItemBase{};
    // The plain fields above are overwritten in place, so references from Base() stay valid.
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
    // The struct holds the chance before the limits, unlike the parameter order.
    optionRanges_.push_back({id, chance, minimum, maximum});
    return 0;
}

// Stopping at the first match is enough because AddOptionRange keeps ids unique. The remaining
// ranges keep their order.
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
    // The output arguments are left untouched when the id has no range.
    return -1;
}

// Each range takes two draws, value first and chance second, even when the option is not granted.
int ItemInfo::RollOptions(Item& item) const {
    for (const ItemOptionRange& r : optionRanges_) {
        // 64-bit products: a table may give any span, and the draw must not overflow
        const int64_t span = int64_t(r.maximum) - r.minimum + 1;
        // Both limits can come up: for 3 to 7 the span is 5, and a draw of 16384 gives 2, so the
        // value is 5.
        const int64_t roll = int64_t(GameRand()) * span / 32768;
        // Steps of 0.0001: a draw of 16384 gives 5000, a threshold of 0.5.
        const double threshold = double(GameRand() * 10000 / 32768) * 0.0001;
        // The strict comparison keeps a chance of 0 from ever passing. AddOption ignores the value
        // if the item already has a nonzero one for this id, which is why RollItem resets the item
        // first.
        if (r.chance > threshold) item.AddOption(r.id, static_cast<int32_t>(r.minimum + roll));
    }
    return 0;
}

// Differs from ReadFile only in the flag, which selects the enciphered data file over plain text.
int ItemInfoTable::Load(const char* dataFileName) {
    return ReadTableFile(dataFileName, true, [this](std::string_view text) { ReadText(text); });
}

int ItemInfoTable::ReadFile(const char* path) {
    return ReadTableFile(path, false, [this](std::string_view text) { ReadText(text); });
}

void ItemInfoTable::ReadText(std::string_view text) {
    // The result of ParseRecord is ignored, so a duplicate index does not stop the blocks after
    // it. Records are added to those already in the table, so reading the same text twice reports
    // its indexes as duplicates.
    ForEachTableBlock(text, kFormat, [this](TableLineReader& reader) { ParseRecord(reader); });
}

std::string ItemInfoTable::GetQuotedField(std::string_view line, int n) {
    return QuotedPiece(line, n);
}

int ItemInfoTable::ParseRecord(TableLineReader& reader) {
    auto info = std::make_unique<ItemInfo>();
    ReadTableBlock(reader, kFormat, *info);

    ItemBase& base = info->Base();
    // Waits until the whole block is read, because MAX_ITEM_COUNT may come after SELL_COUNT.
    if (base.sellCount < 1) base.sellCount = base.maxItemCount;
    // Checked before the duplicate test, so a dropped record may repeat an index without an error
    // box.
    if (base.state == kItemStateDropped) return 0;
    if (items_.count(base.index)) {
        TextTable* texts = TextTable::GetInstance();
        std::string message = texts->GetText("_TEXT_MSGBOX_ITEM_DEFINE_INDEX_DUPLICATION__", "아이템 디파인 인덱스 중복임");
        message += " " + std::to_string(base.index);
        plat::SystemMessageBox(message, texts->GetText("_TEXT_MSGBOX_ERROR__", "에러"), MB_OK);
        // The first record with an index stays; this one is freed on return.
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
    // Must precede SetCount and SetLife, which do nothing without a definition. Passing info binds
    // to this table even while GameItemTable gives another.
    item.Bind(index, info);
    if (base.character == kItemRandomCharacter)
        item.SetCharacter(static_cast<int8_t>(GameRand() * 8 / 32768));
    else
        item.SetCharacter(base.character);
    // A fresh item starts as a full stack with full life.
    item.SetCount(base.maxItemCount);
    item.SetLife(base.maxLife);
    int16_t stats[kItemStatCount];
    for (int s = 0; s < kItemStatCount; ++s) {
        const int16_t d = static_cast<int16_t>(base.statMax[s] - base.statMin[s]);
        // For limits 10 and 20 a draw of 16384 gives 15. Every stat takes a draw, even when its
        // limits are equal.
        stats[s] = static_cast<int16_t>(base.statMin[s] + GameRand() * d / 32768);
    }
    item.SetPunchPower(stats[kStatPunch]);
    item.SetKickPower(stats[kStatKick]);
    item.SetDefence(stats[kStatDefence]);
    item.SetHp(stats[kStatHp]);
    item.SetMp(stats[kStatMp]);
    // Comes last, so the fighter and stat draws are taken before the option draws; moving it
    // changes which draw feeds which value.
    info->RollOptions(item);
    return 0;
}


namespace {
// Not owned. The lender has to keep the table alive until it is replaced or taken back with null,
// and for as long as items are bound to it.
const ItemInfoTable* g_lentItems = nullptr;
}  // namespace

// A lent table wins, and GameData is then not consulted at all.
const ItemInfoTable* GameItemTable() { return g_lentItems ? g_lentItems : GameData::Instance()->GetItemInfoTable(); }
void LendItemTable(const ItemInfoTable* table) { g_lentItems = table; }
