// What the sample gives a player to ride and to grow, beside the broom, the
// Arc and the gold tiger of the item plan: a vehicle of every family the
// game's design rides (a ground runner, a bomber, a board, the Helly and the
// Turex craft) and one more for each step routine the broom, the kart, the
// Arc, the board, the Helly and the Turex leave unplayed, the dragon of the
// other growth line (and a young one of the same line), the grown gold tiger,
// a pet for each shot row of the pets that act while their owner rides, a
// pet that only follows, and the food that grows a pet (the item shop's PET
// tab sells it). The local servers' --rides hands the rest out. The ride step
// adds them to the sample item table and draws their pictures (frames 131 to
// 136, 151 to 155 and 600 to 618 of the item picture sheet); the tests read
// them back.
#pragma once
#include <iterator>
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
// The young dragon: the dragon line's item 2001, worn at level 1 (grade 1);
// a food takes it to grade 2.
inline constexpr int kYoungDragon = 2001;

// The Turex sheets' fire, which the Turex's shots draw: six frames after its
// four poses.
inline constexpr int kTurexFireFrame = 4, kTurexFireFrames = 6;

// The vehicles of the other step routines, by the mobile kind each plays.
struct MoreVehicle {
    int index, kind, picture;
    item_plan::ItemText text;
};
inline constexpr MoreVehicle kMoreVehicles[] = {
    {25, 2, 600, {"제트 빗자루", "엔진 소리를 내며 빠르게 속도를 바꾸는 빗자루", "더블클릭하여 탑승"}},
    {27, 4, 601, {"구름 빗자루", "비탈 위로도 가라앉는 빗자루", "더블클릭하여 탑승"}},
    {30, 7, 602, {"스포츠 카트", "빨리 속도를 올리는 카트", "더블클릭하여 탑승"}},
    {1501, 9, 603, {"레이싱 카트", "가장 빠른 카트", "더블클릭하여 탑승"}},
    {1502, 10, 604, {"터보 카트", "카트보다 빠른 카트", "더블클릭하여 탑승"}},
    {5117, 16, 605, {"아크 II", "높이 뛰고 두 번째 공격을 하는 탈것", "더블클릭하여 탑승"}},
    {5128, 18, 606, {"에어 보드 II", "더 빠른 보드", "더블클릭하여 탑승"}},
    {5143, 20, 607, {"헬리 II", "더 빠른 헬리콥터", "더블클릭하여 탑승"}},
    {5149, 21, 608, {"스카이 보드", "느린 보드", "더블클릭하여 탑승"}},
    {8320, 25, 609, {"마크", "걷고 달리며 공격하는 탈것", "더블클릭하여 탑승"}},
    {8326, 26, 610, {"티렉스 II", "두 번째 공격도 두 번 불을 뿜는 공룡", "더블클릭하여 탑승"}},
    {8327, 27, 611, {"마크 II", "높이 뛰고 두 번째 동작을 하는 탈것", "더블클릭하여 탑승"}},
};

// A plain pet's look, the same on its sheet and on its item picture.
struct PetLook {
    int petKind;
    int r, g, b;
    bool wings;
};
// The pets that act by themselves while their owner rides, one for each shot
// row: the pet item, its pet kind and its picture.
struct ActingPet {
    int index, petKind, picture;
    item_plan::ItemText text;
};
inline constexpr ActingPet kMoreActingPets[] = {
    {1507, 11, 612, {"번개 요정", "주인이 탈것을 타면 번개를 쏩니다.", "착용하여 사용"}},
    {5104, 12, 613, {"바람 요정", "주인이 탈것을 타면 바람을 쏩니다.", "착용하여 사용"}},
    {5127, 14, 614, {"유성 요정", "주인이 탈것을 타면 유성을 날립니다.", "착용하여 사용"}},
    {5136, 15, 615, {"불꽃비 요정", "주인이 탈것을 타면 불꽃 네 개를 뿌립니다.", "착용하여 사용"}},
    {5155, 18, 616, {"얼음 요정", "주인이 탈것을 타면 얼음 세 개를 던집니다.", "착용하여 사용"}},
    {8333, 31, 617, {"별 요정", "주인이 탈것을 타면 별을 쏩니다.", "착용하여 사용"}},
};
inline constexpr int kYoungDragonPicture = 618;
inline constexpr PetLook kPetLooks[] = {
    {0, 250, 230, 60, false},  // the chick
    {11, 120, 200, 250, true},  {12, 150, 230, 170, true}, {13, 250, 120, 40, true}, {14, 200, 130, 240, true},
    {15, 240, 80, 90, true},    {18, 170, 230, 250, true}, {31, 250, 220, 120, true},
};
inline const PetLook* LookOf(int petKind) {
    for (const PetLook& l : kPetLooks)
        if (l.petKind == petKind) return &l;
    return nullptr;
}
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

inline std::vector<Article> AllArticles() {
    std::vector<Article> all(std::begin(kArticles), std::end(kArticles));
    for (const MoreVehicle& v : kMoreVehicles) all.push_back({v.index, 8, v.picture, v.text});
    for (const ActingPet& p : kMoreActingPets) all.push_back({p.index, 7, p.picture, p.text});
    all.push_back({kYoungDragon, 7, kYoungDragonPicture, {"아기 드래곤", "갓 태어난 용. 먹이를 먹고 자랍니다.", "착용하여 사용"}});
    return all;
}

inline std::vector<ItemInfo> Articles() {
    std::vector<ItemInfo> out;
    for (const Article& a : AllArticles()) {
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
