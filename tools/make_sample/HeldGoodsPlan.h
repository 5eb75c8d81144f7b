// The articles that open screens of their own once a player holds them: on
// the item shop's SPECIAL tab the guide book, a shout horn, two card sets
// (whose cards the server puts into the card box), a conversion stone and a
// new-skill book for Miu's card mixes; on the magic shop's SCROLL tab a record
// reset card sold for cash. The held-goods step adds them to the sample item
// table and draws their pictures (frames 180 to 186 of the item picture sheet,
// the cash card's also on the magic shop's sheet); the tests read them back.
#pragma once
#include <vector>

#include "BoxText.h"
#include "items/ItemInfo.h"
#include "platform/TextCodec.h"

namespace held_goods {

inline constexpr int kSpecialTab = 5, kScrollTab = 15;

inline constexpr int kGuideBook = 1013;    // opens the guide book's topics
inline constexpr int kShoutHorn = 1634;    // a line for everyone's ticker
inline constexpr int kBasicCards = 1389;   // three basic Cro cards
inline constexpr int kUniqueCards = 1390;  // three unique Cro cards
// converts a card of grade 3 or less into a Marshall card
inline constexpr int kMarshallStone = 11061;
inline constexpr int kMarshallFighter = 1;
// gives a Cro card its first new skill (card option 7)
inline constexpr int kCroSkillBook = 20047;
inline constexpr int kCroFighter = 0;
inline constexpr int kNewSkillSlot = 1;
// a cash article: clears the win and loss record
inline constexpr int kRecordResetCard = 20196;
inline constexpr int kRecordResetCash = 100;
// the magic shop draws its articles from its own sheet: after the nickname
// card's (74) and Pago's three materials' (75 to 77)
inline constexpr int kRecordResetShopFrame = 78;

struct Article {
    int index, tab, price, cash, character, picture;
    const char* name;
    const char* description;
    const char* use;
};

inline constexpr Article kArticles[] = {
    {kGuideBook, kSpecialTab, 500, 0, -1, 180, "가이드북", "게임의 모든 것을 알려주는 책", "더블클릭하여 사용"},
    {kShoutHorn, kSpecialTab, 300, 0, -1, 181, "확성기", "모두에게 한마디를 외칩니다.", "더블클릭하여 사용"},
    {kBasicCards, kSpecialTab, 900, 0, -1, 182, "베이직 카드 세트", "크로 베이직 카드 3장 (카드함으로)", "구입하면 카드함에"},
    {kUniqueCards, kSpecialTab, 3000, 0, -1, 183, "유니크 카드 세트", "크로 유니크 카드 3장 (카드함으로)", "구입하면 카드함에"},
    {kMarshallStone, kSpecialTab, 500, 0, kMarshallFighter, 184, "마샬 변환석", "스페셜 이하 카드를 마샬 카드로",
     "카드변환에 사용"},
    {kCroSkillBook, kSpecialTab, 1000, 0, kCroFighter, 185, "크로 신스킬북", "크로 카드에 신스킬 1을 더합니다.",
     "스킬조합에 사용"},
    {kRecordResetCard, kScrollTab, 0, kRecordResetCash, -1, 186, "전적 초기화 카드", "승패 기록을 지웁니다.",
     "더블클릭하여 사용"},
};

inline std::vector<ItemInfo> Articles() {
    std::vector<ItemInfo> out;
    for (const Article& a : kArticles) {
        ItemInfo info;
        ItemBase& b = info.Base();
        b.index = a.index;
        b.shopTab = static_cast<int8_t>(a.tab);
        b.price = a.price;
        b.cashPrice = a.cash;
        b.character = static_cast<int8_t>(a.character);
        b.sellCount = 1;
        b.maxItemCount = a.index == kShoutHorn ? 10 : 1;
        b.enableDrop = 1;
        b.enableTrade = b.enableSell = a.cash > 0 ? 0 : 1;
        // a usable item; the cash article is used after its question
        if (a.index == kShoutHorn || a.index == kRecordResetCard) b.type = 5;
        if (a.index == kCroSkillBook) b.maxLife = kNewSkillSlot;
        info.name = plat::Utf8ToCp949(a.name);
        info.description = box_text::Reflowed(a.description, box_text::kDescriptionWidth);
        info.useDescription = box_text::Reflowed(a.use, box_text::kUseWidth);
        info.spriteIndex = a.picture;
        info.spriteIndex2 = a.tab == kScrollTab ? kRecordResetShopFrame : -1;
        // the use question shows the item picture, not a large cash picture
        if (a.cash > 0) b.cashUseItemView = 0;
        out.push_back(info);
    }
    return out;
}

}  // namespace held_goods
