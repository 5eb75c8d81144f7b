// The goods of the sample cash and gold-bar shops: a cash article on every
// tab of the cash shop (item indexes 4200 to 4299 are the cash shop's own,
// 8600 is the daily event's article) and a second gold-bar group. The cash
// shop step adds them to the sample tables; the tests read them back.
#pragma once
#include <iterator>
#include <vector>

#include "BoxText.h"
#include "items/ItemInfo.h"
#include "items/ShopItemList.h"
#include "platform/TextCodec.h"

namespace cash_shop_plan {

// The goods' own pictures on "CashShop.spr" (SPRITE_INDEX2) start here,
// their small ones on the item picture sheet (SPRITE_INDEX) there.
inline constexpr int kGoodsPictureFrame = 300;
inline constexpr int kGoodsItemFrame = 220;

struct CashGoods {
    int index, tab, cash, money, level;
    const char* picture;
    const char* name;
    const char* description;
};
// 8600 is the daily event's article; tab 9 lists it as one of its fixed set.
inline constexpr CashGoods kCashGoods[] = {
    {8600, 9, 1000, 0, 1, "EVENT", "이벤트 상자", "오늘만 파는 상자"},
    {4201, 10, 3000, 0, 1, "ROBE", "캐시 도복", "멋진 도복 (30일)"},
    {4202, 10, 4500, 0, 10, "CAPE", "영웅의 망토", "영웅들의 망토 (30일)"},
    {4203, 19, 9000, 0, 1, "SET", "수련 세트", "도복과 신발 세트"},
    {4204, 12, 5000, 0, 5, "BIKE", "바이크", "빠르게 달리는 바이크 (7일)"},
    {4205, 11, 500, 200, 1, "EXP", "경험치 두배", "한 시간 동안 경험치 두배"},
    {4206, 11, 300, 0, 1, "NAME", "닉네임 변경권", "닉네임을 바꿉니다."},
    {4207, 17, 2500, 0, 1, "PUP", "아기 용", "따라다니는 아기 용"},
    {4208, 13, 100, 0, 1, "HORN", "확성기", "모두에게 외칩니다."},
};
inline constexpr int kGoldBarGoods[] = {4206, 4208};


inline std::vector<ItemInfo> Goods() {
    std::vector<ItemInfo> items;
    for (size_t i = 0; i < std::size(kCashGoods); ++i) {
        const CashGoods& g = kCashGoods[i];
        ItemInfo info;
        ItemBase& b = info.Base();
        b.index = g.index;
        b.shopTab = static_cast<int8_t>(g.tab);
        b.cashPrice = g.cash;
        b.price = g.money;
        b.requestLevel = static_cast<int16_t>(g.level);
        b.character = -1;
        b.cashUseItemView = 0;  // the picture is on the shop sheet
        b.sellCount = 1;
        b.maxItemCount = 1;
        info.name = plat::Utf8ToCp949(g.name);
        info.description = box_text::Reflowed(g.description, box_text::kDescriptionWidth);
        info.useDescription = box_text::Reflowed("더블클릭하여 사용", box_text::kUseWidth);
        info.spriteIndex = kGoodsItemFrame + static_cast<int>(i);
        info.spriteIndex2 = kGoodsPictureFrame + static_cast<int>(i);
        items.push_back(info);
    }
    return items;
}

inline std::vector<GoldBarShopItemGroup> GoldBarGroups() {
    GoldBarShopItemGroup second;
    second.index = 1;
    int price = 3;
    for (int item : kGoldBarGoods) second.entries.push_back({item, price++});
    return {second};
}

}  // namespace cash_shop_plan
