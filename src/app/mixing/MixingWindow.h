// The pieces the nine mixing screens share: the frame's order of input,
// leaving the window, the result animation, the hint of an empty input box
// and the confirm menu's shape.
#pragma once
#include <cstdint>

#include "online/items/MixingMessages.h"

class Card;
class Item;

enum MixMenuId : int {
    kMenuCardMixFee = 35,
    kMenuJobChangeFee = 36,
    kMenuCardConversionFee = 37,
    kMenuNewSkillMix = 85,
    kMenuItemMixFee = 86,
    kMenuItemEnchantFee = 87,
    kMenuUnbind = 89,
    kMenuItemExchange = 91,
};

inline constexpr uint32_t kMixAnimStepMs = 50;
inline constexpr int kMixHintWidth = 180;

struct MixRect {
    int left, top, right, bottom;
    bool Over() const;
    bool Clicked() const;
};

// The local player's card of a card slot, or of a card-box index; null when
// the slot is empty or names no card.
Card* MixSlotCard(int slot);
Card* LocalCard(int cardIndex);
// The local inventory item at (page, slot), null outside the inventory.
Item* LocalItem(int page, int slot);
// The item of an item selection, null when the selection is empty.
Item* SelectedMixItem(int selection);
int64_t LocalMoney();

// A text of the mixing screens; one without a default shows its key.
const char* MixText(const char* key);
// A refusal: its text in the message box.
void RefuseMix(const char* key);

// The frame's input after the action button: the menus, then the inventory panel.
void UpdateMixMenusAndPanel();
// The close button or Escape: menus shut, a pending card failure settled,
// back to the zone. True when the window was left.
bool LeaveMixingWindowIfAsked(bool cardScreen);

// The result animation's frame at (x, y); the frame rises every 50 ms of the
// screen's own timer. True when it ran past its last frame this call.
struct MixAnimTimer {
    bool started = false;
    uint32_t stamp = 0;
};
bool AnimateMixResult(MixAnimTimer& timer, int x, int y);

// The hint of an empty input box under the mouse.
void DrawMixHint(const MixRect& box, const char* key);
void DrawItemAt(const Item& item, int x, int y);

// The shape of the confirm menus: OK runs the menu's checks, the fee test
// and the request (once: a busy window only closes the menu).
struct MixMenu {
    bool (*ready)();                 // the menu's own checks; false stops
    bool keepOpenWhenNotReady;       // menus 37 and 85
    int64_t (*fee)();                // null: no fee
    MixRequest (*kind)();
    bool startsAnimation;            // the card screens and the item mix
    void (*keepBefore)();            // the copy kept for the result, may be null
};
void ProcessMixMenu(const MixMenu& menu, int slot);
// The panel, and the OK and Cancel buttons while the menu is on top.
void DrawMixMenuPanel();
void DrawMixMenuButtons(int slot);
// "%1%" of the key's text replaced by the fee, centred at x 400.
void DrawMixFeeLine(int y, const char* key, int64_t fee);
void DrawMixLine(int y, const char* key);
