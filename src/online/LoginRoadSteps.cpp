#include "online/LoginRoadSteps.h"

#include "core/GameState.h"
#include "hud/QuickSlots.h"
#include "ui/TextInput.h"

void EnterCharacterCreation() {
    // SCREENS: CharacterCreateScreen::Enter once the creation screen lands
    ClearTextInput();
    GAME_SUN = kStateCharacterCreate;
}

void ResumeCharacterCreation() {
    // SCREENS: the creation screen's first field and its buffers
    ClearTextInput();
}

// No bank storage exists before the village; nothing to empty yet.
void EmptyBankStorage() {}

void ResetQuickSlotsForNewCharacter() { g_QuickSlotBar.Reset(); }
