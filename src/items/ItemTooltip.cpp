/*
 * Builds tooltips in two stages: the layout functions work out a box and a list of placed pieces
 * without drawing, and DrawTooltipLayout moves the result onto the 800 by 600 page and paints it.
 * Inside the layout functions a running offset c, counted from the top of the box, places most
 * lines, so changing one step moves all that follow it. Two depth counters and a waiting list,
 * shared by the whole file, let a TooltipsHidden scope drop draws and a TooltipsOnTop scope hold
 * them until the outermost one ends.
 */
#include "items/ItemTooltip.h"

#include <algorithm>
#include <ctime>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "items/Card.h"
#include "items/Item.h"
#include "items/ItemInfo.h"
#include "items/ItemPictures.h"
#include "items/ItemTables.h"
#include "media/LabelLog.h"
#include "media/Draw16.h"
#include "media/Sprite.h"
#include "media/TextTable.h"
#include "ui/UiResources.h"

namespace {

constexpr COLORREF kRed = TextRgb(255, 0, 0), kYellow = TextRgb(255, 255, 0), kCyan = TextRgb(0, 255, 255),
                   kOptionGreen = TextRgb(0, 255, 0), kOptionLow = TextRgb(0, 255, 9);

std::string Text(const char* key, const char* defaultUtf8) {
    return TextTable::GetInstance()->GetText(key, defaultUtf8);
}

// Appends pieces to a layout it only refers to, so the layout must outlive it. Pieces are painted
// in the order they are added. Add leaves the kind at its default, while the other two set theirs.
struct Writer {
    TooltipLayout& layout;
    void Add(int x, int y, COLORREF colour, std::string text) {
        TooltipPiece p;
        p.x = x;
        p.y = y;
        p.colour = colour;
        p.text = std::move(text);
        layout.pieces.push_back(std::move(p));
    }
    void Wrapped(int x, int y, int width, const std::string& text, COLORREF colour = kWhite) {
        TooltipPiece p;
        p.kind = TooltipPiece::kWrapped;
        p.x = x;
        p.y = y;
        p.width = width;
        p.colour = colour;
        p.text = text;
        layout.pieces.push_back(std::move(p));
    }
    void Icon(int x, int y, int frame) {
        TooltipPiece p;
        p.kind = TooltipPiece::kWorldIcon;
        p.x = x;
        p.y = y;
        p.frame = frame;
        layout.pieces.push_back(std::move(p));
    }
};

// Sets shown together with the edges; DrawTooltipLayout paints nothing without it.
void SetBox(TooltipLayout& l, int left, int top, int right, int bottom) {
    l.shown = true;
    l.left = left;
    l.top = top;
    l.right = right;
    l.bottom = bottom;
}

// Options shown under the attack-ability heading; the rest come first.
bool IsAttackOption(int id) {
    return (id >= 0 && id <= 5) || id == 16 || id == 17 || id == 37 || id == 38;
}

// Picks the long tooltip for equip types 1 to 12 except 8. Type 8 and everything outside that
// range get the short one.
bool IsEquipmentTooltip(int equipType) { return equipType >= 1 && equipType <= 12 && equipType != 8; }

std::string PeriodLine(int64_t endTime) {
    const std::time_t t = static_cast<std::time_t>(endTime);
    std::tm local{};
    if (!localtime_r(&t, &local)) return {};
    // The C library counts years from 1900 and months from 0, so tm_year 124 with tm_mon 0 prints
    // as 2024/1. The time is shown in the machine's local zone, with only the minutes padded to
    // two digits. A failed conversion gives an empty line.
    return FormatText("%s : %d/%d/%d by %d:%02d", Text("_TEXT_COMPLETE_DAY__", "만료일자"), local.tm_year + 1900,
                      local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min);
}

std::string PercentUpText(int id, int value) {
    static const char* const kKeys[15][2] = {
        {"_TEXT_NORMAL_POWER_UP__", "기본능력 %1%％증가"},   {"_TEXT_STRIKING_POWER_UP__", "공격능력 %1%％증가"},
        {"_TEXT_GET_EXP_UP__", "획득경험치 %1%％증가"},      {"_TEXT_GET_COIN_UP__", "획득투보 %1%％증가"},
        {"_TEXT_PUNCH_POWER_UP__", "손공격력 %1%％증가"},    {"_TEXT_KICK_POWER_UP__", "발공격력 %1%％증가"},
        {"_TEXT_DEF_POWER_UP__", "방어력 %1%％증가"},        {"_TEXT_HP_UP__", "HP %1%％증가"},
        {"_TEXT_MP_UP__", "MP %1%％증가"},                   {"_TEXT_SKILL_1_UP__", "스킬1공격력 %1%％증가"},
        {"_TEXT_SKILL_2_UP__", "스킬2공격력 %1%％증가"},     {"_TEXT_SKILL_3_UP__", "스킬3공격력 %1%％증가"},
        {"_TEXT_SKILL_4_UP__", "스킬4공격력 %1%％증가"},     {"_TEXT_SKILL_5_UP__", "스킬5공격력 %1%％증가"},
        {"_TEXT_PILSAL_UP__", "필살기공격력 %1%％증가"},
    };
    // The id must be 22 to 36, the range FullItemTooltip tests before it calls, because id - 22
    // picks one of 15 rows. Id 24 takes row 2, the experience gain.
    return FormatText(Text(kKeys[id - 22][0], kKeys[id - 22][1]), value);
}

void FullItemTooltip(Writer& w, const Item& item, const ItemInfo& info, int x, int y, int playerLevel) {
    std::vector<std::pair<int32_t, int32_t>> options;
    item.GetOptions(options);
    const int n = static_cast<int>(options.size());
    // Puts the box left of x, or right of it when x is below 150 and there is no room on the left.
    // With x 500 it spans 245 to 450; with x 100 it spans 145 to 350. Either way it is 205 wide.
    const int dx = x < 150 ? 250 : -50;
    // The height is 300 plus 19 for each option, although an option line takes only 14.
    SetBox(w.layout, x + dx - 205, y - 150, x + dx, y + 150 + 19 * n);
    const int top = y - 150, X = x + dx - 200;
    const ItemBase& b = info.Base();
    const COLORREF nameColour = ItemNameColour(b.type);
    int c = 5;
    w.Add(X, top + c, nameColour, info.name);
    c += 26;
    w.Add(X, top + c, nameColour, FormatText(Text("_TEXT_GRADE_A__", "등급 : %1%"), ItemGradeName(b.type)));
    c += 14;
    w.Add(X, top + c, kWhite, FormatText(Text("_TEXT_CHARACTER_A__", "캐릭터 :  %1%"), CharacterName(item.GetCharacter())));
    c += 14;
    w.Add(X, top + c, kWhite, FormatText(Text("_TEXT_EQUIP_TYPE_A__", "장착타입 :  %1%"), EquipTypeName(b.equipType)));
    c += 14;
    const int required = item.GetRequiredLevel();
    // The level line turns red when the given player level is below what the item requires.
    w.Add(X, top + c, playerLevel < required ? kRed : kWhite,
          FormatText(Text("_TEXT_EQUIP_LEVEL_A__", "장착레벨 %1%"), required));
    if (item.GetIndex() >= 2000 && item.GetIndex() <= 2009) {  // growth pets keep their level in the life
        c += 14;
        w.Add(X, top + c, kWhite, FormatText("%s : %d", Text("_TEXT_GRADEPET_LEVEL__", "성장펫레벨"), item.GetLife()));
    }
    c += 26;
    w.Add(X, top + c, b.useType == 2 ? TextRgb(255, 180, 0) : kCyan,
          FormatText(Text("_TEXT_USAGE_A__", "용도 : %1%"), ItemUsePlaceName(b.useType)));
    c += 14;
    // First of two passes over the same options: this one takes those that are not attack options,
    // and the pass under the skill heading takes the rest.
    for (const auto& [id, value] : options) {
        if (IsAttackOption(id)) continue;
        const std::string name = ItemOptionName(id);
        if (value > 0 && id >= 19 && id <= 21) w.Add(X, top + c, kOptionGreen, FormatText("%s : %d", name, value));
        else if (value > 0 && id >= 22 && id <= 36) w.Add(X, top + c, kCyan, PercentUpText(id, value));
        else if (value > 0) w.Add(X, top + c, kOptionGreen, FormatText("%s + %d", name, value));
        else if (id != 19) w.Add(X, top + c, kOptionLow, FormatText("%s %d", name, value));
        c += 14;
    }
    // The resale price appears only for items with a price, no cash price and no period of use.
    // When it is left out c does not move, so the ability heading closes up.
    if (b.cashPrice == 0 && !item.HasUsePeriod() && b.price > 0) {
        w.Add(X, top + c, kYellow, Text("_TEXT_RESELL_PRICE__", "되팔기가격 : "));
        w.Add(x + dx - 115, top + c, kYellow, FormatText("%d", GetItemResellPrice(item)));
        c += 26;
    }
    w.Add(X, top + c, kYellow, Text("_TEXT_NORMAL_ABILITY__", "<기본능력치>"));
    // Each stat is paired with its frame on the world sheet. The loop steps c before drawing,
    // which puts the first stat 14 below the heading.
    const std::pair<int, std::string> stats[5] = {
        {22, FormatText(Text("_TEXT_HAND_ATTACK_DAMAGE_A__", "손공격력 :  %1%"), item.GetPunchPower())},
        {23, FormatText(Text("_TEXT_FOOT_ATTACK_DAMAGE__A__", "발공격력 :  %1%"), item.GetKickPower())},
        {24, FormatText(Text("_TEXT_DEFENCE_DEGREE__A__", "방어력 :  %1%"), item.GetDefence())},
        {20, FormatText("HP : %d", item.GetHp())},
        {21, FormatText("MP : %d", item.GetMp())},
    };
    for (const auto& [frame, text] : stats) {
        c += 14;
        w.Icon(X, top + c, frame);
        w.Add(X + 20, top + c, kWhite, text);
    }
    c += 26;
    if (n > 0) {
        w.Add(X, top + c, kYellow, Text("_TEXT_SKILL_ABILITY__", "<공격능력치>"));
        // If any option is 4, 5 or 38, the first attack line starts 28 below the heading instead
        // of 14.
        const bool wide = std::any_of(options.begin(), options.end(),
                                      [](const auto& o) { return o.first == 4 || o.first == 5 || o.first == 38; });
        c += wide ? 28 : 14;
    }
    for (const auto& [id, value] : options) {
        if (!IsAttackOption(id)) continue;
        const std::string name = ItemOptionName(id);
        if (id == 37) w.Add(X, top + c + 14, kCyan, FormatText(Text("_TEXT_ALL_POWER_UP2__", "모든능력 +%1% 증가"), value));
        else if (value < 1) w.Add(X, top + c, kOptionLow, FormatText("%s %d", name, value));
        else w.Add(X, top + c, kOptionGreen, FormatText("%s + %d", name, value));
        c += 14;
    }
    // The expiry line is tied to the bottom edge and not to c, so it stays in place however many
    // lines came before.
    if (item.HasUsePeriod()) w.Add(X, w.layout.bottom - 14, kOptionGreen, PeriodLine(item.GetEndTime()));
}

// Uses a fixed box, 205 by 310, always to the left of x. Its lines sit at fixed offsets, so long
// descriptions do not push the later lines down.
void ShortItemTooltip(Writer& w, const Item& item, const ItemInfo& info, int x, int y) {
    SetBox(w.layout, x - 255, y - 90, x - 50, y + 220);
    const int top = y - 90, X = x - 250;
    const ItemBase& b = info.Base();
    w.Add(X, top + 5, kOptionGreen,
          b.equipType >= 1 ? FormatText("%s [ Lv.%d ]", info.name, item.GetRequiredLevel()) : info.name);
    w.Wrapped(X, top + 19, 200, info.description);
    w.Add(X, top + 151, kRed, Text("_TEXT_USE_METHOD__", "사용방법"));
    w.Wrapped(X, top + 163, 200, info.useDescription);
    if (b.cashPrice == 0 && b.price > 0) {
        // The offset 323 lies 13 below the 310 high box on purpose of the layout, and
        // DrawTooltipLayout treats such a piece as outside the panel.
        w.Add(X, top + 323, kYellow, Text("_TEXT_RESELL_PRICE__", "되팔기가격 : "));
        w.Add(x - 165, top + 323, kYellow, FormatText("%d", GetItemResellPrice(item)));
    }
    if (item.HasUsePeriod()) w.Add(X, y + 206, kOptionGreen, PeriodLine(item.GetEndTime()));
}

COLORREF CardKindColour(int kind) {
    static const COLORREF kColours[6] = {TextRgb(200, 200, 255), TextRgb(255, 220, 0), TextRgb(0, 255, 0),
                                         TextRgb(0, 255, 255),   TextRgb(255, 255, 255), TextRgb(230, 230, 230)};
    return kind >= 0 && kind <= 5 ? kColours[kind] : kWhite;
}

COLORREF CardGradeColour(int grade) {
    // Grades 0 to 3 share one grey, and grades 9, 10 and 11 repeat the colours of 6, 7 and 8. Any
    // grade outside 0 to 11 is white.
    static const COLORREF kColours[12] = {
        TextRgb(184, 184, 184), TextRgb(184, 184, 184), TextRgb(184, 184, 184), TextRgb(184, 184, 184),
        TextRgb(255, 193, 3),   TextRgb(239, 0, 255),   TextRgb(0, 255, 12),    TextRgb(58, 179, 255),
        TextRgb(255, 0, 0),     TextRgb(0, 255, 12),    TextRgb(58, 179, 255),  TextRgb(255, 0, 0)};
    return grade >= 0 && grade <= 11 ? kColours[grade] : kWhite;
}

}  // namespace

// Types 7 to 10 use the same colours as card grades 5 to 8, so a change to one table should be
// weighed against the other. Types 5, 6 and all unlisted ones are white.
COLORREF ItemNameColour(int type) {
    switch (type) {
        case 0: return TextRgb(244, 244, 244);
        case 1: return TextRgb(255, 255, 0);
        case 2: return TextRgb(0, 255, 255);
        case 3: return TextRgb(235, 162, 122);
        case 4: return TextRgb(0, 0, 0);
        case 7: return TextRgb(239, 0, 255);
        case 8: return TextRgb(0, 255, 12);
        case 9: return TextRgb(58, 179, 255);
        case 10: return TextRgb(255, 0, 0);
        default: return TextRgb(255, 255, 255);
    }
}

TooltipLayout LayOutItemTooltip(const Item& item, int x, int y, int playerLevel) {
    TooltipLayout layout;
    const ItemInfo* info = item.GetDefinition();
    // The definition is tested before anything reads it. Without one, or for an empty item, the
    // layout goes back before SetBox has been called.
    if (!info || item.IsEmpty()) return layout;
    Writer w{layout};
    if (IsEquipmentTooltip(info->Base().equipType)) FullItemTooltip(w, item, *info, x, y, playerLevel);
    else ShortItemTooltip(w, item, *info, x, y);
    return layout;
}

// Describes an item from its definition alone, with no owned item at hand, so stats and options
// appear as ranges from minimum to maximum. A missing table or an unknown index returns the layout
// before SetBox. Position decides how far above or below y the box lies.
TooltipLayout LayOutItemInfoPanel(int itemIndex, int x, int y, int position, int compact) {
    TooltipLayout layout;
    const ItemInfoTable* table = GameItemTable();
    const ItemInfo* info = table ? table->Find(itemIndex) : nullptr;
    if (!info) return layout;
    Writer w{layout};
    const ItemBase& b = info->Base();
    const bool upward = position == 6 || position == 7;
    if (compact != 0 && b.equipType != 11 && b.equipType != 12) {  // layout C
        // The box is always 340 high and only its top moves. With y 400, positions 6 and 7 give 50
        // to 390, positions 4 and 5 give 230 to 570, and the others 400 to 740 before the page
        // shift.
        const int t = upward ? -350 : (position == 4 || position == 5) ? -170 : 0;
        SetBox(layout, x + 50, y + t, x + 255, y + t + 340);
        const int top = y + t, X = x + 55;
        w.Add(X, top + 5, kOptionGreen,
              b.equipType >= 1 ? FormatText("%s [ Lv.%d ]", info->name, b.requestLevel) : info->name);
        w.Wrapped(X, top + 19, 200, info->description);
        w.Add(X, top + 135, kRed, Text("_TEXT_USE_METHOD__", "사용방법"));
        w.Wrapped(X, top + 149, 200, info->useDescription);
        // An item with a cash price shows its whole price as a bonus, one without shows a tenth as
        // resale. The division drops the remainder, so 95 shows 9 and a price below 10 shows 0.
        if (b.cashPrice > 0 && b.price > 0) {
            w.Add(X, top + 320, kYellow, Text("_TEXT_BONUS_TUBO__", "보너스투보 : "));
            w.Add(x + 135, top + 320, kYellow, FormatText("%d", b.price));
        } else if (b.cashPrice == 0 && b.price >= 1) {
            w.Add(X, top + 320, kYellow, Text("_TEXT_RESELL_PRICE__", "되팔기가격 : "));
            w.Add(x + 135, top + 320, kYellow, FormatText("%d", b.price / 10));
        }
        return layout;
    }
    // Reached with compact 0, or with another compact value when the equip type is 11 or 12. The
    // second case keeps this long form but uses different spacing.
    const bool layoutA = compact == 0;
    std::vector<ItemOptionRange> ranges;
    info->GetOptionRanges(ranges);
    const int n = static_cast<int>(ranges.size());
    // Every pair of t and u is 390 apart, so position moves the box without resizing it; options
    // then add 14 each at the bottom. In layout A with position 3, y 400 and two options, the box
    // runs from 70 to 488.
    int t = -130, u = 260;
    if (upward) t = -430, u = -40;
    else if (position >= 2 && position <= 5) t = layoutA ? -330 : -270, u = layoutA ? 60 : 120;
    SetBox(layout, x + 45, y + t, x + 250, y + u + 14 * n);
    const int top = y + t, X = x + 50;
    int c = 5;
    w.Add(X, top + c, kOptionGreen, info->name);
    c += 26;
    w.Add(X, top + c, kWhite, FormatText("%s : %s", Text("_TEXT_CHARACTER__", "캐릭터"), CharacterName(b.character)));
    c += 14;
    w.Add(X, top + c, kWhite, FormatText("%s : %s", Text("_TEXT_EQUIP_TYPE__", "장착타입"), EquipTypeName(b.equipType)));
    c += 14;
    w.Add(X, top + c, kWhite, FormatText("%s : %d", Text("_TEXT_EQUIP_LEVEL__", "장착레벨"), b.requestLevel));
    c += 26;
    w.Wrapped(X, top + c, 200, info->description);
    // Layout A leaves 64 for the wrapped description and the other layout 109, which puts the
    // first option 355 or 400 below the top. A longer description would run into the heading under
    // it.
    c += layoutA ? 64 : 109;
    w.Add(X, top + c, kRed, Text("_TEXT_USE_METHOD__", "사용방법"));
    c += 12;
    w.Wrapped(X, top + c, 200, info->useDescription);
    c += 64;
    const std::pair<int, std::string> stats[5] = {
        {22, FormatText("%s : %d~%d", Text("_TEXT_HAND_ATTACK_POWER__", "손공격력"), b.statMin[kStatPunch],
                        b.statMax[kStatPunch])},
        {23, FormatText("%s : %d~%d", Text("_TEXT_FOOT_ATTACK_POWER__", "발공격력"), b.statMin[kStatKick],
                        b.statMax[kStatKick])},
        {24, FormatText("%s : %d~%d", Text("_TEXT_DEFENSE_DEGREE__", "방어력"), b.statMin[kStatDefence],
                        b.statMax[kStatDefence])},
        {20, FormatText("HP : %d~%d", b.statMin[kStatHp], b.statMax[kStatHp])},
        {21, FormatText("MP : %d~%d", b.statMin[kStatMp], b.statMax[kStatMp])},
    };
    for (int i = 0; i < 5; ++i) {
        w.Icon(X, top + c + 14 * i, stats[i].first);
        w.Add(X + 20, top + c + 14 * i, kWhite, stats[i].second);
    }
    // The stat loop leaves c at the first row, so this skips the four steps to the last row and
    // adds the usual gap of 26.
    c += 4 * 14 + 26;
    w.Wrapped(X, top + c, 200, Text("_TEXT_ITEM_INFO_NO_APPLY__", "옵션 중 붉은색은 적용되지 않을 수 있습니다."),
              kYellow);
    c += 48;
    for (const ItemOptionRange& r : ranges) {
        // a range below certainty is one a rolled item may lack
        w.Add(X, top + c, r.chance >= 1.0 ? kCyan : kRed,
              FormatText("%s + %d ~ %d", ItemOptionName(r.id), r.minimum, r.maximum));
        c += 14;
    }
    const int priceY = layout.bottom - 14;
    // Layout A quotes a tenth of the price as resale, and only for items without a cash price. The
    // other layout quotes the whole price as a bonus, whatever the cash price is.
    if (layoutA && b.cashPrice == 0 && b.price > 0) {
        w.Add(X, priceY, kYellow, Text("_TEXT_RESELL_PRICE__", "되팔기가격 : "));
        w.Add(x + 135, priceY, kYellow, FormatText("%d", b.price / 10));
    } else if (!layoutA && b.price > 0) {
        w.Add(X, priceY, kYellow, Text("_TEXT_BONUS_TUBO__", "보너스투보 : "));
        w.Add(x + 135, priceY, kYellow, FormatText("%d", b.price));
    }
    return layout;
}

// Lays out a card's tooltip and reports through large, largeX and largeY where its big picture
// belongs. The two coordinates are written only when large becomes true, so callers must test it
// first. An empty card returns before SetBox, with large false.
TooltipLayout LayOutCardTooltip(const Card& original, bool picture, int x, int y, bool& large, int& largeX,
                                int& largeY) {
    TooltipLayout layout;
    large = false;
    if (original.IsEmpty()) return layout;
    Card card;
    // Sorting changes the order of the card's options, so it is done on a copy and the caller's
    // card stays as it was.
    card.CopyFrom(original);
    card.SortOptions();
    std::vector<std::pair<int32_t, int32_t>> options;
    card.GetOptions(options);
    // Both coordinates must be above 0 to count as an anchor. If either is not, both are replaced
    // by the fixed place 539, 122.
    const bool anchored = x > 0 && y > 0;
    const int ax = anchored ? x : 539, ay = anchored ? y : 122;
    const int kind = card.GetKind();
    const int n = kind == kCardInsurance ? 2 : static_cast<int>(options.size());
    // The bottom stays at ay + 243 and each option raises the top by 15. Four options at the fixed
    // place give a box from (372, 62) to (519, 365). Insurance cards always reserve two rows.
    SetBox(layout, ax - 167, ay - 15 * n, ax - 20, ay + 243);
    layout.tintPercent = 50;
    layout.outlineOutside = false;
    Writer w{layout};
    const int top = layout.top, X = ax - 157, statX = ax - 137;
    int c = 15;
    w.Add(X, top + c, CardKindColour(kind), FormatText("%s : %s", Text("_TEXT_TYPE__", "타입"), CardKindName(kind)));
    c += 15;
    w.Add(X, top + c, kWhite,
          FormatText("%s : %s", Text("_TEXT_ALPHABET__", "알파벳"), std::string(1, static_cast<char>(card.GetLetter()))));
    c += 15;
    w.Add(X, top + c, kWhite, FormatText("%s : %s", Text("_TEXT_CHARACTER__", "캐릭터"), CharacterName(card.GetCharacter())));
    c += 15;
    if (kind != kCardMixSuccess)
        w.Add(X, top + c, CardGradeColour(card.GetGrade()),
              FormatText("%s : %s", Text("_TEXT_CARD_GRADE__", "카드등급"), CardGradeName(card.GetGrade())));
    // This step is taken even when the grade line is left out, so the rows below keep their
    // places.
    c += 15;
    const bool fighterCard = kind == kCardNormal || kind == kCardNamed || kind == kCardJobChange;
    if (fighterCard) {
        const std::pair<int, std::string> stats[5] = {
            {22, FormatText("%s : %d", Text("_TEXT_HAND_ATTACK_DAMAGE__", "손공격력"), card.GetHandAttack())},
            {23, FormatText("%s : %d", Text("_TEXT_FOOT_ATTACK_DAMAGE__", "발공격력"), card.GetFootAttack())},
            {24, FormatText("%s : %d", Text("_TEXT_DEFENCE_DEGREE__", "방어력"), card.GetDefence())},
            {20, FormatText("HP : %d", card.GetHp())},
            {21, FormatText("MP : %d", card.GetMp())},
        };
        for (const auto& [frame, text] : stats) {
            c += 15;
            w.Icon(X, top + c, frame);
            w.Add(statX, top + c, kWhite, text);
        }
        c += 20;
        const std::pair<const char*, const char*> skills[5] = {{"_TEXT_SKILL_01__", "스킬1"},
                                                               {"_TEXT_SKILL_02__", "스킬2"},
                                                               {"_TEXT_SKILL_03__", "스킬3"},
                                                               {"_TEXT_SKILL_04__", "스킬4"},
                                                               {"_TEXT_SKILL_05__", "스킬5"}};
        const int count = kind == kCardJobChange ? 5 : 4;
        for (int i = 0; i < count; ++i) {
            // The skill lines show no values of their own: the first two repeat the hand attack
            // and the others the foot attack.
            const int value = i < 2 ? card.GetHandAttack() : card.GetFootAttack();
            w.Add(X, top + c, kCyan, FormatText("%s : %d", Text(skills[i].first, skills[i].second), value));
            c += 15;
        }
        for (const auto& [id, value] : options) {
            if ((id >= 7 && id <= 11) || id == 14) {
                // Options 7 and 8 show the hand attack, 9 to 11 the foot attack, and only 14 shows
                // its stored value.
                const int shown = id <= 8 ? card.GetHandAttack() : id <= 11 ? card.GetFootAttack() : value;
                w.Add(X, top + c, kYellow, FormatText("%s : %d", CardOptionName(id), shown));
            } else if (id == 12) {
                w.Add(X, top + c, kOptionGreen, FormatText(Text("_TEXT_MIXPERCENT_UP__", "조합성공확률 %1%％증가"), value));
            } else if (id == 13) {
                w.Add(X, top + c, kOptionGreen, FormatText(Text("_TEXT_ALL_POWER_UP__", "모든능력 +%1% 증가"), value));
            } else if (id == 2) {
                // A value of 0 or less prints nothing, but the row is still used up by the step
                // after the chain.
                if (value > 0)
                    w.Add(X, top + c, kOptionGreen,
                          FormatText(Text("_TEXT_OPTION_DUNGEON_POWER_UP__", "던전 공격력 %1%％상승"), value));
            } else {
                w.Add(X, top + c, TextRgb(180, 180, 255), CardOptionName(id));
            }
            c += 15;
        }
    } else {
        static const char* const kTexts[3][2] = {
            {"_TEXT_REMAIN_2FAIR_CHARACTER_CARD_WHEN_FAIL_MIX__",
             "_TEXT_RAISE_LUCK_CARD_WITH_CARD3FAIR_IN_MIX_IN_MIX_WINDOW__"},
            {"_TEXT_GIVE_BACK_CARD_IF_USE_WHEN_MIX_FAIL__", "_TEXT_RAISE_INSURANCE_CARD_WITH_3FAIR_CARD_IN_MIX_WIND__"},
            {"_TEXT_PROBABILITY100_IN_MIX__", "_TEXT_RAISE_MIX_CAR_WITH_3PAIR_CARD_IN_MIX_WND__"}};
        if (kind >= kCardLucky && kind <= kCardMixSuccess) {
            // The rows of kTexts must follow the order of the card kinds starting at kCardLucky,
            // since the difference is the row number.
            const int row = kind - kCardLucky;
            w.Wrapped(X, top + 70, 128, Text(kTexts[row][0], ""));
            w.Wrapped(X, top + (kind == kCardLucky ? 115 : 140), 128, Text(kTexts[row][1], ""));
        }
        // The wrapped texts are placed from the top and do not move c, so this one step stands for
        // their whole height and sets where the big picture goes.
        c += 200;
    }
    if (anchored || picture) {
        large = true;
        largeX = ax - 128;
        // For fighter cards with four skills this comes to ay + 250 for any number of options, 7
        // below the box, because the raised top and the added rows cancel out.
        largeY = top + c + 20;
    }
    return layout;
}

namespace {

// How far a span must move to lie within 0..limit - 1 (its low end wins).
int ShiftOntoPage(int low, int high, int limit) {
    // A span of 700 to 850 on a page of 800 moves by -51 and ends at 799. A span of 20 to 900 is
    // too wide and moves only by -20, so its start stays visible and its end runs off.
    if (high > limit - 1) return std::max(limit - 1 - high, -low);
    return low < 0 ? -low : 0;
}

constexpr int kPageWidth = 800, kPageHeight = 600;

}  // namespace

// Only the box is measured, but the pieces hold page coordinates of their own and must take the
// same shift to stay in step with it.
void KeepTooltipOnPage(TooltipLayout& l) {
    const int dx = ShiftOntoPage(l.left, l.right, kPageWidth), dy = ShiftOntoPage(l.top, l.bottom, kPageHeight);
    if (!dx && !dy) return;
    l.left += dx, l.right += dx, l.top += dy, l.bottom += dy;
    for (TooltipPiece& p : l.pieces) p.x += dx, p.y += dy;
}

namespace {
// These are counters and not flags, so scopes of the same kind can nest and an inner one that ends
// does not cancel the outer.
int g_onTopDepth = 0, g_hiddenDepth = 0;
std::vector<std::function<void()>> g_waiting;

// True when the draw was dropped (TooltipsHidden) or kept for the end of the
// outermost TooltipsOnTop.
bool KeptForLater(std::function<void()> draw) {
    // Hiding is tested first, so a draw made under TooltipsHidden is dropped for good, even inside
    // a TooltipsOnTop scope, and never joins the waiting list.
    if (g_hiddenDepth > 0) return true;
    if (g_onTopDepth == 0) return false;
    g_waiting.push_back(std::move(draw));
    return true;
}
}  // namespace

TooltipsHidden::TooltipsHidden() { ++g_hiddenDepth; }
TooltipsHidden::~TooltipsHidden() { --g_hiddenDepth; }

TooltipsOnTop::TooltipsOnTop() { ++g_onTopDepth; }

TooltipsOnTop::~TooltipsOnTop() {
    if (--g_onTopDepth > 0) return;
    std::vector<std::function<void()>> draws;
    // The depth is already 0 here, so the waiting draws paint now and do not queue themselves
    // again. Swapping the list out first leaves g_waiting empty and keeps the loop's vector
    // unchanged should a draw open a TooltipsOnTop of its own. They run in the order they were
    // queued, so later ones cover earlier ones.
    draws.swap(g_waiting);
    for (const auto& draw : draws) draw();
}

void DrawTooltipLayout(const TooltipLayout& layout) {
    if (!layout.shown) return;
    // The layout is captured by value because the caller's object may be gone when the waiting
    // draws run.
    if (KeptForLater([layout] { DrawTooltipLayout(layout); })) return;
    if (ShiftOntoPage(layout.left, layout.right, kPageWidth) || ShiftOntoPage(layout.top, layout.bottom, kPageHeight)) {
        TooltipLayout moved = layout;
        KeepTooltipOnPage(moved);
        // The call goes only one level deep: after the move ShiftOntoPage returns 0, even for a
        // box larger than the page, since a low end at 0 cannot move further.
        DrawTooltipLayout(moved);
        return;
    }
    const TooltipLayout& l = layout;
    TintBox(l.left, l.top, l.right, l.bottom, l.tintPercent, l.tintPercent, l.tintPercent);
    const int o = l.outlineOutside ? 1 : 0;
    DrawBox(l.left - o, l.top - o, l.right + o, l.bottom + o, MakeColor16(255, 255, 255));
    const Sprite& world = WorldSheet();
    const label_log::Box box{l.left - o, l.top - o, l.right + o + 1, l.bottom + o + 1};
    for (const TooltipPiece& p : l.pieces) {
        // a line laid out under the box (the short tooltip's resale line)
        // belongs there; any other must keep inside it
        std::optional<label_log::Panel> inside;
        // The panel is made afresh for each piece and ends with that turn of the loop, so it never
        // applies to the next one.
        if (p.y < l.bottom) inside.emplace(box);
        switch (p.kind) {
            case TooltipPiece::kText: DrawTextOutlined(p.x, p.y, p.text.c_str(), p.colour, kBlack); break;
            case TooltipPiece::kWrapped:
                if (p.colour == kWhite) DrawTextWrapped(p.x, p.y, p.width, p.text.c_str(), 0);
                else DrawTextWrappedColor(p.x, p.y, p.width, p.text.c_str(), p.colour);
                break;
            case TooltipPiece::kWorldIcon: world.Draw(p.x, p.y, p.frame, kFacingRight); break;
        }
    }
}

void DrawItemInfoPanel(int itemIndex, int x, int y, int position, int compact) {
    DrawTooltipLayout(LayOutItemInfoPanel(itemIndex, x, y, position, compact));
}

void DrawCardTooltip(const Card& card, bool picture, int x, int y) {
    // The whole call is put off, not just the box. Otherwise the box would wait in the queue while
    // the big picture was painted at once, and the two would part. The card is copied into the
    // waiting call.
    if (KeptForLater([card, picture, x, y] { DrawCardTooltip(card, picture, x, y); })) return;
    bool large = false;
    int lx = 0, ly = 0;
    DrawTooltipLayout(LayOutCardTooltip(card, picture, x, y, large, lx, ly));
    if (large) DrawCardLarge(lx, ly, card);
}
