// What the sample item tables hold: a few items of every kind the game treats
// apart (recovery and revival potions, a buff scroll, equipment with rolled
// stats and options, a costume, a riding mobile on a period, the gold bar),
// the buff the scroll grants, and small shop lists. The maker writes them and
// the tests read the written files back against them.
#pragma once
#include <string>
#include <vector>

#include "BoxText.h"
#include "items/BuffInfo.h"
#include "items/ItemInfo.h"
#include "items/ShopItemList.h"
#include "platform/TextCodec.h"

namespace item_plan {

inline constexpr int kHpPotion = 0;
inline constexpr int kKiPotion = 2;
// The other recovery potions: the party forms heal the party too, the third
// kind restores HP and KI at once.
inline constexpr int kPartyHpPotion = 1, kPartyKiPotion = 3, kBothPotion = 4, kPartyBothPotion = 5;
inline constexpr int kLifePotion = 193;
inline constexpr int kSageRevivalPotion = 20023;
inline constexpr int kPowerScroll = 2101;
inline constexpr int kTrainingGlove = 3001;
inline constexpr int kLuckyRing = 3101;
inline constexpr int kCroCostume = 3501;
inline constexpr int kBroomMobile = 9;
inline constexpr int kArcMount = 5110;  // a legged mount (mobile kind 15)
inline constexpr int kGoldBar = 5202;
inline constexpr int kShopPermit = 1014;  // opens a personal shop in the market
inline constexpr int kNicknameCard = 304;   // a cash article of the magic shop: changes the nickname
inline constexpr int kNicknameCardCash = 300;
inline constexpr int kNicknameCardFrame = 74;  // its picture on the magic shop's sheet
// The large pictures of the gold-bar shop's first goods (SPRITE_INDEX2): the
// glove's on the item shop's sheets and on the cash-item pictures, the
// broom's on the cash-item pictures; the Dark Wood glove's beside the glove's,
// so that the item shop frames all its gloves alike.
inline constexpr int kGloveLargePicture = 90, kBroomLargePicture = 91, kDarkGloveLargePicture = 92;
inline constexpr int kTigerPet = 2005;      // a growth pet, worn in equipment slot 7
inline constexpr int kBambooRod = 1918;     // fishes in the fishing zone
inline constexpr int kPowerBuff = 1;
// Travel: the world map's teleport scroll (kept, not used up) and the return
// scroll, whose use asks for a town (menu 72).
inline constexpr int kTeleportScroll = 8292;
inline constexpr int kReturnScroll = 270;
// Pago's work (item mix, enchant, unbind): a mixable dungeon glove of grade
// 1 with three enchants left, and the stones and token that fit that grade.
inline constexpr int kDarkWoodGlove = 9001;
inline constexpr int kMixStone = 8209;
inline constexpr int kStrikingStone = 8197;
inline constexpr int kUnbindToken = 8529;
inline constexpr const char* kDarkWoodGloveOptions = "19:3";

struct ItemText {
    const char* name;
    const char* description;
    const char* use;
};

inline ItemInfo MakeItem(int index, const ItemText& t, int sprite) {
    ItemInfo info;
    ItemBase& b = info.Base();
    b.index = index;
    b.enableTrade = b.enableDrop = b.enableSell = 1;
    b.sellCount = 1;
    info.name = plat::Utf8ToCp949(t.name);
    info.description = box_text::Reflowed(t.description, box_text::kDescriptionWidth);
    info.useDescription = box_text::Reflowed(t.use, box_text::kUseWidth);
    info.spriteIndex = sprite;
    return info;
}

inline ItemInfo MakePotion(int index, const ItemText& t, int sprite, int price) {
    ItemInfo info = MakeItem(index, t, sprite);
    ItemBase& b = info.Base();
    b.maxItemCount = 99;
    b.sellCount = 10;
    b.price = price;
    b.useDelay = 3000;
    return info;
}

inline std::vector<ItemInfo> Items() {
    std::vector<ItemInfo> items;
    items.push_back(MakePotion(kHpPotion, {"HP 물약", "HP를 3000 회복합니다.", "더블클릭하여 사용"}, 0, 500));
    items.push_back(MakePotion(kKiPotion, {"KI 물약", "KI를 100 회복합니다.", "더블클릭하여 사용"}, 2, 500));
    items.push_back(MakePotion(kPartyHpPotion, {"파티 HP 물약", "자신과 파티원의 HP를 3000 회복합니다.", "더블클릭하여 사용"},
                               1, 500));
    items.push_back(MakePotion(kPartyKiPotion, {"파티 KI 물약", "자신과 파티원의 KI를 100 회복합니다.", "더블클릭하여 사용"},
                               3, 500));
    items.push_back(MakePotion(kBothPotion, {"HP KI 물약", "HP를 3000, KI를 100 회복합니다.", "더블클릭하여 사용"}, 4, 500));
    items.push_back(MakePotion(kPartyBothPotion,
                               {"파티 HP KI 물약", "자신과 파티원의 HP를 3000, KI를 100 회복합니다.", "더블클릭하여 사용"}, 5,
                               500));

    ItemInfo life = MakePotion(kLifePotion, {"생명수", "쓰러진 자리에서 일어납니다.", "쓰러졌을 때 부활을 묻는 창에서 예(Enter)를 누르면 마십니다."}, 40, 2000);
    life.Base().useDelay = 0;
    life.Base().shopTab = 2;  // the item shop's USE tab
    life.Base().type = 5;     // usable: a double click revives the player knocked out
    items.push_back(life);

    ItemInfo sage = MakeItem(kSageRevivalPotion, {"현자 부활 물약", "쓰러진 자리에서 일어납니다.", "쓰러졌을 때 부활을 묻는 창에서 고르면 마십니다."}, 41);
    sage.Base().type = 2;
    sage.Base().maxItemCount = 10;
    sage.Base().cashPrice = 1000;
    sage.Base().enableTrade = 0;
    sage.Base().enableSell = 0;
    sage.spriteIndex2 = 5;
    items.push_back(sage);

    ItemInfo scroll = MakeItem(kPowerScroll, {"힘의 주문서", "10분 동안 손 공격력이 오릅니다.", "더블클릭하여 사용"}, 60);
    scroll.Base().maxItemCount = 20;
    scroll.Base().buffIndex = kPowerBuff;
    scroll.Base().useDelay = 60000;
    scroll.Base().price = 1500;
    scroll.Base().shopTab = 2;
    items.push_back(scroll);

    ItemInfo glove = MakeItem(kTrainingGlove, {"수련 글러브", "수련생의 글러브", "인벤토리에서 더블클릭하면 낍니다."}, 100);
    ItemBase& g = glove.Base();
    g.type = 1;
    g.equipType = 4;
    g.requestLevel = 5;
    g.maxLife = 100;
    g.price = 3000;
    g.shopTab = 1;
    g.statMin[kStatPunch] = 10;
    g.statMax[kStatPunch] = 12;
    g.statMin[kStatDefence] = 2;
    g.statMax[kStatDefence] = 4;
    glove.spriteIndex2 = kGloveLargePicture;
    glove.AddOptionRange(4, 1, 5, 0.25);
    glove.AddOptionRange(5, 1, 3, 0.1);
    items.push_back(glove);

    ItemInfo ring = MakeItem(kLuckyRing, {"행운의 반지", "누구의 것이 될지 모르는 반지", "인벤토리에서 더블클릭하면 낍니다."}, 110);
    ring.Base().equipType = 6;
    ring.Base().character = kItemRandomCharacter;
    ring.Base().maxLife = 50;
    ring.Base().statMin[kStatHp] = 100;
    ring.Base().statMax[kStatHp] = 200;
    ring.AddOptionRange(18, 1, 1, 1.0);
    items.push_back(ring);

    ItemInfo costume = MakeItem(kCroCostume, {"크로 도복", "크로 전용 도복", "크로로 플레이할 때 인벤토리에서 더블클릭하면 입습니다."}, 120);
    costume.Base().equipType = 11;
    costume.Base().dressType = 1;
    costume.Base().dressColorTable = 0;
    costume.Base().character = 0;
    costume.Base().useType = 1;
    costume.Base().price = 8000;
    items.push_back(costume);

    ItemInfo mobile = MakeItem(kBroomMobile, {"빗자루", "타고 다니는 빗자루 (7일)", "멈춰 선 채로 인벤토리에서 더블클릭하면 탑니다. 방향키로 날아다닙니다."}, 130);
    mobile.Base().equipType = 8;
    mobile.Base().useType = 2;
    mobile.Base().usePeriodHour = 168;
    mobile.Base().usePeriodGroup = 1;
    mobile.Base().cashPrice = 500;
    mobile.Base().enableTrade = 0;
    mobile.kvMenuId = "MOBILE_BROOM";
    mobile.spriteIndex2 = kBroomLargePicture;
    items.push_back(mobile);

    ItemInfo arc = MakeItem(kArcMount, {"아크", "걸어 다니는 탈것", "멈춰 선 채로 인벤토리에서 더블클릭하면 탑니다."}, 136);
    arc.Base().equipType = 8;
    arc.Base().useType = 2;
    arc.Base().enableTrade = 0;
    items.push_back(arc);

    ItemInfo gold = MakeItem(kGoldBar, {"골드바", "골드바 상점에서 쓰는 화폐", "골드바 상점에서 물건을 살 때 냅니다."}, 140);
    gold.Base().maxItemCount = 999;
    gold.Base().price = 10000;
    items.push_back(gold);

    ItemInfo nickname = MakeItem(kNicknameCard, {"닉네임 변경 카드", "캐릭터의 닉네임을 바꿉니다.", "더블클릭하여 사용"}, 63);
    nickname.Base().type = 5;  // a usable cash item
    nickname.Base().cashPrice = kNicknameCardCash;
    nickname.Base().shopTab = 15;  // the magic shop's first tab
    nickname.Base().enableTrade = 0;
    nickname.Base().enableSell = 0;
    nickname.spriteIndex2 = kNicknameCardFrame;
    items.push_back(nickname);

    ItemInfo permit = MakeItem(kShopPermit, {"개인상점 허가증", "투보시장의 빈 자리에 상점을 엽니다.", "더블클릭하여 사용"}, 64);
    permit.Base().price = 1000;
    items.push_back(permit);

    ItemInfo tiger = MakeItem(kTigerPet, {"골드 타이거", "주인을 따라다니며 자라는 펫", "인벤토리에서 더블클릭하면 데리고 다닙니다."}, 150);
    tiger.Base().equipType = 7;
    tiger.Base().statMin[kStatHp] = tiger.Base().statMax[kStatHp] = 50;
    tiger.Base().price = 3000;
    tiger.Base().shopTab = 4;  // the item shop's PET tab
    items.push_back(tiger);

    ItemInfo rod = MakeItem(kBambooRod, {"대나무 낚싯대", "낚시터에서 쓰는 낚싯대", "더블클릭하여 사용"}, 160);
    rod.Base().price = 2000;
    items.push_back(rod);

    // on the item shop's ETC tab
    ItemInfo teleport = MakeItem(kTeleportScroll, {"공간이동 주문서", "월드맵에서 마을로 순간이동합니다.", "가지고 있으면 사용"}, 61);
    teleport.Base().maxItemCount = 20;
    teleport.Base().price = 1000;
    teleport.Base().shopTab = 3;
    items.push_back(teleport);
    ItemInfo home = MakeItem(kReturnScroll, {"귀환 주문서", "원하는 마을로 돌아갑니다.", "더블클릭하여 사용"}, 62);
    home.Base().maxItemCount = 20;
    home.Base().price = 500;
    home.Base().shopTab = 3;
    items.push_back(home);

    ItemInfo darkGlove = MakeItem(kDarkWoodGlove, {"다크우드 글러브", "파고가 조합하고 강화하는 던전 글러브", "인벤토리에서 더블클릭하면 낍니다."}, 101);
    ItemBase& d = darkGlove.Base();
    d.type = 1;
    d.equipType = 4;
    d.useType = 2;  // a dungeon item: striking stones enchant it, tokens unbind it
    d.requestLevel = 5;
    d.maxLife = 100;
    d.price = 1800;  // a newcomer's 10,000 Tubo pay the return scroll and all of Pago's work
    d.shopTab = 1;
    darkGlove.spriteIndex2 = kDarkGloveLargePicture;
    d.statMin[kStatPunch] = d.statMax[kStatPunch] = 8;
    items.push_back(darkGlove);

    // on the magic shop's BOOK tab
    const struct {
        int index;
        ItemText text;
        int sprite, price;
    } materials[] = {
        {kMixStone, {"조합석", "같은 아이템 셋을 조합합니다 (1~2등급).", ""}, 170, 800},
        {kStrikingStone, {"타격석", "던전 아이템을 강화합니다 (1~2등급).", ""}, 171, 800},
        {kUnbindToken, {"귀속해제 주문서", "아이템의 귀속을 풉니다 (1~2등급).", ""}, 172, 1200},
    };
    int shopPicture = kNicknameCardFrame + 1;  // their pictures on the magic shop's sheet
    for (const auto& m : materials) {
        ItemInfo info = MakeItem(m.index, m.text, m.sprite);
        info.spriteIndex2 = shopPicture++;
        info.Base().maxItemCount = 20;
        info.Base().price = m.price;
        info.Base().shopTab = 16;
        items.push_back(info);
    }
    return items;
}

inline std::vector<BuffInfo> Buffs() {
    BuffInfo power;
    power.index = kPowerBuff;
    power.name = plat::Utf8ToCp949("힘의 주문서");
    power.keepTime = 600;
    power.spriteIndex = 3;
    power.AddEffect(kBuffPunch, 20);
    return {power};
}

inline std::vector<ShopItemGroup> ShopGroups() {
    ShopItemGroup fishing;  // fishing shop
    fishing.index = 0;
    fishing.items = {kHpPotion, kKiPotion, kPartyHpPotion, kPartyKiPotion, kBothPotion, kPartyBothPotion, kLifePotion};
    ShopItemGroup magic;  // magic shop
    magic.index = 8;
    magic.items = {kPowerScroll, kSageRevivalPotion};
    return {fishing, magic};
}

inline std::vector<GoldBarShopItemGroup> GoldBarGroups() {
    GoldBarShopItemGroup first;
    first.index = 0;
    first.entries = {{kTrainingGlove, 5}, {kBroomMobile, 20}};
    return {first};
}

}  // namespace item_plan
