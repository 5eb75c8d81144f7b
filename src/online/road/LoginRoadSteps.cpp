/*
 * Lets the login road reset or enter screens whose state lives elsewhere, through their globals.
 */
#include "online/road/LoginRoadSteps.h"

#include "core/GameState.h"
#include "hud/QuickSlots.h"
#include "items/BankState.h"
#include "online/road/CharacterCreateScreen.h"
#include "ui/TextInput.h"

void EnterCharacterCreation() {
    // The screen is set up before the game state makes it current.
    g_CharacterCreateScreen.Enter();
    GAME_SUN = kStateCharacterCreate;
}

// The fighter stays chosen; the typed name goes.
void ResumeCharacterCreation() {
    ClearTextInput();
    g_CharacterCreateScreen.nickname.clear();
}

void EmptyBankStorage() { g_BankStore.Clear(); }

void ResetQuickSlotsForNewCharacter() { g_QuickSlotBar.Reset(); }
