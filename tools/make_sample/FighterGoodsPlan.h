// What the fighters use in play beyond their moves: the monster-change items
// of the square (zone 324) and the buffs that change a player into a slime,
// into the golem (a king) or into the goblin lancer, the throwing items and the other goods whose
// use has a rule of its own (a timed counter item, a prize box, a random
// find), the conversion stones into the other playable fighters and a
// new-skill book for each new skill of each playable fighter. The fighter
// goods step adds them to the sample tables and draws their pictures; the
// local servers sell, give and answer them by the same numbers.
#pragma once
#include <string>
#include <vector>

#include "BoxText.h"
#include "EnemyPlan.h"
#include "items/BuffInfo.h"
#include "items/ItemInfo.h"
#include "platform/TextCodec.h"

namespace fighter_goods {

// The item shop's ETC tab and the magic shops' BOOK tab, which list them
// among the goods there (the item shop's EVENT tab lists nothing).
inline constexpr int kEtcTab = 3, kBookTab = 16;

// Monster change: a slime (not a king), the golem (a king), a cash slime,
// which asks before it is used, and the goblin lancer (form 58, whose three
// attack keys all act). Each gives its buff, whose effect 10 names the
// monster; the servers take the buff away after its time.
inline constexpr int kSlimeChange = 1700, kGolemChange = 1701, kLancerChange = 1702, kCashSlimeChange = 5115;
inline constexpr int kSlimeBuff = 10, kGolemBuff = 11, kLancerBuff = 12;
inline constexpr int kChangeSeconds = 120;
inline constexpr int kSlimeBuffIcon = 4, kGolemBuffIcon = 5, kLancerBuffIcon = 6;

// The throwing items by the action each throws (items 11 to 20 but 14).
struct Throw {
    int item, action;
    const char* name;
};
inline constexpr Throw kThrows[] = {
    {11, 20, "표창"},      {12, 22, "폭탄"},      {13, 19, "눈덩이"},
    {15, 27, "독 주머니"}, {16, 21, "얼음 구슬"}, {17, 23, "덫"},
    {18, 24, "큰 덫"},     {19, 25, "화살"},      {20, 26, "굴림 바위"},
};
// A counter item: for five seconds a hit on its user answers the attacker.
inline constexpr int kCounterItem = 14;
// A prize box (it needs a free inventory place) and what the servers put there.
inline constexpr int kPrizeBox = 282;
inline constexpr int kBoxPrize = 2;  // a KI potion
// A random find: in a field that allows it the player searches the ground
// and the servers pay each find.
inline constexpr int kRandomFind = 31;
inline constexpr int kPrice = 200;

// Conversion stones into the playable fighters other than Cro and Marshall
// (the Marshall stone is a held good), for cards up to grade 3.
struct Stone {
    int item, fighter;
    const char* name;
};
inline constexpr Stone kStones[] = {
    {11062, 2, "캐리비안 변환석"}, {11063, 3, "강혁 변환석"}, {11064, 4, "크리스 변환석"}, {11065, 5, "히카루 변환석"}};

// The new-skill books: book k (1..4) of fighter f (0..5) is item
// 20047 + 4 f + k - 1 (Cro's first, 20047, is a held good); its slot k is
// its MAX_LIFE. The base fighters' new skills are 1 to 4: the fifth belongs
// to the upgraded forms.
inline constexpr int kFirstBook = 20047;
inline constexpr int kPlayableFighters = 6, kBaseNewSkills = 4;
inline constexpr int kBookPrice = 1000;
inline constexpr const char* kFighterNames[kPlayableFighters] = {"크로", "마샬", "캐리비안", "강혁", "크리스", "히카루"};
inline constexpr const char* kFighterTags[kPlayableFighters] = {"CRO", "MAR", "CAR", "KAN", "CHR", "HIK"};
inline constexpr int BookOf(int fighter, int skill) { return kFirstBook + kBaseNewSkills * fighter + skill - 1; }

// Their pictures on the item picture sheet.
inline constexpr int kFirstPicture = 460;
inline constexpr int kChangePicture = kFirstPicture;        // 460..462
inline constexpr int kThrowPicture = kFirstPicture + 3;     // 463..471
inline constexpr int kCounterPicture = kFirstPicture + 12;  // 472
inline constexpr int kBoxPicture = kFirstPicture + 13;      // 473
inline constexpr int kFindPicture = kFirstPicture + 14;     // 474
inline constexpr int kStonePicture = kFirstPicture + 15;    // 475..478
inline constexpr int kBookPicture = kFirstPicture + 20;     // 480..503, by (fighter, skill)
inline constexpr int kLancerPicture = kFirstPicture + 44;   // 504
// The stones' and books' pictures on the magic shop's sheet (SPRITE_INDEX2),
// after the goods there: the magic shop draws every article from its sheet.
inline constexpr int kMagicShopStoneFrame = 90;                             // 90..93
inline constexpr int kMagicShopBookFrame = kMagicShopStoneFrame + 4;        // 94..117, by (fighter, skill)
inline constexpr int MagicShopBookFrame(int fighter, int skill) {
    return kMagicShopBookFrame + kBaseNewSkills * fighter + skill - 1;
}

inline ItemInfo Make(int index, const char* name, const char* description, const char* use, int picture) {
    ItemInfo info;
    ItemBase& b = info.Base();
    b.index = index;
    b.enableTrade = b.enableDrop = b.enableSell = 1;
    b.sellCount = 1;
    b.maxItemCount = 1;
    info.name = plat::Utf8ToCp949(name);
    info.description = box_text::Reflowed(description, box_text::kDescriptionWidth);
    info.useDescription = box_text::Reflowed(use, box_text::kUseWidth);
    info.spriteIndex = picture;
    return info;
}

inline std::vector<ItemInfo> Items() {
    std::vector<ItemInfo> out;
    ItemInfo slime = Make(kSlimeChange, "슬라임 변신약", "변신광장에서 초록 슬라임으로 변신합니다 (2분).",
                          "더블클릭하여 사용", kChangePicture);
    slime.Base().buffIndex = kSlimeBuff;
    slime.Base().maxItemCount = 10;
    out.push_back(slime);
    ItemInfo golem = Make(kGolemChange, "골렘 변신약", "변신광장에서 바위 골렘(보스)으로 변신합니다 (2분).",
                          "더블클릭하여 사용", kChangePicture + 1);
    golem.Base().buffIndex = kGolemBuff;
    golem.Base().maxItemCount = 10;
    out.push_back(golem);
    ItemInfo cash = Make(kCashSlimeChange, "슬라임 변신 카드", "변신광장에서 슬라임으로 변신합니다 (캐시).",
                         "더블클릭하여 사용", kChangePicture + 2);
    cash.Base().buffIndex = kSlimeBuff;
    cash.Base().cashPrice = 100;
    cash.Base().type = 5;
    cash.Base().enableTrade = cash.Base().enableSell = 0;
    cash.Base().cashUseItemView = 0;
    out.push_back(cash);
    ItemInfo lancer = Make(kLancerChange, "창술사 변신약", "변신광장에서 고블린 창술사로 변신합니다 (2분).",
                           "더블클릭하여 사용", kLancerPicture);
    lancer.Base().buffIndex = kLancerBuff;
    lancer.Base().maxItemCount = 10;
    out.push_back(lancer);

    int picture = kThrowPicture;
    for (const Throw& t : kThrows) {
        ItemInfo info = Make(t.item, t.name, "던져서 상대를 맞힙니다.", "더블클릭하여 던지기", picture++);
        info.Base().maxItemCount = 99;
        info.Base().sellCount = 10;
        info.Base().price = kPrice;
        info.Base().shopTab = kEtcTab;
        out.push_back(info);
    }
    const struct {
        int item, picture;
        const char* name;
        const char* description;
    } others[] = {
        {kCounterItem, kCounterPicture, "반사의 부적", "5초 동안 맞으면 상대에게 되돌려 줍니다."},
        {kPrizeBox, kBoxPicture, "보물 주머니", "열면 아이템이 나옵니다 (빈 칸이 필요)."},
        {kRandomFind, kFindPicture, "보물 탐지기", "이라시아마을 땅에서 투보를 찾습니다."},
    };
    for (const auto& o : others) {
        ItemInfo info = Make(o.item, o.name, o.description, "더블클릭하여 사용", o.picture);
        info.Base().maxItemCount = 20;
        info.Base().sellCount = 5;
        info.Base().price = kPrice;
        info.Base().shopTab = kEtcTab;
        out.push_back(info);
    }

    picture = kStonePicture;
    int shopFrame = kMagicShopStoneFrame;
    for (const Stone& s : kStones) {
        ItemInfo info = Make(s.item, s.name, "스페셜 이하 카드를 바꿉니다.", "카드변환에 사용", picture++);
        info.spriteIndex2 = shopFrame++;
        info.Base().character = static_cast<int8_t>(s.fighter);
        info.Base().price = 500;
        info.Base().shopTab = kBookTab;
        out.push_back(info);
    }
    for (int f = 0; f < kPlayableFighters; ++f)
        for (int k = 1; k <= kBaseNewSkills; ++k) {
            if (BookOf(f, k) == kFirstBook) continue;  // a held good
            const std::string name = std::string(kFighterNames[f]) + " 신스킬북 " + std::to_string(k);
            const std::string description =
                std::string(kFighterNames[f]) + " 카드에 신스킬 " + std::to_string(k) + "을 더합니다.";
            ItemInfo info = Make(BookOf(f, k), name.c_str(), description.c_str(), "스킬조합에 사용",
                                 kBookPicture + f * kBaseNewSkills + k - 1);
            info.spriteIndex2 = MagicShopBookFrame(f, k);
            info.Base().character = static_cast<int8_t>(f);
            info.Base().maxLife = static_cast<int16_t>(k);
            info.Base().price = kBookPrice;
            info.Base().shopTab = kBookTab;
            out.push_back(info);
        }
    return out;
}

inline std::vector<BuffInfo> Buffs() {
    const struct {
        int index, monster, icon;
        const char* name;
    } changes[] = {{kSlimeBuff, enemy_plan::kSlime, kSlimeBuffIcon, "슬라임 변신"},
                   {kGolemBuff, enemy_plan::kGolem, kGolemBuffIcon, "골렘 변신"},
                   {kLancerBuff, enemy_plan::kLancer, kLancerBuffIcon, "창술사 변신"}};
    std::vector<BuffInfo> out;
    for (const auto& c : changes) {
        BuffInfo b;
        b.index = c.index;
        b.name = plat::Utf8ToCp949(c.name);
        b.keepTime = kChangeSeconds;
        b.spriteIndex = c.icon;
        b.AddEffect(kBuffMonsterDisguise, c.monster);
        out.push_back(b);
    }
    return out;
}

}  // namespace fighter_goods
