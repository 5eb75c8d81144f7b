#include "app/items/InventorySlide.h"

#include <algorithm>
#include <optional>

#include "app/kit/ScreenKeys.h"
#include "app/items/InventoryPanel.h"
#include "core/Input.h"
#include "core/InputLatches.h"
#include "items/ItemTooltip.h"
#include "media/Sprite.h"
#include "ui/PopupMenu.h"
#include "ui/UiResources.h"

int8_t g_InventorySlideState = 1;
int16_t g_InventorySlideRight = kSlideRightOut, g_InventorySlideLeft = kSlideLeftOut;

namespace {

// The close button of the item screens' layout, which the compact panel keeps.
constexpr int kPanelCloseLeft = 698, kPanelCloseTop = 533, kPanelCloseRight = 773, kPanelCloseBottom = 569;

bool BothOut() { return g_InventorySlideRight == kSlideRightOut && g_InventorySlideLeft == kSlideLeftOut; }

// acts whatever its slot
void ProcessInventorySlideMenu(int) {
    if (g_InventorySlideState == 1) {
        g_InventorySlideRight = static_cast<int16_t>(std::max(kSlideRightIn, g_InventorySlideRight - kSlideStep));
        g_InventorySlideLeft = static_cast<int16_t>(std::min(kSlideLeftIn, g_InventorySlideLeft + kSlideStep));
        if (!InventorySlideIn()) return;
        UpdateInventoryPanel(kPanelFieldLayout);
        if (IsMouseClicked(kPanelCloseLeft, kPanelCloseTop, kPanelCloseRight, kPanelCloseBottom))
            g_InventorySlideState = 2;
    } else if (g_InventorySlideState == 2) {
        g_InventorySlideRight = static_cast<int16_t>(std::min(kSlideRightOut, g_InventorySlideRight + kSlideStep));
        g_InventorySlideLeft = static_cast<int16_t>(std::max(kSlideLeftOut, g_InventorySlideLeft - kSlideStep));
        if (BothOut()) CloseTopMenu();
    }
}

void DrawInventorySlideMenu(int slot) {
    // a menu opened over the panel (the return scroll's town list) would cover its tooltip
    std::optional<TooltipsHidden> underAMenu;
    if (!MenuOnTop(slot)) underAMenu.emplace();
    Sprite& world = WorldSheet();
    world.Draw(g_InventorySlideRight, 1, 9, kFacingRight);
    world.Draw(g_InventorySlideLeft, 2, 10, kFacingRight);
    if (g_InventorySlideState == 1 && InventorySlideIn()) {
        g_InventorySlideRight = kSlideRightIn;
        g_InventorySlideLeft = kSlideLeftIn;
        DrawInventoryPanel(kPanelFieldLayout);
    }
}

// Escape over the panel slides it out instead of closing it.
void SlideOut() { g_InventorySlideState = 2; }

}  // namespace

void ResetInventorySlide() {
    g_InventorySlideState = 1;
    g_InventorySlideRight = kSlideRightOut;
    g_InventorySlideLeft = kSlideLeftOut;
}

bool InventorySlideIn() { return g_InventorySlideRight == kSlideRightIn && g_InventorySlideLeft == kSlideLeftIn; }

void RegisterInventorySlideMenu() {
    MenuEntry slide;
    slide.input = &ProcessInventorySlideMenu;
    slide.draw = &DrawInventorySlideMenu;
    slide.escape = &SlideOut;
    RegisterMenu(kMenuInventorySlide, slide);
    // the field inventory opens from the zone and, offline, from the training screen
    RegisterScreenKey(kStateZone, &HandleInventoryKey);
    RegisterScreenKey(kStateTraining, &HandleInventoryKey);
}
