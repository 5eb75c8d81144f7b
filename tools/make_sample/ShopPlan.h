// The goods of the sample NPC shops: a few articles on every tab the four
// shops list (the item indexes 4100 to 4199 are the shops' own; their
// equipment, 3601 to 3631, lies outside the old dungeon items 4001 to 4420,
// which the game does not put on). The shop step
// adds them to the sample item table; the tests read them back.
#pragma once
#include <string>
#include <vector>

#include "BoxText.h"
#include "items/ItemInfo.h"
#include "platform/TextCodec.h"

namespace shop_plan {

// The goods' own pictures on the shop sheets (SPRITE_INDEX2) start here.
inline constexpr int kGoodsPictureFrame = 60;
// and their small pictures on the item picture sheet (SPRITE_INDEX), for the
// goods that are no equipment
inline constexpr int kGoodsItemFrame = 190;

struct Goods {
    int index, tab, price, level, equipType, picture;
    const char* name;
    const char* description;
};

inline constexpr Goods kGoods[] = {
    {4101, 2, 300, 1, 0, 0, "작은 HP 물약", "HP를 조금 회복합니다."},
    {4102, 2, 300, 1, 0, 1, "작은 KI 물약", "KI를 조금 회복합니다."},
    {4103, 2, 900, 5, 0, 2, "큰 HP 물약", "HP를 많이 회복합니다."},
    {4104, 2, 900, 5, 0, 3, "큰 KI 물약", "KI를 많이 회복합니다."},
    {4105, 2, 1500, 10, 0, 4, "혼합 물약", "HP와 KI를 함께 회복합니다."},
    {4106, 2, 200, 1, 0, 19, "응급 물약", "급할 때 마시는 물약"},
    {4107, 2, 200, 1, 0, 20, "기력 물약", "기력을 되찾습니다."},
    {4108, 2, 5000, 20, 0, 21, "영웅의 물약", "영웅들이 마시는 물약"},
    {4109, 2, 100, 1, 0, 22, "물 한 병", "그냥 물입니다."},
    {3631, 1, 4000, 3, 5, 5, "수련 신발", "수련생의 신발"},
    {4111, 4, 800, 1, 0, 6, "펫 먹이", "펫이 좋아하는 먹이"},
    {4112, 3, 1200, 1, 0, 7, "보물 상자", "무엇이 들었을까?"},
    {4113, 5, 9000, 15, 0, 8, "빛나는 보석", "아주 빛나는 보석"},
    {3611, 7, 2500, 1, 12, -1, "수련 바지", "가벼운 바지"},
    {3621, 8, 2000, 1, 5, -1, "가죽 신발", "가죽으로 만든 신발"},
    {4130, 14, 1000, 1, 0, 9, "낚싯대", "물고기를 낚습니다."},
    {4131, 14, 50, 1, 0, 10, "미끼", "물고기가 좋아하는 미끼"},
    {4140, 15, 1500, 1, 0, 11, "민첩의 주문서", "잠시 빨라집니다."},
    {4141, 16, 7000, 10, 0, 12, "기술서", "새로운 기술을 익힙니다."},
    {4142, 16, 12000, 20, 0, 13, "마법 구슬", "마력이 담긴 구슬"},
};

// The clothes shop's tops (its TOP tab, six to a page): one for each fighter
// a player may create, a body colour item made for that fighter (its look
// on the field and in the preview takes the top's colours) with a rolled
// defence that counts in the villages.
inline constexpr int kFirstTop = 3601, kTopCount = 6, kTopTab = 6, kTopPrice = 3000;
inline constexpr int kTopDefence = 6;
inline constexpr const char* kTopFighters[kTopCount] = {"크로", "마샬", "캐리비안", "강혁", "크리스", "히카루"};

inline std::vector<ItemInfo> Tops() {
    std::vector<ItemInfo> out;
    for (int fighter = 0; fighter < kTopCount; ++fighter) {
        ItemInfo info;
        ItemBase& b = info.Base();
        b.index = kFirstTop + fighter;
        b.shopTab = kTopTab;
        b.price = kTopPrice;
        b.requestLevel = 1;
        b.equipType = 11;
        b.character = static_cast<int8_t>(fighter);
        b.dressType = 1;
        b.dressColorTable = static_cast<int8_t>(fighter % 2);
        b.useType = 3;  // counts in the room matches and in the field
        b.statMin[kStatDefence] = b.statMax[kStatDefence] = kTopDefence;
        b.enableTrade = b.enableDrop = b.enableSell = 1;
        b.sellCount = b.maxItemCount = 1;
        info.name = plat::Utf8ToCp949(std::string(kTopFighters[fighter]) + " 수련 도복");
        info.description = box_text::Reflowed(std::string(kTopFighters[fighter]) + "에게 맞춘 가벼운 도복",
                                              box_text::kDescriptionWidth);
        info.useDescription = box_text::Reflowed("착용하여 사용", box_text::kUseWidth);
        info.spriteIndex = 120;  // the costume's picture
        out.push_back(info);
    }
    return out;
}

inline std::vector<ItemInfo> Goods() {
    std::vector<ItemInfo> out;
    for (const auto& g : kGoods) {
        ItemInfo info;
        ItemBase& b = info.Base();
        b.index = g.index;
        b.shopTab = static_cast<int8_t>(g.tab);
        b.price = g.price;
        b.requestLevel = static_cast<int16_t>(g.level);
        b.equipType = g.equipType;
        b.enableTrade = b.enableDrop = b.enableSell = 1;
        b.sellCount = g.equipType ? 1 : 5;
        b.maxItemCount = g.equipType ? 1 : 99;
        info.name = plat::Utf8ToCp949(g.name);
        info.description = box_text::Reflowed(g.description, box_text::kDescriptionWidth);
        info.useDescription = box_text::Reflowed(g.equipType ? "착용하여 사용" : "더블클릭하여 사용", box_text::kUseWidth);
        // the item pictures: a shoe's, the costume's for tops and trousers, the
        // glove's for other equipment, else the goods' own
        const int e = g.equipType;
        info.spriteIndex = e == 5 ? 102 : e == 11 || e == 12 ? 120 : e ? 100 : kGoodsItemFrame + g.picture;
        info.spriteIndex2 = g.picture < 0 ? -1 : kGoodsPictureFrame + g.picture;
        out.push_back(info);
    }
    for (ItemInfo& top : Tops()) out.push_back(std::move(top));
    return out;
}

}  // namespace shop_plan
