// What opens a reveal in the sample: the card packs and boxes whose use the
// local servers' --reveals answers with a reveal (pictures 620 to 626 of the
// item picture sheet). Each is a usable item, not a cash one, so that a double
// click asks the game server to use it. The reveal step adds those the item
// table lacks; the tests read them back.
#pragma once
#include <vector>

#include "ItemPlan.h"
#include "items/ItemInfo.h"

namespace reveal_plan {

struct Opener {
    int index, picture;
    item_plan::ItemText text;
};
inline constexpr Opener kOpeners[] = {
    {279, 620, {"랜덤 카드 팩", "카드 다섯 장이 들어 있습니다.", "더블클릭하여 사용"}},
    {943, 621, {"카드 한 장 팩", "카드 한 장이 들어 있습니다.", "더블클릭하여 사용"}},
    {5001, 622, {"믹스 카드 팩", "카드 열 장이 들어 있습니다.", "더블클릭하여 사용"}},
    {358, 623, {"마법 상자", "카드, 아이템 또는 투보가 들어 있습니다.", "더블클릭하여 사용"}},
    {282, 624, {"선물 상자", "아이템이 들어 있습니다.", "더블클릭하여 사용"}},
    {360, 625, {"선물 상자 II", "아이템이 들어 있습니다.", "더블클릭하여 사용"}},
    {20024, 626, {"행운 상자", "아이템 또는 200만 투보가 들어 있습니다.", "더블클릭하여 사용"}},
};

inline ItemInfo OpenerItem(const Opener& o) {
    ItemInfo info = item_plan::MakeItem(o.index, o.text, o.picture);
    info.Base().type = 5;  // usable
    info.Base().maxItemCount = 99;
    return info;
}

}  // namespace reveal_plan
