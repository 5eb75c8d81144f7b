/*
 * Keeps one item's own values beside a borrowed pointer to its definition, and turns item numbers
 * into display texts. Binding has to come first: the count, life and period setters ignore calls
 * while no definition is bound, and the definition getters then fall back to 0, false or null.
 * Item values come either from these setters or from CopyFrom, which bypasses their limits. The
 * free functions at the end work out stack limits and resale prices and look names up in the text
 * table.
 */
#include "items/Item.h"

#include <ctime>

#include "items/ItemInfo.h"
#include "items/ItemTables.h"
#include "items/OptionText.h"
#include "media/TextTable.h"
#include "platform/Clock.h"

namespace {
std::string Text(const char* key, const char* defaultUtf8) {
    return TextTable::GetInstance()->GetText(key, defaultUtf8);
}
}  // namespace

void Item::Reset() {
    serial_ = -1;
    index_ = -1;
    count_ = 0;
    life_ = 0;
    punch_ = kick_ = defence_ = hp_ = mp_ = 0;
    periodStart_ = periodEnd_ = 0;
    options_.clear();
    // Dropped together with the index, so an empty item cannot go on answering with the old item's
    // name or price.
    definition_ = nullptr;
}

// A missing table counts as an unknown index. In both cases the earlier binding stays, so an item
// that is reused needs a Reset first if a failed lookup must leave it empty.
void Item::Bind(int32_t index) {
    const ItemInfoTable* table = GameItemTable();
    Bind(index, table ? table->Find(index) : nullptr);
}

// Index and definition change together or not at all. The definition is only borrowed and must
// outlive the item. Count, life and stats are left alone, even if they exceed the new definition's
// limits.
void Item::Bind(int32_t index, const ItemInfo* definition) {
    if (!definition) return;
    index_ = index;
    definition_ = definition;
}

// The source must be another object, because Reset runs first and would wipe it.
void Item::CopyFrom(const Item& other) {
    Reset();
    serial_ = other.serial_;
    // Looks the index up in the current table instead of copying the source's pointer. If the
    // table does not know it, the copy keeps index -1 but still receives the values below.
    Bind(other.index_);
    character_ = other.character_;
    life_ = other.life_;
    // Written straight to the field: SetCount would refuse the value if the lookup above had
    // failed.
    count_ = other.count_;
    options_ = other.options_;
    punch_ = other.punch_;
    kick_ = other.kick_;
    defence_ = other.defence_;
    hp_ = other.hp_;
    mp_ = other.mp_;
    periodStart_ = other.periodStart_;
    periodEnd_ = other.periodEnd_;
}

// Only the upper limit is checked, and a refused value is not clamped: with a maximum of 10,
// setting 11 on a stack of 4 leaves 4. Zero and negative counts are stored.
void Item::SetCount(int32_t count) {
    if (!definition_ || count > definition_->GetMaxCount()) return;
    count_ = count;
}

void Item::SetLife(int16_t life) {
    if (!definition_ || life > definition_->GetMaxLife()) return;
    life_ = life;
}

void Item::SetCharacter(int8_t character) {
    if (character == kItemRandomCharacter) {
        // A definition whose own CHARACTER is -2 passes that -2 on; the draw of an actual fighter
        // happens in ItemInfoTable::RollItem.
        if (definition_) character_ = definition_->Base().character;
        return;
    }
    character_ = character;
}

void Item::SetPeriodStart(int32_t date, int32_t hour) {
    if (!definition_) return;
    // Raising the date first turns 0 into 1 January 2000, so an unset date still starts a period.
    if (date < 20000101) date = 20000101;
    if (hour < 0) hour = 0;
    // For 20240315, dividing by 100 gives 202403, whose last two digits are month 3; the day is
    // 15.
    const int month = date / 100 % 100, day = date % 100;
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23) return;
    std::tm local{};
    local.tm_year = date / 10000 - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    // Lets mktime decide whether daylight saving applies. The 0 left by the initializer would
    // claim standard time and shift summer dates by an hour.
    local.tm_isdst = -1;
    const std::time_t start = std::mktime(&local);
    // mktime reports failure as -1; the earlier period then stays as it was.
    if (start == static_cast<std::time_t>(-1)) return;
    periodStart_ = start;
    // Widened before multiplying, since 32 bits overflow above 596,523 hours. With no period hours
    // the end equals the start, which IsExpired ignores through HasUsePeriod.
    periodEnd_ = periodStart_ + static_cast<int64_t>(definition_->Base().usePeriodHour) * 3600;
}

// The first nonzero value wins: after (5, 3), adding (5, 7) changes nothing. The result is 0
// either way, so callers cannot tell.
int Item::AddOption(int32_t id, int32_t value) {
    for (const auto& o : options_)
        if (o.first == id && o.second != 0) return 0;
    options_.emplace_back(id, value);
    return 0;
}

void Item::ParseOptions(std::string_view text) {
    options_.clear();
    // Going through AddOption applies its duplicate rule to the text as well.
    for (const auto& [id, value] : ParseOptionText(text)) AddOption(id, value);
}

std::string Item::FormatOptions() const { return FormatOptionText(options_); }

// A 0 may mean a missing option or one stored with value 0.
int32_t Item::GetOptionValue(int32_t id) const {
    for (const auto& o : options_)
        if (o.first == id) return o.second;
    return 0;
}

// The null check that most getters below rely on.
const ItemBase* Item::Base() const { return definition_ ? &definition_->Base() : nullptr; }

int32_t Item::GetType() const { return Base() ? Base()->type : 0; }
int16_t Item::GetRequiredLevel() const {
    if (!Base()) return 0;
    // Level 30 with an option value of 5 gives 25. The result is not held at 0, so a large
    // reduction can make it negative.
    return static_cast<int16_t>(Base()->requestLevel - static_cast<int8_t>(GetOptionValue(kOptionRequiredLevelDown)));
}
// The text belongs to the definition, so the pointer must not be kept longer than the definition
// lives.
const char* Item::GetName() const { return definition_ ? definition_->name.c_str() : nullptr; }
const char* Item::GetDescription() const { return definition_ ? definition_->description.c_str() : nullptr; }
const char* Item::GetUseDescription() const { return definition_ ? definition_->useDescription.c_str() : nullptr; }
const char* Item::GetKvMenuId() const { return definition_ ? definition_->kvMenuId.c_str() : nullptr; }
bool Item::IsTradable() const { return Base() && Base()->enableTrade != 0; }
bool Item::IsDroppable() const { return Base() && Base()->enableDrop != 0; }
bool Item::IsSellable() const { return Base() && Base()->enableSell != 0; }
int32_t Item::GetMaxCount() const { return Base() ? Base()->maxItemCount : 0; }
int32_t Item::GetSellCount() const { return Base() ? Base()->sellCount : 0; }
int16_t Item::GetMaxLife() const { return Base() ? Base()->maxLife : 0; }
int32_t Item::GetPrice() const { return Base() ? Base()->price : 0; }
int32_t Item::GetCashPrice() const { return Base() ? Base()->cashPrice : 0; }
int32_t Item::GetShopTab() const { return Base() ? Base()->shopTab : 0; }
int32_t Item::GetUseDelay() const { return Base() ? Base()->useDelay : 0; }
int32_t Item::GetSpriteIndex() const { return definition_ ? definition_->spriteIndex : 0; }
int32_t Item::GetSpriteIndex2() const { return definition_ ? definition_->spriteIndex2 : 0; }
int32_t Item::GetEquipType() const { return Base() ? Base()->equipType : 0; }
int32_t Item::GetUseType() const { return Base() ? Base()->useType : 0; }
int32_t Item::GetDressType() const { return Base() ? Base()->dressType : 0; }
bool Item::HasUsePeriod() const { return Base() && Base()->usePeriodHour > 0; }

bool Item::IsExpired() const {
    // HasUsePeriod has to be asked because items without a period may hold an end of 0, which
    // would look long past. A period item whose start was never set also has end 0 and counts as
    // expired.
    return definition_ && !IsEmpty() && HasUsePeriod() && periodEnd_ <= CalendarTimeNow();
}

int32_t GetItemMaxCount(int32_t itemIndex) {
    const ItemInfoTable* table = GameItemTable();
    const ItemInfo* info = table ? table->Find(itemIndex) : nullptr;
    return info ? info->GetMaxCount() : 0;
}

// With PRICE 1000 and a sale unit of 10, base is 100 and a piece is worth 10, so 25 pieces pay
// 250.
int32_t GetItemResellPrice(const Item& item) {
    const int32_t base = item.GetPrice() / 10;
    // Prices below 10 pay nothing, and neither does an item without a definition, whose price
    // reads as 0.
    if (base < 1) return 0;
    int32_t unit = item.GetSellCount();
    if (unit < 1) unit = item.GetMaxCount();
    // a definition without any stack size sells piece by piece
    if (unit < 1) unit = 1;
    // An item without a count is paid as one whole sale unit.
    if (item.GetCount() < 1) return base;
    // The price of a piece is rounded down before multiplying: base 5 over a unit of 10 gives 0,
    // which the next line raises to 1. The 64-bit product lets that line cap large stacks instead
    // of overflowing.
    const int64_t price = static_cast<int64_t>(item.GetCount()) * (base / unit);
    return price < 1 ? 1 : price > INT32_MAX ? INT32_MAX : static_cast<int32_t>(price);
}

std::string ItemOptionName(int32_t optionId) {
    struct Name {
        int32_t id;
        const char* key;
        const char* text;
    };
    static const Name kNames[] = {
        {0, "_TEXT_SKILL_01__", "스킬1"},
        {1, "_TEXT_SKILL_02__", "스킬2"},
        {2, "_TEXT_SKILL_03__", "스킬3"},
        {3, "_TEXT_SKILL_04__", "스킬4"},
        {4, "_TEXT_ACCURACY__", "정확도"},
        {5, "_TEXT_CRITICAL_ATTCK__", "치명타"},
        {6, "_TEXT_PER_HAND_ATTCK_POWER_LEVEL__", "손 공격력 레벨마다"},
        {7, "_TEXT_PER_FOOT_ATTCK_POWER_LEVEL__", "발 공격력 레벨마다"},
        {8, "_TEXT_PER_DEFENSE_DEGREE_LEVEL__", "방어력 레벨마다"},
        {9, "_TEXT_PER_HP_LEVEL__", "HP 레벨마다"},
        {10, "_TEXT_PER_MP_LEVEL__", "MP 레벨마다"},
        {11, "_TEXT_PER_SKILL_LEVEL1__", "스킬1 레벨마다"},
        {12, "_TEXT_PER_SKILL_LEVEL2__", "스킬2 레벨마다"},
        {13, "_TEXT_PER_SKILL_LEVEL3__", "스킬3 레벨마다"},
        {14, "_TEXT_PER_SKILL_LEVEL4__", "스킬4 레벨마다"},
        {15, "_TEXT_EQUIP_LEVEL_DEC__", "착용레벨 감소"},
        {16, "_TEXT_SKILL_05__", "스킬5"},
        {17, "_TEXT_PILSAL__", "필살기"},
        {18, "_TEXT_ALLSKILL_ADD__", "모든능력치"},
        {19, "_TEXT_POWERUP_A__", "인챈트"},
        {20, "_TEXT_ENCHANT_SUCCESS_VALUE__", "인챈트성공"},
        {21, "_TEXT_STRENGTH_SUCCESS_VALUE__", "강화성공"},
        {38, "_TEXT_MISS_PER__", "회피율"},
    };
    // Searched by id because the ids jump from 21 to 38 and cannot serve as positions. An unknown
    // id gives an empty string.
    for (const Name& n : kNames)
        if (n.id == optionId) return Text(n.key, n.text);
    return {};
}

std::string ItemGradeName(int32_t type) {
    switch (type) {
        case 1: return Text("_TEXT_RARE__", "레어");
        case 2: return Text("_TEXT_SPECIAL__", "스페셜");
        case 3: return Text("_TEXT_UNIQUE__", "유니크");
        case 7: return Text("_TEXT_EPIC__", "에픽");
        case 8: return Text("_TEXT_HERO__", "히어로");
        case 9: return Text("_TEXT_MITH__", "미쓰");
        case 10: return Text("_TEXT_LEGEND__", "레전드");
        // Grades not listed, such as 0 and 4 to 6, read as normal.
        default: return Text("_TEXT_NORMAL__", "일반");
    }
}

std::string EquipTypeName(int32_t equipType) {
    switch (equipType) {
        // No slot gives a single space, not an empty string.
        case 0: return " ";
        case 1: return Text("_TEXT_HAIR__", "헤어");
        case 3: return Text("_TEXT_NECKLACE__", "목걸이");
        case 4: return Text("_TEXT_GLOVE__", "글러브");
        case 5: return Text("_TEXT_EARRING__", "귀걸이");
        case 6: return Text("_TEXT_RING__", "반지");
        case 7: return Text("_TEXT_PET__", "펫");
        case 8: return Text("_TEXT_MOBIL__", "모빌");
        // Catches type 2 as well as every unlisted number.
        default: return Text("_TEXT_CLOTH__", "의상");
    }
}

std::string CharacterName(int32_t character) {
    static const char* const kFighters[12][2] = {
        {"_TEXT_CRO__", "크로"},       {"_TEXT_MARSHALL__", "마샬"}, {"_TEXT_CARIBBEAN__", "캐리비안"},
        {"_TEXT_KANGHYUK__", "강혁"},  {"_TEXT_CHRIS__", "크리스"},  {"_TEXT_HIKARU__", "히카루"},
        {"_TEXT_GOLIAT__", "골리앗"},  {"_TEXT_RYOL__", "리올"},     {"_TEXT_TIEN__", "티엔"},
        {"_TEXT_KYLE__", "카일"},      {"_TEXT_SARB__", "사륜비"},   {"_TEXT_RAIZIN__", "라이진"},
    };
    if (character == -1) return Text("_TEXT_ALL_CHARACTER__", "모든 캐릭터");
    // Numbers 12 to 23 repeat the twelve names: 13 % 12 is 1, the same entry as fighter 1. Number
    // 24 lies outside the table and is handled next.
    if (character >= 0 && character < 24) return Text(kFighters[character % 12][0], kFighters[character % 12][1]);
    if (character == 24) return Text("_TEXT_RYUSEI__", "류세이");
    return "Unknown";
}

std::string ItemUsePlaceName(int32_t useType) {
    // The values combine two bits, 1 for room battles and 2 for zone play, so 3 names both.
    switch (useType) {
        case 1: return Text("_TEXT_TO_PVP__", "대전용");
        case 2: return Text("_TEXT_T0_DUNGEON__", "던전용");
        case 3: return Text("_TEXT_TO_PVP_DUNGEON__", "대전,던전용");
        default: return Text("_TEXT_NOTHING__", "없음");
    }
}
