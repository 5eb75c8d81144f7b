// The popup menu stack: every small window over a screen is a menu with an id
// from 1 to 100, pushed into slots 1..9 (slot 1 the bottom, slot 0 never used).
// Hosting screens call ProcessMenuInput from their update handler and DrawMenus
// from their draw handler; each open menu gets both passes, bottom slot first,
// walked in a fixed order of ids.
//
// The stack knows ids and entries only. A menu's own subsystem fills the entry
// of its id once at start-up with RegisterMenu; an id whose entry is still
// empty opens and closes without drawing. A handler takes the slot index it is
// called for (0..9) and, as a rule, acts only while MenuOnTop(slot) and no
// message box is shown, so that lower menus stay visible but still.
#pragma once
#include <cstdint>

struct ImageButton;

inline constexpr int kMenuSlotCount = 10;  // slots 0..9; menus use 1..9
inline constexpr int kMaxOpenMenus = kMenuSlotCount - 1;
inline constexpr int kFirstMenuId = 1;
inline constexpr int kLastMenuId = 100;

// Menu ids the stack itself treats apart (Escape, the first push).
enum MenuId : int {
    kMenuUserAction = 8,
    kMenuKeptByEscape = 14,
    kMenuInventorySlide = 20,
    kMenuPartyRequest = 23,
    kMenuDestroyItem = 30,
    kMenuMoveVillage = 50,
    kMenuQuick = 55,
    kMenuRevive = 59,  // the life-potion revive offer
    kMenuZoneInvite = 73,  // opened by the game server's invitation
    kMenuPersonalShopPrice = 75,
    kMenuShout = 78,
    kMenuSageRevive = 96,
};

using MenuHandler = void (*)(int slot);
using MenuAction = void (*)();

// One id's handlers. Any of them may stay empty.
struct MenuEntry {
    MenuHandler input = nullptr;
    MenuHandler draw = nullptr;
    MenuAction opened = nullptr;  // right after the push (menu 8 fills its rows here)
    MenuAction escape = nullptr;  // Escape over menu 20: the menu's own answer
};

// Fills the entry of an id (a later call replaces it); ids outside 1..100 are
// ignored. An entry that must choose by the game state (menu 25) does so itself.
void RegisterMenu(int id, const MenuEntry& entry);
void RegisterMenu(int id, MenuHandler input, MenuHandler draw);
// The entry of an id; an empty one for ids outside 1..100.
const MenuEntry& GetMenuEntry(int id);

void OpenMenu(int id);
// Clears the Enter latch, then opens the menu unless it is open already.
void OpenMenuIfClosed(int id);
bool IsMenuOpen(int id);
void CloseTopMenu();
void CloseAllMenus();
void ProcessMenuInput();
void DrawMenus();

// The stack as handlers read it.
int MenuDepth();                 // the top slot; 0 when no menu is open
bool MenuOnTop(int slot);        // the slot holds the topmost menu
int MenuIdAt(int slot);          // 0 when empty or outside 0..9
uint32_t MenuChangeTime();       // ms of the last OpenMenu or CloseTopMenu
// No menu is open and no chat macro is being edited.
bool MenusIdle();

// Open popup menus, the stack's top slot (MenuDepth reads it).
extern uint8_t g_MenuDepth;

// Values of other features that the stack writes.
// The options menu's chat-macro line under edit, 0 none; CloseTopMenu ends an edit.
extern int8_t g_MacroEditIndex;
// ms of the last item-screen action; OpenMenu and CloseTopMenu stamp it.
extern uint32_t g_ItemActionTime;
// The item screens' click lock: they ignore clicks while it runs (in steps).
void SetClickDelay(int steps);
// Steps left (tests read it).
int ClickDelay();
// Once a step: counts down, never below 0.
void TickClickDelay();
// The lock has run out (below 1).
bool IsClickDelayOver();

// The two shared dialog buttons: OK / Yes / close, and cancel / No. Each menu
// places them with ImageButton::Init at its own position and frames.
ImageButton& DialogOkButton();
ImageButton& DialogCancelButton();

// Empties the stack and its shared values (tests); entries stay registered.
void ResetPopupMenus();
