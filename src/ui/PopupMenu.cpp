/*
 * Keeps the stack of open popup menus and passes input and drawing to the handlers registered for
 * their ids. OpenMenu pushes an id, CloseTopMenu pops one and CloseAllMenus empties the stack;
 * g_MenuDepth is the index of the top slot throughout. ProcessMenuInput answers Escape first and
 * then walks the slots, and DrawMenus walks them in an id order of its own. The click delay is
 * separate from the stack, but closing the top menu starts it.
 */
#include "ui/PopupMenu.h"

#include "core/Game.h"
#include "core/Input.h"
#include "media/ImageButton.h"
#include "platform/Clock.h"
#include "ui/MessageBoxState.h"
#include "ui/TextInput.h"
#include "ui/UiState.h"

int8_t g_MacroEditIndex = 0;
uint32_t g_ItemActionTime = 0;
uint8_t g_MenuDepth = 0;

namespace {

// open and id are parallel: the same index in both describes one slot. An int8_t is wide enough
// for ids up to 100.
struct MenuStack {
    uint8_t open[kMenuSlotCount] = {};
    int8_t id[kMenuSlotCount] = {};
    uint32_t changeTime = 0;
};

MenuStack g_Stack;
int g_ClickDelay = 0;
MenuEntry g_Menus[kLastMenuId + 1];
const MenuEntry kNoEntry{};

// The fixed walks of ProcessMenuInput and DrawMenus: runs of ids, first..last.
struct IdRun {
    int first, last;
};
// An id missing from a table gets no such pass: 6 is drawn but takes no input, and 13, 14, 47, 51
// and 53 get neither. A menu put on one of these ids needs a run here.
constexpr IdRun kInputOrder[] = {
    {1, 1},   {60, 60}, {4, 4},   {20, 20}, {17, 17}, {18, 18}, {3, 3},   {7, 7},   {15, 15}, {2, 2},
    {5, 5},   {8, 8},   {100, 100}, {19, 19}, {9, 9}, {10, 10}, {11, 11}, {12, 12}, {23, 23}, {24, 24},
    {27, 27}, {16, 16}, {26, 26}, {25, 25}, {28, 37}, {85, 85}, {38, 38}, {21, 21}, {22, 22}, {39, 46},
    {48, 50}, {52, 52}, {54, 59}, {61, 84}, {86, 99},
};
constexpr IdRun kDrawOrder[] = {
    {1, 1},   {60, 60}, {2, 7},   {15, 15}, {8, 8},   {100, 100}, {9, 12}, {16, 25}, {27, 27},
    {26, 26}, {28, 37}, {85, 85}, {38, 46}, {48, 50}, {52, 52},   {54, 59}, {61, 84}, {86, 99},
};

void StampChange() {
    g_Stack.changeTime = timeGetTime();
    g_ItemActionTime = g_Stack.changeTime;
}

// Each test reads the slot afresh: a handler that hands its slot to a menu
// later in the order gives that menu its pass in the same walk.
template <size_t N>
void WalkSlots(const IdRun (&order)[N], MenuHandler MenuEntry::*handler) {
    // Slots are the outer loop, so a menu that a handler pushes into a higher slot still gets its
    // pass in this walk. Within a slot the id order decides: in the input walk a slot passed from
    // 4 to 20 is served at once, from 20 to 4 only in the next walk.
    for (int slot = 0; slot < kMenuSlotCount; ++slot) {
        for (const IdRun& run : order) {
            for (int id = run.first; id <= run.last; ++id) {
                if (!g_Stack.open[slot] || g_Stack.id[slot] != id) continue;
                if (MenuHandler h = g_Menus[id].*handler) h(slot);
            }
        }
    }
}

bool ValidId(int id) { return id >= kFirstMenuId && id <= kLastMenuId; }

}  // namespace

void RegisterMenu(int id, const MenuEntry& entry) {
    if (ValidId(id)) g_Menus[id] = entry;
}

// Replaces the whole entry, so opened and escape actions registered earlier for this id are
// dropped.
void RegisterMenu(int id, MenuHandler input, MenuHandler draw) {
    MenuEntry entry;
    entry.input = input;
    entry.draw = draw;
    RegisterMenu(id, entry);
}

const MenuEntry& GetMenuEntry(int id) { return ValidId(id) ? g_Menus[id] : kNoEntry; }

void OpenMenu(int id) {
    // Keeps the Enter press that opened the menu from being read again by the menu itself.
    ConsumeKeyPress(VK_RETURN);
    if (id == kMenuPersonalShopPrice && IsMenuOpen(kMenuDestroyItem)) CloseAllMenus();
    StampChange();
    if (g_pGame) g_pGame->inputDisabled = 0;
    // hidden without running its mode
    g_MessageBox.open = false;
    // Checked before the increment, so the index stops at 9, the last slot. A refused push has
    // still closed the message box, cleared inputDisabled and stamped the time.
    if (g_MenuDepth >= kMaxOpenMenus) return;
    ++g_MenuDepth;
    g_Stack.open[g_MenuDepth] = 1;
    g_Stack.id[g_MenuDepth] = static_cast<int8_t>(id);
    if (MenuAction opened = GetMenuEntry(id).opened) opened();
}

void OpenMenuIfClosed(int id) {
    ConsumeKeyPress(VK_RETURN);
    if (!IsMenuOpen(id)) OpenMenu(id);
}

bool IsMenuOpen(int id) {
    for (int slot = 1; slot < kMenuSlotCount; ++slot)
        if (g_Stack.open[slot] && g_Stack.id[slot] == id) return true;
    return false;
}

bool UiState::IsBlockingMenuOpen() {
    for (int id : {1, 9, 10, 47, 60, 63, 68, 78, 82})
        if (IsMenuOpen(id)) return true;
    return false;
}

// With no menu open this clears only the unused slot 0 and the depth stays 0, but the macro edit
// still ends and the time and click delay are still set.
void CloseTopMenu() {
    g_MacroEditIndex = 0;
    StampChange();
    if (g_pGame) g_pGame->userSearch = 0;
    g_Stack.id[g_MenuDepth] = 0;
    g_Stack.open[g_MenuDepth] = 0;
    if (g_MenuDepth > 0) --g_MenuDepth;
    SetClickDelay(15);
}

// Unlike CloseTopMenu, this neither ends a macro edit nor stamps the time nor sets the click
// delay, so MenusIdle can still be false afterwards.
void CloseAllMenus() {
    if (g_pGame) g_pGame->userSearch = 0;
    for (int slot = 0; slot < kMenuSlotCount; ++slot) {
        g_Stack.open[slot] = 0;
        g_Stack.id[slot] = 0;
    }
    g_MenuDepth = 0;
}

void ProcessMenuInput() {
    if (g_MenuDepth > 0 && KeyPressed(VK_ESCAPE)) {
        // Used up before the walk below, so that one press does not also reach the handlers.
        ConsumeKeyPress(VK_ESCAPE);
        ClearTextInput();
        const int topId = g_Stack.id[g_MenuDepth];
        // Returning skips the walk, and no menu gets input in this step. The two ids that break
        // stay open and are walked as usual; in the default case the walk runs on the menus left
        // after the pop.
        switch (topId) {
        case kMenuMoveVillage:
            return;
        case kMenuInventorySlide:
            if (MenuAction escape = GetMenuEntry(topId).escape) escape();
            return;
        case kMenuKeptByEscape:
        case kMenuPartyRequest:
            break;
        default:
            CloseTopMenu();
            break;
        }
    }
    WalkSlots(kInputOrder, &MenuEntry::input);
}

void DrawMenus() { WalkSlots(kDrawOrder, &MenuEntry::draw); }

int MenuDepth() { return g_MenuDepth; }
bool MenuOnTop(int slot) { return slot == g_MenuDepth; }
int MenuIdAt(int slot) { return slot >= 0 && slot < kMenuSlotCount ? g_Stack.id[slot] : 0; }
uint32_t MenuChangeTime() { return g_Stack.changeTime; }

// Menu 78 open or a macro under edit both keep the interface busy; the first
// means a menu is open.
bool MenusIdle() { return g_MenuDepth == 0 && g_MacroEditIndex == 0; }

void SetClickDelay(int steps) { g_ClickDelay = steps; }
int ClickDelay() { return g_ClickDelay; }
void TickClickDelay() {
    if (g_ClickDelay > 0) --g_ClickDelay;
}
bool IsClickDelayOver() { return g_ClickDelay < 1; }

ImageButton& DialogOkButton() {
    static ImageButton button;
    return button;
}

ImageButton& DialogCancelButton() {
    static ImageButton button;
    return button;
}

void ResetPopupMenus() {
    // A fresh stack also sets the change time back to 0.
    g_Stack = MenuStack{};
    g_MenuDepth = 0;
    g_ClickDelay = 0;
    g_MacroEditIndex = 0;
    g_ItemActionTime = 0;
}
