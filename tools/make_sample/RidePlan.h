// What the sample gives a player to ride and to grow, beside the broom, the
// Arc and the gold tiger of the item plan: a vehicle of every family the
// game's design rides (a ground runner, a bomber, a board, the Helly and the
// Turex craft), the dragon of the other growth line, the grown gold tiger, a
// pet that acts and shoots while its owner rides, a pet that only follows,
// and the food that grows a pet (the item shop's PET tab sells it). The local
// servers' --rides hands the rest out. The ride step adds them to the sample
// item table and draws their pictures (frames 131 to 136 and 151 to 155 of
// the item picture sheet); the tests read them back.
#pragma once
#include <vector>

#include "ItemPlan.h"
#include "items/ItemInfo.h"

namespace ride_plan {

inline constexpr int kGroundRunner = 10;  // mobile kind 1
inline constexpr int kBomber = 1500;      // mobile kind 8
inline constexpr int kBoard = 5126;       // mobile kind 17
inline constexpr int kHelly = 5142;       // mobile kind 19
inline constexpr int kTurex = 8314;       // mobile kind 24
inline constexpr int kDragonPet = 2000;   // the first growth line; ridden from grade 4 (mobile kind 22)
inline constexpr int kGrownTiger = 2009;  // the second line's last: "Pet35.ani" from grade 4 (mobile kind 31)
inline constexpr int kActingPet = 5118;   // pet kind 13: acts and shoots while its owner rides
inline constexpr int kFollowingPet = 6;   // pet kind 0: stands and follows
// grows the worn growth pet by kPetFoodExperience (row 19 of the item use)
inline constexpr int kPetFood = 2102;
inline constexpr int kPetFoodExperience = 100000;
inline constexpr int kPetFoodPrice = 500;
inline constexpr int kPetTab = 4;  // the item shop's PET tab

struct Article {
    int index, equipType, picture;
    item_plan::ItemText text;
};

inline constexpr Article kArticles[] = {
    {kGroundRunner, 8, 131, {"붕붕 카트", "땅을 달리고 뛰어오르는 카트", "더블클릭하여 탑승"}},
    {kBomber, 8, 132, {"폭격기", "여덟 방향으로 날며 폭탄을 떨어뜨립니다.", "더블클릭하여 탑승"}},
    {kBoard, 8, 133, {"에어 보드", "날아다니며 총을 쏘는 보드", "더블클릭하여 탑승"}},
    {kHelly, 8, 134, {"헬리", "날아다니며 총을 쏘는 헬리콥터", "더블클릭하여 탑승"}},
    {kTurex, 8, 135, {"티렉스", "불을 뿜으며 나는 공룡", "더블클릭하여 탑승"}},
    {kDragonPet, 7, 151, {"그린 드래곤", "자라는 용. 다 자라면 타고 날 수 있습니다.", "착용하여 사용"}},
    {kGrownTiger, 7, 152, {"황금 호랑이 왕", "다 자란 황금 호랑이", "착용하여 사용"}},
    {kActingPet, 7, 153, {"불꽃 요정", "주인이 탈것을 타면 불꽃을 쏩니다.", "착용하여 사용"}},
    {kFollowingPet, 7, 154, {"아기 병아리", "주인을 졸졸 따라다닙니다.", "착용하여 사용"}},
    {kPetFood, 0, 155, {"성장 사료", "착용한 성장펫이 자랍니다.", "더블클릭하여 사용"}},
};

inline std::vector<ItemInfo> Articles() {
    std::vector<ItemInfo> out;
    for (const Article& a : kArticles) {
        ItemInfo info = item_plan::MakeItem(a.index, a.text, a.picture);
        ItemBase& b = info.Base();
        b.equipType = a.equipType;
        b.enableTrade = 0;
        if (a.equipType == 8) b.useType = 2;  // ridden in the field
        if (a.index == kPetFood) {
            b.maxItemCount = 99;
            b.price = kPetFoodPrice;
            b.shopTab = kPetTab;
        }
        out.push_back(info);
    }
    return out;
}

}  // namespace ride_plan
