#include "online/LoginRoadSteps.h"

#include "core/GameState.h"
#include "hud/QuickSlots.h"
#include "online/CharacterCreateScreen.h"
#include "ui/TextInput.h"

void EnterCharacterCreation() {
    g_CharacterCreateScreen.Enter();
    GAME_SUN = kStateCharacterCreate;
}

// The fighter stays chosen; the typed name goes.
void ResumeCharacterCreation() {
    ClearTextInput();
    g_CharacterCreateScreen.nickname.clear();
}

// No bank storage exists before the village; nothing to empty yet.
void EmptyBankStorage() {}

void ResetQuickSlotsForNewCharacter() { g_QuickSlotBar.Reset(); }
