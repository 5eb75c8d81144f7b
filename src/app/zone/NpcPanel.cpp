/*
 * Runs two popup menus of a town NPC: a list of choices and a greeting band. A click on a choice
 * goes from ProcessNpcPanelMenu through NthRow to RunNpcPanelRow, which opens the shop, exchange,
 * mixing or quest screen for that NPC and row. NpcMenuOptions holds the row texts, and an empty
 * text hides its row without renumbering the others, so a row number keeps its meaning. Drawing
 * and click testing both take the height of a row from NpcPanelRowY and must stay in step.
 */
#include "app/zone/NpcPanel.h"

#include <string>

#include "app/mixing/Bank.h"
#include "app/items/CouponMenus.h"
#include "app/shops/GoldBarShop.h"
#include "app/mixing/ExchangeScreens.h"
#include "app/items/ItemScreens.h"
#include "app/shops/NpcShops.h"
#include "app/social/QuestWindowMenus.h"
#include "items/MixState.h"
#include "core/GameState.h"
#include "core/Input.h"
#include "items/ItemUseState.h"
#include "items/QuestRequests.h"
#include "media/Draw16.h"
#include "media/Sprite.h"
#include "media/TextDraw.h"
#include "media/TextTable.h"
#include "online/items/ExchangeScreenState.h"
#include "player/ItemQueries.h"
#include "player/User.h"
#include "player/UserUpkeep.h"
#include "ui/PopupMenu.h"
#include "ui/UiResources.h"
#include "world/Npc.h"
#include "world/WorldRows.h"

namespace {

constexpr int kRowLeft = 345, kRowRight = 455;
constexpr int kGoldBarExchangeState = 53;  // the gold-bar NPC's exchange screen

const char* Text(const char* key, const char* utf8) { return TextTable::GetInstance()->GetText(key, utf8); }

void QuestEvent(int id) { OnQuestEvent(id); }

// Both ends of the range count, and one item found is enough.
bool HoldsAnyItem(int first, int last) {
    for (int item = first; item <= last; ++item)
        if (FindInventoryItem(item)) return true;
    return false;
}

// The menus are closed before open() runs, since closing them afterwards would also shut a menu
// that the opener had just put up.
void CardRow(void (*open)()) {
    CloseAllMenus();
    open();
    ResetInventoryPanel();
}

// Two NPCs share these rows, but rows 3 and 4 act for kNpcMiu alone; for the other one a click
// there does nothing and the menu stays. The quest events go out before the screen opens.
void RunCardRow(int npc, int row) {
    switch (row) {
    case 0:
        QuestEvent(80);
        CardRow(&OpenCardMix);
        break;
    case 1: CardRow(&OpenJobChangeCardMix); break;
    case 2:
        QuestEvent(84);
        CardRow(&OpenCardConversion);
        break;
    case 3:
        if (npc == kNpcMiu) CardRow(&ItemMix::Open);
        break;
    case 4:
        if (npc == kNpcMiu) CardRow(&ItemMix::OpenEnchant);
        break;
    case 5: CardRow(&OpenNewSkillCardMix); break;
    default: break;
    }
}

void RunItemMixRow(int row) {
    switch (row) {
    case 0:
        // The event depends on holding one of these items, while the mixing screen opens either
        // way.
        if (HoldsAnyItem(8209, 8213)) QuestEvent(56);
        CardRow(&ItemMix::Open);
        break;
    case 1: {
        static constexpr struct {
            int first, last, event;
        } kEvents[] = {{8191, 8196, 60}, {8197, 8202, 64}, {8203, 8208, 68}, {8214, 8219, 72}};
        // The ranges are tested independently, so one click can report several events: holding
        // 8192 and 8215 reports 60 and then 72.
        for (const auto& e : kEvents)
            if (HoldsAnyItem(e.first, e.last)) QuestEvent(e.event);
        CardRow(&ItemMix::OpenEnchant);
        break;
    }
    case 2:
        CloseAllMenus();
        ItemMix::OpenUnbind();
        break;
    case 3:
    case 4:
        CloseAllMenus();
        ItemMix::OpenExchange(row == 3 ? kStateItemExchange : kStateSkillItemExchange);
        break;
    default: break;
    }
}

void RunExchangeRow(int row) {
    switch (row) {
    case 0:
    case 1:
    case 2: {
        // Indexed by the row itself, so the order here must match cases 0 to 2.
        static constexpr int kStates[] = {kStateGemExchange, kStateKeyExchange, kStateTrophyExchange};
        CloseAllMenus();
        g_ExchangeScreen.CountFor(kStates[row]);
        ExchangeScreen::Open(kStates[row]);
        break;
    }
    case 3: OpenCouponMenu(93); break;
    case 4:
        CloseAllMenus();
        ExchangeScreen::Open(kStateAttendanceExchange);
        break;
    case 5:
        CloseAllMenus();
        ExchangeScreen::Open(kStateAttendanceExchange2);
        break;
    case 6:
        CloseAllMenus();
        QuestEvent(8);
        OpenCouponMenu(kGameCouponMenu);
        break;
    case 7:
        CloseAllMenus();
        ExchangeScreen::Open(kStateMarkExchange2);
        break;
    case 8: OpenCouponMenu(94); break;
    case 9: OpenCouponMenu(95); break;
    default: break;
    }
}

// The k-th non-empty row; -1 when there are fewer.
int NthRow(int k) {
    // The count k drops only on filled rows, because the empty test comes first. With rows 0 and 2
    // filled, k = 1 becomes 0 at row 0, skips row 1 and returns row 2.
    for (int row = 0; row < kMenuChoiceCount; ++row)
        if (!NpcMenuOptions[row].empty() && k-- == 0) return row;
    return -1;
}

// The same box as the click test in ProcessNpcPanelMenu and the highlight in DrawNpcPanelMenu;
// change all three together, or the lit row and the clickable one differ.
bool OverRow(int y) { return IsMouseOver(kRowLeft, y - 4, kRowRight, y + 14); }

struct GreetingLine {
    const char* key;
    const char* utf8;
    int y;
};

void DrawGreetingLines(int npc) {
    static constexpr GreetingLine k0[] = {{"_TEXT_DRA_GUL_01__", "부디 투보 세계의 평화를 찾아다오 ㅠㅠ", 280}};
    static constexpr GreetingLine k1[] = {{"_TEXT_TORA_GUL_01__", "안녕하세요", 265},
                                          {"_TEXT_TORA_GUL_02__", "주인을 기다리는 펫들이 이곳에 많답니다", 280},
                                          {"_TEXT_TORA_GUL_03__", "귀엽고 예쁜 녀석으로 골라보세요", 295}};
    static constexpr GreetingLine k2[] = {
        {"_TEXT_CASTLE_GUARD_GUL_01__", "안녕하세요", 265},
        {"_TEXT_CASTLE_GUARD_GUL_02__", "성을 갖고 계시면 방에서 전투시 경험치가 더 주어진답니다", 280},
        {"_TEXT_CASTLE_GUARD_GUL_03__", "공성전은 매일 7~8시 랍니다", 295}};
    static constexpr GreetingLine k3[] = {
        {"_TEXT_SMITH_GUL_01__", "진정한 파이터는 강함과 아름다움까지 겸비해야 하오.", 265},
        {"_TEXT_SMITH_GUL_02__", "다양한 의상으로 자신의 개성을 맘껏 발휘해 보시오.", 280}};
    static constexpr GreetingLine k4[] = {
        {"_TEXT_GENERAL_GUL_01__", "제일강자는 누구인가??", 265},
        {"_TEXT_GENERAL_GUL_02__", "토너먼트 대회에서 당신의 기량을 맘껏 발휘해 보시오", 280}};
    static constexpr GreetingLine k7[] = {
        {"_TEXT_WIZARD_GUL_01__", "실력만 있다고 되나요??", 265},
        {"_TEXT_WIZARD_GUL_02__", "좋은 카드가 없이는 진정한 강자가 될수 없답니다", 280},
        {"_TEXT_WIZARD_GUL_03__", "카드를 사셔도 되고 조합해서 새로운 카드를 만들어 보셔요 ~~", 295}};
    // Taking the array by reference to auto keeps its length, so one lambda serves greetings of
    // one, two or three lines.
    auto draw = [](const auto& lines) {
        // The text is passed as an argument to "%s", so a percent sign inside it is not read as a
        // format.
        for (const GreetingLine& l : lines) DrawTextF(300, l.y, "%s", Text(l.key, l.utf8));
    };
    switch (npc) {
    case 0: draw(k0); break;
    case 1: draw(k1); break;
    case 2: draw(k2); break;
    case 3: draw(k3); break;
    case 4: draw(k4); break;
    case 7: draw(k7); break;
    default: break;
    }
}

}  // namespace

int NpcPanelRowY(int row) {
    // -1 stands for a row that is not on screen, either out of range or empty.
    if (row < 0 || row >= kMenuChoiceCount || NpcMenuOptions[row].empty()) return -1;
    int k = 0;
    for (int r = 0; r < row; ++r)
        if (!NpcMenuOptions[r].empty()) ++k;
    // Only filled rows above push a row down by 22: with rows 0 and 2 filled, row 2 sits at 280
    // and not at 302.
    return 258 + 22 * k;
}

void RunNpcPanelRow(int npc, int row) {
    // Rows that an NPC does not handle return with no effect and leave the menu open. For the
    // shops GAME_SUN is switched last, after the menus are closed and the shop has been opened.
    switch (npc) {
    case kNpcVavador:
    case kNpcShadDoctor:
        if (row != 0) return;
        CloseAllMenus();
        TalkToQuestNpc(npc);
        break;
    case kNpcTora:
    case kNpcNakoochi:
    case kNpcChuli:
        if (row != 0) return;
        CloseAllMenus();
        // The three NPCs share one shop screen; the argument is 1 for kNpcChuli and 0 for the
        // other two.
        OpenItemShop(npc == kNpcChuli ? 1 : 0);
        GAME_SUN = kStateItemShop;
        break;
    case kNpcAngre:
        if (row != 0) return;
        CloseAllMenus();
        OpenClothesShop();
        GAME_SUN = kStateClothesShop;
        break;
    case kNpcGangtaegong:
        if (row == 0) {
            CloseAllMenus();
            OpenFishingShop();
            GAME_SUN = kStateFishingShop;
        } else if (row == 1) {
            // The fish are counted before the exchange screen opens, as RunExchangeRow does with
            // CountFor.
            g_ExchangeScreen.CountFish();
            ExchangeScreen::Open(kStateFishExchange);
        }
        break;
    case kNpcRara:
    case kNpcRarin:
        if (row != 0) return;
        CloseAllMenus();
        OpenMagicShop();
        GAME_SUN = kStateMagicShop;
        break;
    case kNpcBank:
        if (row != 0) return;
        OpenBank();
        ResetInventoryPanel();
        break;
    case kNpcZuruvu:
        if (row == 0) GoldBarShop::Open();
        if (row == 1) ExchangeScreen::Open(kGoldBarExchangeState);
        break;
    case kNpcRaon: RunExchangeRow(row); break;
    case kNpcMiu:
    case kNpcHatcci: RunCardRow(npc, row); break;
    case kNpcPago: RunItemMixRow(row); break;
    default: break;
    }
}

void DrawNpcPanelMenu(int) {
    int n = 0;
    for (const std::string& t : NpcMenuOptions)
        if (!t.empty()) ++n;
    // The frame grows by 20 for each filled row while the texts are 22 apart. Three rows give
    // middle pieces at 264, 284 and 304, the bottom piece at 324, a tint down to 341 and texts at
    // 258, 280 and 302.
    TintBox(337, 246, 462, 20 * n + 281, 30, 30, 30);
    const Sprite& world = WorldSheet();
    world.Draw(337, 244, 49, kFacingRight);
    for (int j = 0; j < n; ++j) world.Draw(337, 264 + 20 * j, 50, kFacingRight);
    world.Draw(337, 264 + 20 * n, 51, kFacingRight);
    for (int k = 0; k < n; ++k) {
        // k stays below the number of filled rows, so NthRow finds a row here and the index is
        // never -1.
        const int row = NthRow(k);
        const std::string& text = NpcMenuOptions[row];
        const int y = NpcPanelRowY(row);
        DrawTextCenteredF(400, y, "%s", text);
        if (!OverRow(y)) continue;
        FillBox(kRowLeft, y - 4, kRowRight, y + 14, MakeColor16(0, 114, 255));
        // Drawn a second time because the filled highlight bar has just covered the first text.
        DrawTextCenteredF(400, y, "%s", text);
        DrawBox(kRowLeft, y - 4, kRowRight, y + 14, MakeColor16(0, 0, 0));
    }
}

void ProcessNpcPanelMenu(int slot) {
    if (!MenuOnTop(slot)) return;
    for (int k = 0;; ++k) {
        const int row = NthRow(k);
        // The loop has no bound of its own; it ends here once the filled rows run out.
        if (row < 0) return;
        const int y = NpcPanelRowY(row);
        if (!IsMouseClicked(kRowLeft, y - 4, kRowRight, y + 14)) continue;
        // Asked only after a hit, so a click made while the player is moving is dropped and the
        // menu stays open.
        if (!IsLocalUserStandingStill(true)) return;
        // The closing row is compared by its row number and not by its place on screen, so hidden
        // rows do not shift it.
        if (row == NpcMenuLastOption)
            CloseTopMenu();
        else
            RunNpcPanelRow(NpcMenuNpc, row);
        return;
    }
}

void DrawNpcGreetingMenu(int) {
    TintBox(0, 260, 800, 325, 50, 50, 50);
    const int npc = NpcMenuNpc;
    const Npc* shown = FindTownNpc(npc);
    int facing = 0;
    if (npc == 0 || npc == 2 || npc == 3 || npc == 4) facing = kFacingLeft;
    if (npc == 1 || npc == 7) facing = kFacingRight;
    // NPC numbers without a facing above keep 0 and get no portrait. The same numbers have no
    // greeting lines either, which leaves just the tinted band.
    if (shown && facing) shown->animation.Draw(100, 315, facing, &NpcTipSheetA);
    DrawGreetingLines(npc);
}

void ProcessNpcGreetingMenu(int slot) {
    if (!MenuOnTop(slot)) return;
    if (IsMouseClicked(0, 260, 800, 325)) {
        CloseTopMenu();
        return;
    }
    const Npc* npc = FindTownNpc(NpcMenuNpc);
    const User* me = LocalUser();
    // If either one cannot be found the distance is unknown, and the greeting stays until it is
    // clicked.
    if (!npc || !me) return;
    // Walking away closes the greeting. The limits are excluded: for an NPC at x 1000 the player
    // must stay between 600 and 1400, and within 300 above or below.
    const bool near = npc->x - 400 < me->x && me->x < npc->x + 400 && npc->y - 300 < me->y && me->y < npc->y + 300;
    if (!near) CloseTopMenu();
}

void RegisterNpcPanelMenus() {
    // The process handler comes before the draw handler in both calls.
    RegisterMenu(kNpcMenuId, &ProcessNpcPanelMenu, &DrawNpcPanelMenu);
    RegisterMenu(kNpcGreetingMenuId, &ProcessNpcGreetingMenu, &DrawNpcGreetingMenu);
}
