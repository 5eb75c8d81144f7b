/*
 * Connects the quest window and tracker to the screen: it registers two menus and the quest key,
 * answers talks with quest NPCs, and draws the caption, the field panel and the notice. Progress
 * is read from g_QuestTracker, while fold state, key latch and loaded text live in g_QuestWindow.
 * DrawQuestHud works from back to front, so the hover box comes last. ServerCaptionBox repeats the
 * caption's conditions and must change together with its drawing.
 */
#include "app/social/QuestWindowMenus.h"

#include <string>

#include "app/kit/ScreenKeys.h"
#include "core/Game.h"
#include "core/GameState.h"
#include "core/Input.h"
#include "core/InputLatches.h"
#include "items/ItemInfo.h"
#include "items/ItemPictures.h"
#include "items/ItemTables.h"
#include "items/ItemTooltip.h"
#include "items/Quest.h"
#include "items/QuestWindow.h"
#include "media/Draw16.h"
#include "media/ImageButton.h"
#include "media/SoundFrontDoor.h"
#include "media/Sprite.h"
#include "media/TextDraw.h"
#include "media/TextTable.h"
#include "online/road/LoginState.h"
#include "online/social/EventMessages.h"
#include "player/User.h"
#include "ui/MessageBox.h"
#include "ui/PopupMenu.h"
#include "ui/UiOverlays.h"
#include "ui/UiResources.h"
#include "ui/UiState.h"
#include "world/MapInfo.h"
#include "world/Npc.h"
#include "world/WorldRows.h"
#include "world/ZoneTable.h"

namespace {

// The quest panel is left out in these zones; the server caption is still drawn there.
constexpr int kNoQuestZones[] = {1, 4, 5, 6, 7, 15, 22, 23};
// Here the whole quest HUD is skipped, caption and daily event box included.
constexpr int kHiddenHudZone = 51;
constexpr int kPanelFoldedX = 870, kPanelUnfoldedX = 700;
constexpr int kFoldFrame = 177;  // of the world sheet
constexpr COLORREF kTextWhite = 0xFFFFFF, kTextBlack = 0x000000, kTextCyan = 0xFFFF00,
                   kTitleColour = 0x8CDBF7;  // 0x00BBGGRR

const char* Text(const char* key, const char* utf8) { return TextTable::GetInstance()->GetText(key, utf8); }

// Null for item -1, for a missing table or for an unknown index, so callers test the result before
// drawing a reward.
const ItemInfo* Defined(int32_t item) {
    const ItemInfoTable* items = GameItemTable();
    return item != -1 && items ? items->Find(item) : nullptr;
}

bool NoQuestZone(int zone) {
    for (int z : kNoQuestZones)
        if (z == zone) return true;
    return false;
}

// The caption's text, empty where none is drawn.
std::string ServerCaptionText(const User& me) {
    // Both selections start from 0 and a negative one means none; server 0 is shown as 1. The
    // channel is also checked against kChannelRows before it indexes the names.
    const LoginState& login = GetLoginState();
    if (login.selectedServer < 0 || login.selectedChannel < 0 || login.selectedChannel >= kChannelRows) return {};
    const ZoneBase* zone = FindZoneBase(me.zone);
    if (!zone || zone->MISSIONZONE) return {};
    return FormatText(Text("_TEXT_ST_A_SERVER__", "제 %1% 서버 [%2%]"), login.selectedServer + 1,
                      login.channels[login.selectedChannel].name);
}

// The caption ends near this x, counting 6 pixels per byte: 20 bytes start at 790 - 120 = 670.
constexpr int kCaptionRight = 790, kCaptionY = 170;

void DrawServerCaption(const User& me) {
    const std::string caption = ServerCaptionText(me);
    if (caption.empty()) return;
    DrawTextOutlined(kCaptionRight - 6 * static_cast<int>(caption.size()), kCaptionY, caption.c_str(), kTextWhite,
                     kTextBlack);
}

void DrawObjectiveLines(const Quest& quest) {
    // State 1 marks each line as complete through fatigue and state 0 shows the real counters;
    // with another value the lines stay blank.
    const int fatigue = g_pUiState ? g_pUiState->fatigueQuestState : 0;
    int y = 213;
    for (size_t k = 0; k < quest.objectives.size(); ++k, y += 20) {
        const int c = g_QuestTracker.GetCounter(static_cast<int>(k));
        const int n = quest.objectives[k].count;
        if (fatigue == 1) {
            DrawTextColorF(700, y, kTextCyan, "%s", Text("_TEXT_FATIGUE_SYSTEM_QUEST_NOT_COMPLETE__", "완료(피로도)"));
        } else if (fatigue == 0) {
            // Equality is tested first, so 0 of 0 reads as complete, while a counter past its goal
            // shows as numbers, such as 3/2.
            if (c == n)
                DrawTextColorF(700, y, kTextCyan, "%s", Text("_TEXT_QUEST_COMPLETE__", "완료"));
            else if (n >= 1)
                DrawTextOutlined(700, y, FormatText("%d/%d", c, n).c_str(), kTextWhite, kTextBlack);
        }
    }
}

void DrawPanelHover(const Quest& quest, const ItemInfo* reward) {
    if (!IsMouseOver(631, 183, 794, 325)) return;
    const int mx = MouseX(), my = MouseY();
    // The icon lies inside the panel, so it is tested first and returns; otherwise the description
    // box would be drawn over the item's.
    if (reward && IsMouseOver(641, 233, 680, 272)) {
        DrawItemInfoPanel(quest.rewardItem, mx - 250, my - 60, 0, 0);
        return;
    }
    // The box is 200 by 150 and ends 70 pixels left of the pointer: at (700, 200) it covers x 430
    // to 630 and y 150 to 300.
    TintBox(mx - 270, my - 50, mx - 70, my + 100, 40, 40, 40);
    DrawBox(mx - 270, my - 50, mx - 70, my + 100, MakeColor16(255, 255, 255));
    DrawTextWrappedColor(mx - 265, my - 40, 186, quest.description.c_str(), kTextWhite);
}

}  // namespace

bool QuestTracked() { return g_QuestTracker.IsActive(); }

void RegisterQuestMenus() {
    RegisterScreenKey(kStateZone, &UpdateQuestKey);
    RegisterMenu(
        kMenuQuestOffer, [](int slot) { g_QuestWindow.ProcessRewardMenu(slot); },
        [](int slot) { g_QuestWindow.DrawRewardMenu(slot); });
    RegisterMenu(
        kMenuCurrentQuest, [](int slot) { g_QuestWindow.ProcessQuestInfoMenu(slot); },
        [](int slot) { g_QuestWindow.DrawQuestInfoMenu(slot); });
}

// Acts once per press: the latch is set on the first step the key is down and cleared when it is
// up, so holding the key does not flicker the menu open and shut.
void UpdateQuestKey() {
    if (!g_pGame || g_pGame->inputDisabled) return;
    const uint8_t key = g_pGame->keys[kKeyQ];
    // a press and release within one step still counts as down once
    const bool down = TakeKeyPress(key) || g_pGame->IsKeyDown(key);
    if (!down) {
        g_QuestWindow.keyLatch = 0;
        return;
    }
    if (g_QuestWindow.keyLatch) return;
    g_QuestWindow.keyLatch = 1;
    if (IsMenuOpen(kMenuCurrentQuest)) {
        CloseTopMenu();
        return;
    }
    // Opening needs an idle interface; the closing branch above must come first, as it works while
    // the menu is up.
    if (!g_pGame->IsUiIdle()) return;
    CloseAllMenus();
    if (!g_QuestTracker.IsActive())
        ShowMessageBox(Text("_TEXT_MSGBOX_NO_EXIST_CURRENT_PROGRESS_QUEST__", "현재 진행중인 퀘스트가 없습니다     "));
    else if (!IsBasicQuest(g_QuestTracker.GetQuest().GetIndex()))
        OpenMenu(kMenuCurrentQuest);
}

void TalkToQuestNpc(int npc) {
    // The index is checked here because it goes straight into npcQuestStates below.
    if (!g_pUiState || npc < 0 || npc >= UiState::kNpcQuestCount) return;
    const User* me = LocalUser();
    const Npc* record = FindTownNpc(npc);
    // An NPC without a record asks for level 0, which sets no real limit.
    const int level = record ? record->questLevel : 0;
    if (me && me->level < level) {
        ShowMessageBox(FormatText(Text("_TEXT_QUEST_ENABLE_LEVEL__", "레벨 %1% 이상이 되어야 퀘스트를 수행할수 있습니다"), level));
        return;
    }
    switch (g_pUiState->npcQuestStates[npc]) {
    case 1:
        g_pUiState->AcceptNpcQuest(npc);
        break;
    case 2:
        // The text is loaded before the menu opens, so its first draw already has it.
        g_QuestWindow.LoadQuestText(g_QuestTracker.GetQuest().GetSecondText().c_str());
        CloseAllMenus();
        OpenMenu(kMenuQuestOffer);
        break;
    default:
        ShowMessageBox(Text("_TEXT_MSGBOX_NO_EXIST_QUEST_CAN_MORE_PROGRESS__", "더이상 수행할 퀘스트가 없습니다"));
        break;
    }
}

bool ServerCaptionBox(int& left, int& top, int& right, int& bottom) {
    // the drawn glyphs may run past the counted width: the line to the screen's edge
    constexpr int kOutline = 1, kLineHeight = 16, kScreenRight = 799;
    const User* me = LocalUser();
    if (!g_pGame || !g_pGame->hudVisible || !me || me->zone == kHiddenHudZone) return false;
    const std::string caption = ServerCaptionText(*me);
    if (caption.empty()) return false;
    // A 20-byte caption gives left 790 - 120 - 1 = 669, top 169 and bottom 187.
    left = kCaptionRight - 6 * static_cast<int>(caption.size()) - kOutline;
    top = kCaptionY - kOutline;
    right = kScreenRight;
    bottom = kCaptionY + kLineHeight + kOutline;
    return true;
}

void DrawQuestHud() {
    if (!g_pGame || !g_pGame->hudVisible) return;
    const User* me = LocalUser();
    if (!me || me->zone == kHiddenHudZone) return;
    if (g_pUiState) g_pUiState->DrawDailyBattleEventBox(me->zone);
    DrawServerCaption(*me);
    const int x = g_QuestWindow.panelUnfolded ? kPanelUnfoldedX : kPanelFoldedX;
    // The loaded map's zone is preferred; the user's own zone stands in when there is no map.
    const int zone = g_MapInfo ? g_MapInfo->zone : me->zone;
    if (!g_QuestTracker.IsActive() || NoQuestZone(zone)) return;
    // The fold tab lands at x 775 when folded and 605 when unfolded.
    WorldSheet().Draw(x - 95, 240, kFoldFrame, kFacingRight);
    if (!g_QuestWindow.panelUnfolded) return;
    const Quest& quest = g_QuestTracker.GetQuest();
    g_InterfaceSprite.DrawAlpha(631, 183, 104, kFacingRight, 120);
    g_InterfaceSprite.Draw(641, 193, 105, kFacingRight);
    DrawTextColorF(700, 195, kTitleColour, "%s", quest.title);
    DrawObjectiveLines(quest);
    const ItemInfo* reward = Defined(quest.rewardItem);
    if (reward) {
        DrawItemIcon(641, 233, reward->spriteIndex, reward->Base().useType, reward->Base().type, quest.rewardItem);
        DrawTextColorF(688, 257, kTextWhite, "%s", reward->name);
    }
    if (quest.money > 0) DrawTextColorF(645, 281, kTextWhite, "%d", quest.money);
    if (quest.experience > 0) DrawTextColorF(645, 301, kTextWhite, "%d", quest.experience);
    DrawPanelHover(quest, reward);
}

void DrawQuestNotice() {
    if (!g_QuestWindow.noticeOn) return;
    // read when the first notice shows: a run without quests never needs it
    static Sprite sheet;
    static bool loaded = false;
    if (!loaded) {
        // Set before loading, so a sheet that fails to load is not read again on each frame.
        loaded = true;
        sheet.Load(kQuestNoticeSheetPath, "Quest.spr", "", "");
    }
    g_QuestWindow.DrawNoticeFade(sheet);
}
