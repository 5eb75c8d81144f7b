/*
 * Handles four popup menus through process and draw pairs, which RegisterZoneEntryMenus hands to
 * the menu stack under their ids. The process functions read clicks, Enter and, for two menus, a
 * time limit, then ask for the move through ChangeZoneOrGo. The OK and Cancel buttons are shared
 * objects, so each process function that uses them places them anew on every step.
 * SkyMobileCellUsable decides which cells of the sky mobile menu react, and its search also leaves
 * the bag place that the menu then uses for the equipment request.
 */
#include "app/zone/ZoneEntryMenus.h"

#include <vector>

#include "app/arena/ArenaLeave.h"
#include "app/rooms/RoomSheets.h"
#include "app/zone/ZoneContent.h"
#include "app/zone/ZoneState.h"
#include "core/Game.h"
#include "core/Input.h"
#include "core/InputLatches.h"
#include "items/ItemInfo.h"
#include "items/ItemListStrip.h"
#include "items/ItemRequests.h"
#include "items/ItemTables.h"
#include "items/ItemUseState.h"
#include "media/Draw16.h"
#include "media/ImageButton.h"
#include "media/Sprite.h"
#include "media/TextTable.h"
#include "platform/Clock.h"
#include "player/ItemQueries.h"
#include "player/User.h"
#include "ui/MessageBox.h"
#include "ui/PopupMenu.h"
#include "ui/TextInput.h"
#include "ui/UiResources.h"
#include "world/MapInfo.h"
#include "world/WorldRows.h"
#include "world/ZoneTable.h"

int32_t g_DungeonStageValue = 0, g_PreviousDungeonStageValue = 0;

namespace {

// One cell of the sky mobile menu. Owning a single one of the items is enough; levelTest adds a
// check of the item's required level.
struct SkyMobileCell {
    std::vector<int32_t> items;
    bool levelTest;
    int hoverFrame, pressedFrame;
};
// The order is the screen order, four cells to a row, as CellRect lays them out.
const SkyMobileCell kSkyMobileCellTable[kSkyMobileCells] = {
    {{5126}, true, 5, 6},
    {{5128, 5130, 20026, 20176}, false, 7, 8},
    {{5142}, true, 11, 12},
    {{5143, 20177}, false, 13, 14},
    {{1500}, true, 9, 10},
    {{5149}, false, 16, 17},
    {{8314}, true, 18, 19},
    {{8326, 20029, 20178}, false, 20, 21},
};
constexpr int kSkyMobileItemList = 7;

struct Rect {
    int left, top, right, bottom;
};
// Cells are 109 by 94 pixels, set 113 and 101 apart, so they never overlap and a click hits at
// most one. Cell 5 is column 1 of row 1: left 286, top 224, right 395, bottom 318.
Rect CellRect(int cell) {
    const int x = 173 + 113 * (cell % 4), y = 123 + 101 * (cell / 4);
    return {x, y, x + 109, y + 94};
}

struct Battlefield {
    Rect rect;
    int zone;  // -1: the close rectangle
    int hoverFrame, pressedFrame;
};
// The close entry must stay at index 4: the draw function takes it from there and treats 0 to 3 as
// the fields.
const Battlefield kBattlefields[] = {
    {{206, 261, 395, 345}, 4, 199, 200}, {{402, 261, 591, 345}, 5, 201, 202},
    {{206, 350, 395, 434}, 6, 203, 204}, {{402, 350, 591, 434}, 7, 205, 206},
    {{350, 439, 447, 465}, -1, 197, 198},
};

// Menu 97's third button beside the two shared ones.
ImageButton g_ShortcutThirdButton;

const char* Text(const char* key, const char* utf8) { return TextTable::GetInstance()->GetText(key, utf8); }

// Clears the key once it is read, so one press of Enter is not taken again by a later test.
// Callers place it after the click test, so a click leaves the key untouched.
bool TakeEnter() {
    if (!g_KeyPressed[VK_RETURN]) return false;
    g_KeyPressed[VK_RETURN] = 0;
    return true;
}

// The frame drawn in the middle of a box of the given size at (x, y).
void DrawCentredIn(const Sprite& sheet, int x, int y, int width, int height, int frame) {
    // A 400 wide frame in a 432 wide box starts 16 pixels in; a frame larger than the box sticks
    // out on both sides.
    sheet.Draw(x + (width - sheet.GetWidth(frame)) / 2, y + (height - sheet.GetHeight(frame)) / 2, frame,
               kFacingRight);
}

void HealLocalPlayer(User& u) { u.SetHp(u.GetMaxHp(), g_localUserIndex); }

// ---- 80
void ProcessSkyMobileMenu(int slot) {
    // A menu that is covered, or has a message box open, takes no input, so one click cannot act
    // twice.
    if (!MenuOnTop(slot) || g_MessageBox.open) return;
    bool any = false;
    for (int k = 0; k < kSkyMobileCells && !any; ++k) any = SkyMobileCellUsable(k);
    // Without a usable cell the menu has nothing to offer, so it explains why and closes itself.
    if (!any) {
        ShowMessageBox(Text("_TEXT_NO_RIDING_SKYMOBILE__",
                            "     비행모빌이 있어야 입장이 가능합니다.     토라샵에서 스카이보드를 구입하세요"));
        CloseTopMenu();
        return;
    }
    User* local = LocalUser();
    for (int k = 0; k < kSkyMobileCells && local; ++k) {
        const Rect r = CellRect(k);
        // The usable test runs before the click test and searches the bag for this cell, so on a
        // hit the found place belongs to cell k.
        if (!SkyMobileCellUsable(k) || !IsMouseClicked(r.left, r.top, r.right, r.bottom)) continue;
        // The found place is kept in locals because the loop goes on after a hit, and the next
        // usable test searches again.
        const int page = g_FoundItemPage, pos = g_FoundItemSlot;
        // The heal comes first so that the request below reads the hit points after it.
        HealLocalPlayer(*local);
        // the menu stays open until the zone change empties the stack
        ChangeZoneOrGo(kSkyZone, 0, 1);
        SendEquipmentRequest(kEquipKindMobile, page, pos, 0, local->hp);
    }
    DialogOkButton().Init(305, 441, 0, 1, 2, 0, 0);
    DialogCancelButton().Init(408, 441, 3, 4, 5, 0, 0);
    // OK and Enter merely close this menu, just as Cancel does; the move itself is started by
    // clicking a cell.
    if (DialogOkButton().CheckClick(kMouseClick, g_ButtonSprite) || TakeEnter()) {
        CloseTopMenu();
        return;
    }
    if (DialogCancelButton().CheckClick(kMouseClick, g_ButtonSprite)) CloseTopMenu();
}

void DrawSkyMobileMenu(int slot) {
    const Sprite& sheet = g_MatchResultSheet;
    sheet.Draw(148 + (503 - sheet.GetWidth(0)) / 2, 5, 0, kFacingRight);
    // Icons and tooltips get the same list and position, which keeps each tooltip over its icon;
    // change both lines together.
    DrawItemListIcons(457, 51, kSkyMobileItemList);
    ShowItemListTooltips(457, 51, kSkyMobileItemList);
    for (int k = 0; k < kSkyMobileCells; ++k) {
        const Rect r = CellRect(k);
        // A cell that cannot be used is darkened and gets no hover frame, matching the process
        // function, which ignores clicks on it.
        if (!SkyMobileCellUsable(k)) TintBox(r.left, r.top, r.right, r.bottom, 30, 30, 30);
        else
            DrawButtonHover(r.left, r.top, r.right, r.bottom, kSkyMobileCellTable[k].hoverFrame,
                            kSkyMobileCellTable[k].pressedFrame, sheet);
    }
    if (MenuOnTop(slot) && !g_MessageBox.open) {
        DialogOkButton().Process(kMouseClick, g_ButtonSprite);
        DialogCancelButton().Process(kMouseClick, g_ButtonSprite);
    }
}

// ---- 92
void ProcessBattlefieldChoiceMenu(int slot) {
    if (!MenuOnTop(slot) || g_MessageBox.open) return;
    for (const Battlefield& b : kBattlefields) {
        if (!IsMouseClicked(b.rect.left, b.rect.top, b.rect.right, b.rect.bottom)) continue;
        // The close rectangle carries zone -1 and skips the heal and the move, going straight to
        // closing the menu.
        if (b.zone >= 0) {
            // healed and calmed whether or not the server grants the move
            if (User* local = LocalUser()) HealLocalPlayer(*local);
            if (g_pGame) g_pGame->SetKi(0);
            ChangeZoneOrGo(b.zone, 0, 1);
        }
        CloseTopMenu();
        return;
    }
}

void DrawBattlefieldChoiceMenu(int) {
    Sprite& world = WorldSheet();
    DrawCentredIn(world, 184, 121, 432, 358, 196);
    const Battlefield& close = kBattlefields[4];
    DrawButtonHover(close.rect.left, close.rect.top, close.rect.right, close.rect.bottom, close.hoverFrame,
                    close.pressedFrame, world);
    for (int i = 0; i < 4; ++i) {
        const Battlefield& b = kBattlefields[i];
        DrawButtonHover(b.rect.left, b.rect.top, b.rect.right, b.rect.bottom, b.hoverFrame, b.pressedFrame, world);
    }
}

// ---- 73: acts while open, on top or not
void EnterInviteZone() {
    // The current zone is noted before LoadInfo works on the same map object.
    if (g_MapInfo) g_MapInfo->requestZone = g_MapInfo->zone;
    // The map is loaded ahead of the move only if the zone has a record with a project name and a
    // map object exists. If not, the zone change is still requested.
    if (const ZoneRecord* record = FindZone(kInviteZone); record && g_MapInfo && !record->PROJECT.empty()) {
        const std::string path = ".\\data\\" + record->PROJECT;
        g_MapInfo->LoadInfo(path.c_str(), record->PROJECT.c_str(), ".\\Data\\", "TubData.ark");
    }
    ChangeZoneOrGo(kInviteZone, 0, 1);
    ClearTextInput();
    CloseAllMenus();
}

void ProcessZoneInviteMenu(int) {
    Sprite& world = WorldSheet();
    // The buttons must be placed before CheckClick, since another menu may have left them at its
    // own position.
    DialogOkButton().Init(317, 425, -1, 110, 111, 0, 0);
    DialogCancelButton().Init(405, 425, -1, 112, 113, 0, 0);
    if (DialogOkButton().CheckClick(kMouseClick, world) || TakeEnter()) {
        EnterInviteZone();
        return;
    }
    if (DialogCancelButton().CheckClick(kMouseClick, world)) {
        CloseTopMenu();
        return;
    }
    // Clicks and Enter are tested first, so an answer given in the very step the ten seconds run
    // out still counts.
    if (timeGetTime() - MenuChangeTime() >= kZoneMenuTimeoutMs) CloseTopMenu();
}

void DrawZoneInviteMenu(int slot) {
    Sprite& world = WorldSheet();
    world.Draw(222, 137, 109, kFacingRight);
    // A covered menu keeps its background, but its buttons are left out.
    if (!MenuOnTop(slot)) return;
    DialogOkButton().Process(kMouseClick, world);
    DialogCancelButton().Process(kMouseClick, world);
}

// ---- 97: acts while open, on top or not
void TakeShortcut(int zone) {
    CloseAllMenus();
    // The copy is taken before the move is requested, so it holds the value from before the zone
    // change.
    g_PreviousDungeonStageValue = g_DungeonStageValue;
    ChangeZoneOrGo(zone, 0, 1);
    ClearTextInput();
}

void ProcessZoneShortcutMenu(int) {
    DialogOkButton().Init(297, 357, -1, 3, 4, 0, 0);
    DialogCancelButton().Init(358, 400, -1, 1, 2, 0, 0);
    g_ShortcutThirdButton.Init(413, 357, -1, 5, 6, 0, 0);
    // OK or Enter leads to zone 1, the third button to zone 6; Cancel or ten seconds without a
    // choice closes the menu.
    if (DialogOkButton().CheckClick(kMouseClick, g_ScreenSheet) || TakeEnter()) {
        TakeShortcut(1);
        return;
    }
    if (g_ShortcutThirdButton.CheckClick(kMouseClick, g_ScreenSheet)) {
        TakeShortcut(6);
        return;
    }
    if (DialogCancelButton().CheckClick(kMouseClick, g_ScreenSheet) ||
        timeGetTime() - MenuChangeTime() >= kZoneMenuTimeoutMs)
        CloseTopMenu();
}

void DrawZoneShortcutMenu(int slot) {
    DrawCentredIn(g_ScreenSheet, 201, 161, 397, 278, 0);
    if (!MenuOnTop(slot)) return;
    DialogOkButton().Process(kMouseClick, g_ScreenSheet);
    DialogCancelButton().Process(kMouseClick, g_ScreenSheet);
    g_ShortcutThirdButton.Process(kMouseClick, g_ScreenSheet);
}

}  // namespace

// Tries the cell's items in order and stops at the first that is owned and passes the level test
// where one is asked. With a required level of 20, a level 19 player fails on that item and the
// search moves to the next. The found place is meaningful only after true, as a failed level test
// may leave it on the refused item.
bool SkyMobileCellUsable(int cell) {
    if (cell < 0 || cell >= kSkyMobileCells) return false;
    const SkyMobileCell& c = kSkyMobileCellTable[cell];
    const User* local = LocalUser();
    const ItemInfoTable* items = GameItemTable();
    for (int32_t item : c.items) {
        if (!FindUnlistedInventoryItem(item)) continue;
        if (!c.levelTest) return true;
        const ItemInfo* info = items ? items->Find(item) : nullptr;
        // An item without a table entry passes, as there is no level to compare. With an entry but
        // no local user the test fails.
        if (!info || (local && local->level >= info->Base().requestLevel)) return true;
    }
    return false;
}

// The handlers are private to this file, so this registration is how the menu stack reaches them.
void RegisterZoneEntryMenus() {
    RegisterMenu(kMenuSkyMobile, &ProcessSkyMobileMenu, &DrawSkyMobileMenu);
    RegisterMenu(kMenuBattlefieldChoice, &ProcessBattlefieldChoiceMenu, &DrawBattlefieldChoiceMenu);
    RegisterMenu(kMenuZoneInvite, &ProcessZoneInviteMenu, &DrawZoneInviteMenu);
    RegisterMenu(kMenuZoneShortcut, &ProcessZoneShortcutMenu, &DrawZoneShortcutMenu);
}

void ResetZoneEntryMenus() {
    g_DungeonStageValue = g_PreviousDungeonStageValue = 0;
    // Assigning a fresh button drops any state left from an earlier use of the menu.
    g_ShortcutThirdButton = ImageButton();
}
