/*
 * Runs four popup menus that share one frame and one row layout. For each menu a Process function
 * turns a click into a row number and acts on it, and a Draw function paints the rows;
 * RegisterChoiceListMenus ties both to the menu's id. Rows are known by position alone, so the
 * lists built for drawing and the numbers tested in the handlers must stay in step. Fishing and
 * the town teleport also change the local player's state and send requests.
 */
#include "app/items/ChoiceLists.h"

#include "app/items/ItemUse.h"
#include "core/GameData.h"
#include "core/GameState.h"
#include "core/Input.h"
#include "core/Options.h"
#include "items/ItemRequests.h"
#include "items/ItemUseState.h"
#include "media/Draw16.h"
#include "media/Sprite.h"
#include "media/TextDraw.h"
#include "media/TextTable.h"
#include "messages/ChatMessage.h"
#include "messages/SelectedUser.h"
#include "online/items/FishingMessages.h"
#include "online/items/ItemScreenRequests.h"
#include "platform/Clock.h"
#include "player/ItemQueries.h"
#include "player/User.h"
#include "player/UserMovement.h"
#include "ui/MessageBox.h"
#include "ui/PopupMenu.h"
#include "ui/TextInput.h"
#include "ui/UiResources.h"
#include "ui/UiState.h"
#include "world/MapInfo.h"
#include "world/WorldRows.h"
#include "world/ZoneTable.h"

namespace {

constexpr int kFrameLeft = 337, kFrameRight = 462;
constexpr int kRowLeft = 345, kRowRight = 455;
constexpr int kTopFrame = 49, kRowFrame = 50, kBottomFrame = 51;
constexpr int kFieldChatType = 5;
constexpr int kReturnItem = 270, kReturnItemB = 20034;
constexpr int kTownZoneChangeKind = 1;
constexpr int kNoAirMobileFrames = 50;
constexpr int kPetRideGrade = 4;

// The position in this table is the row number in the teleport menu, and lower service levels show
// just the first entries. Reordering it therefore changes which towns such a level offers.
const TownChoice kTowns[] = {
    {"_TEXT_WORLD_MAP_TOWN_1__", "오리엔탈마을", 0, 6},
    {"_TEXT_WORLD_MAP_TOWN_2__", "이라시아마을", 527, 0},
    {"_TEXT_WORLD_MAP_TOWN_3__", "클리프마을", 528, 0},
};

const char* Text(const char* key, const char* utf8) { return TextTable::GetInstance()->GetText(key, utf8); }

// A click counts only while the menu is on top and no message box is open; otherwise one click
// could answer the box and also pick a row beneath it.
bool Acts(int slot) { return MenuOnTop(slot) && !g_MessageBox.open; }

// Missing options count as level 0, which offers the shortest list of towns.
int ServiceLevel() {
    const GameOptions* o = GameData::Instance()->GetGameOptions();
    return o ? o->serviceLevel() : 0;
}

// The frame of n rows with the page darkened under it.
void DrawListFrame(int n) {
    // The frame grows by 20 pixels a row while the rows stand 23 apart, so the room at the bottom
    // shrinks by 3 with each row. With 4 rows the shade ends at 281 + 80 = 361 and the last row's
    // box at 333 + 14 = 347.
    TintBox(kFrameLeft, 246, kFrameRight, 281 + kChoiceFrameStep * n, 30, 30, 30);
    const Sprite& world = WorldSheet();
    world.Draw(kFrameLeft, 244, kTopFrame, kFacingRight);
    for (int k = 0; k < n; ++k) world.Draw(kFrameLeft, 264 + kChoiceFrameStep * k, kRowFrame, kFacingRight);
    world.Draw(kFrameLeft, 264 + kChoiceFrameStep * n, kBottomFrame, kFacingRight);
}

void DrawRow(int row, const std::string& text, bool hover) {
    // An empty text draws nothing, but the row keeps its number and its place, and the rows after
    // it do not move up.
    if (text.empty()) return;
    const int y = ChoiceRowY(row);
    DrawTextCenteredF(400, y, "%s", text);
    // This is the same rectangle that ClickedChoiceRow tests; change both together, or the
    // highlight will no longer show where a click counts.
    if (hover && IsMouseOver(kRowLeft, y - 4, kRowRight, y + 14)) {
        FillBox(kRowLeft, y - 4, kRowRight, y + 14, MakeColor16(0, 114, 255));
        // The fill has just covered the text, so it is drawn again on top.
        DrawTextCenteredF(400, y, "%s", text);
        DrawBox(kRowLeft, y - 4, kRowRight, y + 14, MakeColor16(0, 0, 0));
    }
}

void DrawList(const std::vector<std::string>& rows) {
    DrawListFrame(static_cast<int>(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i) DrawRow(static_cast<int>(i), rows[i], true);
}

// Collects the options that have text. Dropping an empty one moves the later ones up, so with
// texts in options 0 and 2 alone the second of them becomes row 1. Drawing and clicking both use
// this shortened list.
std::vector<std::string> FishingRows() {
    std::vector<std::string> rows;
    for (const std::string& t : NpcMenuOptions)
        if (!t.empty()) rows.push_back(t);
    return rows;
}

bool LocalRides(const User& me) { return me.GetMobileId() >= 0; }

// The list has three rows whether the player rides or not; only the label of the middle one
// changes. ProcessPetActionMenu relies on that number and order.
std::vector<std::string> PetActionRows() {
    const User* me = LocalUser();
    const bool riding = me && LocalRides(*me);
    return {Text("_TEXT_PET_INFO__", "펫정보"),
            riding ? Text("_TEXT_PET_RIDE_GETOFF__", "해제") : Text("_TEXT_PET_RIDE__", "탑승"),
            Text("_TEXT_CLOSE2__", "닫기")};
}

// The pet action menu has nothing to do in the room match or a local zone without record.
bool PetMenuOutOfPlace() {
    const User* me = LocalUser();
    return GAME_SUN == kStateMatch || !me || !FindZoneBase(me->zone);
}

// Handles the ride row, with the first matching case deciding. The zone is tested first, so where
// mobiles are not allowed even a rider gets the notice and stays mounted; next comes the pet's
// grade, where 3 is refused and 4 passes. After that a rider gets off, and anyone else must be
// alive and visible for the request to be sent. The menu closes in every case.
void RidePet() {
    User* me = LocalUser();
    const ZoneBase* zone = me ? FindZoneBase(me->zone) : nullptr;
    if (!me || !zone) {
        CloseTopMenu();
        return;
    }
    if (!zone->ENABLE_MOBILE) {
        ShowSystemMessage(Text("_TEXT_NO_EQUIP_DUNGEON_AIRMOBILE__", "던전에서는 비행모빌을 탑승할 수 없습니다."),
                          kNoAirMobileFrames);
    } else if (me->pet.GetGrade() < kPetRideGrade) {
        ShowMessageBox(Text("_TEXT_PET_NORIDE__", "아직은 탑승할수 없습니다"));
    } else if (LocalRides(*me)) {
        GetOffLocalMobile();
    } else if (me->hp > 0 && me->visible) {
        const int set = me->GetBaseType();
        // The base type is used as an index into the equipment sets, so its range is checked
        // before the pet slot is read. With an empty pet slot nothing is sent.
        if (set >= 0 && set < kEquipmentSetCount && !me->equipment[set][kEquipSlotPet].IsEmpty())
            SendEquipmentRemove(set);
    }
    CloseTopMenu();
}

}  // namespace

int ChoiceRowY(int row) { return kChoiceRowTop + kChoiceRowStep * row; }

int ClickedChoiceRow(int rows) {
    for (int i = 0; i < rows; ++i) {
        const int y = ChoiceRowY(i);
        // Each box is 18 pixels high in a step of 23, which leaves gaps between rows. Row 0 spans
        // 260 to 278 and row 1 283 to 301, so a click at 280 hits neither and the result is -1.
        if (IsMouseClicked(kRowLeft, y - 4, kRowRight, y + 14)) return i;
    }
    return -1;
}

std::vector<std::string> TownTeleportRows(int serviceLevel) {
    // n counts the close row too: level 0 gives one town, level 1 two, and level 2 or more three.
    // The loop thus reads at most three entries, as many as kTowns holds.
    const int n = serviceLevel >= 2 ? 4 : serviceLevel == 1 ? 3 : 2;
    std::vector<std::string> rows;
    for (int i = 0; i < n - 1; ++i) rows.push_back(Text(kTowns[i].key, kTowns[i].text));
    rows.push_back(Text("_TEXT_CLOSE2__", "닫기"));
    return rows;
}

// Clamps the row to the table, so -1 gives the first town and 7 the last. The close row must be
// sorted out by the caller, since here it would come back as a town.
const TownChoice& TownChoiceAt(int row) { return kTowns[row < 0 ? 0 : row > 2 ? 2 : row]; }

void StartLocalFishingWithKind(int kind) {
    User* me = LocalUser();
    if (!me) return;
    AddChatMessage(-1, Text("_TEXT_MSG_RANDOM_ACQUIRE_TUBO_OR_ITEM__", "랜덤하게 투보나 아이템을 획득합니다"),
                   kFieldChatType, kChatTargetField);
    g_FishingStartTime = timeGetTime();
    // the plain rod's kind is 0, which would say "stopped": it fishes as mode 1
    const int mode = kind > 0 ? kind : 1;
    me->fishingState = static_cast<uint8_t>(mode);
    SendFishingState(mode);
    // The rod is loaded by the kind itself, not by the mode: for kind 0 the state sent is 1 while
    // the rod loaded is 0.
    LoadFishingRod(g_localUserIndex, kind);
    if (g_pUiState) g_pUiState->fishingGame = FishingGame();
}

// Without the interface state the kind is taken as 0, the plain rod, and fishing still starts.
void StartFishing() { StartLocalFishingWithKind(g_pUiState ? g_pUiState->fishingKind : 0); }

void ProcessFishingMenu(int slot) {
    if (!Acts(slot)) return;
    const int row = ClickedChoiceRow(static_cast<int>(FishingRows().size()));
    if (row == 2) {
        CloseTopMenu();
        return;
    }
    if (row != 0 && row != 1) return;
    // Fishing starts only in the zone state, for a player who is not fishing yet, has no previous
    // action state and is not riding. Otherwise the click has no effect and the menu stays open.
    const User* me = LocalUser();
    if (GAME_SUN != kStateZone || !me || me->fishingState != 0 || me->previousActionState != 0 || LocalRides(*me))
        return;
    // StartFishing replaces fishingGame with a fresh one, so the chosen row has to be stored after
    // it; set earlier, the active flag would be lost. Row 0 leaves the flag at 0 and row 1 sets it
    // to 1.
    StartFishing();
    CloseAllMenus();
    if (g_pUiState) {
        g_pUiState->randomFishing = static_cast<uint8_t>(row);
        g_pUiState->fishingGame.active = static_cast<uint8_t>(row);
    }
}

void DrawFishingMenu(int) { DrawList(FishingRows()); }

void ProcessTownTeleportMenu(int slot) {
    if (!Acts(slot)) return;
    const std::vector<std::string> rows = TownTeleportRows(ServiceLevel());
    const int last = static_cast<int>(rows.size()) - 1;
    const int row = ClickedChoiceRow(static_cast<int>(rows.size()));
    if (row < 0) return;
    // The close row is compared with the end of the list because its number depends on the service
    // level: row 1 closes the menu at level 0 but is the second town at level 2.
    if (row == last) {
        CloseTopMenu();
        return;
    }
    const int page = g_SelectedItemPage, pos = g_SelectedItemSlot;
    // The selected slot is checked again at the click, since its content may have changed while
    // the menu was open. If it holds neither return item, the menus close and nothing is used or
    // requested.
    if (!InventorySlotHasItem(page, pos, kReturnItem) && !InventorySlotHasItem(page, pos, kReturnItemB)) {
        CloseAllMenus();
        return;
    }
    const TownChoice& town = TownChoiceAt(row);
    RequestUseItem(page, pos);
    // online the game server places the player: after the scroll's use it is asked for the town
    AskOrFadeToZone(town.zone, town.startPoint, kTownZoneChangeKind);
    ClearTextInput();
    StopLocalFishing();
}

void DrawTownTeleportMenu(int) { DrawList(TownTeleportRows(ServiceLevel())); }

void ProcessPetActionMenu(int slot) {
    if (GAME_SUN == kStateWaitingRoom || !Acts(slot)) return;
    if (PetMenuOutOfPlace()) CloseTopMenu();
    // The 3 must match the number of rows PetActionRows builds, and the cases below follow its
    // order: info, ride or get off, close.
    switch (ClickedChoiceRow(3)) {
    case 0:
        // The action menu is closed before the info menu is opened, because CloseTopMenu takes
        // whichever menu is on top and would otherwise hit the new one.
        CloseTopMenu();
        if (g_pUiState) g_pUiState->petMenuFlags[0] = g_pUiState->petMenuFlags[1] = 0;
        OpenMenuIfClosed(kMenuPetInfo);
        break;
    case 1: RidePet(); break;
    case 2: CloseTopMenu(); break;
    default: break;
    }
}

void DrawPetActionMenu(int) {
    if (PetMenuOutOfPlace()) return;
    DrawList(PetActionRows());
}

void ProcessLiveChatMenu(int) {}

void DrawLiveChatMenu(int) {
    DrawListFrame(4);
    // The account name takes the place of row 0 and is drawn directly, so it does not light up
    // under the mouse as the three rows below it do.
    DrawTextCenteredFontF(400, ChoiceRowY(0), g_FontBold16A, 6, "%s", g_SelectedUser.g_TargetAccountId);
    DrawRow(1, Text("_TEXT_KELVADORA_LIVE_CHAT__", "Live Chat"), true);
    DrawRow(2, Text("_TEXT_KELVADORA_MEMO__", "Send Message"), true);
    DrawRow(3, Text("_TEXT_CLOSE2__", "닫기"), true);
}

// Builds the text from the local player's row, or an empty string without one. The leading space
// lets it be appended to other words, and the position is entry 9 of the pet's trail.
std::string FishingPetProbeText() {
    const User* me = LocalUser();
    if (!me) return {};
    return " fishing=" + std::to_string(me->fishingState) + " pet=" + std::to_string(me->GetPetItemId()) + "," +
           std::to_string(me->pet.GetLevel()) + "," + std::to_string(me->pet.GetGrade()) +
           " petat=" + std::to_string(me->petTrailX[9]) + "," + std::to_string(me->petTrailY[9]);
}

// Ties each menu id to its click handler and its draw handler. Until this has run, the ids have no
// handlers from here, so it must come before the menus are opened.
void RegisterChoiceListMenus() {
    RegisterMenu(kMenuFishing, &ProcessFishingMenu, &DrawFishingMenu);
    RegisterMenu(kMenuTownChoice, &ProcessTownTeleportMenu, &DrawTownTeleportMenu);
    RegisterMenu(kMenuPetAction, &ProcessPetActionMenu, &DrawPetActionMenu);
    RegisterMenu(kMenuLiveChat, &ProcessLiveChatMenu, &DrawLiveChatMenu);
}
